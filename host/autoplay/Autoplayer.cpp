/*
 * Plays the game like a casual person, through touches and keys put into the director's queue.
 * After each frame afterFrame logs the game's state, sends the next phase of a touch under way,
 * and otherwise, once the current pause is over, reads the screen, checks for progress and the
 * goal, and lets decide choose one action. Actions fill the finger queue and set the next pause,
 * so one look leads to at most one tap or drag. Longer errands, shopping or visiting a screen, are
 * kept in the trip fields and carried on from look to look.
 */
#include "autoplay/Autoplayer.h"

#include "ClassName.h"
#include "StreetSlots.h"
#include "app/App.h"
#include "data/DTrap.h"
#include "data/DataManager.h"
#include "home/HomeScene.h"
#include "home/sub/HomeSubScene.h"
#include "home/sub/MenuScene.h"
#include "home/sub/TrapDetail.h"
#include "home/sub/TrapListItem.h"
#include "script/GSPlayer.h"
#include "script/GSTalkWindow.h"
#include "startup/TitleScene.h"
#include "street/Mirel.h"
#include "street/StreetScene.h"
#include "street/ZOldboy.h"
#include "street/ZTamami.h"

#include "engine/base/Log.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventTouch.h"
#include "engine/platform/Dialogs.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace host::autoplay {

namespace {

using mirel::scene::home::sub::LevelupStep;
using mirel::scene::home::sub::MenuScene;
using mirel::scene::home::sub::StreetScene;
using Code = eng::EventTouch::EventCode;

constexpr int kSlots = 15;
constexpr int kRoutePresses = 12;  // presses a visit may take before the screen counts as unreachable

// How each screen is reached from the home scene: the buttons pressed in order.
struct Press {
    const char* owner;
    int tag;
};
struct Route {
    const char* screen;
    std::vector<Press> presses;
};

// The screen names must equal the short class names that className gives, since explore compares
// the two. Every press but the last leads to the screen that owns the next one.
const std::vector<Route>& routes() {
    static const std::vector<Route> table = {
        {"ItemScene", {{"Navigator", 2}}},
        {"BookOldboyScene", {{"Navigator", 3}, {"Navigator", 12}}},
        {"BookZombieScene", {{"Navigator", 3}, {"Navigator", 11}}},
        {"BookGirlScene", {{"Navigator", 3}, {"Navigator", 10}}},
        {"StoryScene", {{"Navigator", 6}}},
        {"ShareScene", {{"Navigator", 4}}},
        {"MenuScene", {{"Navigator", 7}}},
        {"ConfigScene", {{"Navigator", 7}, {"MenuScene", MenuScene::TAG_CONFIG}}},
        {"HelpScene", {{"Navigator", 7}, {"MenuScene", MenuScene::TAG_HELP}}},
        {"PolicyScene", {{"Navigator", 7}, {"MenuScene", MenuScene::TAG_POLICY}}},
        {"CommercialScene", {{"Navigator", 7}, {"MenuScene", MenuScene::TAG_COMMERCIAL}}},
    };
    return table;
}

const Route* routeTo(const std::string& screen) {
    for (const Route& r : routes()) {
        if (screen == r.screen) return &r;
    }
    return nullptr;
}

// Null until the app exists and its save is loaded, so each caller has to check. The pointer leads
// into the app itself and is fetched anew for each use.
app::svd::AppSvd* saved() {
    app::App* app = app::App::m_Instance;
    return app != nullptr && app->m_Svd.m_Loaded ? &app->m_Svd : nullptr;
}

std::string className(const eng::Node* node) {
    return node ? shortClassName(typeid(*node)) : std::string();
}

// The search starts with the node itself and then goes up through its parents; null when none is a
// T.
template <typename T>
T* ancestor(eng::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (auto* found = dynamic_cast<T*>(node)) return found;
    }
    return nullptr;
}

eng::Vec2 screenCentre() {
    const auto& director = eng::Director::getInstance();
    const eng::Size visible = director.getVisibleSize();
    return toScreen(director.getVisibleOrigin() + eng::Vec2(visible.width / 2, visible.height / 2));
}

// Stops at a row and does not search inside it.
void collectRows(eng::Node* node, std::vector<TrapListItem*>& rows) {
    if (auto* row = dynamic_cast<TrapListItem*>(node)) {
        rows.push_back(row);
        return;
    }
    for (eng::Node* child : node->getChildren()) collectRows(child, rows);
}

}  // namespace

