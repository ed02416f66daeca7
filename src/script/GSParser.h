#pragma once

#include "script/tag/TagAttributes.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

namespace gs {

class GSAnalyzer;
class GSTInterface;

// One loaded script and its stage: objects placed without a parent hang under this node. It walks
// the root's child elements, one tag at a time, and keeps the shapes and objects by name.
class GSParser : public eng::Node {
public:
    static GSParser* create(GSAnalyzer* analyzer);
    ~GSParser() override;

    // Why a script file could not be read: the parser's message and, for XML errors, the line.
    struct ReadError {
        std::string message;
        int line = 0;
    };
    // Far above any real script (the longest is some 13 KB, a talk line under 100 characters),
    // and low enough that a text is laid out and drawn in a frame.
    static constexpr size_t MAX_SCRIPT_BYTES = 1 << 20;
    static constexpr size_t MAX_VALUE_CHARACTERS = 1000;

    // Reads and parses a script file the way the game does (entities on, whitespace kept).
    // None, with the reason, when it is missing, unreadable, larger than MAX_SCRIPT_BYTES, not
    // well-formed, has no root, or holds an attribute value above MAX_VALUE_CHARACTERS.
    static std::unique_ptr<tinyxml2::XMLDocument> readDocument(const std::string& path, ReadError& error);

    // Reads and parses the file. A file that is missing or not well-formed is logged with its
    // name and the parser's message and leaves the node not loaded; the answer says which.
    bool load(const std::string& path);
    // Adopts a parsed document: the steps start at the root's first child element.
    void parseXML(std::unique_ptr<tinyxml2::XMLDocument> document);
    [[nodiscard]] bool isLoaded() const { return m_IsLoaded; }

    // One frame of stepping: true while the script runs, false once it has ended.
    bool run();
    // Drops the waiting tag, the registries and every child, and leaves the parent. The node is
    // inert afterwards; its destructor does the same.
    void close();

    [[nodiscard]] eng::Node* getShape(const std::string& name) const;
    void setShape(const std::string& name, eng::Node* node);
    [[nodiscard]] eng::Node* getObject(const std::string& name) const;
    void setObject(const std::string& name, eng::Node* node);
    // Takes the object off its parent (its actions stop) and out of the registry.
    void removeObject(const std::string& name);
    // Kept for scripts that name labels; the run carries on unchanged.
    void jumpLabel(const std::string& name);

    [[nodiscard]] const tinyxml2::XMLElement* getLabel(const std::string& name) const;

    // The root's `stageBottom`: the script y that falls on the bottom edge of the screen. A
    // script that gives it is held by its bottom, so what stands above the talk window stays
    // there on short and tall screens alike; without it the stage hangs from the screen's top.
    static constexpr attr::List ROOT_ATTRIBUTES{{
        {"stageBottom", attr::Kind::FLOAT},
    }};
    // A label names its place for the branching steps the format keeps.
    static constexpr attr::List LABEL_ATTRIBUTES{{
        {"labelName", attr::Kind::TEXT},
    }};
    // The root's declaration, and an element's: a label's or a step's; null for any other name.
    [[nodiscard]] static const TagSchema& rootSchema();
    [[nodiscard]] static const TagSchema* schemaOf(const char* element);

    [[nodiscard]] static std::optional<float> stageBottomOf(const tinyxml2::XMLElement* root);
    // Where the stage node goes in its parent, whose origin is the screen's top-left corner.
    [[nodiscard]] static eng::Vec2 stageOrigin(std::optional<float> stageBottom, float screenHeight);
    [[nodiscard]] std::optional<float> getStageBottom() const;

protected:
    friend class eng::Factory;
    GSParser();
    bool initWithAnalyzer(GSAnalyzer* analyzer);

private:
    using Registry = std::map<std::string, eng::RefPtr<eng::Node>>;

    void destroyTag();
    void nextElement();

    GSAnalyzer* m_Analyzer = nullptr;
    std::unique_ptr<tinyxml2::XMLDocument> m_Document;
    const tinyxml2::XMLElement* m_Element = nullptr;
    std::unique_ptr<GSTInterface> m_Tag;
    bool m_IsLoaded = false;
    std::map<std::string, const tinyxml2::XMLElement*> m_Labels;
    Registry m_Shapes;
    Registry m_Objects;
};

}  // namespace gs
