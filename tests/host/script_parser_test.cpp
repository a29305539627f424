// Automation scripts read into commands, and the host's command line that runs them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/Options.h"
#include "host/automation/ScriptParser.h"
#include "tests/test_folder.h"

using namespace automation;

namespace {

// Feeds script text to the parser and argument arrays to the host's option parser, mostly as
// tables whose rows pair an input with the expected fields or message. Single good lines go
// through parseOne(), which reports a failure but still returns a default Command, so the checks
// after it never index an empty list. Bad lines use parseScript() directly, while includes need
// real files and go through loadScript() with a folder per case. Messages are compared as
// substrings, so a row may give only the telling part.
Command parseOne(const std::string& line) {
    ParsedScript s = parseScript(line);
    EXPECT_TRUE(s.ok()) << line << ": " << (s.errors.empty() ? "" : s.errors[0].message);
    EXPECT_EQ(s.commands.size(), 1u) << line;
    return s.commands.empty() ? Command{} : s.commands[0];
}

// An empty subject or object means the parser must leave that field empty. Points and states have
// no column here and are checked one by one after the table.
struct GoodLine {
    const char* line;
    CommandKind kind;
    const char* subject;
    const char* object;
    // Holds whichever time the command has: a wait, a timeout, a drag's duration or a signed clock
    // change. It is 0 for commands without one.
    double seconds;
};

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    // Rows come in pairs where an argument is optional: "drag 1 2 3 4" must take the default
    // duration and "drag 1 2 3 4 2" must take 2. In "drag-widget Tool 10 20" the two numbers form
    // a point, so the object stays empty, while "drag-widget Tool Target 0.25" has a name and a
    // duration.
    const GoodLine cases[] = {
        {"wait 1.5", CommandKind::Wait, "", "", 1.5},
        {"wait 0", CommandKind::Wait, "", "", 0},
        {"wait-until-visible LAYOUT_X/Button_ok", CommandKind::WaitUntilVisible, "LAYOUT_X/Button_ok", "", kDefaultWaitTimeout},
        {"wait-until-hidden Panel 2.5", CommandKind::WaitUntilHidden, "Panel", "", 2.5},
        {"tap 320 480", CommandKind::Tap, "", "", 0},
        {"tap-widget Panel_spa/Image_role", CommandKind::TapWidget, "Panel_spa/Image_role", "", 0},
        {"drag 1 2 3 4", CommandKind::Drag, "", "", kDefaultDragSeconds},
        {"drag 1 2 3 4 2", CommandKind::Drag, "", "", 2},
        {"drag-widget Tool Target", CommandKind::DragWidget, "Tool", "Target", kDefaultDragSeconds},
        {"drag-widget Tool Target 0.25", CommandKind::DragWidget, "Tool", "Target", 0.25},
        {"drag-widget Tool 10 20", CommandKind::DragWidget, "Tool", "", kDefaultDragSeconds},
        {"drag-widget Tool 10 20 1.5", CommandKind::DragWidget, "Tool", "", 1.5},
        {"key back", CommandKind::Key, "back", "", 0},
        {"key f12", CommandKind::Key, "f12", "", 0},
        {"shake", CommandKind::Shake, "", "", 0},
        {"background", CommandKind::Background, "", "", 0},
        {"foreground", CommandKind::Foreground, "", "", 0},
        {"reset-stats", CommandKind::ResetStats, "", "", 0},
        {"mark play spa", CommandKind::Mark, "play", "spa", 0},
        {"mark switch rooms-to-spa", CommandKind::Mark, "switch", "rooms-to-spa", 0},
        {"clock +86400", CommandKind::Clock, "", "", 86400},
        {"clock -60.5", CommandKind::Clock, "", "", -60.5},
        {"screenshot home_page-1.x", CommandKind::Screenshot, "home_page-1.x", "", 0},
        {"dump-tree home", CommandKind::DumpTree, "home", "", 0},
        {"expect-tree home LAYOUT_A/Panel", CommandKind::ExpectTree, "home", "LAYOUT_A/Panel", 0},
        {"expect-visible A/B/C", CommandKind::ExpectVisible, "A/B/C", "", 0},
        {"expect-hidden A", CommandKind::ExpectHidden, "A", "", 0},
        {"expect-on-screen MINI_UI_LIST/Fishing", CommandKind::ExpectOnScreen, "MINI_UI_LIST/Fishing", "", 0},
        {"expect-off-screen Panel_spa_items/Image_jutou", CommandKind::ExpectOffScreen, "Panel_spa_items/Image_jutou", "", 0},
        {"expect-apart Panel_dressup/Image_bg Image_role", CommandKind::ExpectApart, "Panel_dressup/Image_bg", "Image_role", 0},
        {"origin LAYOUT_GAME_CONTENT/Panel_spa 40 0", CommandKind::Origin, "LAYOUT_GAME_CONTENT/Panel_spa", "", 0},
        {"origin none", CommandKind::Origin, "", "", 0},
        // The store's value is the rest of the line; quotes keep outer spaces or say "empty".
        {"expect-store name Rose  Petal ", CommandKind::ExpectStore, "name", "Rose  Petal", 0},
        {"expect-store name \" padded \"", CommandKind::ExpectStore, "name", " padded ", 0},
        {"expect-store name \"\"", CommandKind::ExpectStore, "name", "", 0},
        {"expect-store coins 30", CommandKind::ExpectStore, "coins", "30", 0},
        {"expect-log ^Host: .* frame$", CommandKind::ExpectLog, "^Host: .* frame$", "", 0},
        // The pattern is the rest of the line, spaces and all.
        {"expect-text LAYOUT_MESSAGE_BOX/Label_text ^Your photo is saved!", CommandKind::ExpectText,
         "LAYOUT_MESSAGE_BOX/Label_text", "^Your photo is saved!", 0},
        {"set-store GAME_COINS int 500", CommandKind::SetStore, "GAME_COINS", "500", 0},
        {"set-store sign_day bool false", CommandKind::SetStore, "sign_day", "false", 0},
        {"set-store record string {7, 19} ", CommandKind::SetStore, "record", "{7, 19}", 0},
        {"\t quit \t", CommandKind::Quit, "", "", 0},
    };
    for (const GoodLine& c : cases) {
        SCOPED_TRACE(c.line);
        Command cmd = parseOne(c.line);
        EXPECT_EQ(cmd.kind, c.kind);
        EXPECT_EQ(cmd.subject, c.subject);
        EXPECT_EQ(cmd.object, c.object);
        EXPECT_DOUBLE_EQ(cmd.seconds, c.seconds);
        // Lines count from 1, and each row is a script of a single line.
        EXPECT_EQ(cmd.line, 1);
    }

