/*
 * Packs small synthetic pictures and checks the resulting sheet, rectangles and plist against the
 * pictures they came from. The pictures carry colours computed from pixel positions, so a frame
 * copied to the wrong place or turned the wrong way shows up as a colour mismatch. Most packing
 * tests build a list of sources, call pack, and then either hand the atlas to the shared validity
 * check or probe chosen pixels. The plist tests parse the text back into maps of strings and
 * compare those with the atlas in memory. The last test runs the built command-line tool on real
 * files and looks at what it leaves on disk.
 */
#include "AtlasPacker.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <unistd.h>

#include "tests/test_folder.h"

namespace fs = std::filesystem;
using atlaspack::Atlas;
using atlaspack::Image;
using atlaspack::IntRect;
using atlaspack::PackedFrame;
using atlaspack::PackOptions;
using atlaspack::SourceFrame;

namespace {

// A w × h picture whose pixels inside `opaque` carry a colour made from their position (so a
// misplaced or mis-turned copy shows), everything else fully transparent.
Image patterned(int w, int h, IntRect opaque, std::uint8_t tag = 0) {
    Image image = Image::blank(w, h);
    for (int y = opaque.y; y < opaque.y + opaque.height; ++y) {
        for (int x = opaque.x; x < opaque.x + opaque.width; ++x) {
            std::uint8_t* p = image.at(x, y);
            // Both factors are odd, so the stored byte does not repeat within 256 columns or rows
            // even though the cast wraps: column 37 gives 260, stored as 4. The 250-pixel frames
            // used below therefore have a different red in each column and a different green in
            // each row.
            p[0] = static_cast<std::uint8_t>(x * 7 + 1);
            p[1] = static_cast<std::uint8_t>(y * 5 + 3);
            // Two frames of the same shape have the same red and green, so the blue channel is
            // what tells them apart when one is drawn in the other's place.
            p[2] = tag;
            p[3] = 255;
        }
    }
    return image;
}

Image opaque(int w, int h, std::uint8_t tag = 0) { return patterned(w, h, {0, 0, w, h}, tag); }

// The sheet pixel that shows pixel (sx, sy) of the trimmed frame.
const std::uint8_t* sheetPixel(const Atlas& atlas, const PackedFrame& f, int sx, int sy) {
    // A clockwise turn sends source row sy to a sheet column counted from the right, and source
    // column sx to a sheet row. For a 30 × 250 frame, pixel (0, 0) lands at (x + 249, y) and pixel
    // (29, 249) at (x, y + 29).
    int x = f.rotated ? f.frame.x + (f.frame.height - 1 - sy) : f.frame.x + sx;
    int y = f.rotated ? f.frame.y + sx : f.frame.y + sy;
    return atlas.sheet.at(x, y);
}

// Subtracting one flips the lowest set bit and those below it, so the AND is zero when there was a
// single bit: 64 & 63 is 0, but 96 & 95 is 64. Zero would pass that test too, hence the first
// condition.
bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Checks everything a valid atlas promises about the given sources.
void expectValidAtlas(const Atlas& atlas, const std::vector<SourceFrame>& sources, int padding) {
    // A failed ASSERT leaves this helper but not the test that called it. The count comes first,
    // because the loop below walks the packed frames and would not notice a source that was
    // dropped.
    ASSERT_EQ(atlas.frames.size(), sources.size());
    EXPECT_TRUE(isPowerOfTwo(atlas.sheet.width));
    EXPECT_TRUE(isPowerOfTwo(atlas.sheet.height));
    std::map<std::string, const Image*> byName;
    // The map holds pointers into `sources`, which the caller keeps alive for the whole check.
    for (const SourceFrame& s : sources) byName[s.name] = &s.image;

    std::vector<IntRect> covered;
    for (const PackedFrame& f : atlas.frames) {
        SCOPED_TRACE(f.name);
        // The frame rectangle keeps the unturned size, so the sides are swapped here to get the
        // area really covered on the sheet. The bounds and spacing checks below would be wrong for
        // turned frames without this.
        int w = f.rotated ? f.frame.height : f.frame.width;
        int h = f.rotated ? f.frame.width : f.frame.height;
        EXPECT_GE(f.frame.x, 0);
        EXPECT_GE(f.frame.y, 0);
        EXPECT_LE(f.frame.x + w, atlas.sheet.width);
        EXPECT_LE(f.frame.y + h, atlas.sheet.height);
        for (const IntRect& other : covered) {
            // A gap along one axis is enough. With padding 2, a 30-pixel-wide frame at x = 0 is
            // apart from one starting at x = 32, but not from one at x = 31. Comparing with the
            // frames already seen covers each pair once.
            bool apart = f.frame.x + w + padding <= other.x || other.x + other.width + padding <= f.frame.x ||
                         f.frame.y + h + padding <= other.y || other.y + other.height + padding <= f.frame.y;
            EXPECT_TRUE(apart) << "closer than the padding to another frame";
        }
        covered.push_back({f.frame.x, f.frame.y, w, h});

        const Image& source = *byName.at(f.name);
        EXPECT_EQ(f.sourceWidth, source.width);
        EXPECT_EQ(f.sourceHeight, source.height);
        // Walks the trimmed part in source coordinates and compares all four channels, so the test
        // also notices a lost alpha value or a trim rectangle that is off by a pixel.
        for (int y = 0; y < f.trim.height; ++y)
            for (int x = 0; x < f.trim.width; ++x)
                for (int c = 0; c < 4; ++c)
                    ASSERT_EQ(sheetPixel(atlas, f, x, y)[c], source.at(f.trim.x + x, f.trim.y + y)[c])
                        << "pixel " << x << "," << y;
    }
}

// Returns a reference into `atlas`, so the atlas must outlive its use. A missing name throws,
// which ends the test there instead of handing back a made-up frame.
const PackedFrame& frameNamed(const Atlas& atlas, const std::string& name) {
    for (const PackedFrame& f : atlas.frames)
        if (f.name == name) return f;
    throw std::runtime_error("no frame " + name);
}

// frame name -> key -> value text ("true"/"false" for the booleans).
using PlistFrames = std::map<std::string, std::map<std::string, std::string>>;

std::map<std::string, std::string> readDict(pugi::xml_node dict) {
    std::map<std::string, std::string> values;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        // The value is the node right after its key; pugixml drops whitespace between elements by
        // default, so indentation does not get in the way. Booleans are empty elements such as
        // <true/>, so their element name serves as the value while other kinds give their text.
        pugi::xml_node value = key.next_sibling();
        std::string kind = value.name();
        values[key.text().get()] = (kind == "true" || kind == "false") ? kind : value.text().get();
    }
    return values;
}

