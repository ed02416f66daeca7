#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// Resource lookup through search paths, whole-file reads and the writable
// directory. Safe to call from the texture loader thread.
class FileUtils {
public:
    static FileUtils& getInstance();

    // Paths are kept with a trailing '/'; a relative name is looked up in each in order.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;

    // "" when not found. An absolute path is answered as it is when the file exists. A
    // relative name is resolved once and remembered until the search paths change.
    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    [[nodiscard]] bool isFileExist(const std::string& name) const;
    [[nodiscard]] bool isDirectoryExist(const std::string& path) const;

    // None (and a "missing resource: " warning) when the file cannot be found or read.
    [[nodiscard]] std::optional<std::vector<uint8_t>> getDataFromFile(const std::string& name) const;
    [[nodiscard]] std::optional<std::string> getStringFromFile(const std::string& name) const;

    // Ends with '/'; created on first request. Defaults to the user's data directory.
    [[nodiscard]] std::string getWritablePath();
    void setWritablePath(const std::string& path);

    // Atomic: the data goes to a temporary file that is synced and renamed over the target.
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath);
    bool writeStringToFile(const std::string& text, const std::string& fullPath);
    bool removeFile(const std::string& fullPath);
    // Removes the temporary files ("<name>.tmp-<pid>-<n>") that writes cut short by a kill left
    // in `dir`; answers how many. Only while no write runs: at start, with the directory ours.
    int removeStaleTemporaries(const std::string& dir);
    // Creates missing parents as well; true when the directory exists afterwards.
    bool createDirectory(const std::string& path);

private:
    FileUtils() = default;
    bool writeBytes(const char* data, size_t size, const std::string& fullPath);
    std::optional<std::string> readWhole(const std::string& name) const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_searchPaths;
    mutable std::unordered_map<std::string, std::string> m_resolved;
    std::string m_writablePath;
};

}  // namespace eng
