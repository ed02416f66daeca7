#include "GameTrace.h"

#include "HeadlessRunner.h"
#include "SaveRecordJson.h"
#include "app/App.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace host {

namespace {

struct Trace {
    std::optional<app::svd::SvdData> save;
    std::vector<std::pair<std::string, uint64_t>> events;  // name, frame
};

}  // namespace

void attachGameTrace(HeadlessRunner& runner) {
    auto trace = std::make_shared<Trace>();

    // The frame in progress: the director counts the frames it has finished.
    eng::EventDispatcher::setCustomEventObserver([trace](const std::string& name) {
        trace->events.emplace_back(name, eng::Director::getInstance().getTotalFrames() + 1);
    });

    runner.addFinishHook([trace] {
        eng::EventDispatcher::setCustomEventObserver(nullptr);
        // Before the game has loaded or made its record there is nothing to show.
        if (app::App::m_Instance != nullptr && app::App::m_Instance->m_Svd.m_Loaded)
            trace->save = app::App::m_Instance->m_Svd.m_Data;
    });

    RunReport& report = runner.report();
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
}

}  // namespace host