void readPlist(const pugi::xml_document& doc, PlistFrames& frames, std::map<std::string, std::string>& metadata) {
    pugi::xml_node root = doc.child("plist").child("dict");
    for (pugi::xml_node key = root.child("key"); key; key = key.next_sibling("key")) {
        // Looks for the next dict and not merely the next node, since both entries of interest,
        // "metadata" and "frames", hold dicts. Inside "frames" the keys are frame names, each
        // followed by its own dict.
        pugi::xml_node value = key.next_sibling("dict");
        if (std::string(key.text().get()) == "metadata") metadata = readDict(value);
        if (std::string(key.text().get()) != "frames") continue;
        for (pugi::xml_node name = value.child("key"); name; name = name.next_sibling("key"))
            frames[name.text().get()] = readDict(name.next_sibling("dict"));
    }
}

}  // namespace

TEST(AtlasTrim, OpaqueBoundsOfTypicalPictures) {
    struct Case { const char* what; Image image; IntRect expected; };
    const Case cases[] = {
        {"fully opaque", opaque(5, 3), {0, 0, 5, 3}},
        {"inner block", patterned(10, 8, {2, 3, 4, 2}), {2, 3, 4, 2}},
        {"single corner pixel", patterned(6, 6, {5, 5, 1, 1}), {5, 5, 1, 1}},
        {"fully transparent", Image::blank(4, 4), {0, 0, 1, 1}},
    };
    // The transparent case pins the fallback: with no pixel above alpha zero the result is 1 × 1
    // at the top left, not an empty rectangle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IntRect r = atlaspack::opaqueBounds(c.image);
        EXPECT_EQ(r.x, c.expected.x);
        EXPECT_EQ(r.y, c.expected.y);
        EXPECT_EQ(r.width, c.expected.width);
        EXPECT_EQ(r.height, c.expected.height);
    }
}

