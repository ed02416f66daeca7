/*
 * Turns the text of the list into entries, one line at a time, and collects messages for the lines
 * it refuses. Each line loses its trailing comment first, is then split into words, and is finally
 * tested as a whole. A fault does not end the work on a line, so one pass can report several
 * faults for it, but the entry is then dropped.
 */
#include "tools/rescheck/RequiredList.h"

#include "tools/rescheck/NameFamily.h"

#include <sstream>

namespace rescheck {
namespace {

std::string trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

}  // namespace

std::vector<RequiredEntry> RequiredList::parse(std::string_view text, std::vector<std::string>& errors) {
    std::vector<RequiredEntry> entries;
    int lineNo = 0;
    size_t pos = 0;
    // The bound is inclusive so that a last line without a newline is read too. A text ending in a
    // newline yields one more empty line, which is skipped, and size() + 1 ends the loop.
    while (pos <= text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;

        RequiredEntry entry;
        entry.line = lineNo;
        // A hash opens the comment only after a space, so "a#b.png" stays whole. Cutting it off
        // before the split keeps its words from being reported as unknown.
        if (size_t hash = line.find(" #"); hash != std::string::npos) {
            entry.who = trim(std::string_view(line).substr(hash + 2));
            line = trim(std::string_view(line).substr(0, hash));
        }
        const std::string where = "line " + std::to_string(lineNo) + ": ";
        std::istringstream words(line);
        words >> entry.name;
        bool ok = true;
        for (std::string word; words >> word;) {
            if (word == "later") {
                entry.later = true;
            } else if (word == "ignore") {
                entry.ignore = true;
            } else if (word.rfind("ids=", 0) == 0 && word.size() > 4) {
                entry.ids = word.substr(4);
            } else if (word.rfind("covers=", 0) == 0 && word.size() > 7) {
                std::istringstream list(word.substr(7));
                for (std::string item; std::getline(list, item, ',');) {
                    if (!item.empty()) entry.covers.push_back(item);
                }
            } else {
                errors.push_back(where + "unknown word '" + word + "'");
                ok = false;
            }
        }
        // This is also true for a malformed conversion, which then fails to parse and is reported
        // instead of passing as a plain name.
        const bool family = NameFamily::hasConversion(entry.name);
        if (family && !NameFamily::parse(entry.name)) {
            errors.push_back(where + "'" + entry.name + "' needs exactly one %d, %02d or %s conversion");
            ok = false;
        } else if (family && entry.ids.empty() && !entry.ignore) {
            errors.push_back(where + "family '" + entry.name + "' needs ids=");
            ok = false;
        } else if (!family && !entry.ids.empty()) {
            errors.push_back(where + "'" + entry.name + "' has ids= but no conversion");
            ok = false;
        }
        if (entry.who.empty() && !entry.ignore) {
            errors.push_back(where + "'" + entry.name + "' needs a comment saying who uses it");
            ok = false;
        }
        if (ok) entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace rescheck
