/*
 * Takes a snapshot of what a player could see and press right now. readScreen() walks the running
 * scene in drawing order and gathers the buttons that can be pressed, throwing away those found so
 * far whenever it meets something that takes every touch. Full-screen ads, which are read from the
 * director's overlays, come after the scene and override it. Open dialogs, the script's talk
 * window and the home screen's current part complete the view, and together they form the name of
 * the place.
 */
#include "autoplay/ScreenView.h"

#include "ClassName.h"
#include "common/MaskLayer.h"
#include "common/PopupBase.h"
#include "desktop/AdLayer.h"
#include "home/HomeScene.h"
#include "home/Navigator.h"
#include "home/sub/HomeSubScene.h"
#include "script/GSPlayer.h"
#include "script/GSTalkWindow.h"
#include "startup/Arrow.h"
#include "street/StreetScene.h"

#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/platform/Dialogs.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

#include <typeinfo>

namespace host::autoplay {

namespace {

using mirel::scene::home::HomeScene;
using mirel::scene::home::sub::HomeSubScene;
using mirel::scene::home::sub::StreetScene;

// A visible node still doesn't show when a parent is hidden. A null node counts as shown, so
// callers test for null first.
bool shownWithAncestors(const eng::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// A node's content rectangle in world space (no rotation on the way up).
eng::Rect worldRect(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    const eng::Vec2 a = node.convertToWorldSpace(eng::Vec2(0, 0));
    const eng::Vec2 b = node.convertToWorldSpace(eng::Vec2(size.width, size.height));
    return eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The window or screen a node belongs to, as the report names it.
std::string ownerOf(const eng::Node* node) {
    // Stops one step below the root: for a button outside any popup, sub-screen or navigator, the
    // chain scene, layer, menu, item gives the layer's class, not the scene's.
    const eng::Node* top = node;
    for (const eng::Node* up = node; up != nullptr; up = up->getParent()) {
        if (dynamic_cast<const PopupBase*>(up) || dynamic_cast<const HomeSubScene*>(up) ||
            dynamic_cast<const Navigator*>(up))
            return shortClassName(typeid(*up));
        if (up->getParent() != nullptr) top = up;
    }
    return shortClassName(typeid(*top));
}

// Fills the view during one walk. What it holds at the end depends on the order of the visits,
// because a later blocker wipes what came before.
class Reader {
public:
    explicit Reader(ScreenView& view) : m_view(view) {}

    // Follows drawing order: children with negative z lie behind the node, the rest in front. Both
    // loops share `i`, so the split relies on the children being sorted by z. A hidden node takes
    // its whole subtree out of the walk.
    void visit(eng::Node* node) {
        if (!node->isVisible()) return;
        const std::vector<eng::Node*>& children = node->getChildren();
        size_t i = 0;
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
        look(node);
        // Copy: reading never changes the tree, but keep the loop simple to reason about.
        for (; i < children.size(); ++i) visit(children[i]);
    }

private:
    void look(eng::Node* node) {
        if (auto* mask = dynamic_cast<MaskLayer*>(node)) {
            // With a button A, then a mask, then a popup's button B, A is dropped here and only B
            // remains.
            block(shortClassName(typeid(*mask)));
        } else if (auto* analyzer = dynamic_cast<gs::GSAnalyzer*>(node); analyzer && analyzer->isPlaying()) {
            // An analyzer that isn't playing fails this test and blocks nothing.
            block("Script");
        } else if (dynamic_cast<Arrow*>(node) != nullptr) {
            // The arrow's parent is what it points out. Blockers leave this target alone, and an
            // arrow met later replaces it.
            m_view.arrowTarget = node->getParent();
        } else if (auto* item = dynamic_cast<eng::MenuItem*>(node)) {
            take(item);
        } else if (auto* pages = dynamic_cast<eng::ui::PageView*>(node); pages && m_view.pages == nullptr) {
            m_view.pages = pages;
        } else if (auto* list = dynamic_cast<eng::ui::ScrollView*>(node); list && m_view.list == nullptr) {
            // A second PageView fails the test above and can land here as a ScrollView; it must
            // not pass for a list.
            if (dynamic_cast<eng::ui::PageView*>(node) == nullptr) m_view.list = list;
        }
    }

    // Everything drawn so far lies under a layer that takes every touch.
    void block(std::string modal) {
        // What is drawn later lies on top and is gathered afresh. Pages and list must go back to
        // null, because look() keeps the first one it finds and would otherwise ignore those of
        // the popup. The topmost blocker ends up as the modal's name.
        m_view.buttons.clear();
        m_view.modal = std::move(modal);
        m_view.pages = nullptr;
        m_view.list = nullptr;
    }

    // A button is judged by its centre, the point that gets pressed: half hidden, it still counts
    // if the centre shows.
    void take(eng::MenuItem* item) {
        auto* menu = dynamic_cast<eng::Menu*>(item->getParent());
        if (menu == nullptr || !menu->isEnabled() || !menu->isRunning() || !item->isEnabled()) return;
        const eng::Rect r = item->rect();
        // The item's rectangle is in its menu's space, hence the conversion through the menu.
        const eng::Vec2 world = menu->convertToWorldSpace(eng::Vec2(r.getMidX(), r.getMidY()));
        if (!onScreen(world)) return;
        // Inside a scrolling list only what shows through its viewport can be pressed.
        for (const eng::Node* up = menu; up != nullptr; up = up->getParent()) {
            // With nested lists, the centre must lie inside each one.
            if (const auto* scroll = dynamic_cast<const eng::ui::ScrollView*>(up);
                scroll && !worldRect(*scroll).containsPoint(world))
                return;
        }
        m_view.buttons.push_back({item, toScreen(world), ownerOf(item), item->getName(), item->getTag()});
    }

    ScreenView& m_view;
};

// Depth first, the node itself before its children; the first match wins, and null means there is
// none.
eng::Node* findNamed(eng::Node* node, const std::string& name) {
    if (node->getName() == name) return node;
    for (eng::Node* child : node->getChildren()) {
        if (eng::Node* found = findNamed(child, name)) return found;
    }
    return nullptr;
}

// Has to run after the scene was read, since it clears the buttons gathered there. An ad layer
// with nothing full-screen changes nothing.
void readAds(ScreenView& view) {
    for (const auto& overlay : eng::Director::getInstance().getOverlayNodes()) {
        auto* ads = dynamic_cast<AdLayer*>(overlay.get());
        if (ads == nullptr || ads->getFullScreen() == AdLayer::FullScreen::None) continue;
        view.adShowing = true;
        view.adIsVideo = ads->getFullScreen() == AdLayer::FullScreen::Video;
        // Videos and other ads name their button differently. If it isn't found, adButton stays as
        // it was, though the ad still counts as showing.
        if (eng::Node* button = findNamed(ads, view.adIsVideo ? "btnSkip" : "btnClose"))
            view.adButton = centreOnScreen(*button);
        view.buttons.clear();
        view.modal = "AdLayer";
    }
}

}  // namespace

// The tag matters only when `name` is empty. Of several matches the one drawn first is returned,
// null if there is none; the pointer leads into `buttons` and is good only while that list is
// unchanged.
const Button* ScreenView::find(const std::string& owner, const std::string& name, int tag) const {
    for (const Button& b : buttons) {
        if (b.owner == owner && (name.empty() ? b.tag == tag : b.name == name)) return &b;
    }
    return nullptr;
}

// Keeps drawing order, and the pointers are bound to `buttons` as in find().
std::vector<const Button*> ScreenView::ownedBy(const std::string& owner) const {
    std::vector<const Button*> out;
    for (const Button& b : buttons) {
        if (b.owner == owner) out.push_back(&b);
    }
    return out;
}

eng::Vec2 toScreen(const eng::Vec2& world) {
    return eng::Director::getInstance().getOpenGLView()->convertToScreen(world);
}

// Half the size is taken in the node's own space, so the position and scale of its parents are
// accounted for by the conversion.
eng::Vec2 centreOnScreen(const eng::Node& node) {
    const eng::Size size = node.getContentSize();
    return toScreen(node.convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2)));
}

// Expects world coordinates, so test before calling toScreen(). The edges count as inside, and the
// visible area need not start at 0,0.
bool onScreen(const eng::Vec2& world) {
    auto& director = eng::Director::getInstance();
    const eng::Vec2 origin = director.getVisibleOrigin();
    const eng::Size visible = director.getVisibleSize();
    return world.x >= origin.x && world.y >= origin.y && world.x <= origin.x + visible.width &&
           world.y <= origin.y + visible.height;
}

ScreenView readScreen() {
    ScreenView view;
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    // Without a running scene the view keeps its defaults.
    if (scene == nullptr) return view;
    // The first child names the screen; an empty scene stands for itself.
    eng::Node* layer = scene->getChildrenCount() > 0 ? scene->getChildren().front() : scene;
    view.scene = shortClassName(typeid(*layer));
    view.home = dynamic_cast<HomeScene*>(layer);
    Reader reader(view);
    reader.visit(scene);
    readAds(view);
    view.dialogOpen = !eng::Dialogs::getInstance().pending().empty();

    // Asked first, so that getInstance() is called only once a player exists.
    if (GSPlayer::hasInstance()) {
        GSPlayer* player = GSPlayer::getInstance();
        view.scriptPlaying = player->isPlaying();
        gs::GSTalkWindow* talk = player->getTalkWindow();
        // The talk window is offered only while a script plays and the window really shows.
        if (view.scriptPlaying && talk && talk->isRunning() && shownWithAncestors(talk)) view.talk = talk;
    }
    view.place = view.scene;
    if (view.home) {
        view.current = view.home->getCurrentScene();
        auto* street = dynamic_cast<StreetScene*>(view.home->getStreetScene());
        if (street && street->isVisible() && shownWithAncestors(street)) view.street = street;
        // An open sub-screen names the place ahead of the street, even if the street is still
        // visible.
        const eng::Node* shown = view.current ? view.current : view.street;
        if (shown) view.place += "/" + shortClassName(typeid(*shown));
    }
    // The name grows as scene, "/" part, "+" modal, "+Dialog", so the same screen with and without
    // a popup is two different places.
    if (!view.modal.empty()) view.place += "+" + view.modal;
    if (view.dialogOpen) view.place += "+Dialog";
    return view;
}

}  // namespace host::autoplay