TEST(AtlasPack, ManyFramesLieInsideTheSheetApartAndIntact) {
    std::vector<SourceFrame> sources;
    // The seed is fixed, so the same forty frames come out on each run and a failure can be
    // repeated.
    unsigned seed = 12345;
    // Unsigned arithmetic wraps by definition, which this kind of generator depends on. The upper
    // bits are used because the low bits of such a sequence repeat after short periods.
    auto next = [&seed](int range) { seed = seed * 1103515245u + 12345u; return static_cast<int>((seed >> 16) % range); };
    for (int i = 0; i < 40; ++i) {
        int w = 4 + next(60), h = 4 + next(60);
        // Start and size are each limited to half the side, so the block stays inside the picture:
        // for w = 5 the start is at most 1 and the width at most 2. A side of at least 4 keeps the
        // range passed to `next` above zero.
        IntRect inner{next(w / 2), next(h / 2), 1 + next(w / 2), 1 + next(h / 2)};
        sources.push_back({"frame_" + std::to_string(i) + ".png", patterned(w, h, inner, static_cast<std::uint8_t>(i))});
    }
    // The same sources go through both modes, so a failure in the second pass alone points at the
    // turning code.
    for (bool rotation : {false, true}) {
        SCOPED_TRACE(rotation ? "rotation allowed" : "no rotation");
        Atlas atlas;
        std::string error;
        PackOptions options;
        options.allowRotation = rotation;
        ASSERT_TRUE(atlaspack::pack(sources, options, atlas, error)) << error;
        expectValidAtlas(atlas, sources, options.padding);
        if (!rotation) {
            for (const PackedFrame& f : atlas.frames) EXPECT_FALSE(f.rotated) << f.name;
        }
    }
}

TEST(AtlasPack, PicturesShippedAsFilesRepeatTheirBorderWhereTheyReachIt) {
    // "card" fills its picture, "badge" has transparent margins; "plain" is no such picture.
    std::vector<SourceFrame> sources = {{"card.png", opaque(20, 10, 1), true},
                                        {"badge.png", patterned(20, 10, {3, 2, 10, 5}, 2), true},
                                        {"plain.png", opaque(20, 10, 3), false}};
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(atlaspack::pack(sources, PackOptions{}, atlas, error)) << error;
    auto frameOf = [&](const std::string& name) {
        return *std::find_if(atlas.frames.begin(), atlas.frames.end(), [&](const PackedFrame& f) { return f.name == name; });
    };
    auto alpha = [&](int x, int y) { return atlas.sheet.at(x, y)[3]; };
    // Compares the four channels of two sheet pixels, which lets the loops below ask whether a
    // padding pixel repeats the border pixel beside it.
    auto same = [&](int x, int y, int sx, int sy) { return std::equal(atlas.sheet.at(x, y), atlas.sheet.at(x, y) + 4, atlas.sheet.at(sx, sy)); };
    for (const char* name : {"card.png", "badge.png", "plain.png"}) {
        SCOPED_TRACE(name);
        const PackedFrame f = frameOf(name);
        const IntRect& r = f.frame;
        // A picture shipped as a file is not trimmed: the badge keeps its margins.
        const bool extruded = std::string(name) != "plain.png";
        if (extruded) {
            // The badge's opaque block alone would cover 10 × 5 = 50 pixels, so 200 shows that it
            // was left untrimmed. The repeated border lies outside this rectangle and does not
            // enlarge it.
            EXPECT_EQ(f.frame.width * f.frame.height, 20 * 10);
        }
        // Each side one pixel out, where the sheet goes on.
        for (int x = r.x; x < r.x + r.width; ++x) {
            // A frame touching the sheet's edge has no pixel beyond it to read, so that side is
            // skipped. The same guard stands before the other three sides.
            if (r.y > 0) {
                EXPECT_EQ(extruded ? same(x, r.y - 1, x, r.y) : alpha(x, r.y - 1) == 0, true) << "top " << x;
            }
            if (r.y + r.height < atlas.sheet.height) {
                EXPECT_EQ(extruded ? same(x, r.y + r.height, x, r.y + r.height - 1) : alpha(x, r.y + r.height) == 0, true) << x;
            }
        }
        for (int y = r.y; y < r.y + r.height; ++y) {
            if (r.x > 0) {
                EXPECT_EQ(extruded ? same(r.x - 1, y, r.x, y) : alpha(r.x - 1, y) == 0, true) << "left " << y;
            }
            // For "plain" the neighbouring pixel must stay transparent even when an extruded frame
            // lies next to it. With padding 2 there is room for that: the neighbour's repeated
            // border takes the far padding column and leaves the near one, tested here, untouched.
            if (r.x + r.width < atlas.sheet.width) {
                EXPECT_EQ(extruded ? same(r.x + r.width, y, r.x + r.width - 1, y) : alpha(r.x + r.width, y) == 0, true) << y;
            }
        }
    }
}

