/*
 * Runs the whole check in one pass over shared state: the list and the ids are loaded, the code is
 * scanned, and both sources are merged into one map of wanted names. Each wanted file is then
 * found in the search roots and opened by a check chosen by its extension. Those checks feed the
 * state in turn, since sheets add the frames they hold and scripts add names of their own, which
 * are checked in further rounds. Bare picture names are looked up among the collected frames at
 * the very end. Findings go into the caller's report as they turn up.
 */
#include "tools/rescheck/ResourceCheck.h"

#include "tools/rescheck/BitmapFontFile.h"
#include "tools/rescheck/IdSets.h"
#include "tools/rescheck/MediaProbe.h"
#include "tools/rescheck/NameFamily.h"
#include "tools/rescheck/RequiredList.h"
#include "tools/rescheck/SheetFile.h"

#include "engine/text/BMFontConfiguration.h"

#include <sqlite3.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace rescheck {
namespace {

constexpr const char* kExtensions[] = {".png", ".plist", ".fnt", ".ttf", ".otf",
                                       ".mp3", ".gsf",   ".txt", ".db"};
constexpr const char* kFolders[] = {"img/", "ui/", "sound/", "fonts/", "script/", "doc/", "db/"};
// The tables the game's master-data statements read.
constexpr const char* kMasterTables[] = {"grow", "girl", "trap", "oldboy", "zombie", "bootstrap"};

// The size test comes first because the subtraction would wrap around for a string shorter than
// the tail.
bool endsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string extensionOf(const std::string& name) {
    size_t dot = name.rfind('.');
    size_t slash = name.rfind('/');
    // A dot before the last slash belongs to a folder, so "img/v1.2/readme" has no extension while
    // "img/a.b.png" gives ".png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    return name.substr(dot);
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A name the game asks for, with who asks.
struct Wanted {
    std::string who;
    bool later = true;  // every source announcing it says "later"
    // Once set it stays set, and a missing resource is then a problem whatever the list says about
    // it.
    bool namedByCode = false;
    std::vector<std::string> covers;
};

// State and steps of a single check. It keeps references to the options and the report, so both
// must outlive it, and its maps are never reset, so each check needs a new object.
class Run {
public:
    Run(const CheckOptions& options, Report& report) : m_options(options), m_report(report) {}

    void execute() {
        // The order matters: scanCode drops the literals that loadList marked as ignored, and
        // collectWanted needs the entries, the ids and the code's literals together.
        loadList();
        loadIds();
        scanCode();
        collectWanted();
        checkFiles();
        // Scripts name sheets, pictures and sounds of their own; those are due like the code's.
        while (!m_scriptNames.empty()) {
            // The map is emptied before the files are checked because checkFiles fills it again
            // from newly found scripts. The loop ends even when two scripts name each other, since
            // m_filesDone lets each name be checked once only.
            auto names = std::move(m_scriptNames);
            m_scriptNames.clear();
            for (const auto& [name, where] : names) {
                if (!m_ignored.count(name)) want(name, where, false, true);
            }
            checkFiles();
        }
        // This has to wait until the last round, because a sheet named only by a script adds its
        // frames there.
        checkFrames();
        std::set<std::string> sheets;
        for (const auto& [frame, sheet] : m_frames) sheets.insert(sheet);
        m_report.notes.push_back(std::to_string(m_frames.size()) + " frames in " +
                                 std::to_string(sheets.size()) + " sheets");
    }

private:
    void problem(const std::string& name, const std::string& detail, const std::string& who) {
        m_report.problems.push_back({name, detail, who});
    }

    void loadList() {
        auto text = readFile(m_options.requiredList);
        if (!text) {
            problem(m_options.requiredList, "the list of required resources cannot be read", "");
            // The run goes on without entries, so the names in the code are still checked.
            return;
        }
        std::vector<std::string> errors;
        m_entries = RequiredList::parse(*text, errors);
        for (const auto& e : errors) problem(m_options.requiredList, e, "");
        for (const auto& e : m_entries) {
            // The ignored text is compared exactly as written, so ignoring a pattern such as
            // "img/a_%d.png" drops that literal but not "img/a_1.png".
            if (e.ignore) m_ignored.insert(e.name);
        }
    }

    void loadIds() {
        // These ids remain in use when there is no database or it cannot be read; the note added
        // at the end tells which source was taken.
        m_ids = IdSets::defaults();
        if (m_options.database.empty() || !fs::exists(m_options.database)) {
            m_report.notes.push_back("families expanded over " + m_ids.source());
            return;
        }
        std::string error;
        if (auto fromDb = IdSets::fromDatabase(m_options.database, error)) {
            m_ids = std::move(*fromDb);
        } else {
            problem(m_options.database, "the master data cannot be read: " + error, "");
        }
        m_report.notes.push_back("families expanded over " + m_ids.source());
    }

    void scanCode() {
        const fs::path src = fs::path(m_options.repo) / "src";
        std::error_code ec;
        if (!fs::is_directory(src, ec)) {
            m_report.notes.push_back("no game code under " + src.string() + " yet");
            return;
        }
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(src, ec); it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            const auto ext = it->path().extension();
            if (it->is_regular_file() && (ext == ".cpp" || ext == ".h")) files.push_back(it->path());
        }
        // Directory order is unspecified. Sorting makes the place reported for a literal the same
        // on each run over the same sources.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            auto text = readFile(file.string());
            if (!text) continue;
            const std::string where = fs::relative(file, m_options.repo).generic_string();
            for (const Literal& lit : LiteralScanner::scan(*text)) {
                // The text is gathered before the resource filter, so messages and ignored
                // literals count as well. The parameter is unsigned because a plain char may be
                // negative for these bytes and would then never reach 0x80.
                if (std::any_of(lit.text.begin(), lit.text.end(), [](unsigned char c) { return c >= 0x80; }))
                    m_codeText += lit.text;
                if (!ResourceCheck::looksLikeResource(lit.text) || m_ignored.count(lit.text)) continue;
                // emplace leaves an existing entry alone, so the first place in file order is the
                // one kept.
                m_codeNames.emplace(lit.text, where + ":" + std::to_string(lit.line));
            }
        }
        m_report.notes.push_back(std::to_string(files.size()) + " source files scanned, " +
                                 std::to_string(m_codeNames.size()) + " resource literals");
    }

