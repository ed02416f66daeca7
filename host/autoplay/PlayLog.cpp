/*
 * Turns what happens in an autoplayed game into figures for the run report. Each observe()
 * compares the game's record with the copy kept from the call before and books the differences as
 * timeline entries, item counts and points per level, so calls must come in frame order. Places,
 * scripts, taps and frame times arrive through their own calls. Durations go into a histogram,
 * from which quantiles are estimated. write() changes nothing and puts out all of it as one JSON
 * object.
 */
#include "autoplay/PlayLog.h"

#include "data/DTrap.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace host::autoplay {

namespace {

// The order is shared with the deltas in observe() and the three counters in m_items; change one
// and the report mislabels the others.
constexpr const char* kItemFields[] = {"bought", "used", "received"};

// Trap ids count from 1, so id 1 is traps[0]. The result points into `save`. observe() uses it
// without a null check, so each id in kItemIds must resolve here.
const app::svd::TrapRecord* itemRecord(const app::svd::SvdData& save, int id) {
    if (id >= 1 && id <= app::svd::TRAP_COUNT) return &save.traps[id - 1];
    if (id == ITEM_POWDER) return &save.powder;
    if (id == ITEM_HOIHOI) return &save.hoihoi;
    return nullptr;
}

// Also the order in which changes of the same frame enter the timeline.
constexpr int kItemIds[] = {ITEM_HOIHOI, ITEM_POWDER, 1,  2,  3,  4,  5,  6,  7,  8, 9,
                            10,          11,          12, 13, 14, 15, 16, 17, 18, 19};

// The peak of the whole process since it started, not of this run alone; Linux gives ru_maxrss in
// kilobytes. A failed call yields 0.
long peakResidentKilobytes() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

// About 16.67 ms; a frame of exactly this length is still within budget.
constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr size_t kSlowFramesListed = 20;

// Values are rounded to a tenth of a microsecond: 12.34 becomes 123.4, then 123, then 12.3.
void writeTimes(JsonWriter& w, const Durations& times,
                std::initializer_list<std::pair<const char*, double>> qs) {
    w.StartObject();
    w.Key("count");
    w.Int64(times.count());
    for (const auto& [key, q] : qs) {
        w.Key(key);
        w.Double(std::round(times.quantileMicros(q) * 10.0) / 10.0);
    }
    w.Key("max_us");
    w.Double(std::round(times.maxMicros() * 10.0) / 10.0);
    w.EndObject();
}

}  // namespace

// Slow frames are also kept one by one, stamped with the run's time, without the play time of
// earlier runs that timeline entries include.
void PlayLog::frameTime(double runSeconds, double seconds) {
    m_frameTimes.add(seconds);
    if (seconds > kFrameBudgetSeconds) m_slowFrames.emplace_back(runSeconds, seconds);
}

// Both casts round down: 12.34 µs lands in bucket 123, and 250 µs in 1000 + 15 = 1015. Negative
// input counts as 0, which keeps the cast to an unsigned index valid. Anything too long goes to
// the last bucket, while m_max keeps the exact value.
void Durations::add(double seconds) {
    const double micros = std::max(0.0, seconds * 1e6);
    size_t bucket = micros < 100.0
                        ? static_cast<size_t>(micros * 10.0)
                        : static_cast<size_t>(kFine) + static_cast<size_t>((micros - 100.0) / 10.0);
    bucket = std::min(bucket, m_buckets.size() - 1);
    ++m_buckets[bucket];
    ++m_count;
    m_max = std::max(m_max, seconds);
}

// The rank counts from 0 and is rounded down: with 200 samples, q = 0.99 gives 197, the 198th
// smallest. The walk stops at the bucket where the running count first passes it.
double Durations::quantileMicros(double q) const {
    if (m_count == 0) return 0.0;
    const auto rank = static_cast<int64_t>(q * static_cast<double>(m_count - 1));
    int64_t seen = 0;
    for (size_t i = 0; i < m_buckets.size(); ++i) {
        seen += m_buckets[i];
        if (seen > rank) {
            // The middle of the bucket, never past the largest value seen.
            const double mid = i < kFine ? (static_cast<double>(i) + 0.5) / 10.0
                                         : 100.0 + (static_cast<double>(i - kFine) + 0.5) * 10.0;
            // A lone sample of 12.31 µs has a bucket middle of 12.35, so the cap returns 12.31.
            return std::min(mid, maxMicros());
        }
    }
    // Reached only when q is above 1.
    return maxMicros();
}

// The stamp is fixed here, so a later setPlayedBefore() doesn't move entries already made.
void PlayLog::note(double runSeconds, const std::string& what, const std::string& detail) {
    m_timeline.push_back({playTime(runSeconds), what, detail});
}

// Points go to the level they were earned or spent in, before any level-up of the same frame.
void PlayLog::levelPoints(int32_t delta) {
    // The delta is the net change between two calls: 50 earned and 30 spent in one frame count as
    // 20 earned.
    LevelPoints& level = m_levels[{m_last.girl.clearCount, m_last.girl.level}];
    if (delta > 0) level.earned += delta;
    if (delta < 0) level.spent -= delta;
}