TEST(AtlasPack, TallFramesAreTurnedClockwiseWhenThatShrinksTheSheet) {
    std::vector<SourceFrame> sources = {{"wide.png", opaque(250, 30, 1)}, {"tall.png", opaque(30, 250, 2)}};
    Atlas plain, turned;
    std::string error;
    ASSERT_TRUE(atlaspack::pack(sources, PackOptions{}, plain, error)) << error;
    PackOptions options;
    options.allowRotation = true;
    ASSERT_TRUE(atlaspack::pack(sources, options, turned, error)) << error;

    // Unturned, the frames need 250 + 2 + 30 = 282 pixels along one axis, so one side has to be
    // 512. With the tall one turned they stack into 250 × 62, which has room in 256 × 64.
    EXPECT_LT(turned.sheet.width * turned.sheet.height, plain.sheet.width * plain.sheet.height);
    expectValidAtlas(turned, sources, options.padding);
    const PackedFrame& tall = frameNamed(turned, "tall.png");
    EXPECT_TRUE(tall.rotated);
    EXPECT_FALSE(frameNamed(turned, "wide.png").rotated);
    // The frame rectangle keeps the sprite's own size; its top-left pixel sits at the top-right.
    EXPECT_EQ(tall.frame.width, 30);
    EXPECT_EQ(tall.frame.height, 250);
    const Image& source = sources[1].image;
    // Source pixel (0, 0) has red 1, and (29, 249) has green 1248, stored as 224. Turned
    // counter-clockwise, these two places would show red 204 and green 3 instead, so the pair
    // fixes the direction of the turn.
    EXPECT_EQ(turned.sheet.at(tall.frame.x + 249, tall.frame.y)[0], source.at(0, 0)[0]);
    EXPECT_EQ(turned.sheet.at(tall.frame.x, tall.frame.y + 29)[1], source.at(29, 249)[1]);
}