Autoplayer::Autoplayer(Settings settings, std::function<void()> stop)
    : m_settings(std::move(settings)),
      m_stop(std::move(stop)),
      m_random(m_settings.seed),
      m_log(m_settings.playedBefore) {}

double Autoplayer::uniform(double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(m_random);
}

bool Autoplayer::chance(double p) {
    return uniform(0.0, 1.0) < p;
}

// Counts from the current frame's time and replaces an earlier pause; it does not add to it.
void Autoplayer::wait(double lo, double hi) {
    m_nextLook = m_now + uniform(lo, hi);
}

// Only queues the two phases. afterFrame sends them on two successive frames, so the game sees a
// press and then a release.
void Autoplayer::tap(const eng::Vec2& at, const std::string& owner) {
    m_finger.push_back({static_cast<int>(Code::BEGAN), at});
    m_finger.push_back({static_cast<int>(Code::ENDED), at});
    m_log.tap(owner);
    // A person looks at what the tap did before the next one: under three taps a second.
    wait(0.45, 1.2);
}

// The key kept here has the same form as the one explore builds to find buttons not yet tried; the
// two must change together.
void Autoplayer::tap(const Button& button) {
    m_pressed.insert(button.owner + "/" + button.name + "/" + std::to_string(button.tag));
    tap(button.screen, button.owner);
}

void Autoplayer::drag(const eng::Vec2& from, const eng::Vec2& to, double seconds, const std::string& owner) {
    // One move a frame at 60 frames a second: 0.5 s gives 30 moves, 32 frames with press and
    // release. Even the shortest drag has two moves.
    const int steps = std::max(2, static_cast<int>(seconds * 60.0));
    m_finger.push_back({static_cast<int>(Code::BEGAN), from});
    for (int k = 1; k <= steps; ++k) {
        // At k == steps t is 1, so the last move already lies on the end point and the release
        // does not jump.
        const float t = static_cast<float>(k) / static_cast<float>(steps);
        m_finger.push_back({static_cast<int>(Code::MOVED), from + (to - from) * t});
    }
    m_finger.push_back({static_cast<int>(Code::ENDED), to});
    m_log.drag(owner);
    wait(0.6, 1.4);
}

void Autoplayer::afterFrame(double runSeconds) {
    m_now = runSeconds;
    if (app::svd::AppSvd* svd = saved()) {
        m_log.observe(runSeconds, svd->m_Data);
        m_level = svd->m_Data.girl.level;
        // A negative value means not taken yet, so the count is kept from the first frame with a
        // loaded save.
        if (m_startClears < 0) m_startClears = svd->m_Data.girl.clearCount;
    }
    if (GSPlayer::hasInstance()) {
        GSPlayer* player = GSPlayer::getInstance();
        const bool playing = player->isPlaying();
        // A new name while a script is still playing counts as a start too, so scripts that follow
        // on without a gap are each logged.
        if (playing && (!m_scriptWasPlaying || player->getScriptName() != m_scriptName)) {
            m_scriptName = player->getScriptName();
            m_log.script(runSeconds, m_scriptName, true);
        } else if (!playing && m_scriptWasPlaying) {
            m_log.script(runSeconds, m_scriptName, false);
            // Counted at the end of playing; a visit compares this number with its own copy to
            // notice that an episode has been shown.
            ++m_scriptsSeen;
        }
        m_scriptWasPlaying = playing;
    }
    // The finger moves one phase a frame, like the window's mouse events.
    if (!m_finger.empty()) {
        const Step step = m_finger.front();
        m_finger.pop_front();
        eng::Director::getInstance().queueTouches(static_cast<Code>(step.code), {{0, step.at}});
        // No look is taken while a touch is under way, so a drag longer than its pause is still
        // finished first.
        return;
    }
    // Once the goal is reached or the player is stuck it takes no more looks, though the logging
    // above goes on for frames that still come.
    if (m_now < m_nextLook || m_reached || m_stuck) return;
    const ScreenView view = readScreen();
    checkProgress(view);
    checkGoal(view);
    if (m_reached || m_stuck) return;
    decide(view);
}