    // Coordinates may be fractional or negative; the parser does not hold them to a screen size.
    Command tap = parseOne("tap 320.5 -4");
    EXPECT_EQ(tap.from, engine::Vec2(320.5f, -4));
    Command drag = parseOne("drag 1 2 3 4");
    EXPECT_EQ(drag.from, engine::Vec2(1, 2));
    EXPECT_EQ(drag.to, engine::Vec2(3, 4));
    Command toPoint = parseOne("drag-widget Tool 10 20 1.5");
    // The flag tells the two forms of the command apart: when it is set, `to` holds the target and
    // the object name is empty.
    EXPECT_TRUE(toPoint.toIsPoint);
    EXPECT_EQ(toPoint.to, engine::Vec2(10, 20));
    EXPECT_FALSE(parseOne("drag-widget Tool 10").toIsPoint);  // one number is a name
    Command state = parseOne("expect-state item 3");
    EXPECT_EQ(state.machine, Machine::Item);
    EXPECT_EQ(state.state, 3);
    // A state may be negative, unlike a wait. The sign alone does not make the number invalid.
    EXPECT_EQ(parseOne("expect-state game -1").machine, Machine::Game);
    // The source is the line without its outer spaces. The runner quotes it in failure messages,
    // so a change here shows up in their text.
    EXPECT_EQ(parseOne("  tap 1 2  ").source, "tap 1 2");
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesButCountsThem) {
    ParsedScript s = parseScript("# a comment\n\n   # indented comment\r\nwait 1\r\n\ttap 1 2\nquit");
    ASSERT_TRUE(s.ok());
    ASSERT_EQ(s.commands.size(), 3u);
    EXPECT_EQ(s.commands[0].line, 4);
    EXPECT_EQ(s.commands[1].line, 5);
    EXPECT_EQ(s.commands[2].line, 6);
    // An empty script is valid and has nothing to do; it is not an error.
    EXPECT_TRUE(parseScript("").ok());
    EXPECT_TRUE(parseScript("").commands.empty());
}

