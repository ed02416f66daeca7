#pragma once

#include "script/GSAnalyzer.h"

#include <functional>
#include <string>

// The game's script player: one interpreter for the whole program, with the game's talk window.
// Callers start a script by name and poll isPlaying() once a frame to learn that it ended.
class GSPlayer : public gs::GSAnalyzer {
public:
    // Hears every run: once with STARTED when play() begins it, then once with how it ended.
    // A script that cannot be loaded reports STARTED and FAILED from within play().
    enum class Report { STARTED, FINISHED, STOPPED, FAILED };
    using Observer = std::function<void(const std::string& name, Report report)>;

    // Created on first use and kept for the program's life.
    static GSPlayer* getInstance();
    // True once getInstance() has made the player.
    [[nodiscard]] static bool hasInstance();

    bool init() override;
    // Plays "script/<name>.gsf".
    void play(std::string name) override;

    // One observer at a time; an empty function removes it.
    void setObserver(Observer observer) { m_Observer = std::move(observer); }
    // The name of the script now playing, or of the last one.
    [[nodiscard]] const std::string& getScriptName() const { return m_ScriptName; }

protected:
    friend class eng::Factory;
    GSPlayer() = default;
    void onRunEnded(RunEnd how) override;

private:
    static GSPlayer* create();

    static inline GSPlayer* instance = nullptr;

    std::string m_ScriptName;
    Observer m_Observer;
};