    // Merges one request into the wanted name. The first asker is the one reported, until the
    // first request from the code replaces it. One request without "later" clears that mark for
    // good: a list entry saying "later" followed by a literal in the code ends up as due now.
    // Covered texts add up over all requests.
    void want(const std::string& name, const std::string& who, bool later, bool byCode,
              const std::vector<std::string>& covers = {}) {
        auto [it, fresh] = m_wanted.try_emplace(name);
        Wanted& w = it->second;
        if (fresh || (byCode && !w.namedByCode)) w.who = who;
        w.later = (fresh || w.later) && later;
        w.namedByCode = w.namedByCode || byCode;
        w.covers.insert(w.covers.end(), covers.begin(), covers.end());
    }

    // Every concrete name of a family over the ids of the list entries that share its pattern.
    std::vector<std::string> expand(const NameFamily& family, const std::string& idSpec,
                                    const std::string& who) {
        std::vector<std::string> names;
        auto values = m_ids.values(idSpec);
        if (!values) {
            // An unknown set yields no names at all, whereas a single id that does not fit is
            // reported below and the others are still expanded.
            problem(family.pattern(), "unknown ids '" + idSpec + "'", who);
            return names;
        }
        for (const auto& v : *values) {
            if (auto name = family.expand(v)) {
                names.push_back(*name);
            } else {
                problem(family.pattern(), "id '" + v + "' does not fit its conversion", who);
            }
        }
        return names;
    }

