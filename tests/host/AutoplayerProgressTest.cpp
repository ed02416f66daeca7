// The built-in player's progress rule: a change of the game (the record, the screen, a script
// line) is progress; a message box that keeps coming back is not, and the run fails naming it.
#include "PlayFixture.h"
#include "autoplay/Autoplayer.h"

#include "engine/base/Log.h"
#include "engine/platform/Dialogs.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using host::autoplay::Autoplayer;

constexpr const char* kMessage = "ひとつも持っていません";

class AutoplayerProgressTest : public test::PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        m_sink = eng::Log::addSink([this](eng::LogLevel level, const std::string& line) {
            if (level == eng::LogLevel::Error) m_errors.push_back(line);
        });
    }
    void TearDown() override {
        eng::Log::removeSink(m_sink);
        PlayFixture::TearDown();
    }

    // A message box like the one a tap on an item the player lacks brings.
    static void openTheBox() { eng::Dialogs::getInstance().messageBox(kMessage, ""); }

    int m_sink = 0;
    std::vector<std::string> m_errors;
};

TEST_F(AutoplayerProgressTest, AMessageBoxThatKeepsComingBackIsNoProgress) {
    struct Case {
        const char* name;
        std::function<void()> meanwhile;  // each time the box comes back
        bool stuck;
    } cases[] = {
        {"nothing else changes", [] {}, true},
        {"the record changes each time", [] { svd().addPoints(1); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_errors.clear();
        eng::Dialogs::getInstance().reset();
        show(eng::Layer::create());
        Autoplayer::Settings settings;
        settings.patience = 60.0;
        bool stopped = false;
        Autoplayer player(settings, [&stopped] { stopped = true; });
        // Five minutes of play; three seconds after each answer the box comes back, as if the
        // player had tapped the same button again.
        int closedFor = 180;
        for (int n = 1; n <= 5 * 60 * 60 && !stopped; ++n) {
            if (eng::Dialogs::getInstance().pending().empty() && ++closedFor >= 180) {
                closedFor = 0;
                c.meanwhile();
                openTheBox();
            }
            frame();
            player.afterFrame(static_cast<double>(n) / 60.0);
        }
        EXPECT_GT(eng::Dialogs::getInstance().history().size(), 10u)
            << "the box was not answered over and over";
        EXPECT_EQ(player.stuck(), c.stuck);
        EXPECT_EQ(stopped, c.stuck);
        if (c.stuck) {
            ASSERT_EQ(m_errors.size(), 1u);
            EXPECT_NE(m_errors[0].find(std::string("the dialog \"") + kMessage + "\" came up"),
                      std::string::npos)
                << m_errors[0];
        } else {
            EXPECT_TRUE(m_errors.empty());
        }
        eng::Dialogs::getInstance().reset();
    }
}

}  // namespace
