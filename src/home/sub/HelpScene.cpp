/*
 * Loads the document, parses it into blocks and appends one list item per block: an empty widget
 * for a gap, a wrapped text for a paragraph. Reading and parsing both finish before the first item
 * is added, so a bad document never leaves a partly filled list.
 */
#include "home/sub/HelpScene.h"

#include <string>
#include <vector>

#include "common/NodeHelpers.h"
#include "home/sub/DocumentMarkup.h"
#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace mirel::scene::home::sub {

bool HelpScene::init() {
    if (!CmnWndScene::init()) return false;
    // init runs after construction has finished, so this virtual call reaches the subclass's own
    // path.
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
        paragraph->ignoreContentAdaptWithSize(false);
        // Keeps half a font size free at the side: at size 32 in a list 900 wide, lines wrap at
        // 884. Height 0 sets no limit, so the text grows with its lines.
        paragraph->setTextAreaSize({width - size * 0.5f, 0});
        // Has to follow the text area, since the measured height depends on the wrapping width;
        // the list then spaces the paragraph by its real height.
        paragraph->setContentSize(paragraph->getVirtualRendererSize());
        contentList->pushBackCustomItem(paragraph);
    }
    return true;
}

}  // namespace mirel::scene::home::sub
