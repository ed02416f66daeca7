#pragma once

#include "home/SceneTag.h"

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

#include <string>
#include <vector>

namespace eng {
class Event;
class Touch;
}  // namespace eng

namespace mirel::scene::home::sub {

// The base of every home screen: a plain node the size of the room between the navigator's
// bands. The home scene creates screens by tag, drives them with update(dt) and disposes of
// them; a screen's listeners live from addEvents (at creation) to removeEvents (in dispose).
// Each screen enters itself under its tag (its registerTag, called by the game at launch), so
// this layer knows no screen; a screen class befriends eng::Factory so that it can be built.
class HomeSubScene : public eng::Node {
public:
    using Maker = HomeSubScene* (*)(SceneTag tag);

    // The class registered under the tag, initialised and autoreleased; none for a tag nobody
    // registered, or a failed allocation or initialisation.
    static HomeSubScene* createScene(SceneTag tag);
    // The big sheets a screen opens with: decoded ahead of it and let go when it closes.
    using Sheets = std::vector<std::string> (*)();

    // Builds the tag's screen with `make` from now on (a second registration replaces the first).
    // `sheets` is for a screen of big pictures; the others keep theirs in the caches.
    static void registerScreen(SceneTag tag, Maker make, Sheets sheets = nullptr);
    template <typename Screen>
    static void registerScreen(SceneTag tag, Sheets sheets = nullptr) {
        registerScreen(tag, &build<Screen>, sheets);
    }
    // The sheets the tag's screen registered; none for the others.
    [[nodiscard]] static std::vector<std::string> sheetsOf(SceneTag tag);

    // The room left to screens: the whole width, between the two bands of the navigator.
    [[nodiscard]] static eng::Rect getContentArea();

    // The analytics screen name, a constant.
    [[nodiscard]] virtual const char* getGAScreenName() const = 0;
    // Removes the listeners and children, then itself from its parent (which may free it).
    virtual void dispose();

    // Claim nothing by default; a screen that wants touches registers them in addEvents.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchMoved(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);
    virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    virtual void addEvents() {}
    virtual void removeEvents() {}

    // Tags the node, sizes and places it on the content area (anchor middle-bottom), runs the
    // class's init() and, only when that succeeded, addEvents. Answers init()'s result.
    bool initWithTag(int tag);
    // The offset that centres a box of `size` in the screen.
    [[nodiscard]] eng::Vec2 adjustContentCenter(const eng::Size& size) const;
    // A panel laid out for the tallest room keeps its place while `box` (what it shows, in its
    // own space, which counts from its origin) lies inside the screen; on a shorter screen it is
    // scaled down evenly and centred, so nothing of it goes under the bars.
    void fitToScreen(eng::Node* panel, const eng::Rect& box) const;

protected:
    HomeSubScene() = default;

    template <typename Screen>
    static HomeSubScene* build(SceneTag tag) {
        return eng::createWith<Screen>(
            [&](Screen& screen) { return screen.initWithTag(static_cast<int>(tag)); });
    }
};

}  // namespace mirel::scene::home::sub
