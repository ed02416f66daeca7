/*
 * Walks a script document element by element, judges the attributes by the schema of their
 * element, and collects every finding as a Problem with file and line. A directory check sorts its
 * scripts and runs each through checkFile, which points the engine's shared search paths at the
 * resource roots for the length of one run. Each file gets its own FileCheck, whose sets of
 * shapes, objects and sounds fill up in document order, so a reference counts only if its
 * definition came earlier. After its attributes are checked, each element also goes to Staging,
 * which follows where the characters stand.
 */
#include "tools/scriptcheck/ScriptCheck.h"

#include "framework/snd/SoundMgr.h"
#include "script/GSParser.h"
#include "script/GSTInterface.h"
#include "script/TalkWindow.h"
#include "script/tag/GSTDefineSound.h"
#include "script/tag/GSTRemoveObject.h"
#include "script/tag/GSTTransformObject.h"
#include "tools/scriptcheck/Staging.h"

#include "engine/fs/FileUtils.h"
#include "engine/plist/Plist.h"
#include "engine/render/SpriteFrameCache.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>

namespace scriptcheck {

namespace {

using Kind = gs::attr::Kind;

// The object a <RemoveObject> takes off the stage.
constexpr auto kRemoved = gs::GSTRemoveObject::ATTRIBUTES.text("objectName");

// The spacing marks ゛ ゜ and the combining ones: the font draws them as glyphs of their own.
bool hasSeparateVoicingMark(const std::string& text) {
    // A composed character such as が contains none of these code points, so it passes. A plain
    // byte search is enough, because a multi-byte UTF-8 sequence cannot match in the middle of
    // another character.
    for (const char* mark : {"\u309B", "\u309C", "\u3099", "\u309A"}) {
        if (text.find(mark) != std::string::npos) return true;
    }
    return false;
}

// The whole value must be the number: the game would read a leading number and drop the rest.
bool wholeLong(const char* text, long& value) {
    // strtol sets errno only when it fails, so an old ERANGE would otherwise condemn a good
    // number. Text without digits leaves `end` at `text`. "12px" stops at the p and fails the last
    // test, while "12 " passes because trailing blanks are skipped.
    errno = 0;
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}

// The separate range test matters where long is wider than int: 2147483648 converts without ERANGE
// there but still does not fit.
bool wholeInt(const char* text) {
    long value = 0;
    return wholeLong(text, value) && value >= INT_MIN && value <= INT_MAX;
}

bool wholeFloat(const char* text) {
    const char* start = text;
    while (*start == ' ' || *start == '\t') ++start;
    if (*start == '+' || *start == '-') ++start;
    // Only decimal notation; hex floats and "inf" read differently on other platforms.
    if (!(std::isdigit(static_cast<unsigned char>(*start)) || *start == '.')) return false;
    // Reset for the same reason as in wholeLong. A value beyond float, such as "1e50", sets ERANGE
    // and is refused, and a lone "." gets past the first-character test but leaves `end` at
    // `text`.
    errno = 0;
    char* end = nullptr;
    std::strtof(text, &end);
    if (end == text || errno == ERANGE) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}

// Compares whole names exactly, so a file must be spelled as in the table. Entries without a file
// are skipped first, since a std::string cannot be compared with a null pointer.
template <typename Entry>
bool listed(const Entry* table, int32_t count, const std::string& file) {
    for (int32_t i = 0; i < count; ++i) {
        if (table[i].file != nullptr && file == table[i].file) return true;
    }
    return false;
}

// What the steps so far have made: the game keeps these by name for the rest of the run.
struct Stage {
    // Filled by SHAPE_DEF attributes and by every frame of a readable sprite sheet.
    std::set<std::string> shapes;
    // The one set that also shrinks: useObject takes out what a RemoveObject names.
    std::set<std::string> objects;
    std::set<std::string> sounds;
};

// Serves one file and one call of run(). It writes into the caller's list through a reference, so
// that list must outlive it.
class FileCheck {
public:
    FileCheck(std::string file, std::vector<Problem>& problems)
        : m_File(std::move(file)), m_Problems(problems) {}