// Progress is a screen not seen since the last change, or a change in the saved state; readTalk
// adds new lines of talk. When none of these comes for longer than the patience, the run is given
// up.
void Autoplayer::checkProgress(const ScreenView& view) {
    if (view.place != m_place) {
        m_place = view.place;
        m_log.place(m_now, m_place);
        // A screen counts once between two changes of the game: going round the same screens,
        // or a message box coming and going, is no progress.
        const std::string screen = m_place.substr(0, m_place.find("+Dialog"));
        // Without "+Dialog" in the name find gives npos, and substr then keeps the whole name.
        if (m_placesSinceProgress.insert(screen).second) m_lastProgress = m_now;
    }
    if (app::svd::AppSvd* svd = saved()) {
        const auto& d = svd->m_Data;
        // Unsigned, so that any stored values mix without overflowing.
        const auto u = [](auto v) { return static_cast<uint64_t>(v); };
        // Folds five values into one number that is only compared with the last one. Clear count 1
        // and level 2 give 1 * 64 + 2 = 66, and the other three are mixed in the same way.
        // Spending points changes the key as much as earning them.
        const uint64_t key =
            (((u(d.girl.clearCount) * 64 + u(d.girl.level)) * 1000003 + u(d.girl.exp)) * 31 + u(d.tutorial)) *
                31 +
            u(d.points.stock);
        if (key != m_progressKey) {
            m_progressKey = key;
            progressed();
        }
    }
    if (m_now - m_lastProgress > m_settings.patience) {
        std::string repeated;
        int times = 0;
        // Finds the message that came up most often; on a tie the first one met stays.
        for (const auto& [message, count] : m_dialogsSinceProgress) {
            if (count > times) {
                times = count;
                repeated = message;
            }
        }
        // A dialog seen once explains nothing, so it is named only when it came back.
        if (times > 1) {
            eng::logError(
                "autoplay: no progress for %.0f s of play; stuck on %s, where the dialog \"%s\" came up "
                "%d times",
                m_now - m_lastProgress, m_place.empty() ? "(no screen)" : m_place.c_str(), repeated.c_str(),
                times);
        } else {
            eng::logError("autoplay: no progress for %.0f s of play; stuck on %s", m_now - m_lastProgress,
                          m_place.empty() ? "(no screen)" : m_place.c_str());
        }
        m_stuck = true;
        m_stop();
    }
}

void Autoplayer::progressed() {
    m_lastProgress = m_now;
    // The current screen stays in the set: going from it to a second screen and back counts the
    // second one only, so pacing between the two does run out of patience.
    m_placesSinceProgress = {m_place.substr(0, m_place.find("+Dialog"))};
    m_dialogsSinceProgress.clear();
}

void Autoplayer::checkGoal(const ScreenView& view) {
    // Without a goal the player goes on until it is stuck or the run is ended from elsewhere.
    if (!m_settings.goal) return;
    app::svd::AppSvd* svd = saved();
    // A goal counts once the game is back on a quiet street.
    if (svd == nullptr || view.street == nullptr || view.street->getStep() != LevelupStep::IDLE ||
        !view.modal.empty() || view.dialogOpen || view.scriptPlaying || view.adShowing ||
        view.home == nullptr || view.home->isTutorial())
        return;
    const auto& girl = svd->m_Data.girl;
    const Goal& goal = *m_settings.goal;
    bool reached = false;
    switch (goal.kind) {
        case Goal::Kind::Tutorial:
            reached = svd->m_Data.tutorial == app::svd::AppSvd::TUTORIAL_FINISHED;
            break;
        case Goal::Kind::Level:
            reached = girl.level >= goal.count;
            break;
        case Goal::Kind::Clear:
            // Both counts are compared as the save holds them, not from the start of this run: a
            // save with two clears meets "clear=2" on the first quiet street.
            reached = girl.clearCount >= goal.count;
            break;
    }
    if (!reached) return;
    m_log.note(m_now, "goal", goal.describe());
    m_reached = true;
    m_stop();
}

// The order follows what lies on top: a dialog, an ad, a running script, the tutorial's arrow, an
// open window, and only then the scene itself. A branch further down may rely on the earlier ones
// not being there.
void Autoplayer::decide(const ScreenView& view) {
    if (view.modal != m_modalName) {
        m_modalName = view.modal;
        // The time since the window or ad came up, which playAd and answerWindow use for their
        // limits.
        m_modalSince = m_now;
    }
    if (view.dialogOpen) {
        // When no dialog is left to answer no pause is set, and the next frame looks again.
        if (answerDialog()) wait(0.5, 1.2);
        return;
    }
    if (view.adShowing) return playAd(view);
    if (view.scriptPlaying) return readTalk(view);
    if (view.arrowTarget != nullptr && followArrow(view)) return;
    if (!view.modal.empty()) return answerWindow(view);
    if (view.scene == "TitleScene") return playTitle(view);
    if (view.home != nullptr) return playHome(view);
    // Start-up screens and scene changes pass by themselves.
    wait(0.3, 0.6);
}

