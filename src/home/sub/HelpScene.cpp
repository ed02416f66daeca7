/*
 * Loads a text document, parses it into blocks and stacks one widget per block in the window's
 * list. Once all rows have their final sizes, the list is shortened so that its first view does
 * not cut a line in half. Subclasses change the document by overriding getContentUrl, which init
 * calls.
 */
#include "home/sub/HelpScene.h"

#include "common/NodeHelpers.h"
#include "home/sub/DocumentMarkup.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/text/Label.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace mirel::scene::home::sub {

namespace {
// Lines of a paragraph stand this many font sizes apart, as the game's other labels do.
constexpr float kLineSpacing = 1.5f;
}  // namespace

bool HelpScene::init() {
    if (!CmnWndScene::init()) return false;
    const char* name = getContentUrl();
    auto& files = eng::FileUtils::getInstance();
    const std::optional<std::string> text = files.getStringFromFile(files.fullPathForFilename(name));
    if (!text) {
        eng::logWarning("document %s: missing, the window stays closed", name);
        return false;
    }
    std::vector<DocumentMarkup::Block> blocks;
    std::string error;
    if (!DocumentMarkup::parse(*text, blocks, error)) {
        eng::logWarning("document %s: %s, the window stays closed", name, error.c_str());
        return false;
    }

    const float width = contentList->getContentSize().width;
    for (const DocumentMarkup::Block& block : blocks) {
        if (block.kind == DocumentMarkup::Block::Kind::Gap) {
            if (eng::ui::Widget* gap = eng::ui::Widget::create()) {
                // The width can be 0 because the gap draws nothing; its height alone pushes the
                // next paragraph down.
                gap->setContentSize({0, DocumentMarkup::GAP_HEIGHT});
                contentList->pushBackCustomItem(gap);
            }
            continue;
        }
        const auto size = static_cast<float>(block.fontSize);
        eng::ui::Text* paragraph = eng::ui::Text::create(block.text, kDefaultTTFFile, size);
        if (!paragraph) continue;
        paragraph->setAnchorPoint(eng::Vec2::ANCHOR_TOP_LEFT);
        paragraph->setTextColor(block.color);
        if (eng::Label* label = paragraph->getVirtualRenderer()) label->setLineHeight(size * kLineSpacing);
        paragraph->ignoreContentAdaptWithSize(false);
        // The fixed width makes long lines wrap, half a font size short of the list's edge; height
        // 0 leaves the height to the text.
        paragraph->setTextAreaSize({width - size * 0.5f, 0});
        // The list stacks rows by content size, and endOnAWholeLine adds up the same heights, so
        // the measured size is copied to the widget.
        paragraph->setContentSize(paragraph->getVirtualRendererSize());
        contentList->pushBackCustomItem(paragraph);
    }
    endOnAWholeLine();
    return true;
}

void HelpScene::endOnAWholeLine() {
    // Walk the lines from the top as the list stacks them; the first one that does not fit
    // whole with its line gap below it is left out of the first view.
    const float height = contentList->getContentSize().height;
    const float margin = contentList->getItemsMargin();
    float top = 0;
    float cut = height;
    for (eng::ui::Widget* item : contentList->getItems()) {
        const auto* paragraph = dynamic_cast<eng::ui::Text*>(item);
        const eng::Label* label = paragraph != nullptr ? paragraph->getVirtualRenderer() : nullptr;
        const float itemHeight = item->getContentSize().height;
        if (label != nullptr && label->getStringNumLines() > 0) {
            const int lines = label->getStringNumLines();
            const float step = label->getLineHeight();
            // The loop ends as soon as a cut is found, since cut then drops below height.
            for (int k = 0; k < lines && cut >= height; ++k) {
                const float lineTop = top + static_cast<float>(k) * step;
                if (lineTop < height && lineTop + step > height) cut = lineTop;
            }
        }
        if (cut < height) break;
        top += itemHeight + margin;
    }
    // Nothing changes when no line straddles the edge, or when the very first line does, as
    // cutting there would leave a list of no height.
    if (cut >= height || cut <= 0) return;
    // The list keeps its top edge; its bottom comes up to the cut.
    const eng::Size size = contentList->getContentSize();
    contentList->setContentSize({size.width, cut});
    // The list is anchored at its bottom left, so it moves up by the height it lost: 20 in the
    // case of 500 cut to 480.
    contentList->setPositionY(contentList->getPositionY() + (height - cut));
    contentList->jumpToTop();
}

void HelpScene::registerTag() {
    registerScreen<HelpScene>(SceneTag::Help);
}

}  // namespace mirel::scene::home::sub
