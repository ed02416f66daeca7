#pragma once

#include "writer/ScriptSource.h"

#include "engine/base/Types.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <memory>
#include <string>
#include <vector>

namespace host {
class HeadlessRunner;
}  // namespace host

namespace host::writer {

class ScriptSession;

// A picture of a line of talk and what goes under it.
struct StoryboardCell {
    eng::Image picture;
    TalkLine talk;
};

// The contact sheets of a script: one picture per line of talk, in order, in a grid with the
// line number and the speaker under each. A sheet holds kColumns x kRows pictures; more go on
// further sheets: OUT.png, then OUT-2.png, OUT-3.png, ...
class Storyboard {
public:
    static constexpr int kColumns = 4;
    static constexpr int kRows = 3;
    // Wide enough that a line of talk reads at its smallest.
    static constexpr float kCellWidth = 500.f;

    Storyboard(std::string outPath, eng::Size framePixels);
    ~Storyboard();
    Storyboard(const Storyboard&) = delete;
    Storyboard& operator=(const Storyboard&) = delete;

    // Pictures the session's lines as they are shown; the sheets are written when the run ends.
    void attach(HeadlessRunner& runner, ScriptSession& session);

    // The sheets written when the run ended.
    [[nodiscard]] const std::vector<std::string>& written() const { return m_written; }

private:
    // The sheets for `cells`; the paths written, empty when one could not be made.
    [[nodiscard]] std::vector<std::string> writeSheets(const std::vector<StoryboardCell>& cells) const;
    [[nodiscard]] std::string pagePath(size_t page) const;

    std::string m_outPath;
    std::unique_ptr<eng::Renderer> m_renderer;
    std::vector<StoryboardCell> m_cells;
    std::vector<std::string> m_written;
};

}  // namespace host::writer
