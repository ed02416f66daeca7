/*
 * Lets a headless run go on without a player and records what the game did. attachGameSession
 * registers frame hooks that answer dialogs, close interstitials and switch between background and
 * foreground, then adds the report's fields. The running scene and the log are copied by a finish
 * hook into a shared snapshot, while Java calls, analytics, screens and dialogs are read when the
 * report is written. The finish hook therefore has to run before the writers.
 */
#include "GameSession.h"

#include "ClassName.h"
#include "desktop/DesktopJavaSide.h"
#include "framework/sys/Log.h"

#include "engine/java/JavaBridge.h"
#include "engine/platform/Dialogs.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace host {

namespace {

// Half a second at the sixty frames a second used for the background times below.
constexpr int64_t kDialogAnswerDelayFrames = 30;

std::string runningSceneLayer() {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) return {};
    // A scene with no children is reported under its own class; otherwise its first child gives
    // the name. With no running scene the result is an empty string.
    if (scene->getChildrenCount() == 0) return shortClassName(typeid(*scene));
    eng::Node* layer = scene->getChildren().front();
    return shortClassName(typeid(*layer));
}

void writeArg(JsonWriter& w, const eng::JavaArg& arg) {
    if (const int* n = std::get_if<int>(&arg)) {
        w.Int(*n);
    } else if (const float* f = std::get_if<float>(&arg)) {
        w.Double(*f);
    } else if (const bool* b = std::get_if<bool>(&arg)) {
        // The last alternative is an optional string. An empty optional is written as null, which
        // keeps it distinct from a string with no characters.
        w.Bool(*b);
    } else if (const auto& s = std::get<std::optional<std::string>>(arg)) {
        w.String(s->c_str());
    } else {
        w.Null();
    }
}

// The Java side the application installed, once it has launched.
DesktopJavaSide* desktopJava() {
    // Null when there is no backend or it is of another type, so callers check the result; the
    // report's lists then come out empty.
    return dynamic_cast<DesktopJavaSide*>(eng::JavaBridge::backend());
}

struct Snapshot {
    std::string scene;
    std::vector<std::pair<int, std::string>> log;  // kind, text; oldest first
};

// Answers each dialog a moment after it appears, and closes an interstitial likewise; a reward
// video is watched to its end.
void answerForThePlayer(HeadlessRunner& runner, bool positive) {
    // Both states are shared pointers because the hook runs long after this function has returned.
    // The map holds the frame at which each dialog id was first seen, and -1 means no interstitial
    // is being timed.
    auto seen = std::make_shared<std::map<uint64_t, int64_t>>();
    auto adSince = std::make_shared<int64_t>(-1);
    runner.addFrameHook([seen, positive, adSince](int64_t frame) {
        auto& dialogs = eng::Dialogs::getInstance();
        for (const auto& dialog : dialogs.pending()) {
            // emplace leaves an existing entry alone, so the first frame is kept: a dialog first
            // seen at frame 100 is answered at frame 130.
            auto [it, added] = seen->emplace(dialog.id, frame);
            if (frame - it->second < kDialogAnswerDelayFrames) continue;
            int buttons = static_cast<int>(dialog.request.buttons.size());
            // Button 0 is taken as the positive answer and button 1 as the negative. A dialog with
            // fewer than two buttons gets 0 either way, as there is no second button to choose.
            dialogs.answer(dialog.id, positive || buttons < 2 ? 0 : 1);
        }
        DesktopJavaSide* java = desktopJava();
        // Any other full-screen state, a reward video included, resets the timer and is not closed
        // here.
        if (!java || java->ads().fullScreen() != AdLayer::FullScreen::Interstitial) {
            *adSince = -1;
        } else if (*adSince < 0) {
            *adSince = frame;
        } else if (frame - *adSince >= kDialogAnswerDelayFrames) {
            java->ads().closeFullScreen();
        }
    });
}

}  // namespace