bool Autoplayer::answerDialog() {
    auto& dialogs = eng::Dialogs::getInstance();
    // A copy of the list, so the record taken from it stays valid while the answer is given.
    const std::vector<eng::DialogRecord> open = dialogs.pending();
    if (open.empty()) return false;
    // The box has been read by now: a casual player says yes.
    const eng::DialogRecord& front = open.back();
    m_log.tap("Dialog");
    // Counted by message for checkProgress, which names a dialog that keeps coming back.
    ++m_dialogsSinceProgress[front.request.message];
    return dialogs.answer(front.id, 0);
}

void Autoplayer::playAd(const ScreenView& view) {
    // A reward video is watched to its end; an interstitial is closed once seen. A video that
    // never ends is skipped after a long while.
    const double shown = m_now - m_modalSince;
    if (!view.adIsVideo || shown > 60.0) {
        // An ad that came up less than a second ago falls through to the pause below and is looked
        // at again.
        if (shown > 1.0) return tap(view.adButton, "AdLayer");
    }
    wait(0.5, 1.0);
}

// One line goes through these steps: it is revealed, its reading time runs from the first look
// that finds it fully shown, and one tap sends it on. Each step returns after a short pause, so
// the state lives in m_line and m_lineShown between the looks.
void Autoplayer::readTalk(const ScreenView& view) {
    const eng::Vec2 centre = screenCentre();
    if (view.talk == nullptr) {
        // Nothing to read: the script is showing something. A long pause asks for a tap.
        if (m_scriptQuietSince < 0) m_scriptQuietSince = m_now;
        if (m_now - m_scriptQuietSince > 4.0) {
            // Starting the count again keeps these taps at least four seconds apart.
            m_scriptQuietSince = m_now;
            return tap(centre, "Script");
        }
        return wait(0.3, 0.6);
    }
    m_scriptQuietSince = -1.0;
    // A line already tapped through waits for the script to go on.
    if (view.talk->isComplete()) return wait(0.2, 0.4);
    const std::string& text = view.talk->getText();
    if (text != m_line) {
        // A new line is progress too: a long episode is no hang.
        m_line = text;
        // A negative value means that the line has not yet been seen fully revealed.
        m_lineShown = -1.0;
        progressed();
    }
    if (view.talk->isRevealing()) return wait(0.2, 0.4);
    if (m_lineShown < 0) m_lineShown = m_now;
    // Reading takes about a tenth of a second a character, and a moment to take it in.
    const double reading = 0.8 + 0.09 * static_cast<double>(gs::GSTalkWindow::countCharacters(text));
    if (m_now - m_lineShown < reading) return wait(0.2, 0.4);
    // A line that stays after the tap is tapped again after another read.
    m_lineShown = m_now;
    tap(centre, "Script");
}

void Autoplayer::answerWindow(const ScreenView& view) {
    const std::vector<const Button*> buttons = view.ownedBy(view.modal);
    if (buttons.empty()) {
        // A window still opening, or one that closes by itself; a long wait gets a tap.
        if (m_now - m_modalSince > 6.0) {
            // The count starts again, so a window that stays without buttons gets its next tap
            // after another six seconds.
            m_modalSince = m_now;
            const eng::Vec2 centre = screenCentre();
            return tap(centre, view.modal);
        }
        return wait(0.3, 0.6);
    }
    if (view.modal == "TrapDetail") {
        // The buttons carry only their nodes, so the window itself is found by going up from the
        // first one.
        auto* detail = ancestor<TrapDetail>(buttons.front()->node);
        app::svd::AppSvd* svd = saved();
        const DTrap* trap = detail ? DataManager::getInstance()->fetchTrap(detail->getTrapId()) : nullptr;
        if (detail && svd && trap) {
            // With nothing affordable most is 0; then want is 0 as well, btnOK is passed over and
            // the window is cancelled.
            const int most = TrapDetail::maxQuantity(svd->m_Data.points.stock, trap->price);
            // One to three pieces, but never more than can be paid. The number is drawn anew at
            // each look, so a purchase may stop at two after a first draw of three.
            const int want = std::min(most, 1 + static_cast<int>(uniform(0.0, 3.0)));
            const Button* more = view.find("TrapDetail", "", TrapDetail::TAG_INCREMENT);
            if (detail->getQuantity() < want && more) return tap(*more);
            if (const Button* ok = view.find("TrapDetail", "btnOK"); ok && most > 0) return tap(*ok);
            if (const Button* cancel = view.find("TrapDetail", "btnCancel")) return tap(*cancel);
        }
    }
    for (const char* name : {"btnClose", "btnOK"}) {
        if (const Button* b = view.find(view.modal, name)) return tap(*b);
    }
    // Windows with neither button are left through whatever they offer first; the list was checked
    // above and is not empty.
    tap(*buttons.front());
}

