#pragma once

#include <filesystem>
#include <string>

// A scratch directory under the build tree, removed again when the test ends.
class TempTree {
public:
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return m_root; }
    [[nodiscard]] std::string path(const std::string& relative) const { return (m_root / relative).string(); }
    // Writes a file, creating its folders.
    void write(const std::string& relative, const std::string& content) const;
    // Writes an opaque PNG of the given size.
    void writePng(const std::string& relative, int width, int height) const;

private:
    std::filesystem::path m_root;
};
