/*
 * Forms the base layer of a scene: it builds the tree of views, feeds two fingers' touches to
 * their trackers, steps time, sound and touch once per frame, and runs the fade. Views and the
 * fade are registered under ids in the shared ObjectMgr and looked up again at each use, so every
 * access copes with a missing manager or object. The manager has to exist before init, or no view
 * is built. Touch callbacks only feed the trackers; their per-frame signals are worked out in
 * FrameUpdate.
 */
#include "framework/frm/SceneFrame.h"

#include "framework/gph/Fade.h"
#include "framework/gph/ObjectMgr.h"
#include "framework/gph/TextLabel.h"
#include "framework/gph/View.h"
#include "framework/net/HttpMgr.h"
#include "framework/net/WebSocketMgr.h"
#include "framework/res/ResMgr.h"
#include "framework/snd/SoundMgr.h"
#include "framework/sys/Log.h"
#include "framework/sys/Time.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/event/Touch.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

#include <cstdio>

namespace ruk::frm {

namespace {
// Null without a manager or a fade, for instance before the views are built or after they are
// removed.
gph::Fade* fadeObject() {
    auto* objects = gph::ObjectMgr::GetInstance();
    return objects ? objects->GetAs<gph::Fade>(SceneFrame::VIEW_FADE) : nullptr;
}

eng::Node* viewNode(int id) {
    auto* objects = gph::ObjectMgr::GetInstance();
    auto* object = objects ? objects->Get(id) : nullptr;
    return object ? object->GetNode() : nullptr;
}
}  // namespace

SceneFrame::SceneFrame() : m_ViewMatrix(dvi::Touch::IdentityMatrix()) {}

bool SceneFrame::init() {
    if (!eng::Layer::init()) return false;
    FrameInit();
    return true;
}

void SceneFrame::FrameInit() {
    auto* listener = eng::EventListenerTouchAllAtOnce::create();
    // The four handlers capture a bare this, so the listener must not be called once the layer is
    // gone.
    listener->onTouchesBegan = [this](const std::vector<eng::Touch*>& t, eng::Event* e) {
        onTouchesBegan(t, e);
    };
    listener->onTouchesMoved = [this](const std::vector<eng::Touch*>& t, eng::Event* e) {
        onTouchesMoved(t, e);
    };
    listener->onTouchesEnded = [this](const std::vector<eng::Touch*>& t, eng::Event* e) {
        onTouchesEnded(t, e);
    };
    listener->onTouchesCancelled = [this](const std::vector<eng::Touch*>& t, eng::Event* e) {
        onTouchesCancelled(t, e);
    };
    eng::Director::getInstance().getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    SetupMiddleBase();
}

// Answers the middle view's node, or null when the manager or one of the three roots is missing.
eng::Node* SceneFrame::SetupMiddleBase() {
    auto* objects = gph::ObjectMgr::GetInstance();
    if (!objects) return nullptr;
    const float w = m_Width;
    const float h = m_Height;
    // The three roots are required; a missing view among the later ones is skipped.
    auto addView = [&](int id, eng::Node* parent, int z, float inset = 0) -> bool {
        // A null parent counts as a failure, so when a view could not be made its children are
        // skipped instead of being attached to nothing.
        std::unique_ptr<gph::View> view = parent ? gph::View::Create(parent, z, w, h, inset) : nullptr;
        return view && objects->Add(id, std::move(view));
    };
    // The three roots are siblings under this layer and are layered by z: lower at 16, root at 32,
    // middle at 48.
    if (!addView(VIEW_ROOT, this, 32)) return nullptr;
    if (!addView(VIEW_MIDDLE, this, 48)) return nullptr;
    if (!addView(VIEW_LOWER, this, 16)) return nullptr;
    eng::Node* middle = viewNode(VIEW_MIDDLE);
    if (m_DebugInfo && addView(VIEW_DEBUG, middle, 200, 8)) {
        eng::Node* panel = viewNode(VIEW_DEBUG);
        // The y axis points up, so the panel's top edge is at its full height.
        const eng::Vec2 topLeft(0, panel->getContentSize().height);
        if (auto text = gph::TextLabel::Create(panel, 0, topLeft, 20))
            objects->Add(VIEW_DEBUG_TEXT, std::move(text));
    }
    addView(VIEW_DIALOG, middle, 110);
    // Its z of 100 puts the fade above popups (90) and loading (10) but below dialogs (110) and
    // the debug panel (200), so those two stay visible on a dark screen.
    if (auto fade = gph::Fade::Create(middle, 100, w, h)) objects->Add(VIEW_FADE, std::move(fade));
    addView(VIEW_POPUP, middle, 90);
    addView(VIEW_LOADING, middle, 10);
    eng::Node* lower = viewNode(VIEW_LOWER);
    addView(VIEW_LOWER_HIGH, lower, 90);
    addView(VIEW_LOWER_LOW, lower, 1);
    return middle;
}

void SceneFrame::FrameUpdate() {
    sys::Time::Update();
    snd::SoundMgr::Update();
    if (m_DebugInfo) UpdateDebugText();
    // Taken before either tracker is updated, so both fingers are compared at the same stage and
    // both trackers receive the same zoom value.
    m_ZoomParam = dvi::Touch::GetZoomParam(m_Touch, 2);
    m_Touch[0].Update(m_ZoomParam);
    m_Touch[1].Update(m_ZoomParam);
}

void SceneFrame::UpdateDebugText() {
    auto* objects = gph::ObjectMgr::GetInstance();
    auto* label = objects ? objects->GetAs<gph::TextLabel>(VIEW_DEBUG_TEXT) : nullptr;
    // The label exists only if debug info was on when the views were built; switching it on later
    // shows nothing.
    if (!label) return;
    const eng::TextureCacheInfo cache = eng::TextureCache::getInstance().getCachedTextureInfo();
    // Bytes to megabytes: 3145728 becomes 3.00.
    const double megabytes = static_cast<double>(cache.bytes) * (1.0 / 1024) * (1.0 / 1024);
    char text[256];
    switch (m_DebugMode) {
        case 2: {
            const eng::Size window = eng::Director::getInstance().getWinSize();
            // The version string may be null, which %s must not be given. snprintf cuts longer
            // text to fit the buffer and still terminates it.
            std::snprintf(text, sizeof text,
                          "SYS VER %s\nSVD VER 0x%x\nscreen size %.2f x %.2f\nTexCache #%d %.2fMB\n",
                          m_SysVerStr ? m_SysVerStr : "", m_SysVer, window.width, window.height,
                          static_cast<int>(cache.count), megabytes);
            break;
        }
        case 1:
            std::snprintf(text, sizeof text, "TexCache #%d %.2fMB\n", static_cast<int>(cache.count),
                          megabytes);
            break;
        default:
            // A lone space blanks the panel in the other modes.
            std::snprintf(text, sizeof text, " ");
            break;
    }
    label->SetText(text);
}

void SceneFrame::TerminateMiddleBase() {
    auto* objects = gph::ObjectMgr::GetInstance();
    if (!objects) return;
    // Views inside the middle one go before it, so no parent is removed ahead of its registered
    // children.
    for (int id : {VIEW_LOADING, VIEW_POPUP, VIEW_FADE, VIEW_DIALOG, VIEW_DEBUG, VIEW_MIDDLE, VIEW_ROOT}) {
        objects->Remove(id);
    }
}

void SceneFrame::TerminateFrame() {
    // Clears the whole dispatcher, not just this layer's listener. It comes first so that no touch
    // handler is left when the views go.
    eng::Director::getInstance().getEventDispatcher()->removeAllEventListeners();
    TerminateMiddleBase();
    // Takes what the list above leaves registered, such as the lower views and the debug text.
    if (auto* objects = gph::ObjectMgr::GetInstance()) objects->Clear();
}

// A fade asked while the other way runs turns it round from the level it has reached: the
// screen is not yet where it is going, even when it still shows the level it started from.
void SceneFrame::FadeIn(int frames) {
    // Level 0 is clear and 255 is covered. Just after a FadeOut the level may still be 0 but the
    // target is 255, so the fade is restarted; with both at 0 nothing happens. Keep frames within
    // 0 to 255, because the cast keeps only the low eight bits: 300 would run as 44.
    auto* fade = fadeObject();
    if (fade && (fade->GetLevel() != 0 || fade->GetTarget() != 0))
        fade->Start(0, static_cast<uint8_t>(frames));
}

void SceneFrame::FadeOut(int frames) {
    auto* fade = fadeObject();
    if (fade && (fade->GetLevel() != 255 || fade->GetTarget() != 255))
        fade->Start(255, static_cast<uint8_t>(frames));
}

// Not the opposite of IsFadeClear: both are false while a fade is between its ends, and also when
// there is no fade object, so waiting on either needs a fade to exist.
bool SceneFrame::IsFadeMask() const {
    auto* fade = fadeObject();
    return fade && fade->GetLevel() == 255;
}

bool SceneFrame::IsFadeClear() const {
    auto* fade = fadeObject();
    return fade && fade->GetLevel() == 0;
}

// The raw level from 0 to 255. A missing fade also gives 0, although IsFadeClear is false then.
int SceneFrame::GetFadePm() const {
    auto* fade = fadeObject();
    return fade ? fade->GetLevel() : 0;
}

// Turns an offset from a chosen corner, edge or centre into a point with y up. From the top edge y
// counts downwards, and from the right edge x counts leftwards. In a 640 x 960 frame the offset
// (10, 20) gives (630, 940) from the top right and (330, 500) from the centre.
eng::Vec2 SceneFrame::ScreenPoint(float x, float y, int type) const {
    const float w = m_Width;
    const float h = m_Height;
    switch (type) {
        case POINT_OFS_TOP_LEFT:
            return {x, h - y};
        case POINT_OFS_TOP_CENTER:
            return {x + w / 2, h - y};
        case POINT_OFS_TOP_RIGHT:
            return {w - x, h - y};
        case POINT_OFS_CENTER:
            return {x + w / 2, y + h / 2};
        case POINT_OFS_BOTTOM_LEFT:
            return {x, y};
        case POINT_OFS_BOTTOM_CENTER:
            return {x + w / 2, y};
        case POINT_OFS_BOTTOM_RIGHT:
            return {w - x, y};
        default:
            return {0, 0};
    }
}

void SceneFrame::feedTrackers(const std::vector<eng::Touch*>& touches, Phase phase) {
    for (eng::Touch* touch : touches) {
        int id = touch->getId();
        // Only ids 0 and 1 have a tracker. Further fingers are ignored, which also keeps the index
        // in range.
        if (id != 0 && id != 1) continue;
        dvi::Touch& tracker = m_Touch[id];
        switch (phase) {
            case Phase::Down:
                tracker.SetTouchDownInfo(touch->getLocation(), touch->getLocationInView(), m_ViewMatrix);
                break;
            case Phase::Moved:
                tracker.SetTouchMovedInfo(touch->getLocation(), touch->getLocationInView(), m_ViewMatrix);
                break;
            case Phase::Up:
                tracker.SetTouchUpInfo(touch->getLocation(), touch->getLocationInView(), m_ViewMatrix);
                break;
        }
    }
}

void SceneFrame::onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event*) {
    feedTrackers(touches, Phase::Down);
}

