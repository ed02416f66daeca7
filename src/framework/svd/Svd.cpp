/*
 * Stores a save record in the engine's key-value store as two identical copies and reads back
 * whichever one is still intact. Save stamps the header, sums the payload, derives three checks
 * from that sum and queues the write; Load tries the first key, then the second, puts each stored
 * value through CheckData and copies a second-key hit back over the first. The play time lives in
 * sys::Time between the two: Save reads it from there, while Init, Save and Load restart that
 * clock.
 */
#include "framework/svd/Svd.h"

#include "framework/sys/Time.h"

#include "engine/base/Log.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstring>
#include <vector>

namespace ruk::svd {
namespace {

// Built byte by byte, lowest first, so `bytes` needs no alignment: 01 02 00 00 reads as 0x0201.
// The caller must make sure that index * 4 + 4 bytes exist.
uint32_t wordAt(const unsigned char* bytes, size_t index) {
    const unsigned char* p = bytes + index * 4;
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

int32_t plusOne(int32_t v) {
    return v < INT32_MAX ? v + 1 : v;
}

void store(const char* key, const unsigned char* bytes, size_t size) {
    eng::KeyValueStore::getInstance().setData(key, std::vector<uint8_t>(bytes, bytes + size));
}

}  // namespace

// Fills only the leading fields; the payload stays as the caller left it, and the sum and checks
// are first set by Save. The count starts at 1, so the first Save stores 2.
void Svd::Init(SVD_HEADER* header, uint32_t version, uint32_t size) {
    header->version = version;
    header->size = size;
    header->saveCount = 1;
    header->playTime = 0;
    header->timeStamp = static_cast<int32_t>(sys::Time::GetTimeStamp());
    sys::Time::SetPlayStartTime(header->playTime + 1);
}

void Svd::Save(SVD_HEADER* header, const char* key1, const char* key2) {
    header->saveCount = plusOne(header->saveCount);
    header->playTime = sys::Time::GetPlayTime();
    // Every save counts one second, so two saves in one frame still differ.
    sys::Time::SetPlayStartTime(plusOne(header->playTime));
    header->timeStamp = static_cast<int32_t>(sys::Time::GetTimeStamp());
    const auto* bytes = reinterpret_cast<const unsigned char*>(header);
    // Needs header->size already set, by Init or by a loaded record. The sum covers only words
    // from 41 on, so the stamps above don't change it: a 172-byte record sums words 41 and 42.
    header->sum = GetSum(bytes, header->size);
    header->check2 = GetCheck2(header->sum);
    header->check3 = GetCheck3(header->sum);
    header->check4 = GetCheck4(header->sum);

    store(key1, bytes, header->size);
    if (key2 != nullptr) {
        store(key2, bytes, header->size);
    }
    // Written and synced on the store's writer thread: a frame never waits for the disk.
    eng::KeyValueStore::getInstance().commit();
}

int Svd::Load(SVD_HEADER* header, const char* key1, const char* key2, uint32_t version, uint32_t size) {
    eng::KeyValueStore& kv = eng::KeyValueStore::getInstance();
    bool damaged = false;
    // The first usable copy wins and the second key is then not read, so the order of the keys
    // matters.
    for (const char* key : {key1, key2}) {
        if (key == nullptr) {
            continue;
        }
        std::optional<std::vector<uint8_t>> value = kv.getData(key);
        if (!value || value->empty()) {
            continue;
        }
        const int code = CheckData(value->data(), value->size(), version, size);
        if (code == RESULT_NO_DATA) {
            continue;
        }
        if (code != RESULT_VALID && code != RESULT_OTHER_VERSION) {
            eng::logWarning("save data under \"%s\" is damaged (0x%x)", key, static_cast<unsigned>(code));
            damaged = true;
            continue;
        }
        if (key != key1) {
            // The primary copy was lost or damaged: put the good one back.
            eng::logWarning("save data restored from \"%s\" to \"%s\"", key, key1);
            kv.setData(key1, *value);
            kv.flush();
        }
        // `header` and the play clock stay untouched on this path; an override of Convert has to
        // set up the current record itself.
        if (code == RESULT_OTHER_VERSION) {
            return Convert(value->data()) ? RESULT_LOADED : RESULT_NOT_CONVERTED;
        }
        // CheckData has proved that the value holds at least `size` bytes; `header` must have room
        // for as many.
        std::memcpy(header, value->data(), size);
        sys::Time::SetPlayStartTime(plusOne(header->playTime));
        return RESULT_LOADED;
    }
    // An empty store that replaced a damaged file is a lost save, not a first launch.
    if (!damaged && kv.damagedFileMovedAside()) {
        eng::logWarning("save data lost with the damaged store file");
        damaged = true;
    }
    return damaged ? RESULT_DAMAGED : RESULT_NO_DATA;
}

// Overwrites the records with a zeroed header instead of removing the keys. The zero version word
// makes CheckData answer RESULT_NO_DATA, so a later Load doesn't take them for damage.
void Svd::Delete(const char* key1, const char* key2) {
    const unsigned char zeros[HEADER_SIZE] = {};
    store(key1, zeros, sizeof zeros);
    if (key2 != nullptr) {
        store(key2, zeros, sizeof zeros);
    }
    eng::KeyValueStore::getInstance().flush();
}

int Svd::CheckData(const unsigned char* bytes, size_t length, uint32_t version, uint32_t size) {
    // A value too short for the first word counts with the missing bytes as zero.
    unsigned char first[4] = {};
    if (length > 0) std::memcpy(first, bytes, std::min<size_t>(length, 4));
    if (wordAt(first, 0) == 0) {
        return RESULT_NO_DATA;
    }
    // Must come before the reads of words 5 to 8, which rely on at least 164 bytes being there.
    // Extra bytes after `size` are accepted and not summed.
    if (size < HEADER_SIZE || length < size || wordAt(bytes, 1) != size) {
        return RESULT_BAD_SUM;
    }
    const uint32_t sum = wordAt(bytes, 5);
    if (sum != GetSum(bytes, length)) {
        return RESULT_BAD_SUM;
    }
    if (wordAt(bytes, 6) != GetCheck2(sum)) {
        return RESULT_BAD_CHECK2;
    }
    if (wordAt(bytes, 7) != GetCheck3(sum)) {
        return RESULT_BAD_CHECK3;
    }
    if (wordAt(bytes, 8) != GetCheck4(sum)) {
        return RESULT_BAD_CHECK4;
    }
    // Compared last, so RESULT_OTHER_VERSION is given only to a record whose size, sum and checks
    // all hold.
    return wordAt(bytes, 0) != version ? RESULT_OTHER_VERSION : RESULT_VALID;
}

uint32_t Svd::GetSum(const unsigned char* bytes, size_t length) {
    if (length < 8) {
        return 0;
    }
    // The stored size may be nonsense, so `length` caps it. Leftover bytes are dropped (175 bytes
    // give 43 words), and a size within the header gives a sum of 0.
    const size_t words = std::min<size_t>(wordAt(bytes, 1), length) / 4;
    uint32_t sum = 0;
    for (size_t i = HEADER_WORDS; i < words; ++i) {
        sum += wordAt(bytes, i);
    }
    return sum;
}

// Three unrelated mixes of the sum: a record edited with only its sum put right
// still fails on these.
uint32_t Svd::GetCheck2(uint32_t sum) {
    // The constants here and in the next two are part of the stored format: with others, existing
    // records would fail CheckData. A sum of 0 gives 0xE1F0FBD2, not 0.
    return std::rotl(sum ^ 0xA5C3E1F7U, 7);
}

uint32_t Svd::GetCheck3(uint32_t sum) {
    return sum * 0x9E3779B1U + 0x7F4A7C15U;
}

uint32_t Svd::GetCheck4(uint32_t sum) {
    uint32_t h = sum + 0x15082701U;
    h ^= h >> 16;
    h *= 0x85EBCA6BU;
    h ^= h >> 13;
    h *= 0xC2B2AE35U;
    h ^= h >> 16;
    return h;
}

bool Svd::Convert(unsigned char* /*bytes*/) {
    return false;
}

}  // namespace ruk::svd
