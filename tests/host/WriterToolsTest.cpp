#include "HeadlessRunner.h"
#include "HostOptions.h"
#include "HostRun.h"
#include "script/GSPlayer.h"
#include "script/GSTalkWindow.h"
#include "writer/ScriptSession.h"
#include "writer/Storyboard.h"

#include "engine/event/EventTouch.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class WriterToolsTest : public test::HostRun {
protected:
    fs::path writeScript(const std::string& name, const std::string& steps) const {
        const fs::path path = dir / name;
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Script>\n"
                            << steps << "</Script>\n";
        return path;
    }
};

// Opaque red, green and blue as the scripts write colours.
constexpr const char* kRed = "-65536";
constexpr const char* kGreen = "-16711936";
constexpr const char* kBlue = "-16776961";

std::string backdrop(const char* color) {
    return std::string("  <PlaceObject objectName=\"back\" scaleX=\"1242\" scaleY=\"1200\" color=\"") +
           color + "\"/>\n";
}

bool near(eng::Color4B pixel, int r, int g, int b) {
    return std::abs(pixel.r - r) < 40 && std::abs(pixel.g - g) < 40 && std::abs(pixel.b - b) < 40;
}

TEST_F(WriterToolsTest, TheStoryboardHasOnePicturePerLineOfTalkInOrder) {
    // Each line is said over a backdrop of its own colour; the third line is narration.
    const fs::path script = writeScript(
        "three.gsf", backdrop(kRed) + "  <Talk type=\"0\" owner=\"ミレル\" text=\"あかいね\"/>\n" +
                         "  <RemoveObject objectName=\"back\"/>\n" + backdrop(kGreen) +
                         "  <Talk type=\"1\" owner=\"タマミ\" text=\"みどりだよ\"/>\n" +
                         "  <RemoveObject objectName=\"back\"/>\n" + backdrop(kBlue) +
                         "  <Wait duration=\"2\"/>\n  <Talk type=\"3\" text=\"あおい空\"/>\n");
    const fs::path out = dir / "sheets" / "three.png";
    ASSERT_EQ(runMirel("--headless --storyboard " + script.string() + " " + out.string() + " --data-dir " +
                       (dir / "data").string() + " --report " + (dir / "r.json").string()),
              0)
        << output();
    const auto doc = report(dir / "r.json");
    ASSERT_TRUE(doc.HasMember("script")) << output();
    const auto& lines = doc["script"]["lines"];
    ASSERT_EQ(lines.Size(), 3u);
    const int expectedLines[] = {4, 7, 11};
    for (rapidjson::SizeType i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i]["line"].GetInt(), expectedLines[i]);
        // Pictured with the whole line shown.
        ASSERT_TRUE(lines[i]["shown"].IsString()) << i;
        EXPECT_STREQ(lines[i]["shown"].GetString(), lines[i]["text"].GetString());
    }
    EXPECT_EQ(doc["storyboard"]["pictures"].GetInt(), 3);

    const auto sheet = eng::Image::loadFile(out.string());
    ASSERT_TRUE(sheet.has_value());
    // One row of three cells, each a picture of the frame its line was shown in.
    const int cell = static_cast<int>(host::writer::Storyboard::kCellWidth);
    EXPECT_EQ(sheet->getWidth(), 24 + 3 * (cell + 24));
    const int rgb[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int i = 0; i < 3; ++i) {
        const eng::Color4B pixel = sheet->pixelAt(24 + i * (cell + 24) + 60, 24 + 60);
        EXPECT_TRUE(near(pixel, rgb[i][0], rgb[i][1], rgb[i][2]))
            << "cell " << i << ": " << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
    }
    EXPECT_FALSE(fs::exists(dir / "sheets" / "three-2.png"));
}

