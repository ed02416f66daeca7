// rescheck: fails when a resource the game uses is missing or does not load.
//   rescheck --repo <dir> --resources <dir> [--resources <dir> ...] [--required <file>] [--db <file>]
//   [--verbose]
#include "tools/rescheck/ResourceCheck.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Prints "label name: detail" and adds "  <- who" only when who is filled, so a finding without
// one ends after its detail.
void print(const char* label, const rescheck::Finding& f) {
    std::printf("%s %s: %s%s%s\n", label, f.name.c_str(), f.detail.c_str(), f.who.empty() ? "" : "  <- ",
                f.who.c_str());
}

// Returns 2 so that a caller can tell a bad command line from a failed check, which exits with 1.
int usage() {
    std::fprintf(stderr,
                 "usage: rescheck --repo <dir> --resources <dir> [--resources <dir> ...]\n"
                 "                [--required <list>] [--db <built master data>] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    rescheck::CheckOptions options;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        // An option that ends the line without its value matches no branch and lands in usage():
        // for a lone --repo, i + 1 < argc is 2 < 2, false.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--repo") && hasValue) {
            options.repo = argv[++i];
        } else if (!std::strcmp(argv[i], "--resources") && hasValue) {
            // Repeats add up in the order given; for the other options with a value the last one
            // wins.
            options.roots.emplace_back(argv[++i]);
        } else if (!std::strcmp(argv[i], "--required") && hasValue) {
            options.requiredList = argv[++i];
        } else if (!std::strcmp(argv[i], "--db") && hasValue) {
            options.database = argv[++i];
        } else if (!std::strcmp(argv[i], "--verbose")) {
            verbose = true;
        } else {
            return usage();
        }
    }
    if (options.repo.empty() || options.roots.empty()) return usage();
    // Waits until the loop is done, since --repo may come after other options; /g gives
    // /g/assets/required-resources.txt.
    if (options.requiredList.empty()) options.requiredList = options.repo + "/assets/required-resources.txt";

    const rescheck::Report report = rescheck::ResourceCheck(options).run();
    for (const auto& note : report.notes) std::printf("note: %s\n", note.c_str());
    if (verbose) {
        for (const auto& f : report.pending) print("pending", f);
    }
    for (const auto& f : report.problems) print("PROBLEM", f);
    std::printf("resource check: %d names checked, %zu pending (not written yet), %zu problem(s)\n",
                report.checked, report.pending.size(), report.problems.size());
    // Pending names are counted above but do not fail the run.
    return report.problems.empty() ? 0 : 1;
}