    void collectWanted() {
        // One pattern may stand on several list lines with different ids, hence the multimap. The
        // pointers stay valid because m_entries is not changed after loadList.
        std::multimap<std::string, const RequiredEntry*> byPattern;
        for (const auto& e : m_entries) {
            if (!e.ignore) byPattern.emplace(e.name, &e);
        }
        // Names from the list; the code naming the entry (or one of its names) makes it due.
        for (const auto& e : m_entries) {
            if (e.ignore) continue;
            // A pattern in the code makes all its names due, while a concrete literal does so for
            // itself alone. With "img/z_%02d.png" listed as later, a literal "img/z_03.png" makes
            // that one name due and leaves "img/z_04.png" pending.
            const bool patternInCode = m_codeNames.count(e.name) > 0;
            if (auto family = NameFamily::parse(e.name)) {
                auto names = expand(*family, e.ids, e.who);
                if (names.empty()) m_report.notes.push_back(e.name + " (" + e.who + "): no ids yet");
                for (const auto& n : names)
                    want(n, e.who, e.later, patternInCode || m_codeNames.count(n), e.covers);
            } else {
                want(e.name, e.who, e.later, patternInCode, e.covers);
            }
        }
        // Names from the code; its families take their ids from the list.
        for (const auto& [literal, where] : m_codeNames) {
            if (!NameFamily::hasConversion(literal)) {
                want(literal, where, false, true);
                continue;
            }
            auto family = NameFamily::parse(literal);
            // The lookup compares the pattern text itself, so "img/z_%d.png" in the code does not
            // find ids listed under "img/z_%02d.png".
            auto [first, last] = byPattern.equal_range(literal);
            if (!family || first == last) {
                problem(literal, "a name family without ids: add it to the required list with ids=", where);
                continue;
            }
            // The list has already asked for these names; asking again clears "later" and puts the
            // place in the code in the report.
            for (auto it = first; it != last; ++it) {
                for (const auto& n : expand(*family, it->second->ids, where)) want(n, where, false, true);
            }
        }
    }

    // Appends the text of every file in the first root that holds the folder; false with none.
    [[nodiscard]] bool readFolder(const std::string& folder, std::string& text) const {
        for (const auto& root : m_options.roots) {
            std::error_code ec;
            fs::directory_iterator files(fs::path(root) / folder, ec);
            if (ec) continue;
            for (const auto& file : files) {
                auto content = file.is_regular_file(ec) ? readFile(file.path().string()) : std::nullopt;
                if (content) text += *content;
            }
            return true;
        }
        return false;
    }

    [[nodiscard]] std::optional<std::string> resolve(const std::string& name) const {
        for (const auto& root : m_options.roots) {
            fs::path p = fs::path(root) / name;
            std::error_code ec;
            // A folder of the same name does not count, so the search goes on to the next root.
            if (fs::is_regular_file(p, ec)) return p.string();
        }
        return std::nullopt;
    }

    // A picture name without a folder means a frame inside a sheet, not a file: "zombie.png" is
    // looked up in the sheets, "img/zombie.png" on disk.
    static bool isFrame(const std::string& name) {
        return name.find('/') == std::string::npos && endsWith(name, ".png");
    }

    void checkFiles() {
        for (const auto& [name, w] : m_wanted) {
            // The frame test comes first, so frames never enter m_filesDone. The insert then fails
            // for a name handled in an earlier round, which keeps it from being counted or
            // reported twice.
            if (isFrame(name) || !m_filesDone.insert(name).second) continue;
            ++m_report.checked;
            auto path = resolve(name);
            if (!path) {
                if (w.later && !w.namedByCode) {
                    m_report.pending.push_back({name, "not written yet", w.who});
                } else {
                    problem(name, "missing", w.who);
                }
                continue;
            }
            std::string error;
            if (!checkFile(name, *path, w, error)) problem(name, error, w.who);
        }
    }

