/*
 * Finds files by trying search directories in turn, reads them whole, and writes by replacing the
 * target in one step. Reads pass through fullPathForFilename, which remembers its answers;
 * writing, removing and directory calls take the path as given. One mutex guards the search paths,
 * the remembered answers and the writable path. It is held during a lookup but not while file
 * contents are read or written.
 */
#include "engine/fs/FileUtils.h"

#include "engine/base/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

namespace fs = std::filesystem;

// An empty path stays empty: a slash would turn it into the root directory, while as it is, names
// stay relative to the working directory.
std::string withSlash(std::string path) {
    if (!path.empty() && path.back() != '/') {
        path.push_back('/');
    }
    return path;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

constexpr const char* kTemporaryMark = ".tmp-";

// The name writeBytes gives its temporary file: the target's, then ".tmp-<pid>-<serial>".
std::string temporaryName(const std::string& target, unsigned serial) {
    return target + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(serial);
}

// Splits at the last mark, so a target whose own name holds one is judged by its final suffix. For
// "save.dat.tmp-812-3" the mark is at 8 and the tail "812-3" has digits on both sides of its dash,
// so it matches; "save.dat.tmp-812" has no dash and does not.
bool isTemporaryName(const std::string& name) {
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) {
        return false;
    }
    const std::string tail = name.substr(mark + std::strlen(kTemporaryMark));
    const size_t dash = tail.find('-');
    const auto digits = [](const std::string& s) {
        return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && digits(tail.substr(0, dash)) && digits(tail.substr(dash + 1));
}

std::string defaultWritablePath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return withSlash(xdg) + "mirel/";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        return withSlash(home) + ".local/share/mirel/";
    }
    return "/tmp/mirel/";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard lock(m_mutex);
    m_searchPaths.clear();
    m_resolved.clear();
    for (const std::string& path : paths) {
        m_searchPaths.push_back(withSlash(path));
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard lock(m_mutex);
    const std::string normal = withSlash(path);
    // Needed even when adding at the back: a name remembered as not found may exist in the new
    // directory.
    m_resolved.clear();
    if (front) {
        m_searchPaths.insert(m_searchPaths.begin(), normal);
    } else {
        m_searchPaths.push_back(normal);
    }
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard lock(m_mutex);
    return m_searchPaths;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (name.front() == '/') {
        return isRegularFile(name) ? name : std::string();
    }
    std::lock_guard lock(m_mutex);
    // Resources do not come and go while the game runs, so each name touches the file
    // system once (found or not) until the search paths change.
    if (const auto known = m_resolved.find(name); known != m_resolved.end()) {
        return known->second;
    }
    std::string found;
    for (const std::string& dir : m_searchPaths) {
        // With paths "hd/" and "base/", "a.png" is tried as "hd/a.png", then as "base/a.png"; the
        // first regular file wins, and a directory of that name is passed over.
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            found = std::move(candidate);
            break;
        }
    }
    m_resolved.emplace(name, found);
    return found;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::optional<std::string> FileUtils::readWhole(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        logWarning("missing resource: %s", name.c_str());
        return std::nullopt;
    }
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        logWarning("missing resource: %s (%s)", name.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    std::string data;
    char buffer[65536];
    size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        data.append(buffer, count);
    }
    // fread answers 0 at the end and on an error alike; ferror tells them apart and has to be
    // asked before fclose.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        logWarning("missing resource: %s (read error)", name.c_str());
        return std::nullopt;
    }
    return data;
}

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(const std::string& name) const {
    std::optional<std::string> text = readWhole(name);
    if (!text) {
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    return readWhole(name);
}

std::string FileUtils::getWritablePath() {
    std::string path;
    {
        std::lock_guard lock(m_mutex);
        // Empty means not chosen yet, so setWritablePath("") brings the default back.
        if (m_writablePath.empty()) {
            m_writablePath = defaultWritablePath();
        }
        path = m_writablePath;
    }
    // Done after the lock is released, so that lookups do not wait for it. The path is returned
    // even if this fails; createDirectory logs the failure.
    createDirectory(path);
    return path;
}

void FileUtils::setWritablePath(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_writablePath = withSlash(path);
}

bool FileUtils::writeBytes(const char* data, size_t size, const std::string& fullPath) {
    static std::atomic<unsigned> serial{0};
    // The pid keeps processes apart and the serial keeps the threads of this one apart, so two
    // writes to the same target do not share a temporary. It lies beside the target because rename
    // cannot cross file systems.
    const std::string temp = temporaryName(fullPath, serial++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        logError("cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    size_t done = 0;
    bool ok = true;
    while (done < size) {
        // write may take less than asked: if it takes 60 of 100 bytes, the next turn sends 40 from
        // offset 60.
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            ok = false;
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Synced before the rename, so that after a crash the target's name does not lead to data that
    // never reached the disk.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), fullPath.c_str()) != 0) {
        logError("cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) {
    return writeBytes(reinterpret_cast<const char*>(data.data()), data.size(), fullPath);
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) {
    return writeBytes(text.data(), text.size(), fullPath);
}

int FileUtils::removeStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    int removed = 0;
    // A directory that cannot be opened gives an empty range and the answer 0. The pid in a name
    // is not compared with running processes, so the temporary of a live write would go as well.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!isTemporaryName(entry.path().filename().string()) || !entry.is_regular_file(ec)) {
            continue;
        }
        if (fs::remove(entry.path(), ec)) {
            ++removed;
        }
    }
    if (removed > 0) {
        logInfo("removed %d temporary files of earlier runs from %s", removed, dir.c_str());
    }
    return removed;
}

bool FileUtils::removeFile(const std::string& fullPath) {
    if (::unlink(fullPath.c_str()) != 0) {
        logWarning("cannot remove %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool FileUtils::createDirectory(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // create_directories also answers false when the directory was there already, so success is
    // judged by looking.
    if (isDirectoryExist(path)) {
        return true;
    }
    logError("cannot create directory %s: %s", path.c_str(), error.message().c_str());
    return false;
}

}  // namespace eng
