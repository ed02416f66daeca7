/*
 * Fills the analyzer's talk window with one line, shows it, and holds the run until the window
 * reports completion. Execute keeps the analyzer because isComplete gets no arguments and looks
 * the window up again at each poll.
 */
#include "script/tag/GSTTalk.h"

#include "script/GSAnalyzer.h"
#include "script/GSTalkWindow.h"
#include "script/tag/TagAttributes.h"

namespace gs {

bool GSTTalk::execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) {
    m_Analyzer = analyzer;
    GSTalkWindow* window = analyzer != nullptr ? analyzer->getTalkWindow() : nullptr;
    // Returning false without a window does not block the run, since isComplete answers true in
    // that case.
    if (window == nullptr) return false;
    // The window picks its frame from the owner, and the narration layout needs the text set.
    window->setOwner(attr::name(analyzer, element, ATTRIBUTES.text("owner")));
    window->setText(attr::name(analyzer, element, ATTRIBUTES.text("text")));
    window->setType(attr::read(element, ATTRIBUTES.integer("type")).value_or(0));
    window->setVisible(true);
    return false;
}

bool GSTTalk::isComplete() {
    GSTalkWindow* window = m_Analyzer != nullptr ? m_Analyzer->getTalkWindow() : nullptr;
    if (window == nullptr) return true;
    if (!window->isComplete()) return false;
    window->setVisible(false);
    return true;
}

}  // namespace gs