    // Returns false with the reason in `error`, which the caller reports under the resource's
    // name. The extension is compared with its case, so ".PNG" gets no more than the size test at
    // the end.
    bool checkFile(const std::string& name, const std::string& path, const Wanted& w, std::string& error) {
        const std::string ext = extensionOf(name);
        if (ext == ".png") return m_media.decodeImage(path, error).has_value();
        if (ext == ".plist") return checkSheet(name, path, w, error);
        if (ext == ".fnt") return checkBitmapFont(path, w, error);
        // The last two are not among kExtensions, but such names still arrive here when they start
        // with a known folder, as "sound/hit.ogg" does.
        if (ext == ".mp3" || ext == ".ogg" || ext == ".wav") return m_media.decodeSound(path, error);
        if (ext == ".ttf" || ext == ".otf") return checkTrueType(path, w, error);
        if (ext == ".gsf") return checkXml(name, path, false, error);
        if (ext == ".txt") return checkXml(name, path, true, error);
        if (ext == ".db") return checkDatabase(path, error);
        if (!fs::file_size(path)) {
            error = "is empty";
            return false;
        }
        return true;
    }

    // Fails as a whole when the list or its texture cannot be read, and then adds no frames. A
    // frame outside the texture is reported as a problem of its own, and the sheet then gets one
    // summary problem on top.
    bool checkSheet(const std::string& name, const std::string& path, const Wanted& w, std::string& error) {
        auto text = readFile(path);
        auto sheet = text ? SheetFile::parse(*text, path, error) : std::nullopt;
        if (!sheet) {
            if (!text) error = "cannot be read";
            return false;
        }
        // Named as the sheet names it: relative to the property list.
        const std::string texture =
            fs::path(sheet->texture()).lexically_relative(fs::path(path).parent_path()).generic_string();
        // A missing texture is kept apart from one that does not decode, because only the second
        // leaves a decoder message to append.
        auto size =
            fs::exists(sheet->texture()) ? m_media.decodeImage(sheet->texture(), error) : std::nullopt;
        if (!size) {
            if (!fs::exists(sheet->texture()))
                error = "texture '" + texture + "' missing";
            else
                error = "texture '" + texture + "' " + error;
            return false;
        }
        bool ok = true;
        for (const auto& outside : sheet->framesOutside(size->width, size->height)) {
            problem(name, outside, w.who);
            ok = false;
        }
        // Frames are recorded even when some lie outside the texture, so checkFrames does not
        // report the same names as missing as well.
        for (const auto& frame : sheet->frames()) {
            addFrame(frame.name, name);
            for (const auto& alias : frame.aliases) addFrame(alias, name);
        }
        if (!ok) error = "has frames outside its texture";
        return ok;
    }

    void addFrame(const std::string& frame, const std::string& sheet) {
        auto [it, fresh] = m_frames.emplace(frame, sheet);
        // The map keeps the sheet that came first, and another sheet with the same frame name only
        // leads to a note. Repeats within one sheet stay silent.
        if (!fresh && it->second != sheet) {
            m_report.notes.push_back("frame '" + frame + "' is in both " + it->second + " and " + sheet +
                                     " (the sheet loaded last wins)");
        }
    }

