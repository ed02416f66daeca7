// The played game's report from a short made-up game: points go to the level they were made
// in, items and level-ups land on the timeline in play time, and the cost figures are right.
#include "autoplay/PlayLog.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

namespace {

using host::autoplay::Durations;
using host::autoplay::PlayLog;

rapidjson::Document written(const PlayLog& log, double runSeconds) {
    rapidjson::StringBuffer buffer;
    host::JsonWriter w(buffer);
    log.write(w, runSeconds, 1.0);
    rapidjson::Document doc;
    doc.Parse(buffer.GetString());
    return doc;
}

TEST(PlayLogTest, AShortGameIsToldInPlayTime) {
    PlayLog log(100.0);  // earlier runs played 100 s
    app::svd::SvdData save{};
    save.girl.level = 1;
    save.tutorial = 2147483647;
    log.observe(0, save);
    save.points.stock = 30;
    log.observe(10, save);
    // The kick that pays also levels up: its points belong to level 1.
    save.points.stock = 50;
    save.girl.level = 2;
    log.observe(20, save);
    save.points.stock = 10;
    save.traps[1].bought = 2;
    save.traps[1].stock = 2;
    log.observe(30, save);
    save.traps[1].used = 1;
    save.traps[1].stock = 1;
    log.observe(40, save);
    log.tap("StreetScene");
    log.tap("StreetScene");
    log.drag("StreetScene");
    log.script(25, "story02", true);
    log.script(28, "story02", false);

    const rapidjson::Document r = written(log, 50);
    ASSERT_TRUE(r.IsObject());
    EXPECT_DOUBLE_EQ(r["play_seconds"].GetDouble(), 150.0);
    const auto& levels = r["levels"];
    ASSERT_EQ(levels.Size(), 2u);
    EXPECT_EQ(levels[0]["level"].GetInt(), 1);
    EXPECT_EQ(levels[0]["earned"].GetInt64(), 50);
    EXPECT_EQ(levels[0]["spent"].GetInt64(), 0);
    EXPECT_EQ(levels[1]["level"].GetInt(), 2);
    EXPECT_DOUBLE_EQ(levels[1]["reached"].GetDouble(), 120.0);
    EXPECT_EQ(levels[1]["spent"].GetInt64(), 40);
    EXPECT_EQ(r["items"]["2"]["bought"].GetInt(), 2);
    EXPECT_EQ(r["items"]["2"]["used"].GetInt(), 1);
    EXPECT_EQ(r["taps"]["total"].GetInt(), 2);
    EXPECT_EQ(r["drags"]["by"]["StreetScene"].GetInt(), 1);

    std::string told;
    for (const auto& e : r["timeline"].GetArray())
        told += std::to_string(static_cast<int>(e["t"].GetDouble())) + " " + e["what"].GetString() + " " +
                e["detail"].GetString() + "\n";
    EXPECT_EQ(told,
              "120 level 1→2\n"
              "130 item bought 2 x2\n"
              "140 item used 2\n"
              "125 script story02\n"
              "128 script end story02\n");
}

TEST(PlayLogTest, DurationsGiveQuantilesAndTheWorstCase) {
    Durations d;
    EXPECT_EQ(d.quantileMicros(0.5), 0.0);
    for (int us = 1; us <= 1000; ++us) d.add(us * 1e-6);
    d.add(0.5);  // one very slow frame
    EXPECT_EQ(d.count(), 1001);
    EXPECT_NEAR(d.quantileMicros(0.5), 500.0, 10.0);
    EXPECT_NEAR(d.quantileMicros(0.99), 990.0, 10.0);
    EXPECT_NEAR(d.quantileMicros(0.01), 11.0, 0.2);
    EXPECT_DOUBLE_EQ(d.maxMicros(), 500000.0);
}

}  // namespace
