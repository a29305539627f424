// Checks the tree dumps of a screen-shape run (tests/integration/shapes.cmake):
//
//     velmora_shape_check DIR
//     velmora_shape_check --like DIR PREFIX FRESH_DIR
//
// For every DIR/*.json (a `dump-tree` of one screen), the screen is the scene's rectangle and:
//   1. every control a child can tap lies wholly on the screen: a shown ui widget with
//      "touch" true (touch-enabled and enabled, as tap-widget checks it), at some opacity, that
//      is not a panel, a list or a scroll view (those are the layers controls sit on) and not a
//      layer covering the whole screen; a control that its clipping panels hide entirely is not
//      on the screen at all and is left out (so is a tool of a page strip wholly off the screen:
//      another page); one partly cut by a clipping panel fails, unless it lies in a scroll view
//      (a list scrolled half a cell);
//   2. no tool of another page is on the screen: the tools of a page strip (a node named
//      "Panel_*_items", pages kPageWidth apart in the file) that lie on the screen all belong to
//      one page;
//   3. the screen has the shape of the view's frame the dump names ("frame"), when it names one:
//      the screens are fitted to the frame (after a resize, from the next world switch on).
// With --like, each FRESH_DIR/NAME.json (a screen at a fresh start at some shape) is compared with
// DIR/PREFIXNAME.json (the same screen re-fitted to that shape after a resize): the same nodes,
// and every shown one at the same place and size (a unit and a half of slack).
// Exit 0 when every screen passes; otherwise one line a fault on stderr and exit 1.
#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kSlack = 1.0;          // rounding of the dump (two decimals) and of layouts
constexpr double kPageWidth = 768.0;    // the page step of the bars in the layout file
constexpr double kPageTools = 640.0;    // the tools of one page lie within this width

struct Box {
    double x0, y0, x1, y1;
    bool empty() const { return x1 - x0 <= kSlack || y1 - y0 <= kSlack; }
    bool inside(const Box& o) const {
        return x0 >= o.x0 - kSlack && y0 >= o.y0 - kSlack && x1 <= o.x1 + kSlack && y1 <= o.y1 + kSlack;
    }
    Box cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

Box boxOf(const rapidjson::Value& n) {
    const auto& r = n["rect"];
    const double x = r[0].GetDouble(), y = r[1].GetDouble();
    return {x, y, x + r[2].GetDouble(), y + r[3].GetDouble()};
}

bool isContainer(const std::string& type) { return type == "Layout" || type == "ScrollView" || type == "ListView"; }

struct Walker {
    std::string screen;
    Box screenBox{};
    std::vector<std::string> faults;

    void fault(const std::string& path, const std::string& what) { faults.push_back(screen + ": " + path + " " + what); }

    void walk(const rapidjson::Value& n, const std::string& path, Box clip, bool scrolled, bool shown, bool paged) {
        const std::string name = n["name"].GetString();
        const std::string type = n["type"].GetString();
        const std::string here = path.empty() ? name : path + "/" + name;
        shown = shown && n["visible"].GetBool() && n["opacity"].GetInt() > 0;
        if (!shown) return;
        const Box box = boxOf(n);
        const bool touch = n.HasMember("touch") && n["touch"].GetBool();
        if (touch && !isContainer(type) && !screenBox.inside(box)) checkControl(here, box, clip, scrolled, paged);
        const bool strip = name.rfind("Panel_", 0) == 0 && name.size() > 6 && name.compare(name.size() - 6, 6, "_items") == 0;
        if (strip) checkPages(n, here, clip);
        paged = paged || strip;
        if (n.HasMember("clip") && n["clip"].GetBool()) clip = clip.cut(box);
        scrolled = scrolled || type == "ScrollView" || type == "ListView";
        for (const auto& c : n["children"].GetArray()) walk(c, here, clip, scrolled, shown, paged);
    }

    void checkControl(const std::string& path, const Box& box, const Box& clip, bool scrolled, bool paged) {
        if (box.cut(clip).empty()) return;                 // hidden by its panels: not on the screen
        if (paged && box.cut(screenBox).empty()) return;   // a tool of another page, off the screen
        std::ostringstream where;
        where << "[" << box.x0 << ", " << box.y0 << " - " << box.x1 << ", " << box.y1 << "]";
        if (!box.inside(screenBox)) fault(path, where.str() + " is not wholly on the screen");
        else if (!scrolled && !box.inside(clip)) fault(path, where.str() + " is cut by the panel it lies in");
    }

    void checkPages(const rapidjson::Value& strip, const std::string& path, const Box& clip) {
        double lo = 1e30, hi = -1e30;
        std::string first, last;
        for (const auto& t : strip["children"].GetArray()) {
            if (!t["visible"].GetBool() || t["opacity"].GetInt() == 0 || !(t.HasMember("touch") && t["touch"].GetBool())) continue;
            if (boxOf(t).cut(screenBox).cut(clip).empty()) continue;
            const double x = t["position"][0].GetDouble();
            if (x < lo) lo = x, first = t["name"].GetString();
            if (x > hi) hi = x, last = t["name"].GetString();
        }
        if (hi - lo >= kPageTools)
            fault(path, "shows tools of two pages: " + first + " and " + last + " (" + std::to_string(int(hi - lo)) +
                            " apart, pages are " + std::to_string(int(kPageWidth)) + ")");
    }
};

bool load(const std::filesystem::path& file, rapidjson::Document& doc) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return in && !doc.Parse(text.str().c_str()).HasParseError() && doc.IsObject() && doc.HasMember("rect");
}

