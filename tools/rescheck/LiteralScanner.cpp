#include "tools/rescheck/LiteralScanner.h"

#include <cctype>
#include <optional>

namespace rescheck {
namespace {

class Cursor {
public:
    explicit Cursor(std::string_view s) : m_s(s) {}

    [[nodiscard]] bool done() const { return m_pos >= m_s.size(); }
    [[nodiscard]] char peek(size_t ahead = 0) const {
        return m_pos + ahead < m_s.size() ? m_s[m_pos + ahead] : '\0';
    }
    [[nodiscard]] bool startsWith(std::string_view what) const {
        return m_s.substr(m_pos, what.size()) == what;
    }
    [[nodiscard]] int line() const { return m_line; }
    [[nodiscard]] size_t pos() const { return m_pos; }

    char get() {
        char c = m_s[m_pos++];
        if (c == '\n') ++m_line;
        return c;
    }
    void skip(size_t n) {
        for (size_t i = 0; i < n && !done(); ++i) get();
    }

private:
    std::string_view m_s;
    size_t m_pos = 0;
    int m_line = 1;
};

bool isIdentChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Comments and whitespace between two literal pieces; false at anything else.
bool skipComment(Cursor& in) {
    if (in.startsWith("//")) {
        while (!in.done() && in.peek() != '\n') in.get();
        return true;
    }
    if (in.startsWith("/*")) {
        in.skip(2);
        while (!in.done() && !in.startsWith("*/")) in.get();
        in.skip(2);
        return true;
    }
    return false;
}

void appendEscape(Cursor& in, std::string& out) {
    if (in.done()) return;
    char c = in.get();
    switch (c) {
        case 'n':
            out += '\n';
            return;
        case 't':
            out += '\t';
            return;
        case 'r':
            out += '\r';
            return;
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7': {
            int value = c - '0';
            for (int i = 0; i < 2 && in.peek() >= '0' && in.peek() <= '7'; ++i)
                value = value * 8 + (in.get() - '0');
            out += static_cast<char>(value);
            return;
        }
        case 'x': {
            int value = 0;
            while (std::isxdigit(static_cast<unsigned char>(in.peek()))) {
                char h = in.get();
                value =
                    value * 16 +
                    (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
            }
            out += static_cast<char>(value & 0xff);
            return;
        }
        default:
            out += c;
            return;  // \\ \" \' \? and anything unknown stand for themselves
    }
}

// After the opening quote of an ordinary literal.
std::string readQuoted(Cursor& in) {
    std::string out;
    while (!in.done()) {
        char c = in.get();
        if (c == '"' || c == '\n') break;  // an unterminated literal ends at the line
        if (c == '\\') {
            appendEscape(in, out);
        } else {
            out += c;
        }
    }
    return out;
}

// After R" : delimiter, '(', body, ')', delimiter, '"'.
std::string readRaw(Cursor& in) {
    std::string delim;
    while (!in.done() && in.peek() != '(' && delim.size() < 16) delim += in.get();
    in.skip(1);
    const std::string close = ")" + delim + "\"";
    std::string out;
    while (!in.done() && !in.startsWith(close)) out += in.get();
    in.skip(close.size());
    return out;
}

// An encoding prefix (u8, u, U, L) followed by a quote, optionally raw: answers the length
// of the prefix including 'R', or nothing when no literal starts here.
std::optional<std::pair<size_t, bool>> literalStart(const Cursor& in) {
    for (std::string_view prefix :
         {"u8R\"", "uR\"", "UR\"", "LR\"", "R\"", "u8\"", "u\"", "U\"", "L\"", "\""}) {
        if (in.startsWith(prefix))
            return std::make_pair(prefix.size(), prefix.find('R') != std::string_view::npos);
    }
    return std::nullopt;
}

// At a '#' that starts a line: an #include names a header, not a resource, so its line is
// skipped. Other directives are scanned as usual (a #define may well hold a name).
bool skipInclude(Cursor& in) {
    size_t i = 1;
    while (in.peek(i) == ' ' || in.peek(i) == '\t') ++i;
    std::string word;
    while (std::isalpha(static_cast<unsigned char>(in.peek(i)))) word += in.peek(i++);
    if (word != "include" && word != "import") return false;
    while (!in.done() && in.peek() != '\n') in.get();
    return true;
}

}  // namespace

std::vector<Literal> LiteralScanner::scan(std::string_view source) {
    std::vector<Literal> found;
    Cursor in(source);
    bool joinable = false;  // the last token was a literal, so a following one is joined to it
    char previous = '\0';
    bool lineStart = true;  // only whitespace so far on this line
    while (!in.done()) {
        if (lineStart && in.peek() == '#' && skipInclude(in)) continue;
        lineStart = in.peek() == '\n' || (lineStart && std::isspace(static_cast<unsigned char>(in.peek())));
        if (skipComment(in)) {
            previous = ' ';
            continue;
        }
        char c = in.peek();
        if (std::isspace(static_cast<unsigned char>(c))) {
            in.get();
            previous = ' ';
            continue;
        }
        // A prefix letter glued to an identifier (e.g. "fooR" or "MACRO_L") is not a prefix.
        auto start = isIdentChar(previous) ? std::nullopt : literalStart(in);
        if (!start && c == '"') start = std::make_pair(size_t{1}, false);
        if (start) {
            int line = in.line();
            in.skip(start->first);
            std::string text = start->second ? readRaw(in) : readQuoted(in);
            if (joinable) {
                found.back().text += text;
            } else {
                found.push_back({std::move(text), line});
            }
            joinable = true;
            previous = '"';
            continue;
        }
        joinable = false;
        if (c == '\'' && !std::isxdigit(static_cast<unsigned char>(previous))) {  // not a digit separator
            in.get();
            while (!in.done() && in.peek() != '\'' && in.peek() != '\n') {
                if (in.get() == '\\') in.get();
            }
            in.skip(1);
            previous = '\'';
            continue;
        }
        previous = in.get();
    }
    return found;
}

}  // namespace rescheck
