/*
 * Loads a script document, checks its limits and steps through it frame by frame. load() passes a
 * document accepted by readDocument() to parseXML(), which sets the cursor on the root's first
 * child; run() then makes a step for the element under the cursor and waits on it if it does not
 * end at once. The cursor and the label map point into the held document and are valid only while
 * it stays.
 */
#include "script/GSParser.h"

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace gs {

namespace {

eng::Node* find(const std::map<std::string, eng::RefPtr<eng::Node>>& registry, const std::string& name) {
    auto it = registry.find(name);
    return it == registry.end() ? nullptr : it->second.get();
}

// Counts each byte except UTF-8 continuation bytes (10xxxxxx), so the two bytes C3 A9 count as one
// character.
size_t countCharacters(const char* text) {
    return static_cast<size_t>(std::count_if(text, text + std::strlen(text), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The first attribute value, anywhere in the document, longer than a script may hold.
bool findOverlongValue(const tinyxml2::XMLElement* element, GSParser::ReadError& error) {
    // Goes in document order: an element's attributes, then its children by recursion, then its
    // next sibling.
    for (; element != nullptr; element = element->NextSiblingElement()) {
        for (const auto* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
            const size_t length = countCharacters(a->Value());
            if (length > GSParser::MAX_VALUE_CHARACTERS) {
                error = {"<" + std::string(element->Name()) + "> " + a->Name() + " is " +
                             std::to_string(length) + " characters long; a value may hold at most " +
                             std::to_string(GSParser::MAX_VALUE_CHARACTERS),
                         element->GetLineNum()};
                return true;
            }
        }
        if (findOverlongValue(element->FirstChildElement(), error)) return true;
    }
    return false;
}

constexpr TagSchema kRoot{"Script", GSParser::ROOT_ATTRIBUTES.all()};
// Reserved: the game keeps labels, but no step of it jumps to them.
constexpr TagSchema kLabel{"Label", GSParser::LABEL_ATTRIBUTES.all(), true};

}  // namespace

GSParser::GSParser() = default;

GSParser::~GSParser() {
    close();
}

GSParser* GSParser::create(GSAnalyzer* analyzer) {
    return eng::createWith<GSParser>([&](GSParser& node) { return node.initWithAnalyzer(analyzer); });
}

bool GSParser::initWithAnalyzer(GSAnalyzer* analyzer) {
    if (!Node::init()) return false;
    m_Analyzer = analyzer;
    return true;
}

std::unique_ptr<tinyxml2::XMLDocument> GSParser::readDocument(const std::string& path, ReadError& error) {
    auto& files = eng::FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(path);
    if (fullPath.empty()) {
        error = {"file not found", 0};
        return nullptr;
    }
    // Asked before the read so that an oversized file is not pulled into memory. If the size
    // cannot be had, the byte count after the read decides.
    std::error_code sizeError;
    const auto size = std::filesystem::file_size(fullPath, sizeError);
    if (!sizeError && size > MAX_SCRIPT_BYTES) {
        error = {"file is " + std::to_string(size) + " bytes long; a script may hold at most " +
                     std::to_string(MAX_SCRIPT_BYTES),
                 0};
        return nullptr;
    }
    auto bytes = files.getDataFromFile(fullPath);
    if (!bytes || bytes->size() > MAX_SCRIPT_BYTES) {
        error = {"file cannot be read", 0};
        return nullptr;
    }
    auto document = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document->Parse(reinterpret_cast<const char*>(bytes->data()), bytes->size()) !=
        tinyxml2::XML_SUCCESS) {
        error = {document->ErrorStr(), document->ErrorLineNum()};
        return nullptr;
    }
    if (document->RootElement() == nullptr) {
        error = {"no root element", 0};
        return nullptr;
    }
    if (findOverlongValue(document->RootElement(), error)) return nullptr;
    return document;
}

bool GSParser::load(const std::string& path) {
    ReadError error;
    auto document = readDocument(path, error);
    // Nothing in the node changes until the document has passed the checks, so a failed load
    // leaves its state as it was.
    if (!document) {
        eng::logError("script %s: %s", path.c_str(), error.message.c_str());
        return false;
    }
    parseXML(std::move(document));
    return true;
}

void GSParser::parseXML(std::unique_ptr<tinyxml2::XMLDocument> document) {
    // The cursor and the labels are cleared before the document is replaced, as they would dangle
    // once the old one is freed.
    destroyTag();
    m_Element = nullptr;
    m_Labels.clear();
    m_Document = std::move(document);
    const tinyxml2::XMLElement* root = m_Document ? m_Document->RootElement() : nullptr;
    if (root != nullptr) {
        m_Element = root->FirstChildElement();
        for (auto* e = root->FirstChildElement(kLabel.element); e != nullptr;
             e = e->NextSiblingElement(kLabel.element)) {
            // emplace keeps the first element when two labels share a name; a label whose name
            // reads as null is left out.
            if (const char* name = attr::read(e, LABEL_ATTRIBUTES.text("labelName")))
                m_Labels.emplace(name, e);
        }
    }
    // Set even for a null document or a root without children; run() then answers false on its
    // first call.
    m_IsLoaded = true;
}

// Steps that end at once share one call. If A ends at once, B waits and C ends at once, the first
// call runs A and B, later calls poll B, and the call that finds B complete runs C and still
// answers true; the call after that answers false. A node that is not loaded answers true.
bool GSParser::run() {
    if (!m_IsLoaded) return true;
    if (m_Tag != nullptr && !m_Tag->isComplete()) return true;
    destroyTag();
    if (m_Element == nullptr) return false;
    while (m_Element != nullptr) {
        m_Tag = GSTInterface::getClass(m_Element->Name());
        // Names without an entry in the step table are passed over, Label elements among them.
        if (m_Tag == nullptr) {
            nextElement();
            continue;
        }
        const tinyxml2::XMLElement* element = m_Element;
        if (!m_Tag->execute(m_Analyzer, element)) {
            nextElement();
            return true;
        }
        destroyTag();
        nextElement();
    }
    return true;
}

// The document and the labels are kept, so getStageBottom() and getLabel() can still read them
// after a close.
void GSParser::close() {
    destroyTag();
    m_Element = nullptr;
    m_IsLoaded = false;
    m_Shapes.clear();
    m_Objects.clear();
    removeAllChildrenWithCleanup(true);
    if (getParent() != nullptr) removeFromParentAndCleanup(true);
}

void GSParser::destroyTag() {
    m_Tag.reset();
}

void GSParser::nextElement() {
    if (m_Element != nullptr) m_Element = m_Element->NextSiblingElement();
}

const TagSchema& GSParser::rootSchema() {
    return kRoot;
}

const TagSchema* GSParser::schemaOf(const char* element) {
    if (element != nullptr && std::strcmp(element, kLabel.element) == 0) return &kLabel;
    return GSTInterface::schemaOf(element);
}

std::optional<float> GSParser::stageBottomOf(const tinyxml2::XMLElement* root) {
    return attr::read(root, ROOT_ATTRIBUTES.real("stageBottom"));
}

eng::Vec2 GSParser::stageOrigin(std::optional<float> stageBottom, float screenHeight) {
    // Puts stageBottom on the screen's lower edge: with 960 on a screen 1136 high the origin is at
    // y -176, and a point 960 below it lands at -1136, the bottom.
    return {0.f, stageBottom ? *stageBottom - screenHeight : 0.f};
}

std::optional<float> GSParser::getStageBottom() const {
    return stageBottomOf(m_Document ? m_Document->RootElement() : nullptr);
}

eng::Node* GSParser::getShape(const std::string& name) const {
    return find(m_Shapes, name);
}

void GSParser::setShape(const std::string& name, eng::Node* node) {
    m_Shapes[name] = node;
}

eng::Node* GSParser::getObject(const std::string& name) const {
    return find(m_Objects, name);
}

void GSParser::setObject(const std::string& name, eng::Node* node) {
    // A second node under the same name replaces the first in the registry only; the first is not
    // taken off its parent, as removeObject() would do.
    m_Objects[name] = node;
}

void GSParser::removeObject(const std::string& name) {
    auto it = m_Objects.find(name);
    if (it == m_Objects.end()) return;
    // The local reference keeps the node alive once its entry is erased, so it can still be taken
    // off its parent.
    eng::RefPtr<eng::Node> object = std::move(it->second);
    m_Objects.erase(it);
    if (object->getParent() != nullptr) object->removeFromParentAndCleanup(true);
}

void GSParser::jumpLabel(const std::string&) {}

const tinyxml2::XMLElement* GSParser::getLabel(const std::string& name) const {
    auto it = m_Labels.find(name);
    return it == m_Labels.end() ? nullptr : it->second;
}

}  // namespace gs