// Two dumps of one screen side by side (children matched by name and type, the n-th of a kind
// with the n-th: screens attached in another order are the same screen): the first difference
// under each shown node is told.
void compareTrees(const rapidjson::Value& a, const rapidjson::Value& b, const std::string& path, std::vector<std::string>& out) {
    const std::string name = a["name"].GetString();
    const std::string here = path + "/" + (name.empty() ? std::string(a["type"].GetString()) : name);
    if (!a["visible"].GetBool() || a["opacity"].GetInt() == 0) return;
    const Box x = boxOf(a), y = boxOf(b);
    constexpr double kLikeSlack = 1.5;
    if (std::abs(x.x0 - y.x0) > kLikeSlack || std::abs(x.y0 - y.y0) > kLikeSlack || std::abs(x.x1 - y.x1) > kLikeSlack ||
        std::abs(x.y1 - y.y1) > kLikeSlack) {
        std::ostringstream where;
        where << here << ": [" << x.x0 << ", " << x.y0 << " - " << x.x1 << ", " << x.y1 << "], at a fresh start [" << y.x0
              << ", " << y.y0 << " - " << y.x1 << ", " << y.y1 << "]";
        out.push_back(where.str());
        return;
    }
    const auto kind = [](const rapidjson::Value& n) { return std::string(n["name"].GetString()) + "\n" + n["type"].GetString(); };
    std::vector<const rapidjson::Value*> left;
    for (const auto& c : b["children"].GetArray()) left.push_back(&c);
    for (const auto& c : a["children"].GetArray()) {
        auto match = std::find_if(left.begin(), left.end(), [&](const rapidjson::Value* d) { return d && kind(*d) == kind(c); });
        if (match == left.end()) {
            if (c["visible"].GetBool()) out.push_back(here + "/" + c["name"].GetString() + ": not there at a fresh start");
            continue;
        }
        compareTrees(c, **match, here, out);
        *match = nullptr;
    }
}

int compareWithFresh(const std::filesystem::path& dir, const std::string& prefix, const std::filesystem::path& fresh) {
    std::vector<std::string> faults;
    int screens = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(fresh, ec)) {
        if (e.path().extension() != ".json") continue;
        ++screens;
        const std::string name = e.path().stem().string();
        rapidjson::Document refit, start;
        if (!load(dir / (prefix + name + ".json"), refit) || !load(e.path(), start)) {
            faults.push_back(prefix + name + ": no tree dump of both runs");
            continue;
        }
        std::vector<std::string> here;
        compareTrees(refit, start, "", here);
        for (const auto& f : here) faults.push_back(prefix + name + ": " + f);
    }
    if (screens == 0) faults.push_back(fresh.string() + ": no tree dumps");
    for (const auto& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
    if (!faults.empty()) return 1;
    std::printf("%d screens re-fitted as a fresh start lays them out\n", screens);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--like") return compareWithFresh(argv[2], argv[3], argv[4]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora_shape_check DIR | --like DIR PREFIX FRESH_DIR\n");
        return 2;
    }
    std::vector<std::filesystem::path> dumps;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(argv[1], ec))
        if (e.path().extension() == ".json") dumps.push_back(e.path());
    std::sort(dumps.begin(), dumps.end());
    if (dumps.empty()) {
        std::fprintf(stderr, "%s: no tree dumps\n", argv[1]);
        return 1;
    }
    std::vector<std::string> faults;
    for (const auto& file : dumps) {
        rapidjson::Document doc;
        if (!load(file, doc)) {
            faults.push_back(file.string() + ": not a tree dump");
            continue;
        }
        Walker w;
        w.screen = file.stem().string();
        w.screenBox = boxOf(doc);
        // The screen is fitted to the frame: the same shape (a frame changed while playing is
        // adopted at the next world switch).
        if (doc.HasMember("frame") && doc["frame"].IsArray() && doc["frame"].Size() == 2) {
            const double fw = doc["frame"][0].GetDouble(), fh = doc["frame"][1].GetDouble();
            const double sw = w.screenBox.x1 - w.screenBox.x0, sh = w.screenBox.y1 - w.screenBox.y0;
            if (fw > 0 && fh > 0 && sh > 0 && std::abs(sw / sh - fw / fh) > 0.01 * (fw / fh))
                faults.push_back(w.screen + ": the screen " + std::to_string(int(sw + 0.5)) + "x" + std::to_string(int(sh + 0.5)) +
                                 " is not fitted to the frame " + std::to_string(int(fw)) + "x" + std::to_string(int(fh)));
        }
        w.walk(doc, "", Box{-1e30, -1e30, 1e30, 1e30}, false, true, false);
        faults.insert(faults.end(), w.faults.begin(), w.faults.end());
    }
    for (const auto& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
    if (!faults.empty()) return 1;
    std::printf("%zu screens: every control on the screen, one page of tools a bar\n", dumps.size());
    return 0;
}