// A new player does what the tutorial's arrow shows.
bool Autoplayer::followArrow(const ScreenView& view) {
    for (const Button& b : view.buttons) {
        if (b.node == view.arrowTarget) {
            tap(b);
            return true;
        }
    }
    // The arrow may also point at a man on the street, who is no button. He is tapped through his
    // slot, because streetSlotOnScreen knows positions by slot.
    auto* man = dynamic_cast<ZOldboy*>(view.arrowTarget);
    if (man == nullptr || view.street == nullptr || !view.modal.empty() ||
        view.street->getStep() != LevelupStep::IDLE)
        return false;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (view.street->getOldboy(slot) != man) continue;
        const std::optional<eng::Vec2> at = streetSlotOnScreen(slot);
        Mirel* girl = view.street->getGirl();
        ZTamami* tamami = view.street->getTamami();
        const bool ready = (man->isNormal() && girl && girl->canBite()) ||
                           (man->isZombie() && tamami && tamami->canPick()) || man->isCrouch();
        // False hands the look back to decide, which goes on with the home screen instead of
        // tapping a man who cannot be acted on now.
        if (!at || !ready || man->isCrouch()) return false;
        tap(*at, "StreetScene");
        return true;
    }
    return false;
}

void Autoplayer::playTitle(const ScreenView& view) {
    if (const Button* start = view.find("TitleScene", "", mirel::scene::title::TitleScene::TAG_START))
        return tap(*start);
    wait(0.3, 0.6);
}

void Autoplayer::playHome(const ScreenView& view) {
    // In the tutorial only the street is played; the arrow shows the rest.
    if (view.home->isTutorial()) {
        if (view.street != nullptr && view.street->getStep() == LevelupStep::IDLE && playStreet(view)) return;
        return wait(0.5, 1.0);
    }
    // When shop gives up it sets the trip to None, so the same look goes on with the ordinary play
    // below.
    if (m_trip == Trip::Shop && shop(view)) return;
    if (m_trip == Trip::Visit) return explore(view);
    if (view.street != nullptr) {
        if (view.street->getStep() != LevelupStep::IDLE) return wait(0.5, 1.0);
        if (startTrip(view)) return;
        if (playStreet(view)) return;
        return wait(0.6, 1.6);
    }
    // The ending plays by itself and brings the street back.
    if (className(view.current) == "EndingScene") return wait(0.5, 1.0);
    // Somewhere else without a reason to be there: look around a little, then go back.
    m_trip = Trip::Visit;
    m_tripScripts = m_scriptsSeen;
    m_tripTarget = className(view.current);
    // Being there already, explore skips the route and goes straight to trying things; the budget
    // of 2 allows two actions before it leaves.
    m_arrived = true;
    m_tripBudget = 2;
    explore(view);
}

