#pragma once

#include "RunReport.h"
#include "app/svd/SvdTypes.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host::autoplay {

// Real durations kept as a histogram, so a run of millions of frames stays small: tenths of
// a microsecond up to 100 µs, then 10 µs steps up to 100 ms; beyond that the last bucket.
class Durations {
public:
    void add(double seconds);
    [[nodiscard]] int64_t count() const { return m_count; }
    // Microseconds; 0 when empty.
    [[nodiscard]] double quantileMicros(double q) const;
    [[nodiscard]] double maxMicros() const { return m_max * 1e6; }

private:
    static constexpr int kFine = 1000;     // 0.1 µs each
    static constexpr int kCoarse = 10000;  // 10 µs each
    std::array<int64_t, kFine + kCoarse> m_buckets{};
    int64_t m_count = 0;
    double m_max = 0.0;
};

// What an autoplayed game did, for the run report: a timeline in play time (seconds the
// player has played in this data directory, across runs), the taps and drags, the scripts,
// the items, the points per level, and what the frames and the commits cost.
class PlayLog {
public:
    // `playedBefore`: play time of earlier runs in the same data directory.
    explicit PlayLog(double playedBefore) : m_playedBefore(playedBefore) {}
    void setPlayedBefore(double seconds) { m_playedBefore = seconds; }

    // Called after every frame with the seconds of this run so far and the game's record.
    void observe(double runSeconds, const app::svd::SvdData& save);
    void place(double runSeconds, const std::string& place);
    void script(double runSeconds, const std::string& name, bool started);
    void tap(const std::string& owner) { ++m_taps[owner]; }
    void drag(const std::string& owner) { ++m_drags[owner]; }
    void note(double runSeconds, const std::string& what, const std::string& detail);
    // A frame's real update time, at `runSeconds` of virtual time.
    void frameTime(double runSeconds, double seconds);
    void commitTime(double seconds) { m_commitTimes.add(seconds); }

    [[nodiscard]] double playTime(double runSeconds) const { return m_playedBefore + runSeconds; }
    [[nodiscard]] int taps() const;
    [[nodiscard]] const std::vector<std::string>& visited() const { return m_visitOrder; }

    // The "autoplay" field of the report.
    void write(JsonWriter& w, double runSeconds, double realSeconds) const;

private:
    struct Entry {
        double time;
        std::string what;
        std::string detail;
    };
    struct LevelPoints {
        int64_t earned = 0;
        int64_t spent = 0;
        double reached = 0;  // play time the level was reached
    };

    void levelPoints(int32_t delta);

    double m_playedBefore;
    bool m_seen = false;
    app::svd::SvdData m_last{};
    std::vector<Entry> m_timeline;
    std::map<std::string, int> m_taps;
    std::map<std::string, int> m_drags;
    std::vector<std::string> m_visitOrder;  // first visit of each place
    std::map<std::string, int> m_visits;
    std::string m_place;
    std::vector<std::pair<std::string, double>> m_scripts;
    // Items by id: bought, used, received during the run.
    std::map<int, std::array<int, 3>> m_items;
    // By "round.level" (round = clears before it, from 0).
    std::map<std::pair<int, int>, LevelPoints> m_levels;
    Durations m_frameTimes;
    // Frames whose update missed a 60 Hz display's budget: (virtual seconds, real seconds).
    std::vector<std::pair<double, double>> m_slowFrames;
    Durations m_commitTimes;
};

}  // namespace host::autoplay
