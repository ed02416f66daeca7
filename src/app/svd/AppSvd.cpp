/*
 * Holds the saved game in memory as m_Data, with m_Backup as the copy from the last stored commit,
 * and moves it to and from the key-value store. Init or Load fills the record, the accessors hand
 * out pointers straight into it, and Commit stamps the time, stores and backs up. That stamp also
 * serves pause and resume, which use it to tell whether the device clock went backwards while the
 * game was away.
 */
#include "app/svd/AppSvd.h"

#include "data/DTrap.h"

#include "engine/store/KeyValueStore.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstring>

namespace app::svd {
namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

// Stops at INT32_MAX instead of overflowing, and returns the value after the step.
int32_t bump(int32_t& counter) {
    if (counter < INT32_MAX) {
        ++counter;
    }
    return counter;
}

bool isAfter(const SvdTime& a, const eng::TimeValue& b) {
    return a.sec > b.sec || (a.sec == b.sec && a.usec > b.usec);
}

// now + (deadline - base): keeps the time that was left at `base`.
void rebase(SvdTime& deadline, const SvdTime& base, const eng::TimeValue& now) {
    // Example: deadline 100.2, base 90.7 and now 50.1 leave 9.5 s. The sums give 60 s and -400000
    // us, and the borrow below turns them into 59.6.
    int64_t sec = now.sec + (static_cast<int64_t>(deadline.sec) - base.sec);
    int64_t usec = now.usec + (static_cast<int64_t>(deadline.usec) - base.usec);
    sec += usec / kMicrosPerSecond;
    usec %= kMicrosPerSecond;
    // Division truncates towards zero, so the remainder can be negative; a second is borrowed to
    // keep usec within 0..999999.
    if (usec < 0) {
        usec += kMicrosPerSecond;
        --sec;
    }
    deadline.sec = static_cast<int32_t>(std::clamp<int64_t>(sec, INT32_MIN, INT32_MAX));
    deadline.usec = static_cast<int32_t>(usec);
}

}  // namespace

AppSvd::AppSvd() {
    std::memset(&m_Data, 0, sizeof m_Data);
    std::memset(&m_Backup, 0, sizeof m_Backup);
}

void AppSvd::Init() {
    std::memset(&m_Data, 0, sizeof m_Data);
    // After the memset, which would otherwise wipe the header again. m_Backup keeps its old
    // contents until the next Backup.
    Svd::Init(&m_Data.header, DATA_VERSION, DATA_SIZE);
    m_Data.createMark1 = 9;
    m_Data.createMark2 = 9;
    m_Data.bgmOn = 1;
    m_Data.seOn = 1;
    m_Data.notifyOn = 1;
}

int AppSvd::Load() {
    // Says that a load was tried, not that it succeeded: from here on pause commits and resume
    // adjusts times. Success is told only by the returned code.
    m_Loaded = true;
    return Svd::Load(&m_Data.header, KEY, KEY_W, DATA_VERSION, DATA_SIZE);
}

// Stores at once, whatever m_CommitEnabled says, and neither stamps lastCommit nor refreshes the
// backup.
void AppSvd::Save() {
    m_Data.header.size = DATA_SIZE;
    Svd::Save(&m_Data.header, KEY, KEY_W);
}

void AppSvd::Delete() {
    // The flag has its own key outside the record, so it has to be removed separately or it would
    // carry over into a new game.
    eng::KeyValueStore::getInstance().remove(KEY_ENDING_UNSEEN);
    Svd::Delete(KEY, KEY_W);
}

void AppSvd::setEndingUnseen(bool unseen) {
    eng::KeyValueStore& store = eng::KeyValueStore::getInstance();
    if (unseen) {
        store.setData(KEY_ENDING_UNSEEN, {1});
        return;
    }
    // Spares the store a commit when there is nothing to clear.
    if (!isEndingUnseen()) return;
    store.remove(KEY_ENDING_UNSEEN);
    store.commit();
}

bool AppSvd::isEndingUnseen() {
    const std::optional<std::vector<uint8_t>> value =
        eng::KeyValueStore::getInstance().getData(KEY_ENDING_UNSEEN);
    return value && !value->empty() && (*value)[0] != 0;
}

namespace {

AppSvd::CommitObserver& commitObserver() {
    static AppSvd::CommitObserver observer;
    return observer;
}

}  // namespace

void AppSvd::setCommitObserver(CommitObserver observer) {
    commitObserver() = std::move(observer);
}