// True means that a trip has started and used up this look. Shopping is tried before a visit.
bool Autoplayer::startTrip(const ScreenView& view) {
    app::svd::AppSvd* svd = saved();
    if (svd == nullptr || view.home->isTutorial()) return false;
    const auto& d = svd->m_Data;
    // Shopping: when there is something worth buying or using.
    if (m_now >= m_nextShop) {
        // Set before the check below, so that a check that finds nothing worth the way is not
        // repeated at every look.
        m_nextShop = m_now + uniform(40.0, 90.0);
        int bestOwned = 0;
        int bestAffordable = 0;
        for (int id = 1; id <= app::svd::TRAP_COUNT; ++id) {
            const DTrap* trap = DataManager::getInstance()->fetchTrap(id);
            if (trap == nullptr || !TrapListItem::isUnlocked(*trap, d.girl)) continue;
            // Trap ids start at 1 and the records at 0.
            if (d.traps[id - 1].stock > 0) bestOwned = std::max(bestOwned, trap->price);
            if (trap->price > 0 && trap->price <= d.points.stock)
                bestAffordable = std::max(bestAffordable, trap->price);
        }
        // Buying pays only for a dearer trap than the best one owned: with 500 points and a best
        // of 300, an unlocked trap at 450 is worth the trip, another at 300 is not.
        const bool worth = d.hoihoi.stock > 0 || d.powder.stock > 0 ||
                           (d.settingTrap == 0 && bestOwned > 0) || bestAffordable > bestOwned;
        if (worth) {
            m_trip = Trip::Shop;
            m_tripTarget = "ItemScene";
            m_arrived = false;
            m_tripBudget = 10;
            return shop(view);
        }
    }
    // Now and then another screen, the least seen first.
    if (m_now >= m_nextTrip) {
        const Route* least = nullptr;
        for (const Route& r : routes()) {
            // On a tie the route earlier in the table stays. The lookup creates a count of 0 for a
            // screen not met before.
            if (least == nullptr || m_visits[r.screen] < m_visits[least->screen]) least = &r;
        }
        // A new player looks into every screen soon; later only now and then.
        m_nextTrip = m_now + (m_visits[least->screen] == 0 ? uniform(20.0, 60.0) : uniform(240.0, 600.0));
        m_trip = Trip::Visit;
        m_tripScripts = m_scriptsSeen;
        m_tripTarget = least->screen;
        m_arrived = false;
        m_routePresses = 0;
        // Three to six actions on the screen.
        m_tripBudget = 3 + static_cast<int>(uniform(0.0, 4.0));
        explore(view);
        return true;
    }
    return false;
}

// Sorts the men into groups by what can be done with them and takes the first group that offers
// something. False means that the street asks for nothing now, and the caller sets the pause.
bool Autoplayer::playStreet(const ScreenView& view) {
    StreetScene* street = view.street;
    Mirel* girl = street->getGirl();
    ZTamami* tamami = street->getTamami();
    std::vector<std::pair<int, eng::Vec2>> zombies, walking, crouching;
    for (int slot = 0; slot < kSlots; ++slot) {
        ZOldboy* man = street->getOldboy(slot);
        // Empty slots and men being moved are no targets for a tap.
        if (man == nullptr || man->isAdjusting() || man->isDragging()) continue;
        const std::optional<eng::Vec2> at = streetSlotOnScreen(slot);
        if (!at) continue;
        if (man->isZombie()) zombies.emplace_back(slot, *at);
        if (man->isNormal()) walking.emplace_back(slot, *at);
        if (man->isCrouch()) crouching.emplace_back(slot, *at);
    }
    // Must not be called with an empty list. For three entries the draw lies between 0 and just
    // under 3, and cutting it off gives 0, 1 or 2; the small amount taken off keeps the index
    // below the size.
    auto any = [this](const std::vector<std::pair<int, eng::Vec2>>& list) {
        return list[static_cast<size_t>(uniform(0.0, static_cast<double>(list.size()) - 1e-9))].second;
    };
    // One time in five the zombies are passed over, so the other actions get their turn as well.
    if (!zombies.empty() && tamami && tamami->canPick() && chance(0.8)) {
        tap(any(zombies), "StreetScene");
        return true;
    }
    if (!walking.empty() && girl && girl->canBite()) {
        tap(any(walking), "StreetScene");
        return true;
    }
    // Now and then a crouching one is moved about, just because one can.
    if (!crouching.empty() && chance(0.15)) {
        const eng::Vec2 from = any(crouching);
        const eng::Vec2 to = from + eng::Vec2(static_cast<float>(uniform(-150.0, 150.0)),
                                              static_cast<float>(uniform(-60.0, 60.0)));
        drag(from, to, uniform(0.4, 0.9), "StreetScene");
        return true;
    }
    // Tamami's reminder about traps leads to the trap list.
    if (tamami && tamami->isTrapTweet() && tamami->isVisible() && chance(0.05)) {
        if (eng::Sprite* sprite = tamami->getSprite();
            sprite && onScreen(sprite->convertToWorldSpace({0, 0}))) {
            // The trip is set up before the tap, so that the look after it finds shop in charge of
            // the list that opens.
            m_trip = Trip::Shop;
            m_tripTarget = "ItemForTrapScene";
            m_arrived = false;
            m_tripBudget = 10;
            tap(centreOnScreen(*sprite), "StreetScene");
            return true;
        }
    }
    return false;
}

