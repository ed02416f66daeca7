#pragma once

#include "app/svd/SvdTypes.h"
#include "framework/svd/Svd.h"

#include <cstdint>
#include <ctime>
#include <functional>

namespace app::svd {

// The game's save record: its layout and defaults, the commit policy, the
// accessors the game uses, and the treatment of time spent in the background.
class AppSvd : public ruk::svd::Svd {
public:
    static constexpr uint32_t DATA_VERSION = 0x15082701U;
    static constexpr uint32_t DATA_SIZE = sizeof(SvdData);
    static constexpr const char* KEY = "mirel_svd";
    static constexpr const char* KEY_W = "mirel_svd_w";
    // Beside the record, so that the record's layout stays: a clear whose ending has not been
    // seen through.
    static constexpr const char* KEY_ENDING_UNSEEN = "mirel_ending_unseen";
    static constexpr int32_t TUTORIAL_FINISHED = 2147483647;
    static constexpr int32_t POINTS_MAX = 2147483647;

    AppSvd();

    // A new game's record.
    void Init();
    [[nodiscard]] int Load();
    void Save();
    void Delete();
    // Stamps lastCommit; stores the record only while commits are enabled.
    void Commit();
    // Hears every commit that stored the record, with the real seconds the store took; for the
    // host's run report. One observer; an empty function removes it.
    using CommitObserver = std::function<void(double seconds)>;
    static void setCommitObserver(CommitObserver observer);
    void Backup();
    void Rollback();

    // Application to the background and back.
    void pause();
    void resume();

    [[nodiscard]] MirelState* getGirlState();
    // Ids 1..19, -1 (powder), -2 (hoihoi), -4 (points); none otherwise.
    [[nodiscard]] TrapRecord* getTrapRecord(int id);
    // Kinds 0..19 and 0..47; none outside.
    [[nodiscard]] OldboyRecord* getOldboyRecord(int kind);
    [[nodiscard]] ZombieRecord* getZombieRecord(int kind);
    [[nodiscard]] int getSettingTrap() const;
    [[nodiscard]] bool isReviewed() const;
    [[nodiscard]] bool isTutorial() const;
    void setTutorial(int step);
    int getPickedOldboyKind(bool increment);
    int getPickedZombieKind(bool increment);
    int getBootCount(bool increment);
    // With `increment`, counts a launch on the local day (a new day or year starts
    // again from 1) and hands that local time to `out` (may be null).
    int getBootCountOfToday(std::tm* out, bool increment);
    // A clear's ending still to be played. Set, it goes to the store with the next commit (the
    // clear's own); cleared, at once.
    void setEndingUnseen(bool unseen);
    [[nodiscard]] static bool isEndingUnseen();
    // Adds to the points balance, which stays within 0..2147483647; the new balance.
    int addPoints(int points);

    bool Convert(unsigned char* bytes) override;

    SvdData m_Data{};
    SvdData m_Backup{};
    bool m_CommitEnabled = false;
    bool m_AwayTimePending = false;
    bool m_Loaded = false;
};

}  // namespace app::svd
