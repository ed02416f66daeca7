#pragma once

#include "home/sub/CmnWndScene.h"

namespace mirel::scene::home::sub {

// A window showing one of the game's text documents. A document that is missing or not
// well-formed fails the window (logged with the file's name).
class HelpScene : public CmnWndScene {
    friend class eng::Factory;

public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    [[nodiscard]] const char* getGAScreenName() const override { return "へるぷ"; }
    [[nodiscard]] const char* getTitleLabelName() const override { return "menu_004_font1.png"; }
    bool init() override;

    // The document's resource name.
    [[nodiscard]] virtual const char* getContentUrl() const { return "doc/help.txt"; }

protected:
    HelpScene() = default;

private:
    // Shortens the list from below so that, at the top, its last line shows whole.
    void endOnAWholeLine();
};

}  // namespace mirel::scene::home::sub
