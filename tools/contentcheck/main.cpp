// velmora_contentcheck: checks that everything the shipped content names is shipped.
//
//   velmora_contentcheck --root build/assets --rules content/contentcheck.json
//
// Prints one line per problem and exits 1 when there is any (rules: ContentCheck.h).
#include "ContentCheck.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    std::string root, rulesPath;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string arg = argv[i];
        if (arg == "--root") root = argv[i + 1];
        else if (arg == "--rules") rulesPath = argv[i + 1];
    }
    if (root.empty() || rulesPath.empty()) {
        std::fprintf(stderr, "usage: velmora_contentcheck --root ASSETS_DIR --rules RULES.json\n");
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
    for (const std::string& problem : report.problems) std::printf("missing: %s\n", problem.c_str());
    std::printf("content check: %d files scanned, %d references checked, %zu problems\n", report.filesScanned,
                report.referencesChecked, report.problems.size());
    return report.problems.empty() ? 0 : 1;
}
