/*
 * Exercises the saved-record format by writing a small record through Svd into the test's
 * key-value store, damaging copies of the stored bytes, and checking the code each kind of damage
 * gives. Most tests start from savedRecord, which runs Init, fills the payload and then calls
 * Save, so the sum and check words match the payload. The byte-level checks work on a copy of the
 * stored value, while the Load, Convert and Delete tests go back through the store under the two
 * keys.
 */
#include "SaveStoreTest.h"
#include "framework/svd/Svd.h"
#include "framework/sys/Time.h"

#include "engine/fs/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using ruk::svd::Svd;

// Must not be zero: a zero version word at offset 0 is how a deleted record is recognised.
constexpr uint32_t kVersion = 0x01020304U;
constexpr const char* kKey1 = "test_svd";
constexpr const char* kKey2 = "test_svd_w";

// A small record: the header and eight payload words.
struct SmallRecord {
    Svd::SVD_HEADER header;
    uint32_t payload[8];
};
// The header plus 32 payload bytes. This is both the size stamped by Init and the size expected by
// Load and CheckData.
constexpr uint32_t kSize = sizeof(SmallRecord);

// Remembers what Convert was handed and answers as told.
class ConvertingSvd : public Svd {
public:
    bool answer = false;
    std::vector<unsigned char> converted;

    // Copies the bytes rather than keeping the pointer, so a test can compare them after Load has
    // returned. It reads kSize bytes whatever the stored length, so the value handed over must be
    // at least that long.
    bool Convert(unsigned char* bytes) override {
        converted.assign(bytes, bytes + kSize);
        return answer;
    }
};

class SvdTest : public test::SaveStoreTest {
protected:
    // A record saved under both keys, answered as its stored bytes.
    std::vector<uint8_t> savedRecord(uint32_t version = kVersion) {
        // Value-initialised, so header fields that are not set start at zero and two runs give the
        // same bytes.
        SmallRecord record{};
        m_svd.Init(&record.header, version, kSize);
        for (uint32_t i = 0; i < 8; ++i) {
            // Gives eight different words, 0x11111111 up to 0x88888888, whose total is known in
            // advance.
            record.payload[i] = 0x11111111U * (i + 1);
        }
        // Save comes last because the sum and the check words are computed from the finished
        // payload.
        m_svd.Save(&record.header, kKey1, kKey2);
        return *store().getData(kKey1);
    }

    ConvertingSvd m_svd;
};

// Copies through memcpy so that the offset needs no alignment; the word is in the machine's own
// byte order, as in the header struct. The caller must leave four bytes after the offset.
void putWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    std::memcpy(bytes.data() + offset, &value, 4);
}

uint32_t getWord(const std::vector<uint8_t>& bytes, size_t offset) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

TEST_F(SvdTest, SumCoversThePayloadOnlyAndWraps) {
    std::vector<uint8_t> bytes = savedRecord();
    const uint32_t sum = Svd::GetSum(bytes.data(), bytes.size());
    // The factor 36 gives 0x266666664, which is cut to 32 bits as 0x66666664.
    EXPECT_EQ(sum, 0x11111111U * 36);  // 1 + 2 + ... + 8, wrapped

    std::vector<uint8_t> headerEdited = bytes;
    headerEdited[40] ^= 0xFF;  // reserved header bytes are not covered
    EXPECT_EQ(Svd::GetSum(headerEdited.data(), headerEdited.size()), sum);

    std::vector<uint8_t> payloadEdited = bytes;
    payloadEdited[kSize - 1] ^= 0x01;  // the last whole word is covered
    EXPECT_NE(Svd::GetSum(payloadEdited.data(), payloadEdited.size()), sum);

    // A size word larger than the bytes at hand never reads past them.
    putWord(bytes, 4, 1u << 30);
    EXPECT_EQ(Svd::GetSum(bytes.data(), bytes.size()), sum);
}

TEST_F(SvdTest, CheckWordsAreDistinctFunctions) {
    int differing = 0;
    for (uint32_t sum : {0U, 1U, 0x12345678U, 0xFFFFFFFFU}) {
        const uint32_t c2 = Svd::GetCheck2(sum);
        const uint32_t c3 = Svd::GetCheck3(sum);
        const uint32_t c4 = Svd::GetCheck4(sum);
        // A sum counts only when its three check words differ from one another and the second also
        // differs from the sum itself, so the total reaches 4 only if that holds for all four
        // inputs.
        differing += (c2 != c3 && c3 != c4 && c2 != c4 && c2 != sum) ? 1 : 0;
    }
    EXPECT_EQ(differing, 4);
}

struct CheckCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*edit)(std::vector<uint8_t>& bytes);
    int expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.what;
}

// Edits a payload word and puts the sum right again, leaving the check words stale.
void fixSum(std::vector<uint8_t>& bytes) {
    // Offset 20 is the header's sum word. The header is not summed, so writing the result there
    // does not change it.
    putWord(bytes, 20, Svd::GetSum(bytes.data(), bytes.size()));
}

class SvdCheckData : public SvdTest, public ::testing::WithParamInterface<CheckCase> {};