    void run(const std::string& lookupPath) {
        gs::GSParser::ReadError error;
        auto document = gs::GSParser::readDocument(lookupPath, error);
        // Without a document there is nothing to walk, so a read error is the file's single
        // problem.
        if (!document) {
            report(error.line, error.message);
            return;
        }
        const tinyxml2::XMLElement* root = document->RootElement();
        checkRoot(root);
        // Must come before the first step: definePlist hands frame sizes to m_Staging and
        // dereferences it without a test.
        m_Staging.emplace(windowTops(), gs::GSParser::stageBottomOf(root));
        // The attribute check goes first, so the frames of a sheet named by this element are known
        // to Staging before it handles the same element.
        for (const auto* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement()) {
            step(e);
            for (const std::string& problem : m_Staging->step(e)) report(e->GetLineNum(), problem);
        }
    }

private:
    // The root's values are named without the element, as a writer sees them on the first line.
    void checkRoot(const tinyxml2::XMLElement* root) {
        checkAttributes(root, gs::GSParser::rootSchema(), "");
    }

    // The talk window's tops over the screen's bottom, from the window's own pictures.
    static Staging::WindowTops windowTops() {
        // The heights stay 0 when the sheet is unreadable or lacks a frame; nothing is reported
        // here, and the tops are then worked out from zero heights.
        float window = 0.f, arrow = 0.f, heroine = 0.f;
        auto sheet = eng::Plist::parseFile(TalkWindow::SHEET);
        std::string error;
        if (sheet && sheet->getType() == eng::Value::Type::Map) {
            if (const auto frames = eng::SpriteFrameCache::readSheet(sheet->asValueMap(), error)) {
                for (const auto& frame : *frames) {
                    if (frame.name == TalkWindow::WINDOW_FRAME) window = frame.originalSize.height;
                    if (frame.name == TalkWindow::ARROW_FRAME) arrow = frame.originalSize.height;
                    if (frame.name == TalkWindow::HEROINE_WINDOW_FRAME) heroine = frame.originalSize.height;
                }
            }
        }
        return {TalkWindow::topOver(window, arrow), TalkWindow::WINDOW_Y + heroine};
    }

    void report(int line, const std::string& message) { m_Problems.push_back({m_File, line, message}); }

    // An unknown element gets one problem and no attribute checks. A reserved one is known to the
    // format, so it passes without a look at its attributes.
    void step(const tinyxml2::XMLElement* e) {
        const gs::TagSchema* schema = gs::GSParser::schemaOf(e->Name());
        if (schema == nullptr) {
            report(e->GetLineNum(), "unknown element <" + std::string(e->Name()) + "> is skipped");
            return;
        }
        if (!schema->reserved) checkAttributes(e, *schema, "<" + std::string(e->Name()) + "> ");
    }

    // `where`: how a value is introduced in the messages.
    void checkAttributes(const tinyxml2::XMLElement* e, const gs::TagSchema& schema,
                         const std::string& where) {
        const std::string name = e->Name();
        // The first pass goes from the file to the schema and finds attributes that the element
        // does not read, such as misspelled names.
        for (const auto* a = e->FirstAttribute(); a != nullptr; a = a->Next()) {
            const bool known =
                std::any_of(schema.attributes.begin(), schema.attributes.end(),
                            [a](const gs::attr::Spec& s) { return std::strcmp(s.name, a->Name()) == 0; });
            if (!known)
                report(e->GetLineNum(), "<" + name + "> does not read attribute \"" + a->Name() + "\"");
        }
        // The second pass goes from the schema to the file. Values are therefore checked in schema
        // order, not in the order written, which matters when one element both defines and refers
        // to names.
        for (const gs::attr::Spec& attribute : schema.attributes) {
            const char* value = e->Attribute(attribute.name);
            if (value == nullptr) {
                if (attribute.required) {
                    report(e->GetLineNum(), "<" + name + "> needs attribute \"" + attribute.name +
                                                "\"; the step does nothing without it");
                }
                continue;
            }
            checkValue(e, where, attribute, value);
        }
    }