void AppSvd::Commit() {
    const eng::TimeValue now = eng::Clock::now();
    // Stamped before Save so that the stored record carries the time, and stamped even when
    // commits are off, because resume compares against it.
    m_Data.lastCommit.sec = static_cast<int32_t>(now.sec);
    m_Data.lastCommit.usec = static_cast<int32_t>(now.usec);
    if (m_CommitEnabled) {
        const auto started = std::chrono::steady_clock::now();
        Save();
        // Backed up after the store, so Rollback returns to what the last stored commit held.
        Backup();
        if (commitObserver())
            commitObserver()(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
    }
}

void AppSvd::Backup() {
    std::memcpy(&m_Backup, &m_Data, sizeof m_Data);
}

// Needs an earlier Backup: until then m_Backup is all zeros, header included. Pointers handed out
// by the accessors stay valid but show the restored values.
void AppSvd::Rollback() {
    std::memcpy(&m_Data, &m_Backup, sizeof m_Data);
}

void AppSvd::pause() {
    if (m_Loaded) {
        Commit();
    }
}

// Relies on the lastCommit stamped by the pause before it.
void AppSvd::resume() {
    if (!m_Loaded) {
        return;
    }
    const eng::TimeValue now = eng::Clock::now();
    const SvdTime last = m_Data.lastCommit;
    // Equal times count as a clock that ran on, so only a strictly earlier now leads to rebasing.
    if (!isAfter(last, now)) {
        // The street turns the time away into arrivals; absolute deadlines just run on.
        m_AwayTimePending = true;
        return;
    }
    // The device clock was set back: every deadline keeps the time it had left.
    for (ZOldboyState& slot : m_Data.oldboys) {
        // Only crouching slots have their times moved. With last 1000, now 400 and an endTime of
        // 1300, the new endTime is 700: 300 s left, as before.
        if (slot.status == OldboyStatus::CROUCH) {
            rebase(slot.startTime, last, now);
            rebase(slot.endTime, last, now);
        }
    }
    if (m_Data.settingTrap > 0) {
        // Null for a number above TRAP_COUNT, which is then skipped.
        if (TrapRecord* trap = getTrapRecord(m_Data.settingTrap)) {
            rebase(trap->endTime, last, now);
        }
    }
    // This record has its own deadline, independent of settingTrap; zero seconds means there is
    // none to move.
    if (m_Data.hoihoi.endTime.sec > 0) {
        rebase(m_Data.hoihoi.endTime, last, now);
    }
}

MirelState* AppSvd::getGirlState() {
    return &m_Data.girl;
}

// Trap ids count from 1, so id 1 is traps[0] and id 0 gives null. The negative item ids have
// records of their own outside the array.
TrapRecord* AppSvd::getTrapRecord(int id) {
    if (id >= 1 && id <= TRAP_COUNT) {
        return &m_Data.traps[id - 1];
    }
    switch (id) {
        case ITEM_POWDER:
            return &m_Data.powder;
        case ITEM_HOIHOI:
            return &m_Data.hoihoi;
        case ITEM_POINTS:
            return &m_Data.points;
        default:
            return nullptr;
    }
}

OldboyRecord* AppSvd::getOldboyRecord(int kind) {
    return kind >= 0 && kind < OLDBOY_KINDS ? &m_Data.oldboyRecords[kind] : nullptr;
}

ZombieRecord* AppSvd::getZombieRecord(int kind) {
    return kind >= 0 && kind < ZOMBIE_KINDS ? &m_Data.zombieRecords[kind] : nullptr;
}

int AppSvd::getSettingTrap() const {
    return m_Data.settingTrap;
}

bool AppSvd::isReviewed() const {
    return m_Data.reviewCount > 0;
}

bool AppSvd::isTutorial() const {
    // A new record's zero counts as still in the tutorial, as does every step other than
    // TUTORIAL_FINISHED.
    return m_Data.tutorial != TUTORIAL_FINISHED;
}

void AppSvd::setTutorial(int step) {
    m_Data.tutorial = step;
}

int AppSvd::getPickedOldboyKind(bool increment) {
    return increment ? bump(m_Data.oldboyKinds) : m_Data.oldboyKinds;
}

int AppSvd::getPickedZombieKind(bool increment) {
    return increment ? bump(m_Data.zombieKinds) : m_Data.zombieKinds;
}

int AppSvd::getBootCount(bool increment) {
    return increment ? bump(m_Data.bootCount) : m_Data.bootCount;
}

int AppSvd::getBootCountOfToday(std::tm* out, bool increment) {
    if (increment) {
        const std::time_t seconds = static_cast<std::time_t>(eng::Clock::now().sec);
        std::tm local{};
        localtime_r(&seconds, &local);
        // The year test covers New Year, when tm_yday falls back to 0. An earlier day of the same
        // year does not reset the count, yet it is stored as the new reference day.
        if (local.tm_yday > m_Data.bootYday || local.tm_year > m_Data.bootYear) {
            m_Data.bootCountToday = 0;
        }
        bump(m_Data.bootCountToday);
        m_Data.bootYday = local.tm_yday;
        m_Data.bootYear = local.tm_year;
        if (out != nullptr) {
            *out = local;
        }
    }
    return m_Data.bootCountToday;
}

int AppSvd::addPoints(int points) {
    // Summed in 64 bits so that it cannot overflow before the clamp: a stock of 30 with -50 added
    // ends at 0.
    const int64_t sum = static_cast<int64_t>(m_Data.points.stock) + points;
    m_Data.points.stock = static_cast<int32_t>(std::clamp<int64_t>(sum, 0, POINTS_MAX));
    return m_Data.points.stock;
}

bool AppSvd::Convert(unsigned char* /*bytes*/) {
    // No older data version of this game exists to convert from.
    return false;
}

}  // namespace app::svd