void SceneFrame::onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event*) {
    feedTrackers(touches, Phase::Moved);
}

void SceneFrame::onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event*) {
    feedTrackers(touches, Phase::Up);
}

// A cancelled sequence leaves the tracker down until a later end for that id.
void SceneFrame::onTouchesCancelled(const std::vector<eng::Touch*>&, eng::Event*) {}

void SceneFrame::editBoxEditingDidBegin(eng::ui::EditBox*) {
    m_EditBoxEditing = 1;
}
void SceneFrame::editBoxEditingDidEnd(eng::ui::EditBox*) {
    m_EditBoxEditing = 0;
}
void SceneFrame::editBoxTextChanged(eng::ui::EditBox*, const std::string&) {}
void SceneFrame::editBoxReturn(eng::ui::EditBox*) {}

void SceneFrame::StartRukSystem() {
    sys::Time::Init();
    sys::Log::Init(1000);
    res::ResMgr::Init();
    snd::SoundMgr::Init();
    gph::ObjectMgr::Init();
    net::HttpMgr::Init();
    net::WebSocketMgr::Init();
}

// Shuts down in the exact reverse of StartRukSystem, so each system ends before those started
// ahead of it. A system added there belongs at the mirrored place here.
void SceneFrame::EndRukSystem() {
    net::WebSocketMgr::Terminate();
    net::HttpMgr::Terminate();
    gph::ObjectMgr::Terminate();
    snd::SoundMgr::Terminate();
    res::ResMgr::Terminate();
    sys::Log::Terminate();
    sys::Time::Terminate();
}

void SceneFrame::PauseRukSystem() {
    // Logged before play time stops, just as the resume entry is logged after it restarts, so both
    // are written while it runs.
    sys::Log::Set(1, 0, "pause app");
    sys::Time::PausePlayTime();
    // No frame runs in the background to carry a fade.
    snd::SoundMgr::PauseBGM(0);
}

void SceneFrame::ResumeRukSystem() {
    sys::Time::RestartPlayTime();
    snd::SoundMgr::ResumeBGM();
    sys::Log::Set(1, 0, "resume app");
}

// Ends the director only; the systems are shut down separately by EndRukSystem.
void SceneFrame::AppExit() {
    sys::Log::Set(1, 0, "exit app");
    eng::Director::getInstance().end();
}

}  // namespace ruk::frm
