#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

// A file's bytes, read-only, for as long as the object lives. Where files can be mapped, only
// the pages read are resident and, being backed by the file, the kernel may drop them again;
// elsewhere (the browser, a file the kernel will not map) the file is read whole into memory.
// The bytes stay those of the file as opened: deleting the path or renaming another file over
// it changes nothing (a file rewritten in place would, as installed files never are).
class MappedFile {
public:
    // None, with a log line, when the file cannot be opened or read or is not a regular file.
    [[nodiscard]] static std::optional<MappedFile> open(const std::string& path);

    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    [[nodiscard]] const uint8_t* data() const;
    [[nodiscard]] size_t size() const;
    // False for bytes read into memory (and for an empty file, which has nothing to map).
    [[nodiscard]] bool isMapped() const { return m_map != nullptr; }

private:
    void unmap();

    void* m_map = nullptr;
    size_t m_mapSize = 0;
    std::string m_copy;  // the bytes when they were read instead
};

}  // namespace eng
