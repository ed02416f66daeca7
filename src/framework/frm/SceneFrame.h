#pragma once

#include "framework/dvi/Touch.h"

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "engine/ui/EditBoxDelegate.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Event;
class Touch;
}  // namespace eng

namespace ruk::frm {

// Where a ScreenPoint is measured from.
enum POINT_OFS_TYPE {
    POINT_OFS_TOP_LEFT = 0,
    POINT_OFS_TOP_CENTER = 1,
    POINT_OFS_TOP_RIGHT = 2,
    POINT_OFS_CENTER = 3,
    POINT_OFS_BOTTOM_LEFT = 4,
    POINT_OFS_BOTTOM_CENTER = 5,
    POINT_OFS_BOTTOM_RIGHT = 6,
};

// The framework's frame of every screen: the two touch trackers, the layered views with
// the fade, and the framework services' start, stop, pause and resume.
class SceneFrame : public eng::Layer, public eng::ui::EditBoxDelegate {
public:
    // Object ids of the frame's views.
    enum ViewId {
        VIEW_MIDDLE = 0,
        VIEW_DEBUG = 1,
        VIEW_DIALOG = 2,
        VIEW_FADE = 3,
        VIEW_LOADING = 4,
        VIEW_POPUP = 5,
        VIEW_ROOT = 6,
        VIEW_LOWER = 7,
        VIEW_LOWER_HIGH = 8,
        VIEW_LOWER_LOW = 9,
        VIEW_DEBUG_TEXT = 10,
    };

    bool init() override;

    void FrameInit();
    eng::Node* SetupMiddleBase();
    void FrameUpdate();
    // The debug overlay's text for this frame (only with the overlay on).
    void UpdateDebugText();
    void TerminateMiddleBase();
    void TerminateFrame();

    void FadeIn(int frames);
    void FadeOut(int frames);
    [[nodiscard]] bool IsFadeMask() const;
    [[nodiscard]] bool IsFadeClear() const;
    [[nodiscard]] int GetFadePm() const;

    [[nodiscard]] eng::Vec2 ScreenPoint(float x, float y, int type) const;

    // All-at-once touch callbacks (virtual, so a subclass override is reached).
    virtual void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    virtual void onTouchesCancelled(const std::vector<eng::Touch*>& touches, eng::Event* event);

    // Edit-box delegate: only whether a box is being edited matters.
    void editBoxEditingDidBegin(eng::ui::EditBox* editBox) override;
    void editBoxEditingDidEnd(eng::ui::EditBox* editBox) override;
    void editBoxTextChanged(eng::ui::EditBox* editBox, const std::string& text) override;
    void editBoxReturn(eng::ui::EditBox* editBox) override;

    [[nodiscard]] const dvi::Touch& GetTouch(int index) const { return m_Touch[index]; }
    [[nodiscard]] float GetZoomParam() const { return m_ZoomParam; }

    static void StartRukSystem();
    static void EndRukSystem();
    static void PauseRukSystem();
    static void ResumeRukSystem();
    static void AppExit();

    static constexpr const char* SYS_VER_STR = "0.15082701";
    static constexpr uint32_t SYS_VER = 0x15082701;

protected:
    SceneFrame();

    dvi::Touch m_Touch[2];
    float m_Width = 0;
    float m_Height = 0;
    const char* m_SysVerStr = nullptr;
    uint32_t m_SysVer = 0;
    dvi::Touch::Matrix m_ViewMatrix;
    float m_ZoomParam = 0;
    uint8_t m_DebugInfo = 0;
    int32_t m_DebugMode = 0;
    uint8_t m_EditBoxEditing = 0;

private:
    enum class Phase { Down, Moved, Up };
    void feedTrackers(const std::vector<eng::Touch*>& touches, Phase phase);
};

}  // namespace ruk::frm
