#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ruk::sys {

// File helpers of the framework. "doc" names are relative to the engine's writable
// directory; a name that is empty, absolute or climbs out with ".." is refused.
class IOMgr {
public:
    // Whole file at a full path; true only when every byte landed. The old content stays
    // intact when the write fails part-way.
    static bool write(const std::string& path, const void* data, size_t size);
    static bool write_doc(const std::string& name, const void* data, size_t size);

    [[nodiscard]] static bool is_doc_file_exist(const std::string& name);
    [[nodiscard]] static bool is_doc_dir_exist(const std::string& name);
    static bool make_doc_dir(const std::string& name);
    static bool remove_doc(const std::string& name);
    [[nodiscard]] static std::optional<std::string> get_string_from_doc_file(const std::string& name);
    [[nodiscard]] static std::optional<std::vector<uint8_t>> get_Data_from_doc_file(const std::string& name);

    // Full path under the writable directory; "" for a refused name.
    [[nodiscard]] static std::string doc_path(const std::string& name);
};

}  // namespace ruk::sys