    // Definition kinds only record the name and report nothing themselves; defining a name twice
    // leaves its set unchanged. Reference kinds look the name up in what earlier checks recorded.
    void checkValue(const tinyxml2::XMLElement* e, const std::string& prefix, const gs::attr::Spec& attribute,
                    const std::string& value) {
        const int line = e->GetLineNum();
        const std::string where = prefix + attribute.name + "=\"" + value + "\"";
        switch (attribute.kind) {
            case Kind::TEXT:
                if (hasSeparateVoicingMark(value)) {
                    report(line, where +
                                     " has a separate voicing mark, drawn apart from its kana; "
                                     "write the composed character or another word");
                }
                break;
            // Colours share the signed range: opaque black is -16777216, and the same bits written
            // as 4278190080 exceed INT_MAX and are reported.
            case Kind::INT:
            case Kind::COLOR:
                if (!wholeInt(value.c_str()))
                    report(line, where + " is not an integer; it reads as " +
                                     std::to_string(gs::GSTInterface::strToInt(value.c_str())));
                break;
            case Kind::FLOAT:
                if (!wholeFloat(value.c_str()))
                    report(line, where + " is not a number; it reads as " +
                                     std::to_string(gs::GSTInterface::strToFloat(value.c_str())));
                break;
            case Kind::BOOL:
                // The words are matched exactly, so "True" is reported, while any whole int
                // passes.
                if (value != "true" && value != "false" && !wholeInt(value.c_str())) {
                    report(line, where + " is not \"true\", \"false\" or an integer; it reads as false");
                }
                break;
            case Kind::TWEEN:
                if (!gs::GSTTransformObject::isTweenName(value.c_str())) {
                    report(line, where + " is not an easing name; it eases as LinearIn");
                }
                break;
            case Kind::PLIST:
                definePlist(line, where, value);
                break;
            case Kind::IMAGE:
                if (!exists(value)) report(line, where + ": no such picture");
                break;
            case Kind::SOUND_FILE:
                defineSoundFile(e, line, where, value);
                break;
            case Kind::OBJECT_DEF:
                m_Stage.objects.insert(value);
                break;
            case Kind::OBJECT_REF:
                useObject(e->Name(), attribute, line, where, value);
                break;
            case Kind::SHAPE_DEF:
                m_Stage.shapes.insert(value);
                break;
            case Kind::SHAPE_REF:
                if (m_Stage.shapes.count(value) == 0)
                    report(line, where + ": no such shape defined before this step");
                break;
            case Kind::SOUND_DEF:
                m_Stage.sounds.insert(value);
                break;
            case Kind::SOUND_REF:
                if (m_Stage.sounds.count(value) == 0) {
                    report(line, where + ": the sound id is never defined before this step; nothing plays");
                }
                break;
        }
    }

    static bool exists(const std::string& name) { return eng::FileUtils::getInstance().isFileExist(name); }

    // A sheet that is missing or unreadable defines no shapes, so later references to its frames
    // are reported as well. A missing picture does not stop the work: the frames are still
    // defined, which spares the script those follow-up problems.
    void definePlist(int line, const std::string& where, const std::string& plist) {
        if (!exists(plist)) {
            report(line, where + ": no such sprite sheet");
            return;
        }
        auto sheet = eng::Plist::parseFile(plist);
        if (!sheet || sheet->getType() != eng::Value::Type::Map) {
            report(line, where + ": the sprite sheet cannot be read");
            return;
        }
        const eng::ValueMap& map = sheet->asValueMap();
        std::string error;
        const auto frames = eng::SpriteFrameCache::readSheet(map, error);
        if (!frames) {
            report(line, where + ": the sprite sheet " + error);
            return;
        }
        const std::string texture = eng::SpriteFrameCache::textureFileForSheet(plist, map);
        if (!exists(texture)) report(line, where + ": its picture " + texture + " does not exist");
        for (const auto& frame : *frames) {
            m_Stage.shapes.insert(frame.name);
            // Staging needs the size as well as the name, to work out how far a placed picture
            // reaches.
            m_Staging->defineShape(frame.name, frame.originalSize);
        }
    }