TEST(ScriptParser, NamesWhatIsWrongWithABadLine) {
    // The rows fix the limits as well as the words. A wait may be 0 but a timeout or a drag's
    // duration may not. Common C number parsing accepts "nan" and "inf", so they need refusing by
    // name. 3000000000 is above 2147483647, the largest 32-bit int. The long run of open brackets
    // would also be a bad expression, yet the length message is expected, so the length has to be
    // checked before the pattern is compiled.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1", "unknown command \"jump\""},
        {"Wait 1", "unknown command"},
        {"wait", "too few arguments (usage: wait S)"},
        {"wait 1 2", "too many arguments"},
        {"wait -1", "S must not be below 0"},
        {"wait soon", "S must be a number, not \"soon\""},
        {"wait nan", "must be a number"},
        {"wait inf", "must be a number"},
        {"wait 1s", "must be a number"},
        {"tap 1", "too few arguments (usage: tap X Y)"},
        {"tap 1 2 3", "too many arguments"},
        {"tap x 2", "X must be a number"},
        {"tap-widget a//b", "bad path \"a//b\""},
        {"tap-widget /a", "bad path"},
        {"expect-visible a/", "bad path"},
        {"wait-until-visible A 0", "TIMEOUT must be above 0"},
        {"wait-until-hidden A B", "TIMEOUT must be a number"},
        {"drag 1 2 3 4 0", "S must be above 0"},
        {"drag 1 2 3", "too few"},
        {"drag-widget A", "too few"},
        {"drag-widget A 1 2 3 4", "too many arguments"},
        {"drag-widget A B 1 2", "too many arguments"},
        {"drag-widget A B 0", "S must be above 0"},
        {"key home", "unknown key \"home\""},
        {"origin Panel 40", "too few"},
        {"origin Panel x 0", "X must be a number"},
        {"expect-apart A", "too few"},
        {"expect-on-screen A B", "too many"},
        {"key", "too few"},
        {"shake now", "too many"},
        {"reset-stats now", "too many"},
        {"mark play", "too few"},
        {"mark play spa now", "too many"},
        {"mark idle spa", "unknown kind \"idle\""},
        {"mark play a/b", "bad name"},
        {"clock 5", "needs a sign"},
        {"clock +five", "SECONDS must be a number"},
        {"screenshot ../x", "bad name"},
        {"screenshot a/b", "bad name"},
        {"dump-tree", "too few"},
        {"expect-tree home", "too few"},
        {"expect-tree ../home A", "bad name"},
        {"expect-tree home A//B", "bad path"},
        {"expect-store key", "too few arguments (usage: expect-store KEY VALUE)"},
        {"set-store coins int", "too few"},
        {"set-store coins int 1.5", "whole 32-bit number"},
        {"set-store coins int 3000000000", "whole 32-bit number"},
        {"set-store sound bool yes", "true or false"},
        {"set-store coins float 1", "unknown value kind \"float\""},
        {"expect-log ([a-z", "bad regular expression \"([a-z\""},
        {"expect-text Label_text", "too few arguments (usage: expect-text PATH REGEX)"},
        {"expect-text Label_text ([a-z", "bad regular expression \"([a-z\""},
        {"expect-text A//B saved", "bad path"},
        {"expect-log (((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
         "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((",
         "regular expression longer than 256 characters"},
        {"expect-state menu 1", "unknown machine \"menu\""},
        {"expect-state game 1.5", "N must be a whole number"},
        {"expect-state game", "too few"},
        {"quit now", "too many"},
    };
    for (const auto& [line, message] : cases) {
        SCOPED_TRACE(line);
        ParsedScript s = parseScript(std::string("wait 1\n") + line);
        // Exactly one error, so a single mistake may not set off follow-up messages. ASSERT is
        // needed because errors[0] is read next.
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_EQ(s.errors[0].line, 2);
        EXPECT_NE(s.errors[0].message.find(message), std::string::npos) << s.errors[0].message;
        EXPECT_EQ(s.commands.size(), 1u);  // the good line is kept
    }
}

// The parser itself tracks whether a touch is held, so a gesture out of order is refused before
// anything plays.
TEST(ScriptParser, KnowsWhetherATouchIsHeldAtEveryLine) {
    struct Case {
        const char* script;
        int errorLine;  // 0: fine
        const char* message;
    };
    const Case cases[] = {
        {"touch-down 1 1\ntouch-move 2 2\ntouch-up 2 2\ntap 1 1\ndrag-widget A B", 0, ""},
        {"touch-move 1 1", 1, "touch-move without a touch held"},
        {"touch-up 1 1", 1, "touch-up without a touch held"},
        {"touch-down 1 1\ntouch-down 1 1", 2, "touch-down while a touch is held"},
        {"touch-down 1 1\nwait 1\ntap 2 2", 3, "a new touch while one is held"},
        {"touch-down 1 1\ntap-widget A", 2, "a new touch"},
        {"touch-down 1 1\ndrag 1 1 2 2", 2, "a new touch"},
        {"touch-down 1 1\ntouch-up 1 1\ntouch-up 1 1", 3, "touch-up without"},
        // A touch left held at the end is allowed: the script may test a press held through quit.
        {"touch-down 1 1\nwait 1", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ParsedScript s = parseScript(c.script);
        if (c.errorLine == 0) {
            EXPECT_TRUE(s.ok());
            continue;
        }
        ASSERT_EQ(s.errors.size(), 1u);
        EXPECT_EQ(s.errors[0].line, c.errorLine);
        EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos) << s.errors[0].message;
    }
}

