#pragma once

#include "app/SceneId.h"
#include "framework/frm/SceneFrame.h"

#include <cstdint>

namespace app::scene {

// The application's frame: the per-frame driving of the framework and the switch to
// the next scene by id.
class AppScene : public ruk::frm::SceneFrame {
public:
    bool init() override;

    virtual eng::Layer* createSceneById(SCENE_ID id) = 0;

    void Update();
    void NextScene(SCENE_ID id);

    [[nodiscard]] bool IsMiddleInteract() const;
    [[nodiscard]] bool IsMiddlePopInteract() const;
    [[nodiscard]] bool IsMiddleSeqInteract() const { return m_MiddleSeqActive != 0; }
    void StartMiddleSeq(int32_t id);

    // The interaction mask the framework's objects see this frame.
    [[nodiscard]] int32_t GetInteractMask() const;

protected:
    AppScene() = default;

    void MiddleSceneUpdate();
    void MiddleInteract();
    void _MiddleSeqProcess();

    uint8_t m_MiddleSeqActive = 0;
    int32_t m_MiddleSeqState = 0;
    uint8_t m_Eco = 0;
    int32_t m_IdleFrames = 0;

private:
    void _preInit();
    void _Init();
};

}  // namespace app::scene