// The result tells the stages apart: 0 valid, 1 deleted, 0x8000 a wrong size or sum, 0x8001 to
// 0x8003 the first failing check word, 0x1000 an intact record of another version. Bytes beyond
// the expected size are ignored, as the longer value shows.
TEST_P(SvdCheckData, ClassifiesTheRecord) {
    std::vector<uint8_t> bytes = savedRecord();
    GetParam().edit(bytes);
    EXPECT_EQ(Svd::CheckData(bytes.data(), bytes.size(), kVersion, kSize), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SvdCheckData,
    ::testing::Values(
        CheckCase{"valid", [](std::vector<uint8_t>&) {}, 0},
        CheckCase{"deleted", [](std::vector<uint8_t>& b) { putWord(b, 0, 0); }, 1},
        CheckCase{"one_zero_byte", [](std::vector<uint8_t>& b) { b.assign(1, 0); }, 1},
        CheckCase{"one_byte", [](std::vector<uint8_t>& b) { b.assign(1, 7); }, 0x8000},
        CheckCase{"short", [](std::vector<uint8_t>& b) { b.resize(kSize - 4); }, 0x8000},
        CheckCase{"size_word", [](std::vector<uint8_t>& b) { putWord(b, 4, kSize + 4); }, 0x8000},
        CheckCase{"payload_edited", [](std::vector<uint8_t>& b) { b[kSize - 8] ^= 0x40; }, 0x8000},
        CheckCase{"sum_fixed_check2_stale",
                  [](std::vector<uint8_t>& b) {
                      // Hits the first byte of the seventh payload word, turning 0x77 into 0x37,
                      // so the total is certain to change.
                      b[kSize - 8] ^= 0x40;
                      // Without this the sum test would answer 0x8000 first and the check word
                      // would not be reached.
                      fixSum(b);
                  },
                  0x8001},
        CheckCase{"check3_altered", [](std::vector<uint8_t>& b) { putWord(b, 28, getWord(b, 28) + 1); },
                  0x8002},
        CheckCase{"check4_altered", [](std::vector<uint8_t>& b) { putWord(b, 32, getWord(b, 32) ^ 1); },
                  0x8003},
        CheckCase{"other_version", [](std::vector<uint8_t>& b) { putWord(b, 0, kVersion + 1); }, 0x1000},
        CheckCase{"longer_value", [](std::vector<uint8_t>& b) { b.resize(kSize + 16, 0xEE); }, 0}),
    [](const ::testing::TestParamInfo<CheckCase>& tc) { return std::string(tc.param.what); });

TEST_F(SvdTest, InitStampsTheHeaderAndRestartsPlayAtOne) {
    SmallRecord record{};
    // A marker value that shows whether Init touches the sum.
    record.header.sum = 77;
    // The clock is set before Init because the time stamp is taken from it there.
    eng::Clock::set({1'650'000'000, 0});
    m_svd.Init(&record.header, kVersion, kSize);
    EXPECT_EQ(record.header.version, kVersion);
    EXPECT_EQ(record.header.size, kSize);
    EXPECT_EQ(record.header.saveCount, 1);
    EXPECT_EQ(record.header.playTime, 0);
    EXPECT_EQ(record.header.timeStamp, 1'650'000'000);
    EXPECT_EQ(record.header.sum, 77U);  // left for Save
    EXPECT_EQ(ruk::sys::Time::GetPlayTime(), 1);
}

TEST_F(SvdTest, ConvertDecidesAboutOtherVersions) {
    // Stored intact under version 0x01020303, so the version is the one thing that differs and the
    // decision falls to Convert.
    const std::vector<uint8_t> older = savedRecord(kVersion - 1);
    SmallRecord record{};
    m_svd.answer = true;
    EXPECT_EQ(m_svd.Load(&record.header, kKey1, kKey2, kVersion, kSize), 2);
    EXPECT_EQ(m_svd.converted, std::vector<unsigned char>(older.begin(), older.end()));
    // Converting is the subclass's job: the record was not overwritten.
    EXPECT_EQ(record.header.version, 0U);

    m_svd.answer = false;
    EXPECT_EQ(m_svd.Load(&record.header, kKey1, kKey2, kVersion, kSize), 0x8005);
}

TEST_F(SvdTest, DeleteLeavesNoData) {
    savedRecord();
    m_svd.Delete(kKey1, kKey2);
    store().close();  // Delete flushed: the zero records are on disk
    // Delete does not remove the keys. Each keeps a header's length of zeros, whose zero version
    // word makes Load answer 1.
    for (const char* key : {kKey1, kKey2}) {
        EXPECT_EQ(store().getData(key), std::vector<uint8_t>(Svd::HEADER_SIZE, 0)) << key;
    }
    SmallRecord record{};
    EXPECT_EQ(m_svd.Load(&record.header, kKey1, kKey2, kVersion, kSize), 1);
}

TEST_F(SvdTest, SecondKeyIsOptional) {
    SmallRecord record{};
    m_svd.Init(&record.header, kVersion, kSize);
    m_svd.Save(&record.header, kKey1, nullptr);
    EXPECT_FALSE(store().getData(kKey2).has_value());
    SmallRecord loaded{};
    EXPECT_EQ(m_svd.Load(&loaded.header, kKey1, nullptr, kVersion, kSize), 2);
    // Compares header and payload together, so the values Save stamps must end up in the caller's
    // record as well as in the stored copy.
    EXPECT_EQ(std::memcmp(&loaded, &record, kSize), 0);
}

}  // namespace
