/*
 * Finds the writer's script, reads it on request and puts a playable copy where the game looks
 * first. The constructor resolves the target against the search paths as they were, then puts the
 * scratch directory in front of them. Each read() remembers the file's bytes, runs the checker,
 * parses, cuts to the starting line if one is given, and writes the copy. changed() compares the
 * file with the remembered bytes, so it depends on read() having run.
 */
#include "writer/ScriptSource.h"

#include "script/GSParser.h"
#include "writer/FastForward.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <tinyxml2.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host::writer {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Writes beside the target and renames over it, so a reader of `path` finds the old copy or the
// new one, not a half-written file.
bool writeFile(const fs::path& path, const std::string& bytes) {
    const fs::path tmp = path.string() + ".tmp";
    {
        // The inner scope closes the stream, and so flushes it, before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!(out << bytes)) return false;
    }
    std::error_code error;
    fs::rename(tmp, path, error);
    return !error;
}

// Looks only at the direct children of the root. A missing attribute becomes an empty string; an
// empty owner is captioned as narration on the storyboard.
std::vector<TalkLine> talkOf(const tinyxml2::XMLDocument& document) {
    std::vector<TalkLine> lines;
    const tinyxml2::XMLElement* root = document.RootElement();
    for (const tinyxml2::XMLElement* step = root ? root->FirstChildElement() : nullptr; step;
         step = step->NextSiblingElement()) {
        if (std::strcmp(step->Name(), "Talk") != 0) continue;
        const char* owner = step->Attribute("owner");
        const char* text = step->Attribute("text");
        lines.push_back({step->GetLineNum(), owner ? owner : "", text ? text : ""});
    }
    return lines;
}

}  // namespace

std::string describe(const scriptcheck::Problem& problem) {
    return problem.file + ":" + std::to_string(problem.line) + ": " + problem.message;
}

ScriptSource::ScriptSource(const std::string& target, int fromLine, const std::string& scratchDir)
    : m_fromLine(fromLine) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    m_roots = files.getSearchPaths();
    // A path names a file; a bare name is a story of the game's own.
    const bool isFile = target.find('/') != std::string::npos || fs::path(target).extension() == ".gsf";
    std::string path = isFile ? target : std::string();
    std::error_code error;
    // Looked up by hand: the engine's own lookup would keep the answer, and the game must later
    // find the copy in front of it instead.
    for (size_t i = 0; !isFile && path.empty() && i < m_roots.size(); ++i) {
        const fs::path candidate = fs::path(m_roots[i]) / "script" / (target + ".gsf");
        if (fs::is_regular_file(candidate, error)) path = candidate.string();
    }
    if (path.empty() || !fs::is_regular_file(path, error)) {
        m_error = isFile ? "no script file " + target
                         : "no script named " + target + " (script/" + target + ".gsf)";
        return;
    }
    // Set only once the file is known to exist, since found() tests this path. Made absolute, so a
    // later change of working directory does not matter.
    m_path = fs::absolute(path, error).string();
    m_name = fs::path(m_path).stem().string();
    m_playDir = (fs::path(scratchDir) / "resources").string() + "/";
    fs::create_directories(fs::path(m_playDir) / "script", error);
    std::vector<std::string> paths = m_roots;
    // m_roots was taken before this and stays without the play directory, so the checker does not
    // search the copies.
    paths.insert(paths.begin(), m_playDir);
    files.setSearchPaths(paths);
}

// Compares contents, not times: saving the file unchanged does not play it again.
bool ScriptSource::changed() const {
    return found() && slurp(m_path) != m_lastBytes;
}

Reading ScriptSource::read() {
    Reading reading;
    if (!found()) return reading;
    // Remembered before anything can fail, so a broken save counts as seen.
    m_lastBytes = slurp(m_path);
    const std::string shown = fs::path(m_path).filename().string();
    // The checker reads the file itself, through the game's resources only; a file that does not
    // read is one of its findings.
    for (scriptcheck::Problem& problem : scriptcheck::ScriptCheck(m_roots).checkFile(m_path)) {
        problem.file = shown;
        reading.findings.push_back(std::move(problem));
    }
    gs::GSParser::ReadError readError;
    auto document = gs::GSParser::readDocument(m_path, readError);
    if (!document) return reading;
    std::string played = m_lastBytes;
    // Zero or less plays the file byte for byte. Otherwise the document is changed in memory and
    // printed anew.
    if (m_fromLine > 0) {
        if (!fastForward(*document, m_fromLine)) {
            reading.findings.push_back({shown, m_fromLine, "no step on or after this line to start at"});
            return reading;
        }
        tinyxml2::XMLPrinter printer;
        document->Print(&printer);
        played = printer.CStr();
    }
    // Taken from the document in memory, not from the printed copy, so parsed steps keep the line
    // numbers of the writer's own file.
    reading.talk = talkOf(*document);
    if (!writeFile(fs::path(m_playDir) / "script" / (m_name + ".gsf"), played)) {
        reading.findings.push_back({shown, 0, "cannot write the copy to play in " + m_playDir});
        return reading;
    }
    // Set last, when the copy is in place: the session plays by name as soon as it sees this.
    // Findings may still be there, and are then shown as warnings.
    reading.reads = true;
    return reading;
}

}  // namespace host::writer
