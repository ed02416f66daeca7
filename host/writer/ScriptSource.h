#pragma once

#include "tools/scriptcheck/ScriptCheck.h"

#include <string>
#include <vector>

namespace host::writer {

// A line of talk as the script gives it.
struct TalkLine {
    int line = 0;
    std::string owner;
    std::string text;
};

// What one reading of the writer's file gave.
struct Reading {
    bool reads = false;                          // parsed, and has a step to start at
    std::vector<scriptcheck::Problem> findings;  // the checker's (or why it does not read)
    std::vector<TalkLine> talk;                  // the lines that will be played, in order
};

// The script a writer works on: a name under script/ or a file anywhere. Each reading checks it
// with the script checker and, when it reads, writes the copy the game plays into a resource
// directory of the scratch space that is searched first, under the script's own name, so the
// game's player plays it by name as it plays any story.
class ScriptSource {
public:
    // Needs the resource search paths in place (the runner's set-up).
    ScriptSource(const std::string& target, int fromLine, const std::string& scratchDir);

    // False (and why) when the name or file is not found.
    [[nodiscard]] bool found() const { return !m_path.empty(); }
    [[nodiscard]] const std::string& error() const { return m_error; }
    [[nodiscard]] const std::string& path() const { return m_path; }
    // The name to give the player.
    [[nodiscard]] const std::string& playName() const { return m_name; }

    // Reads the file now; a file that reads replaces the copy the game plays.
    Reading read();
    // True when the file's bytes differ from those of the last read().
    [[nodiscard]] bool changed() const;

private:
    std::string m_path;
    std::string m_name;
    std::string m_error;
    int m_fromLine = 0;
    std::string m_playDir;  // searched first; holds script/<name>.gsf
    std::vector<std::string> m_roots;
    std::string m_lastBytes;
};

// "file:line: message", the checker's own form.
[[nodiscard]] std::string describe(const scriptcheck::Problem& problem);

}  // namespace host::writer