// A story whose street brings passers-by: made twice, in different seconds and without a
// seed, the sheet is the same.
TEST_F(WriterToolsTest, AStoryboardIsTheSameEachTimeItIsMade) {
    std::string sheets[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path out = dir / ("story01-" + std::to_string(i) + ".png");
        ASSERT_EQ(runMirel("--headless --storyboard story01 " + out.string() + " --data-dir " +
                           (dir / ("data" + std::to_string(i))).string() + " --start-time " +
                           std::to_string(1800000000 + 3607 * i)),
                  0)
            << output();
        std::ifstream in(out, std::ios::binary);
        sheets[i].assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_FALSE(sheets[0].empty());
    EXPECT_TRUE(sheets[0] == sheets[1]) << "the two sheets differ";
}

TEST_F(WriterToolsTest, AStoryboardTooLargeForOneSheetGoesOnFurtherSheets) {
    std::string steps;
    const int lines = host::writer::Storyboard::kColumns * host::writer::Storyboard::kRows + 1;
    for (int i = 0; i < lines; ++i) steps += "  <Talk type=\"3\" text=\"" + std::to_string(i) + "\"/>\n";
    const fs::path out = dir / "many.png";
    ASSERT_EQ(runMirel("--headless --storyboard " + writeScript("many.gsf", steps).string() + " " +
                       out.string() + " --data-dir " + (dir / "data").string()),
              0)
        << output();
    const auto first = eng::Image::loadFile(out.string());
    const auto second = eng::Image::loadFile((dir / "many-2.png").string());
    ASSERT_TRUE(first && second);
    // The last page holds the one line left over.
    EXPECT_GT(first->getHeight(), second->getHeight());
    EXPECT_LT(second->getWidth(), first->getWidth());
    EXPECT_FALSE(fs::exists(dir / "many-3.png"));
}

TEST_F(WriterToolsTest, ScriptFromStartsAtTheLineWithTheStageAsTheStepsBeforeLeaveIt) {
    // A block slides right for five seconds, then the talk begins after a long wait.
    const fs::path script = writeScript(
        "slide.gsf",
        "  <PlaceObject objectName=\"block\" scaleX=\"200\" scaleY=\"200\" color=\"-65536\"/>\n"  // line 3
        "  <TransformObject objectName=\"block\" duration=\"5\" positionX=\"800\" isWait=\"true\"/>\n"
        "  <Talk type=\"1\" owner=\"A\" text=\"first\"/>\n"
        "  <Wait duration=\"5\"/>\n"
        "  <Talk type=\"1\" owner=\"B\" text=\"second\"/>\n"  // line 7
        "  <Talk type=\"1\" owner=\"C\" text=\"third\"/>\n"
        "  <Wait duration=\"10\"/>\n");
    const fs::path shot = dir / "shot.png";
    // Cut short while the script still plays: a run of the length asked for.
    EXPECT_EQ(runMirel("--headless --script " + script.string() + " --script-from 7 --frames 20 --data-dir " +
                       (dir / "data").string() + " --report " + (dir / "r.json").string() + " --screenshot " +
                       shot.string()),
              0);
    const auto doc = report(dir / "r.json");
    ASSERT_TRUE(doc.HasMember("script")) << output();
    const auto& lines = doc["script"]["lines"];
    ASSERT_EQ(lines.Size(), 2u) << output();
    EXPECT_EQ(lines[0]["line"].GetInt(), 7);
    // Within a third of a second: none of the earlier waits was waited.
    ASSERT_TRUE(lines[0]["shown"].IsString());
    EXPECT_STREQ(lines[0]["shown"].GetString(), "second");

    // The block stands where the slide ends, not where it began.
    const auto picture = eng::Image::loadFile(shot.string());
    ASSERT_TRUE(picture.has_value()) << output();
    const float unit = static_cast<float>(picture->getWidth()) / 1242.f;
    const auto at = [&](float x, float y) {
        return picture->pixelAt(static_cast<int>(x * unit), static_cast<int>(y * unit));
    };
    EXPECT_TRUE(near(at(900, 100), 255, 0, 0));
    EXPECT_FALSE(near(at(100, 100), 255, 0, 0));

    // A story of the game's own, by its name.
    runMirel("--headless --script story03 --script-from 47 --frames 30 --data-dir " +
             (dir / "data").string() + " --report " + (dir / "story.json").string());
    const auto story = report(dir / "story.json");
    ASSERT_TRUE(story.HasMember("script")) << output();
    ASSERT_TRUE(story["script"]["lines"].Size() > 0);
    EXPECT_EQ(story["script"]["lines"][0]["line"].GetInt(), 47);
    EXPECT_TRUE(story["script"]["lines"][0]["shown"].IsString()) << output();
}

TEST_F(WriterToolsTest, AScriptRunLeavesTheRealSavedGameAsItWas) {
    const fs::path data = dir / "data";
    ASSERT_EQ(runMirel("--headless --seconds 8 --data-dir " + data.string()), 0) << output();
    const auto snapshot = [&] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(data))
            files[entry.path().filename()] = read(entry.path());
        return files;
    };
    const auto before = snapshot();
    ASSERT_TRUE(storedValue(data, "mirel_svd").has_value());
    ASSERT_EQ(runMirel("--headless --script story01 --data-dir " + data.string()), 0) << output();
    EXPECT_EQ(snapshot(), before);
    // The run itself started from the saved game: a copy of it was there to be read.
    EXPECT_NE(output().find("played to its end"), std::string::npos) << output();
}