// The first call only takes a baseline; otherwise the points and items already in the save would
// count as gained in this run.
void PlayLog::observe(double runSeconds, const app::svd::SvdData& save) {
    if (!m_seen) {
        m_seen = true;
        m_last = save;
        m_levels[{save.girl.clearCount, save.girl.level}].reached = playTime(runSeconds);
        return;
    }
    const double now = playTime(runSeconds);
    // Must run while m_last still holds the old level, since levelPoints() takes its key from
    // there.
    if (save.points.stock != m_last.points.stock) levelPoints(save.points.stock - m_last.points.stock);
    if (save.tutorial != m_last.tutorial)
        note(runSeconds, "tutorial", std::to_string(m_last.tutorial) + "→" + std::to_string(save.tutorial));
    if (save.girl.clearCount != m_last.girl.clearCount)
        note(runSeconds, "clear", std::to_string(save.girl.clearCount));
    if (save.girl.level != m_last.girl.level) {
        note(runSeconds, "level", std::to_string(m_last.girl.level) + "→" + std::to_string(save.girl.level));
        m_levels[{save.girl.clearCount, save.girl.level}].reached = now;
    }
    for (int id : kItemIds) {
        const app::svd::TrapRecord* was = itemRecord(m_last, id);
        const app::svd::TrapRecord* is = itemRecord(save, id);
        const int32_t deltas[3] = {is->bought - was->bought, is->used - was->used,
                                   is->received - was->received};
        for (int k = 0; k < 3; ++k) {
            // A counter that falls is ignored, and later rises count from the lower value: 5, 2, 4
            // adds two.
            if (deltas[k] <= 0) continue;
            m_items[id][static_cast<size_t>(k)] += deltas[k];
            note(runSeconds, std::string("item ") + kItemFields[k],
                 std::to_string(id) + (deltas[k] > 1 ? " x" + std::to_string(deltas[k]) : ""));
        }
    }
    // Comes last because every comparison above needs the old record.
    m_last = save;
}

// Repeating the current place does nothing, so it can be called each frame. Going A, B, A makes
// three timeline entries but lists A and B once each.
void PlayLog::place(double runSeconds, const std::string& place) {
    if (place == m_place) return;
    m_place = place;
    if (m_visits[place]++ == 0) m_visitOrder.push_back(place);
    note(runSeconds, "screen", place);
}

// Only starts enter m_scripts, so a script played twice is listed twice.
void PlayLog::script(double runSeconds, const std::string& name, bool started) {
    if (started) m_scripts.emplace_back(name, playTime(runSeconds));
    note(runSeconds, started ? "script" : "script end", name);
}

int PlayLog::taps() const {
    int n = 0;
    for (const auto& [owner, count] : m_taps) n += count;
    return n;
}

// Writes a bare object; the caller must already have written its key.
void PlayLog::write(JsonWriter& w, double runSeconds, double realSeconds) const {
    auto tally = [&w](const char* key, const std::map<std::string, int>& counts) {
        int total = 0;
        for (const auto& [owner, n] : counts) total += n;
        w.Key(key);
        w.StartObject();
        w.Key("total");
        w.Int(total);
        w.Key("by");
        w.StartObject();
        for (const auto& [owner, n] : counts) {
            w.Key(owner.c_str());
            w.Int(n);
        }
        w.EndObject();
        w.EndObject();
    };
    w.StartObject();
    w.Key("play_seconds");
    w.Double(playTime(runSeconds));
    w.Key("run_seconds");
    w.Double(runSeconds);
    w.Key("real_seconds");
    w.Double(realSeconds);
    w.Key("timeline");
    w.StartArray();
    for (const Entry& e : m_timeline) {
        w.StartObject();
        w.Key("t");
        w.Double(e.time);
        w.Key("what");
        w.String(e.what.c_str());
        w.Key("detail");
        w.String(e.detail.c_str());
        w.EndObject();
    }
    w.EndArray();
    tally("taps", m_taps);
    tally("drags", m_drags);
    w.Key("visited");
    w.StartArray();
    for (const std::string& p : m_visitOrder) w.String(p.c_str());
    w.EndArray();
    w.Key("scripts");
    w.StartArray();
    for (const auto& [name, t] : m_scripts) w.String(name.c_str());
    w.EndArray();
    w.Key("items");
    w.StartObject();
    for (const auto& [id, counts] : m_items) {
        w.Key(std::to_string(id).c_str());
        w.StartObject();
        for (size_t k = 0; k < 3; ++k) {
            w.Key(kItemFields[k]);
            w.Int(counts[k]);
        }
        w.EndObject();
    }
    w.EndObject();
    w.Key("levels");
    w.StartArray();
    // The map's order sorts the levels by round, then by level.
    for (const auto& [key, level] : m_levels) {
        w.StartObject();
        w.Key("round");
        // Rounds are reported from 1: no clears yet is round 1.
        w.Int(key.first + 1);
        w.Key("level");
        w.Int(key.second);
        w.Key("reached");
        w.Double(level.reached);
        w.Key("earned");
        w.Int64(level.earned);
        w.Key("spent");
        w.Int64(level.spent);
        w.EndObject();
    }
    w.EndArray();
    w.Key("frame_update");
    writeTimes(w, m_frameTimes, {{"p50_us", 0.5}, {"p99_us", 0.99}, {"p999_us", 0.999}});
    w.Key("frames_over_budget");
    w.StartObject();
    w.Key("count");
    // The full number, even when the list below stops at kSlowFramesListed.
    w.Int64(static_cast<int64_t>(m_slowFrames.size()));
    w.Key("frames");  // the first few, to find them
    w.StartArray();
    for (size_t i = 0; i < m_slowFrames.size() && i < kSlowFramesListed; ++i) {
        w.StartObject();
        w.Key("t");
        w.Double(m_slowFrames[i].first);
        w.Key("ms");
        // Seconds to milliseconds with one decimal: 0.01834 becomes 183.4, then 183, then 18.3.
        w.Double(std::round(m_slowFrames[i].second * 1e4) / 10.0);
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.Key("commits");
    writeTimes(w, m_commitTimes, {{"p50_us", 0.5}});
    w.Key("peak_rss_kb");
    w.Int64(peakResidentKilobytes());
    w.EndObject();
}

}  // namespace host::autoplay
