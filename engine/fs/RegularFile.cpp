/*
 * Opens, reads and appends to regular files only, with openRegularFile as the gate that reading
 * and appending pass through; both carry on after partial transfers and retry calls that a signal
 * interrupted.
 */
#include "engine/fs/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace eng {

// Opens without blocking (a FIFO would wait for its other end) and keeps only a regular file.
int openRegularFile(const std::string& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    // The open descriptor is examined, not the path, so the file tested is the file used.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // Set after close, which may change errno itself.
        errno = EINVAL;
        return -1;
    }
    return fd;
}

bool isAbsentOrRegularFile(const std::string& path) {
    struct stat st {};
    // Only a missing name counts as absent; a directory on the way that may not be searched, for
    // one, answers false.
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

std::optional<std::string> readRegularFile(const std::string& path) {
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0) return std::nullopt;
    std::string data;
    char buffer[65536];
    bool failed = false;
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failed = true;
        if (n <= 0) break;
        data.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (failed) return std::nullopt;
    return data;
}

bool appendToRegularFile(const std::string& path, const std::string& text) {
    const int fd = openRegularFile(path, O_WRONLY | O_CREAT | O_APPEND);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // close comes first so that it runs after a failed write too. What was written before a
    // failure stays in the file.
    return ::close(fd) == 0 && done == text.size();
}

}  // namespace eng