TEST_F(WriterToolsTest, UnknownScriptsAndBadFlagCombinationsAreRefused) {
    EXPECT_EQ(runMirel("--headless --script nosuchstory --data-dir " + (dir / "data").string()), 1);
    EXPECT_NE(output().find("no script named nosuchstory"), std::string::npos) << output();
    const char* lines[] = {"--watch",
                           "--script-from 3",
                           "--script story01 --script-from 0",
                           "--storyboard story01 out.png",
                           "--headless --script story01 --storyboard story01 o.png",
                           "--headless --script story01 --watch"};
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(runMirel(line), 2);
    }
}

// What a watched run does at a frame: save the file anew, tap the screen's top edge (where the
// writer's notice is), or note the session's state.
struct WatchStep {
    int64_t frame;
    std::string save;  // the file's new steps, when not empty
    bool tapTop = false;
};

class WatchTest : public WriterToolsTest {
protected:
    // Plays `steps` watched for `frames` frames in a child process of its own (the runner is one
    // per process), on virtual time: the saves and taps come between frames, from the child's
    // own frame hook. The session's report (and whether the player plays) after each step.
    rapidjson::Document watch(const std::string& steps, int64_t frames, const std::vector<WatchStep>& plan) {
        const fs::path script = writeScript("watched.gsf", steps);
        const fs::path result = dir / "result.json";
        const pid_t child = fork();
        if (child == 0) {
            host::HostOptions options;
            options.headless = true;
            options.dataDir = (dir / "data").string();
            options.resourcesDir = buildTreeResources().string();
            options.frames = frames;
            options.watch = true;
            host::HeadlessRunner runner(options);
            fs::create_directories(dir / "scratch");
            auto session =
                host::writer::attachScriptSession(runner, script.string(), (dir / "scratch").string());
            session->tapThrough();
            std::string snapshots = "[";
            runner.addFrameHook([&](int64_t frame) {
                for (const WatchStep& step : plan) {
                    if (frame == step.frame && !step.save.empty()) writeScript("watched.gsf", step.save);
                    if (frame == step.frame && step.tapTop) tapTop(eng::EventTouch::EventCode::BEGAN);
                    if (frame == step.frame + 1 && step.tapTop) tapTop(eng::EventTouch::EventCode::ENDED);
                    if (frame != step.frame + kSettleFrames) continue;
                    rapidjson::StringBuffer buffer;
                    host::JsonWriter json(buffer);
                    session->writeReport(json);
                    snapshots += std::string(snapshots.size() > 1 ? "," : "") +
                                 "{\"playing\":" + (GSPlayer::getInstance()->isPlaying() ? "true" : "false") +
                                 ",\"session\":" + buffer.GetString() + "}";
                }
            });
            const int status = runner.run();
            std::ofstream(result) << snapshots << "]";
            _exit(status);
        }
        int status = 0;
        rapidjson::Document doc;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return doc;
        doc.Parse(read(result).c_str());
        if (doc.HasParseError() || !doc.IsArray() || doc.Size() != plan.size()) doc.SetArray();
        return doc;
    }

