#pragma once

#include <string>

namespace host::writer {

// A copy of the saved game in a fresh temporary directory, for runs that must leave the real one
// as it is (a writer's script runs). Removed again when this goes.
class ScratchSave {
public:
    // `realDir`: the data directory the game would use (empty: the default one). The copy is made
    // at once; a directory that does not exist yet gives an empty copy.
    explicit ScratchSave(const std::string& realDir);
    ~ScratchSave();
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    // The copy; empty when no temporary directory could be made (logged).
    [[nodiscard]] const std::string& dir() const { return m_dir; }

private:
    std::string m_dir;
};

}  // namespace host::writer