TEST(ScriptParser, ReportsEveryBadLineOfAScript) {
    ParsedScript s = parseScript("tapp 1 1\nwait 1\nwait x\n# fine\nkey menu\n");
    ASSERT_EQ(s.errors.size(), 3u);
    EXPECT_EQ(s.errors[0].line, 1);
    EXPECT_EQ(s.errors[1].line, 3);
    EXPECT_EQ(s.errors[2].line, 5);
    EXPECT_FALSE(s.ok());

    velmora_test::TestFolder dir;
    ParsedScript missing = loadScript(dir.file("no-such-dir/none.script"));
    ASSERT_EQ(missing.errors.size(), 1u);
    EXPECT_EQ(missing.errors[0].line, 0);
    EXPECT_NE(missing.errors[0].message.find("cannot read"), std::string::npos);
}

// One source, several variants: the included lines come in place, parameters filled in, with
// the included file's own line kept for messages; nested includes see their includer's
// parameters and name files relative to their own folder.
TEST(ScriptParser, IncludesPlayAnotherFileWithItsParameters) {
    velmora_test::TestFolder dir;
    dir.write("parts/room.script", "# the room of ${who}\ntap-widget Image_role_${who}\ninclude more/end.script\n");
    // `day` does not appear in the file that includes this one. It still has to arrive here,
    // because parameters pass down through every level.
    dir.write("parts/more/end.script", "screenshot end_${who}_${day}\n");
    // write() returns the path that loadScript() needs. The main script gives values for both
    // parameters, who=2 and day=mon.
    const std::string main = dir.write("play.script", "wait 1\ninclude parts/room.script who=2 day=mon\nquit\n");
    ParsedScript s = loadScript(main);
    ASSERT_TRUE(s.ok()) << s.errors[0].message;
    // The main script's wait and quit enclose the tap and the screenshot from the two included
    // files; the include lines themselves leave no command behind.
    ASSERT_EQ(s.commands.size(), 4u);
    EXPECT_EQ(s.commands[1].kind, CommandKind::TapWidget);
    EXPECT_EQ(s.commands[1].subject, "Image_role_2");
    EXPECT_EQ(s.commands[1].line, 2) << "the include's line in the script run";
    // `origin` names the file as seen from the main script's folder, plus the line inside it,
    // while `line` stays with the main script. A message can thus show both places.
    EXPECT_EQ(s.commands[1].origin, "parts/room.script:2");
    // Both parameters are filled in within one word: end_${who}_${day} becomes end_2_mon.
    EXPECT_EQ(s.commands[2].subject, "end_2_mon");
    EXPECT_EQ(s.commands[2].origin, "parts/more/end.script:1");
    EXPECT_EQ(s.commands[3].kind, CommandKind::Quit);
    // An empty origin marks a command written in the main script itself.
    EXPECT_TRUE(s.commands[3].origin.empty());
}

// One failing script: the main file's text, the text of the part it includes, and a piece of the
// message expected.
struct BadInclude {
    const char* what;
    const char* main;
    const char* part;  // parts/p.script (null: none)
    const char* message;
};

TEST(ScriptParser, BadIncludesAreErrorsAtTheIncludeLine) {
    // In the self-including row, "p.script" is looked up beside parts/p.script and finds the same
    // file again, so only the nesting limit ends it. The last row has no include at all: nobody
    // can give the main script parameters, so ${s} is unknown there.
    const BadInclude cases[] = {
        {"a file that is not there", "wait 1\ninclude parts/none.script\n", nullptr, "cannot read the included file"},
        {"no file", "wait 1\ninclude\n", nullptr, "include needs a FILE"},
        {"a parameter without a value", "wait 1\ninclude parts/p.script who\n", "wait 1\n", "NAME=VALUE"},
        {"a parameter not given", "wait 1\ninclude parts/p.script\n", "wait 1\ntap-widget B_${who}\n",
         "parts/p.script:2: unknown parameter ${who}"},
        {"a bad line in the part", "wait 1\ninclude parts/p.script\n", "wait x\n", "parts/p.script:1:"},
        {"a file that includes itself", "wait 1\ninclude parts/p.script\n", "include p.script\n", "nested more than 8"},
        {"a parameter in the script run", "wait ${s}\n", nullptr, "unknown parameter ${s}"},
    };
    for (const BadInclude& c : cases) {
        SCOPED_TRACE(c.what);
        velmora_test::TestFolder dir;
        if (c.part) dir.write("parts/p.script", c.part);
        ParsedScript s = loadScript(dir.write("main.script", c.main));
        // The first error is what counts here; unlike the table of bad lines, this test does not
        // fix how many follow.
        ASSERT_FALSE(s.errors.empty());
        EXPECT_EQ(s.errors[0].line, std::string(c.main).rfind("${") != std::string::npos ? 1 : 2);
        EXPECT_NE(s.errors[0].message.find(c.message), std::string::npos) << s.errors[0].message;
    }
}