    // Enough for a save to be seen (four times a second) and played.
    static constexpr int64_t kSettleFrames = 40;

private:
    // The resource root as the binary in the build tree sees it: the built database over the sources.
    fs::path buildTreeResources() const {
        const fs::path resources = dir / "resources";
        fs::create_directories(resources);
        for (const auto& entry : fs::directory_iterator(fs::path(MIREL_SOURCE_DIR) / "resources")) {
            if (entry.path().filename() != "db")
                fs::create_directory_symlink(entry.path(), resources / entry.path().filename());
        }
        fs::create_directory_symlink(fs::path(MIREL_BINARY_DIR) / "resources" / "db", resources / "db");
        return resources;
    }

    static void tapTop(eng::EventTouch::EventCode code) {
        const eng::Size frame = eng::Director::getInstance().getOpenGLView()->getFrameSize();
        eng::Director::getInstance().queueTouches(code, {{0, eng::Vec2(frame.width / 2, 10)}});
    }
};

TEST_F(WatchTest, ASaveThatDoesNotReadKeepsTheLastGoodVersionPlaying) {
    const std::string tail = "  <Wait duration=\"100\"/>\n";
    const auto doc = watch("  <Talk type=\"1\" owner=\"A\" text=\"good\"/>\n" + tail, 400,
                           {// A broken tag: the element is never closed.
                            {100, "  <Talk type=\"1\" owner=\"A\" text=\"bad\"\n" + tail},
                            {200, "  <Talk type=\"1\" owner=\"A\" text=\"mended\"/>\n" + tail}});
    ASSERT_EQ(doc.Size(), 2u) << read(dir / "result.json");

    const auto& broken = doc[0];
    EXPECT_TRUE(broken["playing"].GetBool());
    EXPECT_EQ(broken["session"]["reloads"].GetInt(), 0);
    EXPECT_STREQ(broken["session"]["lines"][0]["shown"].GetString(), "good");
    ASSERT_EQ(broken["session"]["unread_save"].Size(), 1u);
    const std::string finding = broken["session"]["unread_save"][0].GetString();
    EXPECT_EQ(finding.rfind("watched.gsf:3:", 0), 0u) << finding;
    // On the screen too.
    EXPECT_NE(std::string(broken["session"]["notice"].GetString()).find(finding), std::string::npos);

    const auto& mended = doc[1];
    EXPECT_TRUE(mended["playing"].GetBool());
    EXPECT_EQ(mended["session"]["reloads"].GetInt(), 1);
    EXPECT_STREQ(mended["session"]["lines"][0]["shown"].GetString(), "mended");
    EXPECT_EQ(mended["session"]["unread_save"].Size(), 0u);
    EXPECT_STREQ(mended["session"]["notice"].GetString(), "");
}

TEST_F(WatchTest, TheCheckersFindingsForASaveThatReadsAreANoticeATapCloses) {
    const std::string tail = "  <Wait duration=\"100\"/>\n";
    const auto doc =
        watch("  <Talk type=\"1\" text=\"plain\"/>\n" + tail, 300,
              {{60, "  <Talk type=\"1\" text=\"noted\" colour=\"3\"/>\n" + tail}, {150, "", true}});
    ASSERT_EQ(doc.Size(), 2u) << read(dir / "result.json");
    const auto& noted = doc[0]["session"];
    EXPECT_EQ(noted["reloads"].GetInt(), 1);
    EXPECT_STREQ(noted["lines"][0]["shown"].GetString(), "noted");
    ASSERT_EQ(noted["findings"].Size(), 1u);
    const std::string finding = noted["findings"][0].GetString();
    EXPECT_NE(finding.find("colour"), std::string::npos) << finding;
    EXPECT_NE(std::string(noted["notice"].GetString()).find(finding), std::string::npos);

    EXPECT_TRUE(doc[1]["playing"].GetBool());
    EXPECT_STREQ(doc[1]["session"]["notice"].GetString(), "");
}

}  // namespace
