// velmora_contentcheck: checks that everything the shipped content names is shipped.
//
//   velmora_contentcheck --root build/assets --rules content/contentcheck.json [--verbose]
//
// Prints one line per problem and exits 1 when there is any (rules: ContentCheck.h). Pending
// entries print one note each; --verbose lists every reference they cover. Warnings (a screen
// drawing from too many textures) are printed and do not fail the check.
#include "ContentCheck.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string root, rulesPath;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--verbose") verbose = true;
        else if (arg == "--root" && i + 1 < argc) root = argv[++i];
        else if (arg == "--rules" && i + 1 < argc) rulesPath = argv[++i];
    }
    if (root.empty() || rulesPath.empty()) {
        std::fprintf(stderr, "usage: velmora_contentcheck --root ASSETS_DIR --rules RULES.json [--verbose]\n");
        return 2;
    }
    contentcheck::Rules rules;
    std::string error;
    if (!contentcheck::loadRules(rulesPath, rules, error)) {
        std::fprintf(stderr, "velmora_contentcheck: %s\n", error.c_str());
        return 2;
    }
    contentcheck::Report report = contentcheck::check(root, rules);
    for (const std::string& note : report.notes) std::printf("note: %s\n", note.c_str());
    if (verbose)
        for (const auto& use : report.pending)
            std::printf("pending: %s%s'%s' (%s)\n", use.file.c_str(), use.file.empty() ? "" : ": ", use.value.c_str(),
                        rules.pending[use.entry].pattern.c_str());
    for (const std::string& warning : report.warnings) std::printf("warning: %s\n", warning.c_str());
    for (const std::string& problem : report.problems) std::printf("problem: %s\n", problem.c_str());
    std::printf("content check: %d files scanned, %d references checked, %zu pending, %zu problems\n",
                report.filesScanned, report.referencesChecked, report.pending.size(), report.problems.size());
    return report.problems.empty() ? 0 : 1;
}