TEST(HostOptions, ReadsTheAutomationOptions) {
    // Mixes the two ways to give a value, "--data-dir=/tmp/d" in one argument and "--seed 7" in
    // two. The first entry is the program's name, as in main().
    const char* argv[] = {"velmora", "--headless", "--script", "a.script", "--data-dir=/tmp/d", "--ads", "demo", "--seed", "7",
                          "--fixed-dt", "0.016666668", "--max-seconds", "120", "--gallery", "widgets",
                          "--pictures-dir", "/tmp/p"};
    HostOptions o;
    std::string error;
    ASSERT_TRUE(parseHostOptions(static_cast<int>(std::size(argv)), argv, o, error)) << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "a.script");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.picturesDir, "/tmp/p");
    EXPECT_EQ(o.ads, AdsMode::Demo);
    // A separate flag tells a seed that was given from the field's default, whatever number was
    // chosen.
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_DOUBLE_EQ(o.maxSeconds, 120);
    EXPECT_EQ(o.gallery, "widgets");

    // A value outside the allowed words, a missing value, an empty value after "=", and unknown
    // options. "--scripts" must not be taken for "--script" with a letter too many.
    const std::vector<std::vector<const char*>> bad = {
        {"velmora", "--ads", "banner"}, {"velmora", "--script"}, {"velmora", "--data-dir="}, {"velmora", "--gallery", "game"},
        {"velmora", "--scripts", "a"}, {"velmora", "--pictures-dir="}, {"velmora", "-x"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[1]);
        // A new object per row, so a failed parse cannot leave settings behind for the next one.
        HostOptions b;
        EXPECT_FALSE(parseHostOptions(static_cast<int>(args.size()), args.data(), b, error));
        EXPECT_FALSE(error.empty());
    }
    // The usage is also the manual page (help2man reads it): usage line, options, sections.
    std::string usage = hostUsage();
    // rfind() with position 0 can match only at the very start, so this is a test for a prefix.
    EXPECT_EQ(usage.rfind("Usage: velmora [OPTION]...\n", 0), 0u);
    // The spaces around "-h, --help" and "--version" tie them to the option list's layout; a
    // mention in running text would not match.
    for (const char* option : {"--script FILE", "--data-dir DIR", "--pictures-dir DIR", "--ads none|demo", "--headless",
                               "--no-render", "--seed N", "  -h, --help ", "  --version "})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    for (const char* section : {"\nExit status: 0 ", "\nOptions:\n", "\nFiles:\n"})
        EXPECT_NE(usage.find(section), std::string::npos) << section;
}

TEST(HostOptions, HelpAndVersionAreAnsweredLikeEveryProgramsAre) {
    // Parsing succeeds with these options and only sets a flag, which leaves it to the caller to
    // print and exit.
    struct Case { std::vector<const char*> args; bool help, version; };
    // The last row puts --version between other options, which must neither hide it nor turn it
    // into an error.
    const Case cases[] = {
        {{"velmora", "--help"}, true, false},
        {{"velmora", "-h"}, true, false},
        {{"velmora", "--version"}, false, true},
        {{"velmora", "--headless", "--version", "--seed", "3"}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[1]);
        HostOptions o;
        std::string error;
        ASSERT_TRUE(parseHostOptions(static_cast<int>(c.args.size()), c.args.data(), o, error)) << error;
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
    }
    // help2man takes the name and version from the first line, the copyright from the rest.
    const std::string version = hostVersion();
    // The whole first line must equal name and version, with nothing before or after. The
    // remaining text is only searched for its key phrases.
    EXPECT_EQ(version.substr(0, version.find('\n')), std::string("velmora ") + VELMORA_VERSION);
    EXPECT_NE(version.find("Copyright (C) "), std::string::npos);
    EXPECT_NE(version.find("License MIT"), std::string::npos);
}

}  // namespace
