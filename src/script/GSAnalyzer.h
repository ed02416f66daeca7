#pragma once

#include "script/GSParser.h"

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/scene/Layer.h"

#include <map>
#include <string>

namespace eng {
class Event;
class Touch;
}  // namespace eng

namespace gs {

class GSTalkWindow;

// The script interpreter. While a script plays it sits on the running scene, takes every touch,
// and runs one step of the document a frame; it leaves the screen when the run ends.
class GSAnalyzer : public eng::Layer {
public:
    // How a run ended, for hosts that follow the runs.
    enum class RunEnd {
        FINISHED,  // the last step was done
        STOPPED,   // stop() or a new play() cut it short
        FAILED,    // the file was missing or not well-formed; nothing ran
    };

    ENG_CREATE_FUNC(GSAnalyzer)
    ~GSAnalyzer() override;

    bool init() override;
    void update(float dt) override;
    // The scene it plays on is going away: the run ends with it, so nobody waits on it.
    void onExit() override;

    // Stops any run, then starts the script at `path`. A script that cannot be loaded is logged
    // and ends at once, so callers polling isPlaying() go on.
    virtual void play(std::string path);
    virtual void stop();
    [[nodiscard]] virtual bool isPlaying();

    void setTalkWindow(GSTalkWindow* window);
    [[nodiscard]] GSTalkWindow* getTalkWindow() const { return m_TalkWindow; }
    [[nodiscard]] GSParser* getContents() const { return m_Contents.get(); }

    [[nodiscard]] eng::Node* getShape(const char* name) const;
    void setShape(const char* name, eng::Node* node);
    [[nodiscard]] eng::Node* getObject(const char* name) const;
    void setObject(const char* name, eng::Node* node);
    void removeObject(const char* name);

    // The file defined for a sound id, or null.
    [[nodiscard]] const char* getSound(const char* id) const;
    // The first file given for an id is kept.
    void setSound(const char* id, const char* file);
    // ":key" answers the variable's value when there is one; anything else comes back as it is.
    [[nodiscard]] const char* getVariable(const char* value) const;

    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    virtual void onTouchEnded(eng::Touch* touch, eng::Event* event);

protected:
    GSAnalyzer() = default;
    // Every run that started reports its end here exactly once.
    virtual void onRunEnded(RunEnd how) { (void)how; }

private:
    // `detach`: take the interpreter off its parent too (not while the parent is leaving).
    void endRun(RunEnd how, bool detach = true);

    eng::RefPtr<GSParser> m_Contents;
    GSTalkWindow* m_TalkWindow = nullptr;
    std::map<std::string, std::string> m_Variables;
    std::map<std::string, std::string> m_Sounds;
    // Held, because a scene switch may drop every listener from the dispatcher first.
    eng::RefPtr<eng::EventListenerTouchOneByOne> m_TouchListener;
};

}  // namespace gs