    // Every page the font names must exist, decode and have exactly the size the font states, and
    // only then are the glyph bounds looked at. The texts an entry covers are not used for this
    // kind of font.
    bool checkBitmapFont(const std::string& path, const Wanted&, std::string& error) {
        auto text = readFile(path);
        auto font = text ? BitmapFontFile::parse(*text, error) : std::nullopt;
        if (!font) {
            if (!text) error = "cannot be read";
            return false;
        }
        const eng::BMFontConfiguration& config = font->config();
        const int scaleW = static_cast<int>(config.getScaleW());
        const int scaleH = static_cast<int>(config.getScaleH());
        const auto& pages = config.getPages();
        for (size_t id = 0; id < pages.size(); ++id) {
            const std::string& file = pages[id];
            if (file.empty()) continue;  // an id the font skips
            const fs::path page = fs::path(path).parent_path() / file;
            if (!fs::exists(page)) {
                error = "page " + std::to_string(id) + " '" + file + "' missing";
                return false;
            }
            auto size = m_media.decodeImage(page.string(), error);
            if (!size) {
                error = "page '" + file + "' " + error;
                return false;
            }
            if (size->width != scaleW || size->height != scaleH) {
                error = "page '" + file + "' is " + std::to_string(size->width) + "x" +
                        std::to_string(size->height) + " but the font says " + std::to_string(scaleW) + "x" +
                        std::to_string(scaleH);
                return false;
            }
        }
        auto outside = font->glyphsOutside();
        if (!outside.empty()) {
            // Only the first glyph is spelled out; with three bad ones the message ends in "(and 2
            // more)".
            error = outside.front() +
                    (outside.size() > 1 ? " (and " + std::to_string(outside.size() - 1) + " more)" : "");
            return false;
        }
        return true;
    }

    bool checkTrueType(const std::string& path, const Wanted& w, std::string& error) {
        // The basic letters and digits are tested even when the entry covers nothing, and each
        // covered text is appended to them for a single test of the font.
        std::string sample = "0123456789ABCabc";
        for (const auto& covered : w.covers) {
            if (covered == "code") {  // every text of the code that is not plain ASCII
                sample += m_codeText;
                continue;
            }
            // Calling back() needs a non-empty string, which holds because the list parser drops
            // empty items from covers=.
            if (covered.back() == '/') {  // every file of a folder, such as the scripts
                if (!readFolder(covered, sample)) {
                    error = "cannot read the folder '" + covered + "', whose text it must draw";
                    return false;
                }
                continue;
            }
            // The file goes into the sample whole, so the characters of its markup count as well
            // as its visible text.
            auto coveredPath = resolve(covered);
            auto text = coveredPath ? readFile(*coveredPath) : std::nullopt;
            if (!text) {
                error = "cannot read '" + covered + "', whose text it must draw";
                return false;
            }
            sample += *text;
        }
        return m_media.openFont(path, sample, error);
    }

    // Scripts must be well-formed; documents must also hold paragraphs or gaps at their top
    // level, the only elements the document window shows.
    bool checkXml(const std::string& name, const std::string& path, bool document, std::string& error) {
        tinyxml2::XMLDocument doc;
        if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
            error = std::string("not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "?");
            return false;
        }
        if (!doc.FirstChildElement()) {
            error = "holds no element";
            return false;
        }
        // Both lookups see direct children of the document only; a paragraph nested in another
        // element does not count.
        if (document && !doc.FirstChildElement("p") && !doc.FirstChildElement("hr")) {
            error = "has no top-level <p> or <hr>, so its window would be empty";
            return false;
        }
        if (!document) collectScriptNames(name, doc.FirstChildElement());
        return true;
    }

    // Attribute values of a script that name resources (a sheet, a picture, a sound file).
    void collectScriptNames(const std::string& script, const tinyxml2::XMLElement* e) {
        for (; e; e = e->NextSiblingElement()) {
            for (const tinyxml2::XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
                const std::string value = a->Value();
                if (ResourceCheck::looksLikeResource(value) && !NameFamily::hasConversion(value))
                    m_scriptNames.emplace(value, script + ":" + std::to_string(a->GetLineNum()));
            }
            collectScriptNames(script, e->FirstChildElement());
        }
    }