// Takes one step of a shopping trip at each look: go to the items, use or buy one thing, scroll to
// it, or go home. False comes only when the trip is given up away from the item screens; otherwise
// the look has been used.
bool Autoplayer::shop(const ScreenView& view) {
    const std::string here = className(view.current);
    const bool inItems = here == "ItemScene" || here == "ItemForTrapScene";
    if (!inItems) {
        // Having arrived and no longer being there means that something else took the screen away,
        // which ends the trip. Otherwise each look on the way costs one of the budget.
        if (m_arrived || --m_tripBudget < 0) {
            m_trip = Trip::None;
            return false;
        }
        if (const Button* items = view.find("Navigator", "btnItem")) {
            tap(*items);
            return true;
        }
        wait(0.4, 0.8);
        return true;
    }
    m_arrived = true;
    ++m_visits[here];
    app::svd::AppSvd* svd = saved();
    // The same budget limits the steps in the list, so a row that never comes into sight cannot
    // hold the player here.
    if (svd == nullptr || view.list == nullptr || --m_tripBudget < 0) {
        goToStreet(view);
        return true;
    }
    const auto& d = svd->m_Data;
    std::vector<TrapListItem*> rows;
    collectRows(view.list, rows);
    // What to do: special items first, then a trap for the street, then buying the best one.
    TrapListItem* target = nullptr;
    const char* press = nullptr;
    // Does nothing once a target is set, so the order of the calls below is the order of
    // preference, and within one call the first matching row wins.
    auto pick = [&](auto&& good, const char* button) {
        for (TrapListItem* row : rows) {
            const DTrap* trap = row->getTrap();
            if (target == nullptr && trap && good(*trap)) {
                target = row;
                press = button;
            }
        }
    };
    const app::svd::TrapRecord* hoihoi = &d.hoihoi;
    pick([&](const DTrap& t) { return t.id == ITEM_HOIHOI && hoihoi->stock > 0 && hoihoi->endTime.sec == 0; },
         "btnUse");
    pick([&](const DTrap& t) { return t.id == ITEM_POWDER && d.powder.stock > 0; }, "btnUse");
    // The best trap owned goes on the street; a better one is bought once it can be paid.
    int bestOwned = 0;
    int bestAffordable = 0;
    for (TrapListItem* row : rows) {
        const DTrap* t = row->getTrap();
        if (t == nullptr || t->id < 1 || t->id > app::svd::TRAP_COUNT ||
            !TrapListItem::isUnlocked(*t, d.girl))
            continue;
        if (d.traps[t->id - 1].stock > 0) bestOwned = std::max(bestOwned, t->price);
        // Unlike the check in startTrip, this one can also ask the row whether its buy button is
        // enabled.
        if (t->price > 0 && t->price <= d.points.stock && row->isBuyEnabled())
            bestAffordable = std::max(bestAffordable, t->price);
    }
    auto trapPriced = [&](const DTrap& t, int price) {
        // A best price of 0 stands for none found, so it must not match a trap that costs nothing.
        return price > 0 && t.price == price && t.id >= 1 && t.id <= app::svd::TRAP_COUNT;
    };
    if (d.settingTrap == 0) {
        pick([&](const DTrap& t) { return trapPriced(t, bestOwned) && d.traps[t.id - 1].stock > 0; },
             "btnUse");
    }
    if (bestAffordable > bestOwned)
        pick([&](const DTrap& t) { return trapPriced(t, bestAffordable); }, "btnBuy");
    if (target == nullptr) {
        goToStreet(view);
        return true;
    }
    for (const Button& b : view.buttons) {
        // Button names repeat from row to row, so the row that holds the button has to match too.
        if (b.name == press && ancestor<TrapListItem>(b.node) == target) {
            tap(b);
            return true;
        }
    }
    // The row is out of sight: scroll the list toward it.
    const eng::Size listSize = view.list->getContentSize();
    const eng::Vec2 listMid =
        view.list->convertToWorldSpace(eng::Vec2(listSize.width / 2, listSize.height / 2));
    const eng::Size rowSize = target->getContentSize();
    const eng::Vec2 rowMid = target->convertToWorldSpace(eng::Vec2(rowSize.width / 2, rowSize.height / 2));
    const float reach = listSize.height * 0.35f;
    // At most 35 % of the list's height in one drag. With a height of 800, the middle at 500 and
    // the row at -100, the distance of 600 is cut to 280, and the drag runs from 360 to 640,
    // evenly about the middle. A row further off takes several looks.
    const float shift = std::clamp(listMid.y - rowMid.y, -reach, reach);
    const eng::Vec2 from = listMid - eng::Vec2(0, shift / 2);
    drag(toScreen(from), toScreen(from + eng::Vec2(0, shift)), uniform(0.3, 0.6), here);
    return true;
}

