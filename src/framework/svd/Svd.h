#pragma once

#include <cstddef>
#include <cstdint>

namespace ruk::svd {

// A save record: a fixed 164-byte header followed by the game's payload, kept in
// the engine's key-value store under two keys that receive the same bytes.
class Svd {
public:
    struct SVD_HEADER {
        uint32_t version;  // 0 marks a deleted record
        uint32_t size;     // of the whole record
        int32_t saveCount;
        int32_t playTime;
        int32_t timeStamp;
        uint32_t sum;  // of the payload words
        uint32_t check2;
        uint32_t check3;
        uint32_t check4;
        uint8_t reserved[128];
    };

    static constexpr size_t HEADER_SIZE = 164;
    static constexpr size_t HEADER_WORDS = HEADER_SIZE / 4;

    // Result codes of Load and CheckData.
    static constexpr int RESULT_VALID = 0;
    static constexpr int RESULT_NO_DATA = 1;
    static constexpr int RESULT_LOADED = 2;
    static constexpr int RESULT_OTHER_VERSION = 0x1000;
    static constexpr int RESULT_BAD_SUM = 0x8000;
    static constexpr int RESULT_BAD_CHECK2 = 0x8001;
    static constexpr int RESULT_BAD_CHECK3 = 0x8002;
    static constexpr int RESULT_BAD_CHECK4 = 0x8003;
    static constexpr int RESULT_DAMAGED = 0x8004;
    static constexpr int RESULT_NOT_CONVERTED = 0x8005;

    Svd() = default;
    Svd(const Svd&) = default;
    Svd& operator=(const Svd&) = default;
    virtual ~Svd() = default;

    // `header` is the start of a record of header->size bytes throughout.
    void Init(SVD_HEADER* header, uint32_t version, uint32_t size);
    void Save(SVD_HEADER* header, const char* key1, const char* key2);
    [[nodiscard]] int Load(SVD_HEADER* header, const char* key1, const char* key2, uint32_t version,
                           uint32_t size);
    void Delete(const char* key1, const char* key2);

    [[nodiscard]] static int CheckData(const unsigned char* bytes, size_t length, uint32_t version,
                                       uint32_t size);
    // Sum of the 32-bit words from the end of the header up to the record's size
    // word (never past `length`), with wrap-around.
    [[nodiscard]] static uint32_t GetSum(const unsigned char* bytes, size_t length);
    [[nodiscard]] static uint32_t GetCheck2(uint32_t sum);
    [[nodiscard]] static uint32_t GetCheck3(uint32_t sum);
    [[nodiscard]] static uint32_t GetCheck4(uint32_t sum);

    // Turns a valid record of another data version (`bytes`, as stored) into the
    // current record of this object; true when it did.
    virtual bool Convert(unsigned char* bytes);
};

static_assert(sizeof(Svd::SVD_HEADER) == Svd::HEADER_SIZE);
static_assert(offsetof(Svd::SVD_HEADER, version) == 0);
static_assert(offsetof(Svd::SVD_HEADER, size) == 4);
static_assert(offsetof(Svd::SVD_HEADER, saveCount) == 8);
static_assert(offsetof(Svd::SVD_HEADER, playTime) == 12);
static_assert(offsetof(Svd::SVD_HEADER, timeStamp) == 16);
static_assert(offsetof(Svd::SVD_HEADER, sum) == 20);
static_assert(offsetof(Svd::SVD_HEADER, check2) == 24);
static_assert(offsetof(Svd::SVD_HEADER, check3) == 28);
static_assert(offsetof(Svd::SVD_HEADER, check4) == 32);
static_assert(offsetof(Svd::SVD_HEADER, reserved) == 36);

}  // namespace ruk::svd