    void defineSoundFile(const tinyxml2::XMLElement* e, int line, const std::string& where,
                         const std::string& file) {
        // No return here: a file can be both missing and off the list, and then both are reported.
        if (!exists(file)) report(line, where + ": no such sound file");
        const char* type = gs::attr::read(e, gs::GSTDefineSound::ATTRIBUTES.text("soundType"));
        // Without a type there is no telling which list applies, so the list check is left out.
        if (type == nullptr) return;
        using ruk::snd::SoundMgr;
        // Only the exact word "bgm" selects the music list; every other type is looked up among
        // the effects.
        const bool music = std::strcmp(type, "bgm") == 0;
        const bool ok = music ? listed(app::gmd::bgm_data, app::gmd::TOTAL_BGM_CNT, file)
                              : listed(app::gmd::se_data, app::gmd::TOTAL_SE_CNT, file);
        if (!ok) {
            report(line, where + ": not on the sound manager's " + (music ? "music" : "effect") +
                             " list; playing it does nothing");
        }
    }

    // The name is looked up before it is erased, so a second RemoveObject for the same object is
    // reported. The attribute is compared too, so that only the one naming the removed object can
    // erase it, not another reference on the same element.
    void useObject(const std::string& element, const gs::attr::Spec& attribute, int line,
                   const std::string& where, const std::string& name) {
        if (m_Stage.objects.count(name) == 0) {
            report(line, where + ": no object of that name is on the stage at this step");
        } else if (element == "RemoveObject" && std::strcmp(attribute.name, kRemoved.name()) == 0) {
            // Gone from the registry; objects placed on it keep their names.
            m_Stage.objects.erase(name);
        }
    }

    std::string m_File;
    std::vector<Problem>& m_Problems;
    Stage m_Stage;
    // Empty until run() has read the document, because the stage bottom comes from the root
    // element.
    std::optional<Staging> m_Staging;
};

}  // namespace

// Relative roots are resolved against the working directory at construction, so a later change of
// directory does not move them.
ScriptCheck::ScriptCheck(std::vector<std::string> roots) {
    // Absolute, so names resolved relative to a found file (a sheet's picture) resolve again.
    for (const auto& root : roots) m_Roots.push_back(std::filesystem::absolute(root).string());
}

// The search paths belong to the one shared FileUtils instance, so they are saved here and put
// back after the run. Checks must not overlap in time, since each would see the other's roots.
// Names do not carry over from one file to the next.
std::vector<Problem> ScriptCheck::checkFile(const std::string& path) const {
    auto& files = eng::FileUtils::getInstance();
    const std::vector<std::string> saved = files.getSearchPaths();
    files.setSearchPaths(m_Roots);
    std::vector<Problem> problems;
    // The file itself by its own path; the names inside it through the resource roots.
    FileCheck(path, problems).run(std::filesystem::absolute(path).string());
    files.setSearchPaths(saved);
    return problems;
}

std::vector<Problem> ScriptCheck::checkDirectory(const std::string& directory, int* scripts) const {
    std::vector<std::string> paths;
    std::error_code error;
    // With the error_code overload a directory that cannot be opened gives an empty loop instead
    // of an exception. Subdirectories are not entered, and the extension must be ".gsf" in lower
    // case.
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".gsf")
            paths.push_back(entry.path().string());
    }
    // The iterator's order is unspecified; sorting keeps the report the same from run to run.
    std::sort(paths.begin(), paths.end());
    // Set, not added to, so a caller with several directories sums the counts itself.
    if (scripts != nullptr) *scripts = static_cast<int>(paths.size());
    std::vector<Problem> problems;
    if (error) problems.push_back({directory, 0, "cannot list the directory: " + error.message()});
    for (const auto& path : paths) {
        auto found = checkFile(path);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace scriptcheck