// Carries a visit from look to look: first along the route until the screen is there, then one
// action at a time until the budget is used up.
void Autoplayer::explore(const ScreenView& view) {
    const std::string here = className(view.current);
    if (!m_arrived) {
        const Route* route = routeTo(m_tripTarget);
        if (here == m_tripTarget || route == nullptr) {
            m_arrived = true;
            ++m_visits[m_tripTarget];
        } else {
            // Counts looks on the way, including those that find nothing to press and only wait.
            if (++m_routePresses > kRoutePresses) {
                eng::logError("autoplay: %s never opened (last on %s)", m_tripTarget.c_str(),
                              m_place.c_str());
                // Counted as a visit although it failed; otherwise this screen would stay the
                // least seen one and be chosen again and again.
                ++m_visits[m_tripTarget];
                return goToStreet(view);
            }
            // The deepest press of the way that can be made now.
            for (auto press = route->presses.rbegin(); press != route->presses.rend(); ++press) {
                // For ConfigScene the button in MenuScene is tried first; while the menu is not
                // open it is not found, and the navigator's button 7 is pressed instead. The next
                // look then gets one step further.
                if (const Button* b = view.find(press->owner, "", press->tag)) return tap(*b);
            }
            return wait(0.4, 0.8);
        }
    }
    // An episode replayed from the story list is enough for one visit.
    if (view.street != nullptr || m_tripBudget <= 0 || m_scriptsSeen != m_tripScripts) {
        m_trip = Trip::None;
        return goToStreet(view);
    }
    --m_tripBudget;
    // Pages are turned, lists scrolled, and the screen's own buttons tried, new ones first.
    if (view.pages && chance(0.35)) {
        const eng::Size size = view.pages->getContentSize();
        const eng::Vec2 mid = view.pages->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        // The finger moves left in seven of ten drags, by 35 % of the width and evenly about the
        // middle.
        const float dx = size.width * 0.35f * (chance(0.7) ? -1.f : 1.f);
        return drag(toScreen(mid - eng::Vec2(dx / 2, 0)), toScreen(mid + eng::Vec2(dx / 2, 0)),
                    uniform(0.25, 0.5), here);
    }
    if (view.list && chance(0.25)) {
        const eng::Size size = view.list->getContentSize();
        const eng::Vec2 mid = view.list->convertToWorldSpace(eng::Vec2(size.width / 2, size.height / 2));
        const float dy = size.height * 0.3f * (chance(0.7) ? 1.f : -1.f);
        return drag(toScreen(mid - eng::Vec2(0, dy / 2)), toScreen(mid + eng::Vec2(0, dy / 2)),
                    uniform(0.3, 0.6), here);
    }
    std::vector<const Button*> own = view.ownedBy(here);
    std::vector<const Button*> fresh;
    for (const Button* b : own) {
        if (!m_pressed.count(b->owner + "/" + b->name + "/" + std::to_string(b->tag))) fresh.push_back(b);
    }
    // Once every button here has been pressed before, all of them are open to choice again.
    const std::vector<const Button*>& choice = fresh.empty() ? own : fresh;
    if (choice.empty()) return wait(0.8, 1.6);
    tap(*choice[static_cast<size_t>(uniform(0.0, static_cast<double>(choice.size()) - 1e-9))]);
}

// Ends the trip and makes one attempt to get back. If the street is not there by the next look at
// the home scene, playHome starts a short visit where it stands, which ends here again.
void Autoplayer::goToStreet(const ScreenView& view) {
    m_trip = Trip::None;
    if (view.street != nullptr) return wait(0.4, 0.8);
    if (const Button* street = view.find("Navigator", "", 1)) return tap(*street);
    // No bar on this screen: the phone's back key.
    auto& director = eng::Director::getInstance();
    // Press and release are queued together, so the key does not stay down.
    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, true);
    director.queueKey(eng::EventKeyboard::KeyCode::KEY_BACK, false);
    wait(0.6, 1.2);
}

}  // namespace host::autoplay
