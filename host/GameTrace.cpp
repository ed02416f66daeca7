/*
 * Records what happens in the game during a headless run and hands it to the report. Observers on
 * the event dispatcher, the home scene, the popups and the script player, plus a hook run after
 * every frame, append to one Trace that the lambdas own together. The finish hook detaches the
 * observers, reads the open windows a last time and copies the saved game while the application
 * still exists. The report fields read nothing but the Trace, because the runner writes its report
 * after shutdown.
 */
#include "GameTrace.h"

#include "ClassName.h"
#include "HeadlessRunner.h"
#include "SaveRecordJson.h"
#include "app/App.h"
#include "common/PopupBase.h"
#include "home/HomeScene.h"
#include "home/sub/HomeSubScene.h"
#include "script/GSPlayer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

namespace {

// One play of a script; a script played twice gets two entries. `end` points at a string literal
// from endName, so nothing owns or frees it.
struct ScriptRun {
    std::string name;
    const char* end = nullptr;  // none: still playing when the run stopped
};

// One showing of a window. The entry stays after the window closes, with the texts read last.
struct PopupShown {
    std::string className;
    std::vector<std::string> texts;
};

struct Trace {
    // Empty until the finish hook finds a loaded record; the report then shows null.
    std::optional<app::svd::SvdData> save;
    std::vector<std::pair<std::string, uint64_t>> events;  // name, frame
    std::vector<std::pair<std::string, int>> subscenes;    // class, tag
    std::vector<ScriptRun> scripts;
    std::vector<PopupShown> popups;
    // Windows on screen now, with their entry in `popups`.
    std::vector<std::pair<PopupBase*, size_t>> openPopups;
    // Set once the player's observer is installed. It keeps hearScripts from installing a second
    // one and tells the finish hook that there is a player to detach from.
    bool hearingScripts = false;
};

// Walks the tree depth first, a node before its children, so texts come out in tree order. Labels
// with an empty string are skipped; visibility is not looked at.
void collectTexts(const eng::Node& node, std::vector<std::string>& out) {
    if (const auto* label = dynamic_cast<const eng::Label*>(&node); label && !label->getString().empty())
        out.push_back(label->getString());
    for (const eng::Node* child : node.getChildren()) collectTexts(*child, out);
}

// A window may fill in its texts as it opens; the last non-empty reading is kept.
void readOpenPopups(Trace& trace) {
    // Entries are found by index, not by pointer, because `popups` may reallocate as windows are
    // added.
    for (const auto& [popup, index] : trace.openPopups) {
        std::vector<std::string> texts;
        collectTexts(*popup, texts);
        if (!texts.empty()) trace.popups[index].texts = std::move(texts);
    }
}

// Gives null for STARTED, which is not an end; the report writes null for a script without one.
const char* endName(GSPlayer::Report report) {
    switch (report) {
        case GSPlayer::Report::FINISHED:
            return "finished";
        case GSPlayer::Report::STOPPED:
            return "stopped";
        case GSPlayer::Report::FAILED:
            return "failed";
        case GSPlayer::Report::STARTED:
            break;
    }
    return nullptr;
}

// The player is made on first use, by the game: the trace listens once it exists, taking a
// script it is already playing.
void hearScripts(const std::shared_ptr<Trace>& trace) {
    // Asking hasInstance first matters: getInstance on its own could create the player before the
    // game does.
    if (trace->hearingScripts || !GSPlayer::hasInstance()) return;
    trace->hearingScripts = true;
    GSPlayer* player = GSPlayer::getInstance();
    // The STARTED report of this script came before the observer was set. Without this entry its
    // end would have nothing to attach to.
    if (player->isPlaying()) trace->scripts.push_back({player->getScriptName()});
    player->setObserver([trace](const std::string& name, GSPlayer::Report report) {
        // An end goes to the newest script, and just once. If A starts, then B starts before A has
        // ended, the next end is B's and A keeps null.
        if (report == GSPlayer::Report::STARTED) {
            trace->scripts.push_back({name});
        } else if (!trace->scripts.empty() && trace->scripts.back().end == nullptr) {
            trace->scripts.back().end = endName(report);
        }
    });
}

void writeStrings(JsonWriter& w, const std::vector<std::string>& strings) {
    w.StartArray();
    for (const std::string& s : strings) w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
    w.EndArray();
}

}  // namespace