    static bool checkDatabase(const std::string& path, std::string& error) {
        sqlite3* db = nullptr;
        // Opening read-only also keeps SQLite from creating an empty database where there is none.
        bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
        // A failed open usually still leaves a handle that carries the message and must be closed;
        // it is null only when SQLite could not allocate one.
        if (!ok) error = std::string("does not open: ") + (db ? sqlite3_errmsg(db) : "?");
        for (const char* table : kMasterTables) {
            if (!ok) break;
            // A table name cannot be bound as a parameter, so it is joined in from the fixed list.
            // An empty table passes, as its count is simply 0.
            const std::string sql = std::string("select count(*) from ") + table;
            if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
                error = std::string("table '") + table + "' unreadable: " + sqlite3_errmsg(db);
                ok = false;
            }
        }
        // Reached after a failure too, and only once the message has been copied out of the
        // handle. Closing a null handle does nothing.
        sqlite3_close(db);
        return ok;
    }

    // Tells listed frames still to be drawn from frames that are due, by the same rule checkFiles
    // uses for files.
    void checkFrames() {
        for (const auto& [name, w] : m_wanted) {
            if (!isFrame(name)) continue;
            ++m_report.checked;
            if (m_frames.count(name)) continue;
            if (w.later && !w.namedByCode) {
                m_report.pending.push_back({name, "frame not drawn yet", w.who});
            } else {
                problem(name, "frame is in none of the sheets the game loads", w.who);
            }
        }
    }

    const CheckOptions& m_options;
    Report& m_report;
    MediaProbe m_media;
    std::vector<RequiredEntry> m_entries;
    std::set<std::string> m_ignored;
    IdSets m_ids = IdSets::defaults();
    std::map<std::string, std::string> m_codeNames;  // literal -> first place it appears
    std::map<std::string, Wanted> m_wanted;
    std::map<std::string, std::string> m_frames;       // frame -> sheet it came from
    std::string m_codeText;                            // the code's non-ASCII literals, joined
    std::map<std::string, std::string> m_scriptNames;  // named by a checked script, not yet wanted
    // Names already checked, kept over all rounds; without it, scripts that name each other would
    // keep the loop in execute() going.
    std::set<std::string> m_filesDone;
};

}  // namespace

ResourceCheck::ResourceCheck(CheckOptions options) : m_options(std::move(options)) {}

Report ResourceCheck::run() const {
    Report report;
    // A new Run for each call, so a second check starts without the names and frames of the first.
    Run(m_options, report).execute();
    return report;
}

bool ResourceCheck::looksLikeResource(const std::string& literal) {
    if (literal.empty() || literal.size() > 200 || literal.find("://") != std::string::npos) return false;
    // Spaces and control characters rule a literal out, so the message "cannot load a.png" is not
    // taken for a name. Bytes of non-ASCII letters are above the limit and pass.
    if (std::any_of(literal.begin(), literal.end(), [](unsigned char c) { return c <= ' '; })) return false;
    if (literal.back() == '/') return false;
    for (const char* ext : kExtensions) {
        const std::string_view e(ext);
        // The size test refuses a bare ".png", and the next one refuses an extension directly
        // after a slash; such a name can still pass by its folder below.
        if (endsWith(literal, e) && literal.size() > e.size() &&
            literal[literal.size() - e.size() - 1] != '/')
            return true;
    }
    const std::string ext = extensionOf(literal);
    // Include paths such as "ui/Button.h" start with a resource folder too, so they are turned
    // away before the folder test.
    if (ext == ".h" || ext == ".hpp" || ext == ".cpp") return false;
    return std::any_of(std::begin(kFolders), std::end(kFolders), [&](const char* folder) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        return literal.rfind(folder, 0) == 0 && literal.size() > std::string_view(folder).size();
    });
}

std::vector<Literal> ResourceCheck::resourceLiterals(const std::string& source) {
    std::vector<Literal> out;
    for (auto& lit : LiteralScanner::scan(source)) {
        if (looksLikeResource(lit.text)) out.push_back(std::move(lit));
    }
    return out;
}

}  // namespace rescheck
