// scriptcheck: reads story scripts as the game does and reports, by file and line, what would
// silently go wrong in play.
//   scriptcheck --resources <dir> [--resources <dir> ...] <script.gsf | directory> ...
#include "tools/scriptcheck/ScriptCheck.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: scriptcheck --resources <dir> [--resources <dir> ...] <script.gsf | directory> ...\n"
                 "  A directory stands for every .gsf file in it.\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> roots;
    std::vector<std::string> targets;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--resources") && i + 1 < argc) {
            roots.emplace_back(argv[++i]);
        } else if (argv[i][0] == '-') {
            return usage();
        } else {
            targets.emplace_back(argv[i]);
        }
    }
    if (roots.empty() || targets.empty()) return usage();
    // The engine's own lookups would repeat on stderr what the report already says.
    eng::Log::setStderrLevel(eng::LogLevel::Error);

    const scriptcheck::ScriptCheck check(roots);
    int scripts = 0;
    std::vector<scriptcheck::Problem> problems;
    for (const auto& target : targets) {
        std::vector<scriptcheck::Problem> found;
        if (std::filesystem::is_directory(target)) {
            int inDirectory = 0;
            found = check.checkDirectory(target, &inDirectory);
            scripts += inDirectory;
        } else {
            found = check.checkFile(target);
            ++scripts;
        }
        problems.insert(problems.end(), found.begin(), found.end());
    }
    for (const auto& p : problems) std::printf("%s:%d: %s\n", p.file.c_str(), p.line, p.message.c_str());
    std::printf("script check: %d script(s), %zu problem(s)\n", scripts, problems.size());
    return problems.empty() ? 0 : 1;
}
