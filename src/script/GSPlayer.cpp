#include "script/GSPlayer.h"

#include "script/TalkWindow.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

#include <utility>

GSPlayer* GSPlayer::create() {
    return eng::create<GSPlayer>();
}

GSPlayer* GSPlayer::getInstance() {
    if (instance == nullptr) {
        instance = create();
        // Kept for the program's life, across scene switches.
        if (instance != nullptr) instance->retain();
    }
    return instance;
}

bool GSPlayer::hasInstance() {
    return instance != nullptr;
}

bool GSPlayer::init() {
    if (!GSAnalyzer::init()) return false;
    // The stage's origin is the top-left corner of the screen.
    setAnchorPoint(eng::Vec2::ANCHOR_TOP_LEFT);
    const eng::Director& director = eng::Director::getInstance();
    // Must precede setTalkWindow(), which converts a screen point into this node's space. With
    // origin (0, 0) and height 480, the node sits at y = 480.
    setPosition(eng::Vec2(director.getVisibleOrigin().x,
                          director.getVisibleOrigin().y + director.getVisibleSize().height));
    TalkWindow* window = TalkWindow::create();
    if (window == nullptr) {
        eng::logError("the talk window could not be made");
        return false;
    }
    setTalkWindow(window);
    return true;
}

void GSPlayer::play(std::string name) {
    // The run now playing ends under its own name before the new one starts.
    stop();
    // The start is reported before loading, so a missing file gives STARTED, then FAILED. Playing
    // "b" during "a" gives STOPPED for "a", then STARTED for "b", whose file is "script/b.gsf".
    m_ScriptName = name;
    if (m_Observer) m_Observer(m_ScriptName, Report::STARTED);
    GSAnalyzer::play("script/" + name + ".gsf");
}

// Without an observer, runs end silently.
void GSPlayer::onRunEnded(RunEnd how) {
    if (!m_Observer) return;
    switch (how) {
        case RunEnd::FINISHED:
            m_Observer(m_ScriptName, Report::FINISHED);
            break;
        case RunEnd::STOPPED:
            m_Observer(m_ScriptName, Report::STOPPED);
            break;
        case RunEnd::FAILED:
            m_Observer(m_ScriptName, Report::FAILED);
            break;
    }
}
