/*
 * Pictures each line of talk as the session steps through it, then lays the pictures out in
 * captioned sheets when the run finishes. The session's stepper asks for drawing just for the
 * frame to be kept; the offscreen renderer is put into the director for that frame and its pixels
 * are read once the line is shown. The cells gather in m_cells, the finish hook turns them into
 * PNG files, and the report lists the paths in m_written.
 */
#include "writer/Storyboard.h"

#include "HeadlessRunner.h"
#include "common/NodeHelpers.h"
#include "writer/ScriptSession.h"

#include "engine/base/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/text/Label.h"

#include <algorithm>
#include <filesystem>

namespace host::writer {

namespace {

// Sizes in sheet pixels, not scaled with the pictures.
constexpr float kMargin = 24.f;
constexpr float kCaptionHeight = 64.f;
constexpr float kCaptionFontSize = 34.f;

}  // namespace

Storyboard::Storyboard(std::string outPath, eng::Size framePixels) : m_outPath(std::move(outPath)) {
    m_renderer = eng::Renderer::createOffscreen(static_cast<int>(framePixels.width),
                                                static_cast<int>(framePixels.height));
}

// The director holds a plain pointer to the renderer, which must not stay behind when the renderer
// is destroyed. A renderer set by someone else is left alone.
Storyboard::~Storyboard() {
    if (m_renderer && eng::Director::getInstance().getRenderer() == m_renderer.get())
        eng::Director::getInstance().setRenderer(nullptr);
}

std::string Storyboard::pagePath(size_t page) const {
    // Pages count from 0 but file names from 2: for "out/a.png", page 0 is "out/a.png" and page 1
    // is "out/a-2.png".
    if (page == 0) return m_outPath;
    const std::filesystem::path out(m_outPath);
    return (out.parent_path() /
            (out.stem().string() + "-" + std::to_string(page + 1) + out.extension().string()))
        .string();
}

// The callbacks hold `this` and the session by reference, so both must live until the runner has
// finished and written its report. Takes over the session's tapThrough() callbacks.
void Storyboard::attach(HeadlessRunner& runner, ScriptSession& session) {
    if (!m_renderer) return;  // logged by the renderer
    session.tapThrough(
        [this, &session](size_t index) {
            // A line shown beyond the end of the script's own list still gets its picture, with an
            // empty TalkLine: its caption reads "L0  (narration)".
            TalkLine talk = index < session.talk().size() ? session.talk()[index] : TalkLine{};
            // Reads from m_renderer itself, since the stepper has already taken it out of the
            // director by the time it reports the line.
            m_cells.push_back({m_renderer->readPixels(), std::move(talk)});
        },
        [this](bool draw) { eng::Director::getInstance().setRenderer(draw ? m_renderer.get() : nullptr); });
    runner.addFinishHook([this] {
        eng::Director::getInstance().setRenderer(nullptr);
        if (m_cells.empty()) {
            eng::logError("storyboard: no line of talk was shown; no sheet written");
            return;
        }
        m_written = writeSheets(m_cells);
    });
    runner.report().addField("storyboard", [this](JsonWriter& json) {
        json.StartObject();
        json.Key("pictures");
        json.Int(static_cast<int>(m_cells.size()));
        json.Key("sheets");
        json.StartArray();
        for (const std::string& path : m_written) json.String(path.c_str());
        json.EndArray();
        json.EndObject();
    });
}

// Lays out by the first picture's size; the cells come from one renderer of fixed size, so the
// others match it. A failure on any page returns an empty list, even if earlier pages are already
// on disk.
std::vector<std::string> Storyboard::writeSheets(const std::vector<StoryboardCell>& cells) const {
    std::vector<std::string> written;
    if (cells.empty()) return written;
    const eng::Image& first = cells.front().picture;
    // The lower bound of 1 keeps an empty picture from dividing by zero.
    const float scale = kCellWidth / static_cast<float>(std::max(1, first.getWidth()));
    const float cellHeight = static_cast<float>(first.getHeight()) * scale;
    const size_t perPage = kColumns * kRows;
    // Rounded up: with 12 to a page, 12 cells make one page and 25 make three, the last with a
    // single picture.
    const size_t pages = (cells.size() + perPage - 1) / perPage;
    for (size_t page = 0; page < pages; ++page) {
        const size_t begin = page * perPage;
        const size_t count = std::min(perPage, cells.size() - begin);
        // A page that is not full shrinks to what it holds. Five cells make two rows and four
        // columns, 24 + 4 * 524 = 2120 wide; one cell alone makes a sheet 548 wide.
        const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
        const int columns = static_cast<int>(std::min<size_t>(count, kColumns));
        const float width = kMargin + columns * (kCellWidth + kMargin);
        const float height = kMargin + rows * (cellHeight + kCaptionHeight + kMargin);
        eng::RenderTexture* sheet =
            eng::RenderTexture::create(static_cast<int>(width), static_cast<int>(height));
        if (sheet == nullptr) {
            eng::logError("storyboard: no %.0fx%.0f sheet can be made", width, height);
            return {};
        }
        eng::Node* board = eng::LayerColor::create(eng::Color4B{255, 255, 255, 255}, width, height);
        for (size_t i = 0; i < count; ++i) {
            const StoryboardCell& cell = cells[begin + i];
            // Cells run left to right, then down. Cell 5 is in column 1 of row 1, so its left edge
            // is 24 + 524 = 548.
            const float left = kMargin + static_cast<float>(i % kColumns) * (kCellWidth + kMargin);
            // y grows upwards, so rows are counted down from the sheet's top edge.
            const float top =
                height - kMargin - static_cast<float>(i / kColumns) * (cellHeight + kCaptionHeight + kMargin);
            // Without a texture the caption is still drawn, so the line keeps its place in the
            // grid.
            if (eng::Texture2D* texture = eng::Texture2D::createWithImage(cell.picture)) {
                eng::Sprite* picture = eng::Sprite::createWithTexture(texture);
                picture->setAnchorPoint(eng::Vec2::ANCHOR_TOP_LEFT);
                picture->setScale(kCellWidth / static_cast<float>(cell.picture.getWidth()));
                picture->setPosition(eng::Vec2(left, top));
                board->addChild(picture);
            }
            const std::string speaker = cell.talk.owner.empty() ? "(narration)" : cell.talk.owner;
            // The caption hangs 8 below the picture, within the strip of kCaptionHeight counted
            // into each row.
            CreateLabelWithDefaultTTF(board, 0, eng::Vec2(left, top - cellHeight - 8.f),
                                      eng::Vec2::ANCHOR_TOP_LEFT, kCaptionFontSize,
                                      eng::Color4B{0, 0, 0, 255},
                                      "L" + std::to_string(cell.talk.line) + "  " + speaker, kCellWidth);
        }
        sheet->beginWithClear(1, 1, 1, 1);
        sheet->visitNode(board);
        sheet->end();
        const std::string path = pagePath(page);
        const std::filesystem::path parent = std::filesystem::path(path).parent_path();
        std::error_code error;
        // A bare file name has no parent, and nothing to create. A failure here is not reported on
        // its own; savePng() then fails.
        if (!parent.empty()) std::filesystem::create_directories(parent, error);
        if (!sheet->newImage().savePng(path)) {
            eng::logError("storyboard: cannot write %s", path.c_str());
            return {};
        }
        written.push_back(path);
    }
    return written;
}

}  // namespace host::writer
