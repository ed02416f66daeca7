/*
 * Fixes the byte layout of the save record that AppSvd keeps in memory and passes to the
 * framework's storage. Small structs of fixed-width fields nest inside SvdData, and the assertions
 * at the end pin its size and the offset of each of its members. A change that would shift stored
 * data therefore fails to compile instead of misreading existing saves.
 */
#pragma once

#include "framework/svd/Svd.h"

#include <bit>
#include <cstddef>
#include <cstdint>

// The save record is copied to and from storage byte for byte.
static_assert(std::endian::native == std::endian::little, "the save record is little-endian");

// Seconds and microseconds of the device clock, as stored in the record.
struct SvdTime {
    int32_t sec;
    // rebase keeps this within 0..999999 when it moves a deadline.
    int32_t usec;
};

// Street slot states. A stored value other than NORMAL, CROUCH or ZOMBIE counts
// as FREE when the street is built.
enum class OldboyStatus : int32_t { FREE = 0, NORMAL = 1, CROUCH = 2, ZOMBIE = 3, VANISH = 4 };

// The heroine, 28 bytes.
struct MirelState {
    // Seven four-byte fields, so the struct has no hidden padding.
    int32_t look;
    int32_t level;
    int32_t exp;
    int32_t nextExp;
    int32_t clearCount;
    float x;
    float y;
};

// One street slot, 44 bytes.
struct ZOldboyState {
    // The enum has a fixed 32-bit base, so the field keeps its width and can hold any stored
    // number, even one without a name.
    OldboyStatus status;
    int32_t trapId;
    int32_t oldboyId;
    int32_t zombieId;
    int32_t duration;  // seconds crouching
    // While the slot is CROUCH, resume shifts both times if the device clock was set back.
    SvdTime startTime;
    SvdTime endTime;
    float x;
    float y;
};