void attachGameSession(HeadlessRunner& runner) {
    auto snapshot = std::make_shared<Snapshot>();
    const HostOptions& options = runner.options();

    // The game's state is read just before it shuts down.
    runner.addFinishHook([snapshot] {
        snapshot->scene = runningSceneLayer();
        // The log can count more entries than it holds, so the smaller number bounds the ages.
        // With 500 counted and room for 200, the loop goes from age 199 down to 0, the newest.
        // Entries of kind 0 are left out.
        const int kept = std::min(ruk::sys::Log::GetCount(), ruk::sys::Log::GetCapacity());
        for (int age = kept - 1; age >= 0; --age) {
            if (const auto* entry = ruk::sys::Log::Get(age); entry && entry->kind != 0) {
                snapshot->log.emplace_back(entry->kind, entry->text ? entry->text.get() : "");
            }
        }
    });

    // Dialogs are answered as a player would (the built-in player, when it plays, answers them itself).
    if (!options.autoplay) answerForThePlayer(runner, options.answerDialogs != "negative");
    if (options.backgroundAt || options.foregroundAt) {
        // Seconds become a frame number with the fraction cut off: 2.5 gives frame 150. An unset
        // time becomes -1, which matches no frame counted from zero.
        const int64_t away = options.backgroundAt ? static_cast<int64_t>(*options.backgroundAt * 60) : -1;
        const int64_t back = options.foregroundAt ? static_cast<int64_t>(*options.foregroundAt * 60) : -1;
        runner.addFrameHook([&runner, away, back](int64_t frame) {
            // If both times fall on the same frame, the game enters the background first and
            // returns at once.
            if (frame == away) runner.enterBackground();
            if (frame == back) runner.enterForeground();
        });
    }

    RunReport& report = runner.report();
    // The writer holds the snapshot itself, not a copy of the name, which is still empty at this
    // point.
    report.addField("scene", [snapshot](JsonWriter& w) { w.String(snapshot->scene.c_str()); });
    report.addField("java_calls", [](JsonWriter& w) {
        w.StartArray();
        auto* java = desktopJava();
        if (java) {
            for (const auto& call : java->calls()) {
                w.StartObject();
                w.Key("class");
                w.String(call.classPath.c_str());
                w.Key("method");
                w.String(call.method.c_str());
                w.Key("signature");
                w.String(call.signature.c_str());
                w.Key("args");
                w.StartArray();
                for (const auto& arg : call.args) writeArg(w, arg);
                w.EndArray();
                w.EndObject();
            }
        }
        w.EndArray();
    });
    report.addField("analytics", [](JsonWriter& w) {
        w.StartArray();
        auto* java = desktopJava();
        if (java) {
            for (const auto& event : java->events()) {
                w.StartObject();
                // The event adds its members to the object opened here, so the surrounding start
                // and end calls must stay paired.
                event.writeMembers(w);
                w.EndObject();
            }
        }
        w.EndArray();
    });
    report.addField("screens", [](JsonWriter& w) {
        w.StartArray();
        auto* java = desktopJava();
        if (java) {
            for (const auto& screen : java->screens()) w.String(screen.c_str());
        }
        w.EndArray();
    });
    report.addField("dialogs", [](JsonWriter& w) {
        w.StartArray();
        for (const auto& dialog : eng::Dialogs::getInstance().history()) {
            w.StartObject();
            w.Key("title");
            w.String(dialog.request.title.c_str());
            w.Key("message");
            w.String(dialog.request.message.c_str());
            w.Key("buttons");
            w.StartArray();
            for (const auto& button : dialog.request.buttons) w.String(button.c_str());
            w.EndArray();
            w.Key("answer");
            // A negative answer means that no button was chosen, and is written as null. Otherwise
            // it is an index into the dialog's buttons, and the report shows that button's label.
            if (dialog.answer >= 0) {
                w.String(dialog.request.buttons[dialog.answer].c_str());
            } else {
                w.Null();
            }
            w.EndObject();
        }
        w.EndArray();
    });
    report.addField("log", [snapshot](JsonWriter& w) {
        w.StartArray();
        for (const auto& [kind, text] : snapshot->log) {
            w.StartObject();
            w.Key("kind");
            w.Int(kind);
            w.Key("text");
            w.String(text.c_str());
            w.EndObject();
        }
        w.EndArray();
    });
}

}  // namespace host
