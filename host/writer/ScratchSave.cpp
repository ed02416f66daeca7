/*
 * Gives a run its own copy of the save directory's files in a fresh temporary directory, which
 * lives exactly as long as the object that made it.
 */
#include "writer/ScratchSave.h"

#include "InstanceLock.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace host::writer {

namespace fs = std::filesystem;

ScratchSave::ScratchSave(const std::string& realDir) {
    const std::string from = realDir.empty() ? eng::FileUtils::getInstance().getWritablePath() : realDir;
    std::string pattern = (fs::temp_directory_path() / "mirel-script-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) {
        eng::logError("no scratch directory for the script run in %s", fs::temp_directory_path().c_str());
        return;
    }
    m_dir = name.data();
    std::error_code error;
    // With no source directory the scratch one stays, empty.
    if (!fs::is_directory(from, error)) return;
    // Files only, and not another game's lock: the copy is read, never the original.
    for (const auto& entry : fs::directory_iterator(from, error)) {
        if (!entry.is_regular_file() || entry.path().filename() == InstanceLock::FILE_NAME) continue;
        // A file that cannot be copied is logged and the rest still follow.
        fs::copy_file(entry.path(), fs::path(m_dir) / entry.path().filename(), error);
        if (error)
            eng::logWarning("scratch save: cannot copy %s: %s", entry.path().c_str(),
                            error.message().c_str());
    }
}

ScratchSave::~ScratchSave() {
    std::error_code error;
    // m_dir is empty when mkdtemp failed, leaving nothing to remove; a failed removal is ignored.
    if (!m_dir.empty()) fs::remove_all(m_dir, error);
}

}  // namespace host::writer
