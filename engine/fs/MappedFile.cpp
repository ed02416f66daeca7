/*
 * Gives a file's bytes either as a read-only memory map or, where mapping is ruled out or fails,
 * as a copy held in a string. open decides which, and m_map tells the two apart from then on: data
 * and size answer from the map when it is set and from m_copy otherwise. The object owns its map,
 * which unmap releases on destruction or before a move assignment replaces it.
 */
#include "engine/fs/MappedFile.h"

#include "engine/base/Log.h"
#include "engine/fs/RegularFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace eng {

namespace {

#ifdef __EMSCRIPTEN__
// The browser's files are in memory already: a map would only copy them once more.
constexpr bool kCanMap = false;
#else
constexpr bool kCanMap = true;
#endif

}  // namespace

std::optional<MappedFile> MappedFile::open(const std::string& path) {
    MappedFile file;
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0) {
        logWarning("cannot open %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    struct stat st {};
    const bool sized = ::fstat(fd, &st) == 0;
    // mmap refuses a length of 0, so an empty file goes to the read below, as does one whose size
    // is unknown.
    if (kCanMap && sized && st.st_size > 0) {
        const auto size = static_cast<size_t>(st.st_size);
        void* map = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (map != MAP_FAILED) {
            file.m_map = map;
            file.m_mapSize = size;
        } else {
            logWarning("cannot map %s (%s): reading it into memory", path.c_str(), std::strerror(errno));
        }
    }
    ::close(fd);
    // The map stays valid after its descriptor is closed.
    if (file.m_map) return file;
    // Also a file that says it is empty, as those of /proc do while they have something to read.
    std::optional<std::string> bytes = readRegularFile(path);
    if (!bytes) {
        logWarning("cannot read %s: %s", path.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    file.m_copy = std::move(*bytes);
    return file;
}

MappedFile::~MappedFile() {
    unmap();
}

// The source is left empty, so only one object unmaps the region.
MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_map(std::exchange(other.m_map, nullptr)),
      m_mapSize(std::exchange(other.m_mapSize, 0)),
      m_copy(std::exchange(other.m_copy, std::string())) {}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this != &other) {
        unmap();
        m_map = std::exchange(other.m_map, nullptr);
        m_mapSize = std::exchange(other.m_mapSize, 0);
        m_copy = std::exchange(other.m_copy, std::string());
    }
    return *this;
}

// Asked of m_copy each time, not stored: a short string may keep its bytes inside the object, and
// a move then changes their address.
const uint8_t* MappedFile::data() const {
    return static_cast<const uint8_t*>(m_map ? m_map : static_cast<const void*>(m_copy.data()));
}

size_t MappedFile::size() const {
    return m_map ? m_mapSize : m_copy.size();
}

void MappedFile::unmap() {
    if (m_map) ::munmap(m_map, m_mapSize);
    m_map = nullptr;
    m_mapSize = 0;
}

}  // namespace eng
