#pragma once

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace eng {
class Node;
namespace ui {
class PageView;
class ScrollView;
}  // namespace ui
}  // namespace eng
namespace gs {
class GSTalkWindow;
}  // namespace gs
namespace mirel::scene::home {
class HomeScene;
namespace sub {
class HomeSubScene;
class StreetScene;
}  // namespace sub
}  // namespace mirel::scene::home

namespace host::autoplay {

// Something a finger can press now: on screen, visible, enabled, and in front of every layer
// that would take the touch first.
struct Button {
    eng::Node* node = nullptr;
    eng::Vec2 screen;   // where to press, in screen pixels (top-left origin)
    std::string owner;  // the window or screen that holds it ("Navigator", "TrapDetail", …)
    std::string name;   // the node's name; empty when it has none
    int tag = -1;
};

// What the player sees, read from the scene graph and the engine's dialogs in one pass.
struct ScreenView {
    std::string scene;  // the running scene's layer ("TitleScene", "HomeScene", …)
    std::string place;  // the scene, the home screen and the front window: "HomeScene/ItemScene+TrapDetail"
    std::vector<Button> buttons;  // in drawing order, front-most last
    std::string modal;            // class of the front-most layer that takes every touch; empty: none
    bool dialogOpen = false;      // an engine message box waits for an answer
    bool scriptPlaying = false;
    gs::GSTalkWindow* talk = nullptr;  // the talk window when it shows a line
    bool adShowing = false;            // a full-screen ad over everything
    bool adIsVideo = false;
    eng::Vec2 adButton;  // its close or skip button, in screen pixels
    mirel::scene::home::HomeScene* home = nullptr;
    mirel::scene::home::sub::HomeSubScene* current = nullptr;  // the home screen on show
    mirel::scene::home::sub::StreetScene* street = nullptr;    // the street, when it is on show
    eng::ui::PageView* pages = nullptr;                        // a page view of the screen on show
    eng::ui::ScrollView* list = nullptr;                       // its scrolling list, if any
    eng::Node* arrowTarget = nullptr;  // what the tutorial's arrow points at, while it shows

    // The first button with that owner and name (or tag, when name is empty); null when none.
    [[nodiscard]] const Button* find(const std::string& owner, const std::string& name, int tag = -1) const;
    [[nodiscard]] std::vector<const Button*> ownedBy(const std::string& owner) const;
};

// Reads the screen as it is after the last frame.
[[nodiscard]] ScreenView readScreen();

// A point in world (design) space to the screen pixel a finger presses.
[[nodiscard]] eng::Vec2 toScreen(const eng::Vec2& world);
// The centre of a node's content, in screen pixels.
[[nodiscard]] eng::Vec2 centreOnScreen(const eng::Node& node);
// Whether a world point lies on the visible screen.
[[nodiscard]] bool onScreen(const eng::Vec2& world);

}  // namespace host::autoplay