namespace app::svd {

// An item's record (traps 1..19, powder, hoihoi, and the points purse), 24 bytes.
struct TrapRecord {
    // For the points purse this is the balance, which addPoints keeps from going below zero.
    int32_t stock;
    int32_t bought;
    int32_t received;
    int32_t used;
    SvdTime endTime;  // until when the last use acts
};

// One entry per kind, found by using the kind as a zero-based index.
struct OldboyRecord {
    // Keeps bitten at offset 4.
    int32_t reserved;
    int32_t bitten;
};

struct ZombieRecord {
    int32_t picked;
};

// These counts size arrays inside the record. One more street slot would move every field after
// the slots by 44 bytes and break the assertions below.
constexpr int OLDBOY_SLOTS = 15;
constexpr int OLDBOY_KINDS = 20;
constexpr int ZOMBIE_KINDS = 48;
constexpr int TRAP_COUNT = 19;

// The whole 1892-byte record.
struct SvdData {
    // Has to stay first: AppSvd passes its address to the framework together with the size of the
    // whole record. It fills the 164 bytes before createMark1.
    ruk::svd::Svd::SVD_HEADER header;
    int32_t createMark1;  // 9 at creation, never read
    int32_t createMark2;  // 9 at creation, never read
    uint8_t bgmOn;
    uint8_t seOn;
    uint8_t notifyOn;
    // Fills the fourth byte after the three switches, so that girl starts on a four-byte boundary
    // at 176.
    uint8_t padding;
    MirelState girl;
    // 15 slots of 44 bytes take 660, which leads from offset 204 to 864.
    ZOldboyState oldboys[OLDBOY_SLOTS];
    OldboyRecord oldboyRecords[OLDBOY_KINDS];
    ZombieRecord zombieRecords[ZOMBIE_KINDS];
    int32_t oldboyKinds;
    int32_t zombieKinds;
    // Holds its place so that the traps stay at offset 1248.
    uint8_t reserved1224[24];
    TrapRecord traps[TRAP_COUNT];  // ids 1..19
    // The three records from here on do not follow the order of their ids, so getTrapRecord picks
    // them by name, not by arithmetic.
    TrapRecord hoihoi;             // id -2
    TrapRecord powder;             // id -1
    TrapRecord points;             // id -4: stock is the balance, used the points spent
    // As large as one TrapRecord.
    uint8_t reserved1776[24];      // id -3, unused
    // resume treats a value above zero as a trap id and shifts that trap's endTime when the clock
    // was set back.
    int32_t settingTrap;
    uint8_t reserved1804[16];
    // Written by Commit and compared with the clock in resume.
    SvdTime lastCommit;
    int32_t shareYday;
    int32_t shareYear;  // since 1900
    int32_t shareHour;
    int32_t bootCount;
    // Starts again from 1 when a launch falls on a later day or year than the two fields below.
    int32_t bootCountToday;
    int32_t bootYday;
    int32_t bootYear;  // since 1900
    // INT32_MAX means finished; any other value, zero included, counts as still in the tutorial.
    int32_t tutorial;
    int32_t reviewCount;
    uint8_t reserved1864[24];
    // Ends the record: 1888 plus 4 bytes is the full 1892, with no padding behind it.
    float entryTimer;
};

static_assert(sizeof(SvdTime) == 8);
static_assert(sizeof(MirelState) == 28);
static_assert(offsetof(MirelState, look) == 0);
static_assert(offsetof(MirelState, level) == 4);
static_assert(offsetof(MirelState, exp) == 8);
static_assert(offsetof(MirelState, nextExp) == 12);
static_assert(offsetof(MirelState, clearCount) == 16);
static_assert(offsetof(MirelState, x) == 20);
static_assert(offsetof(MirelState, y) == 24);

static_assert(sizeof(ZOldboyState) == 44);
static_assert(offsetof(ZOldboyState, status) == 0);
static_assert(offsetof(ZOldboyState, trapId) == 4);
static_assert(offsetof(ZOldboyState, oldboyId) == 8);
static_assert(offsetof(ZOldboyState, zombieId) == 12);
static_assert(offsetof(ZOldboyState, duration) == 16);
static_assert(offsetof(ZOldboyState, startTime) == 20);
static_assert(offsetof(ZOldboyState, endTime) == 28);
static_assert(offsetof(ZOldboyState, x) == 36);
static_assert(offsetof(ZOldboyState, y) == 40);

static_assert(sizeof(TrapRecord) == 24);
static_assert(offsetof(TrapRecord, stock) == 0);
static_assert(offsetof(TrapRecord, bought) == 4);
static_assert(offsetof(TrapRecord, received) == 8);
static_assert(offsetof(TrapRecord, used) == 12);
static_assert(offsetof(TrapRecord, endTime) == 16);
static_assert(sizeof(OldboyRecord) == 8);
static_assert(offsetof(OldboyRecord, bitten) == 4);
static_assert(sizeof(ZombieRecord) == 4);

// Catches a field added at the very end, which the offsets alone would not show.
static_assert(sizeof(SvdData) == 1892);
static_assert(offsetof(SvdData, header) == 0);
static_assert(offsetof(SvdData, createMark1) == 164);
static_assert(offsetof(SvdData, createMark2) == 168);
static_assert(offsetof(SvdData, bgmOn) == 172);
static_assert(offsetof(SvdData, seOn) == 173);
static_assert(offsetof(SvdData, notifyOn) == 174);
static_assert(offsetof(SvdData, padding) == 175);
static_assert(offsetof(SvdData, girl) == 176);
static_assert(offsetof(SvdData, oldboys) == 204);
static_assert(offsetof(SvdData, oldboyRecords) == 864);
static_assert(offsetof(SvdData, zombieRecords) == 1024);
static_assert(offsetof(SvdData, oldboyKinds) == 1216);
static_assert(offsetof(SvdData, zombieKinds) == 1220);
static_assert(offsetof(SvdData, reserved1224) == 1224);
static_assert(offsetof(SvdData, traps) == 1248);
static_assert(offsetof(SvdData, hoihoi) == 1704);
static_assert(offsetof(SvdData, powder) == 1728);
static_assert(offsetof(SvdData, points) == 1752);
static_assert(offsetof(SvdData, reserved1776) == 1776);
static_assert(offsetof(SvdData, settingTrap) == 1800);
static_assert(offsetof(SvdData, reserved1804) == 1804);
static_assert(offsetof(SvdData, lastCommit) == 1820);
static_assert(offsetof(SvdData, shareYday) == 1828);
static_assert(offsetof(SvdData, shareYear) == 1832);
static_assert(offsetof(SvdData, shareHour) == 1836);
static_assert(offsetof(SvdData, bootCount) == 1840);
static_assert(offsetof(SvdData, bootCountToday) == 1844);
static_assert(offsetof(SvdData, bootYday) == 1848);
static_assert(offsetof(SvdData, bootYear) == 1852);
static_assert(offsetof(SvdData, tutorial) == 1856);
static_assert(offsetof(SvdData, reviewCount) == 1860);
static_assert(offsetof(SvdData, reserved1864) == 1864);
static_assert(offsetof(SvdData, entryTimer) == 1888);

}  // namespace app::svd
