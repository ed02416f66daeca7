/*
 * Reads, writes and queries files by names relative to the engine's writable directory. The
 * document helpers pass their name through doc_path first, and the empty string it returns for a
 * refused name becomes false or nullopt before any file is touched. The plain write takes a full
 * path instead and checks only that it is not empty.
 */
#include "framework/sys/IOMgr.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <filesystem>

namespace ruk::sys {

namespace {

bool isSafeDocName(const std::string& name) {
    if (name.empty()) return false;
    const std::filesystem::path path(name);
    if (path.is_absolute()) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

std::string IOMgr::doc_path(const std::string& name) {
    if (!isSafeDocName(name)) {
        eng::logWarning("refused document name \"%s\"", name.c_str());
        return {};
    }
    // Nothing is inserted between the two, so the writable path has to end with its separator.
    return eng::FileUtils::getInstance().getWritablePath() + name;
}

bool IOMgr::write(const std::string& path, const void* data, size_t size) {
    // Null data is accepted with size 0, which hands the engine an empty buffer.
    if (path.empty() || (data == nullptr && size > 0)) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    const std::vector<uint8_t> buffer(bytes, bytes + size);
    return eng::FileUtils::getInstance().writeDataToFile(buffer, path);
}

bool IOMgr::write_doc(const std::string& name, const void* data, size_t size) {
    const std::string path = doc_path(name);
    return !path.empty() && write(path, data, size);
}

bool IOMgr::is_doc_file_exist(const std::string& name) {
    const std::string path = doc_path(name);
    // The error_code overload reports failure without throwing, so a missing file simply reads as
    // false. A directory of that name does too.
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

bool IOMgr::is_doc_dir_exist(const std::string& name) {
    const std::string path = doc_path(name);
    return !path.empty() && eng::FileUtils::getInstance().isDirectoryExist(path);
}

bool IOMgr::make_doc_dir(const std::string& name) {
    const std::string path = doc_path(name);
    return !path.empty() && eng::FileUtils::getInstance().createDirectory(path);
}

bool IOMgr::remove_doc(const std::string& name) {
    const std::string path = doc_path(name);
    return !path.empty() && eng::FileUtils::getInstance().removeFile(path);
}

std::optional<std::string> IOMgr::get_string_from_doc_file(const std::string& name) {
    const std::string path = doc_path(name);
    if (path.empty()) return std::nullopt;
    return eng::FileUtils::getInstance().getStringFromFile(path);
}

std::optional<std::vector<uint8_t>> IOMgr::get_Data_from_doc_file(const std::string& name) {
    const std::string path = doc_path(name);
    if (path.empty()) return std::nullopt;
    return eng::FileUtils::getInstance().getDataFromFile(path);
}

}  // namespace ruk::sys