void attachGameTrace(HeadlessRunner& runner) {
    auto trace = std::make_shared<Trace>();

    // The frame in progress: the director counts the frames it has finished.
    eng::EventDispatcher::setCustomEventObserver([trace](const std::string& name) {
        // With 41 frames finished, an event is recorded under frame 42.
        trace->events.emplace_back(name, eng::Director::getInstance().getTotalFrames() + 1);
    });
    mirel::scene::home::HomeScene::setSubSceneObserver([trace](mirel::scene::home::sub::HomeSubScene& shown) {
        trace->subscenes.emplace_back(shortClassName(typeid(shown)), shown.getTag());
    });
    PopupBase::setPresenceObserver([trace](PopupBase& popup, bool shown) {
        auto& open = trace->openPopups;
        if (shown) {
            // typeid on the reference names the concrete window class, not PopupBase. The texts
            // start empty and are filled by later readings.
            trace->popups.push_back({shortClassName(typeid(popup)), {}});
            open.emplace_back(&popup, trace->popups.size() - 1);
            return;
        }
        // Read before the entry is erased: for a window that opens and closes within one frame
        // this is the sole reading.
        readOpenPopups(*trace);
        // The pointer must go now, or the next reading would walk a window that may be destroyed.
        std::erase_if(open, [&popup](const auto& entry) { return entry.first == &popup; });
    });

    runner.addFrameHook([trace](int64_t) {
        hearScripts(trace);
        if (!trace->openPopups.empty()) readOpenPopups(*trace);
    });
    runner.addFinishHook([trace] {
        // Observers come off first, so the scene's teardown during shutdown adds nothing to the
        // trace.
        eng::EventDispatcher::setCustomEventObserver(nullptr);
        mirel::scene::home::HomeScene::setSubSceneObserver(nullptr);
        PopupBase::setPresenceObserver(nullptr);
        readOpenPopups(*trace);
        trace->openPopups.clear();
        if (trace->hearingScripts) GSPlayer::getInstance()->setObserver(nullptr);
        // Before the game has loaded or made its record there is nothing to show.
        if (app::App::m_Instance != nullptr && app::App::m_Instance->m_Svd.m_Loaded)
            trace->save = app::App::m_Instance->m_Svd.m_Data;
    });

    RunReport& report = runner.report();
    // Also null when setup failed, since the runner then skips the finish hooks.
    report.addField("save", [trace](JsonWriter& w) {
        if (trace->save) {
            writeSaveRecord(w, *trace->save);
        } else {
            w.Null();
        }
    });
    report.addField("events", [trace](JsonWriter& w) {
        w.StartArray();
        for (const auto& [name, frame] : trace->events) {
            w.StartObject();
            w.Key("name");
            w.String(name.c_str(), static_cast<rapidjson::SizeType>(name.size()));
            w.Key("frame");
            w.Uint64(frame);
            w.EndObject();
        }
        w.EndArray();
    });
    report.addField("subscenes", [trace](JsonWriter& w) {
        w.StartArray();
        for (const auto& [className, tag] : trace->subscenes) {
            // "0x", eight digits and the terminator take 11 bytes. The cast to unsigned makes a
            // tag of -1 print as 0xffffffff, and 26 as 0x0000001a.
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08x", static_cast<unsigned>(tag));
            w.StartObject();
            w.Key("class");
            w.String(className.c_str());
            w.Key("tag");
            w.String(hex);
            w.EndObject();
        }
        w.EndArray();
    });
    report.addField("scripts", [trace](JsonWriter& w) {
        w.StartArray();
        for (const ScriptRun& run : trace->scripts) {
            w.StartObject();
            w.Key("name");
            w.String(run.name.c_str(), static_cast<rapidjson::SizeType>(run.name.size()));
            w.Key("end");
            if (run.end) {
                w.String(run.end);
            } else {
                w.Null();
            }
            w.EndObject();
        }
        w.EndArray();
    });
    report.addField("popups", [trace](JsonWriter& w) {
        w.StartArray();
        for (const PopupShown& popup : trace->popups) {
            w.StartObject();
            w.Key("class");
            w.String(popup.className.c_str());
            w.Key("texts");
            writeStrings(w, popup.texts);
            w.EndObject();
        }
        w.EndArray();
    });
}

}  // namespace host
