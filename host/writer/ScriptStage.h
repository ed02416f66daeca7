#pragma once

#include "engine/scene/Scene.h"

#include <string>

namespace eng {
class LayerColor;
class Label;
}  // namespace eng

namespace host::writer {

// The scene a writer's script plays on: a dark stage with the game's shared sheets loaded (the
// talk window's among them) and the framework's clock and sound manager advanced as the game's
// own scenes advance them. Over it, a notice for the writer (the checker's findings, the end of
// the script) that a tap on it closes.
class ScriptStage : public eng::Scene {
public:
    ENG_CREATE_FUNC(ScriptStage)
    bool init() override;

    // Replaces any notice. `alarm`: the file could not be played as saved.
    void showNotice(const std::string& text, bool alarm);
    void hideNotice();
    [[nodiscard]] std::string noticeText() const;

protected:
    ScriptStage() = default;

private:
    eng::LayerColor* m_notice = nullptr;
    eng::Label* m_noticeLabel = nullptr;
};

}  // namespace host::writer
