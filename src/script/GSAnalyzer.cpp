/*
 * Runs one script at a time as a layer on the running scene. play() loads the contents, claims the
 * touches and schedules update(), which steps the script once a frame until it has finished.
 * Finishing, stopping, leaving the scene and failing to load all meet in endRun(), which clears up
 * and then reports through onRunEnded(). Shapes and objects belong to the current contents and go
 * with them, while sounds and variables are kept in the analyzer itself.
 */
#include "script/GSAnalyzer.h"

#include "script/GSParser.h"
#include "script/GSTalkWindow.h"

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <climits>
#include <utility>

namespace gs {

// Only closes the contents; no end of run is reported from here.
GSAnalyzer::~GSAnalyzer() {
    if (m_Contents) m_Contents->close();
}

bool GSAnalyzer::init() {
    if (!Layer::init()) return false;
    // Fading the stage must not fade the talk window with it.
    setCascadeColorEnabled(false);
    setCascadeOpacityEnabled(false);
    return true;
}

void GSAnalyzer::play(std::string path) {
    // An earlier run is ended and reported before anything new is made. The path is a copy, so it
    // survives whatever that report does to the caller's string.
    stop();
    // Still hanging on a scene that went away mid-run.
    if (getParent() != nullptr) removeFromParentAndCleanup(true);
    GSParser* contents = GSParser::create(this);
    if (contents == nullptr) {
        eng::logError("script %s: the stage could not be made", path.c_str());
        // Reported directly because endRun() closes m_Contents, which is still null here.
        onRunEnded(RunEnd::FAILED);
        return;
    }
    // Held before loading, so that endRun() has contents to close if the load fails.
    m_Contents = contents;
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!m_Contents->load(path) || scene == nullptr) {
        // Nothing would ever step it, and the touch claim would lock the screen: end it now.
        if (scene == nullptr) eng::logError("script %s: no running scene to play on", path.c_str());
        endRun(RunEnd::FAILED);
        return;
    }
    addChild(contents, 0);
    contents->setPosition(GSParser::stageOrigin(contents->getStageBottom(),
                                                eng::Director::getInstance().getVisibleSize().height));

    auto* listener = eng::EventListenerTouchOneByOne::create();
    // Together with onTouchBegan() returning true, this keeps touches from reaching what lies
    // beneath while the script plays.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) { onTouchEnded(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    m_TouchListener = listener;

    // Ahead of every ordinary update, so the stage is current when the scene looks at it.
    scheduleUpdateWithPriority(INT_MIN);
    scene->addChild(this);
}

void GSAnalyzer::stop() {
    if (m_Contents) endRun(RunEnd::STOPPED);
}

bool GSAnalyzer::isPlaying() {
    return static_cast<bool>(m_Contents);
}

void GSAnalyzer::onExit() {
    Layer::onExit();
    // The node is already leaving its parent, so endRun() is told not to detach it again. After an
    // ordinary end m_Contents is empty and nothing is reported twice.
    if (m_Contents) endRun(RunEnd::STOPPED, false);
}

void GSAnalyzer::endRun(RunEnd how, bool detach) {
    // Leaving the scene may drop the last reference; the end is still reported after it.
    eng::RefPtr<GSAnalyzer> keep(this);
    // Emptied first: the removal below can call onExit(), which would otherwise end the same run
    // again. It also makes isPlaying() false by the time the end is reported.
    eng::RefPtr<GSParser> contents = std::move(m_Contents);
    contents->close();
    unscheduleUpdate();
    if (m_TouchListener) {
        getEventDispatcher()->removeEventListener(m_TouchListener.get());
        m_TouchListener = nullptr;
    }
    // A run cut short mid-line must not show that line when the next one starts.
    if (m_TalkWindow != nullptr) m_TalkWindow->setVisible(false);
    if (detach && getParent() != nullptr) removeFromParentAndCleanup(true);
    // Last on purpose: the run is fully cleared away, so the receiver may call play() again at
    // once.
    onRunEnded(how);
}

void GSAnalyzer::update(float dt) {
    if (!m_Contents) return;
    // The script steps before the window, so the window's update works with what this frame's step
    // has set. After endRun() nothing here touches the object again, as it may be gone.
    if (m_Contents->run()) {
        if (m_TalkWindow != nullptr) m_TalkWindow->update(dt);
    } else {
        endRun(RunEnd::FINISHED);
    }
}

// Null only forgets the window, and the script then runs without one. A window already attached
// here is not added twice. Its bottom centre goes to the bottom centre of the visible area: with
// an origin of (0, 0) and a width of 640, that is (320, 0) before conversion to this layer's
// space.
void GSAnalyzer::setTalkWindow(GSTalkWindow* window) {
    m_TalkWindow = window;
    if (window == nullptr) return;
    if (window->getParent() != this) addChild(window);
    window->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
    const eng::Director& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size size = director.getVisibleSize();
    window->setPosition(convertToNodeSpace(eng::Vec2(origin.x + size.width / 2, origin.y)));
    // Keeps the window above the stage, which is added at order 0.
    window->setLocalZOrder(INT_MAX);
    window->setVisible(false);
}

// Names exist only during a run: without contents, or with a null name, lookups give null and
// changes are ignored.
eng::Node* GSAnalyzer::getShape(const char* name) const {
    return m_Contents && name != nullptr ? m_Contents->getShape(name) : nullptr;
}

void GSAnalyzer::setShape(const char* name, eng::Node* node) {
    if (m_Contents && name != nullptr) m_Contents->setShape(name, node);
}

eng::Node* GSAnalyzer::getObject(const char* name) const {
    return m_Contents && name != nullptr ? m_Contents->getObject(name) : nullptr;
}

void GSAnalyzer::setObject(const char* name, eng::Node* node) {
    if (m_Contents && name != nullptr) m_Contents->setObject(name, node);
}

void GSAnalyzer::removeObject(const char* name) {
    if (m_Contents && name != nullptr) m_Contents->removeObject(name);
}

const char* GSAnalyzer::getSound(const char* id) const {
    if (id == nullptr) return nullptr;
    auto it = m_Sounds.find(id);
    return it == m_Sounds.end() ? nullptr : it->second.c_str();
}

// The first file given for an id stays; emplace leaves an existing entry alone, so a second call
// with the same id has no effect.
void GSAnalyzer::setSound(const char* id, const char* file) {
    if (id == nullptr || file == nullptr) return;
    m_Sounds.emplace(id, file);
}

// A leading colon marks a variable: ":name" looks up "name". Plain text, null and unknown names
// come back as the same pointer, colon included, so the result may live no longer than the
// argument.
const char* GSAnalyzer::getVariable(const char* value) const {
    if (value == nullptr || value[0] != ':') return value;
    auto it = m_Variables.find(value + 1);
    return it == m_Variables.end() ? value : it->second.c_str();
}

// Claims the touch even without a talk window; otherwise it would fall through to the scene below.
bool GSAnalyzer::onTouchBegan(eng::Touch* touch, eng::Event* event) {
    if (m_TalkWindow != nullptr) m_TalkWindow->onTouchBegan(touch, event);
    return true;
}

void GSAnalyzer::onTouchEnded(eng::Touch* touch, eng::Event* event) {
    if (m_TalkWindow != nullptr) m_TalkWindow->onTouchEnded(touch, event);
}

}  // namespace gs