TEST(AtlasPack, RefusesBadInput) {
    struct Case { const char* what; std::vector<SourceFrame> frames; PackOptions options; const char* message; };
    PackOptions small;
    // With a limit of 64, a frame 100 wide fails on its own. Two 60 × 60 frames each fit alone but
    // need 60 + 2 + 60 = 122 pixels together, so they reach the other failure.
    small.maxSize = 64;
    const Case cases[] = {
        {"no frames", {}, {}, "no frames"},
        {"name twice", {{"a.png", opaque(2, 2)}, {"a.png", opaque(3, 3)}}, {}, "used twice: a.png"},
        {"empty picture", {{"e.png", Image{}}}, {}, "no pixels: e.png"},
        {"frame too big", {{"big.png", opaque(100, 10)}}, small, "larger than the largest sheet"},
        {"frames too many", {{"a.png", opaque(60, 60)}, {"b.png", opaque(60, 60)}}, small, "do not fit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh atlas and message for each case keep the text of an earlier refusal from
        // satisfying a later one.
        Atlas atlas;
        std::string error;
        EXPECT_FALSE(atlaspack::pack(c.frames, c.options, atlas, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(AtlasPlist, ReadsBackWithEveryFrameAndTheMetadata) {
    // 10 × 10 with the opaque part in the top-right corner: the trimmed centre lies 3 right and
    // 3 up of the picture's centre.
    std::vector<SourceFrame> sources = {{"corner.png", patterned(10, 10, {6, 0, 4, 4})},
                                        {"tall.png", opaque(30, 250)},
                                        {"wide.png", opaque(250, 30)},
                                        {"odd & <name>.png", patterned(5, 5, {0, 0, 2, 5})}};
    PackOptions options;
    options.allowRotation = true;
    Atlas atlas;
    std::string error;
    ASSERT_TRUE(atlaspack::pack(sources, options, atlas, error)) << error;

    pugi::xml_document doc;
    std::string text = atlaspack::plistText(atlas, "sheet.png");
    // One frame name contains & and angle brackets, so parsing the text and then finding that name
    // unchanged shows that the writer escapes it.
    ASSERT_TRUE(doc.load_string(text.c_str()));
    PlistFrames frames;
    std::map<std::string, std::string> metadata;
    readPlist(doc, frames, metadata);

    EXPECT_EQ(metadata["format"], "2");
    EXPECT_EQ(metadata["textureFileName"], "sheet.png");
    EXPECT_EQ(metadata["size"], "{" + std::to_string(atlas.sheet.width) + "," + std::to_string(atlas.sheet.height) + "}");
    // Checked before the lookups below, because `at` throws on a missing frame, while indexing a
    // map with a missing key quietly adds an empty entry.
    ASSERT_EQ(frames.size(), atlas.frames.size());
    for (const PackedFrame& f : atlas.frames) {
        SCOPED_TRACE(f.name);
        auto& values = frames.at(f.name);
        EXPECT_EQ(values["frame"], "{{" + std::to_string(f.frame.x) + "," + std::to_string(f.frame.y) + "},{" +
                                       std::to_string(f.frame.width) + "," + std::to_string(f.frame.height) + "}}");
        EXPECT_EQ(values["rotated"], f.rotated ? "true" : "false");
        EXPECT_EQ(values["sourceSize"],
                  "{" + std::to_string(f.sourceWidth) + "," + std::to_string(f.sourceHeight) + "}");
    }
    EXPECT_EQ(frames["corner.png"]["offset"], "{3,3}");
    EXPECT_EQ(frames["corner.png"]["sourceColorRect"], "{{6,0},{4,4}}");
    // The opaque part spans columns 0 to 1 of 5, so its centre is 1 against the picture's 2.5,
    // giving -1.5. This covers the half-pixel case, and the whole numbers elsewhere must appear
    // without a decimal part.
    EXPECT_EQ(frames["odd & <name>.png"]["offset"], "{-1.5,0}");
    EXPECT_EQ(frames["tall.png"]["rotated"], "true");
    EXPECT_EQ(frames["wide.png"]["offset"], "{0,0}");
}

TEST(AtlasTool, WritesPictureAndPlistFromPngFiles) {
    velmora_test::TestFolder folder;
    fs::path dir = folder.path();
    // Creates the input folder but not "out", so the run below also depends on the tool making its
    // own output folder.
    fs::create_directories(dir / "in");
    std::string error;
    ASSERT_TRUE(atlaspack::savePng((dir / "in/coin.png").string(), patterned(40, 40, {4, 4, 32, 32}), error));
    ASSERT_TRUE(atlaspack::savePng((dir / "in/star.png").string(), opaque(20, 12), error));

    // A picture given as NAME=FILE is named NAME (the path the game loads it by).
    std::string command = std::string(VELMORA_ATLASPACK_EXE) + " --output " + (dir / "out/ui_test").string() +
                          " --rotate " + (dir / "in/coin.png").string() + " " + (dir / "in/star.png").string() +
                          " ui/common/star.png=" + (dir / "in/star.png").string();
    // The command goes through the shell, and zero means that the tool reported success. The star
    // picture is passed twice, once under its file name and once under a path, so the names differ
    // and do not count as a repeat.
    ASSERT_EQ(std::system(command.c_str()), 0);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file((dir / "out/ui_test.plist").c_str()));
    PlistFrames frames;
    std::map<std::string, std::string> metadata;
    readPlist(doc, frames, metadata);
    EXPECT_EQ(metadata["textureFileName"], "ui_test.png");
    EXPECT_EQ(frames.count("coin.png"), 1u);
    EXPECT_EQ(frames.count("star.png"), 1u);
    EXPECT_EQ(frames.count("ui/common/star.png"), 1u);
    // The coin's opaque part is 32 × 32, so 40 shows that the untrimmed size is what the plist
    // records.
    EXPECT_EQ(frames["coin.png"]["sourceSize"], "{40,40}");
    Image sheet;
    ASSERT_TRUE(atlaspack::loadPng((dir / "out/ui_test.png").string(), sheet, error)) << error;
    EXPECT_EQ(metadata["size"], "{" + std::to_string(sheet.width) + "," + std::to_string(sheet.height) + "}");

    std::string missing = std::string(VELMORA_ATLASPACK_EXE) + " --output " + (dir / "out/bad").string() + " " +
                          (dir / "in/none.png").string() + " 2>/dev/null";
    EXPECT_NE(std::system(missing.c_str()), 0);
    // An argument starting with = has an empty name before the sign, which the tool refuses before
    // it loads the picture.
    std::string unnamed = std::string(VELMORA_ATLASPACK_EXE) + " --output " + (dir / "out/bad").string() + " =" +
                          (dir / "in/star.png").string() + " 2>/dev/null";
    EXPECT_NE(std::system(unnamed.c_str()), 0);
    // Both failing runs stop while reading their inputs, ahead of packing and writing, so no plist
    // may be left behind.
    EXPECT_FALSE(fs::exists(dir / "out/bad.plist"));
}
