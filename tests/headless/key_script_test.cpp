// key_script_test.cpp -- key scripts and virtual times in seconds: good lines, bad lines, line
// numbers, the clock line, and lines written that read back the same
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/script/key_script.h"

namespace kubra::script {
namespace {

// Runs script text through parse_key_script and holds the result, or the KeyScriptError it throws,
// against values written out by hand. Tables of good and bad scripts drive the two parameterised
// suites, and the tests after them take the size limits, key names, clock and recording lines one
// by one. The round trips go the other way: text joined from key_line, clock_line, check_line and
// end_line must parse back to the values it was made from. The last tests leave scripts aside and
// check parse_seconds, format_seconds and tick_of on single values. No test keeps state for
// another, so they can run in any order.
constexpr int up = platform::extended_key + 72;
// An arrow is extended_key plus its scan code, so "up" and "scan:72" must give one and the same
// code, which KeyScriptNames checks.
constexpr int down = platform::extended_key + 80;
constexpr int left = platform::extended_key + 75;
constexpr int right = platform::extended_key + 77;

// The time is in microseconds, so "2.25" in a script is 2'250'000 here. How the key was spelt is
// left out, as the tables compare only time and code.
struct Timed {
    Micros time;
    int code;
};

// An empty list of keys still demands that the script parses without an error. The text is a C
// string, so a script with a zero byte inside cannot be put in this table.
struct GoodScript {
    const char* script;
    std::vector<Timed> keys;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// GoodScript. Without it a failing case would be shown as the raw bytes of the struct.
// PrintToString also escapes the line ends and tabs that many of these scripts hold.
void PrintTo(const GoodScript& good, std::ostream* out) {
    *out << testing::PrintToString(good.script);
}

class GoodKeyScript : public testing::TestWithParam<GoodScript> {};

// Order matters as well as content: key i of the script is compared with entry i of the table, so
// keys that share one time must still come out as they stand on the line.
TEST_P(GoodKeyScript, GivesTheKeysInOrder) {
    const GoodScript& good = GetParam();
    const std::vector<ScriptedKey> keys = parse_key_script(good.script).keys;
    // This has to be an ASSERT: the loop indexes both vectors by one count, and would run past the
    // end of good.keys if the parser gave too many keys.
    ASSERT_EQ(keys.size(), good.keys.size()) << good.script;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].time(), good.keys[i].time) << good.script << " key " << i;
        EXPECT_EQ(keys[i].code(), good.keys[i].code) << good.script << " key " << i;
    }
}

// Only the first word of a line is a time. In "2.5 e 3 4" the 3 and the 4 are keys, and all three
// keys come at 2'500'000. Case is kept, so 'U' and 'u' are different codes, and "7." is a whole
// time with nothing after its point. "code:N" gives N itself, while "scan:N" gives extended_key +
// N, which is why code:65 equals 'A' and scan:59 does not equal ';'.
INSTANTIATE_TEST_SUITE_P(
    Lines, GoodKeyScript,
    testing::Values(
        GoodScript{"", {}}, GoodScript{"\n\n   \n# only a comment\n", {}},
        GoodScript{"1 up down left right",
                   {{1'000'000, up}, {1'000'000, down}, {1'000'000, left}, {1'000'000, right}}},
        GoodScript{"0.5 enter\n0.5 space\n2.25 esc",
                   {{500'000, 13}, {500'000, 32}, {2'250'000, 27}}},
        // Single characters stand for themselves, '#' among them once a time is in front.
        GoodScript{"3 8 2 q # ~",
                   {{3'000'000, '8'},
                    {3'000'000, '2'},
                    {3'000'000, 'q'},
                    {3'000'000, '#'},
                    {3'000'000, '~'}}},
        GoodScript{"  \t 1.000001\t 6  \r\n   # 2 up\n2.5 e 3 4",
                   {{1'000'001, '6'}, {2'500'000, 'e'}, {2'500'000, '3'}, {2'500'000, '4'}}},
        GoodScript{"0 U\n7. u", {{0, 'U'}, {7'000'000, 'u'}}},
        // CR alone ends a line, as LF and CR LF do.
        GoodScript{"1 2\r3 up\r\n4 down\r\r5 esc\n\r6 q",
                   {{1'000'000, '2'},
                    {3'000'000, up},
                    {4'000'000, down},
                    {5'000'000, 27},
                    {6'000'000, 'q'}}},
        GoodScript{"1 code:9 code:255 scan:59 scan:1 code:65",
                   {{1'000'000, 9},
                    {1'000'000, 255},
                    {1'000'000, platform::extended_key + 59},
                    {1'000'000, platform::extended_key + 1},
                    {1'000'000, 'A'}}}));

// The message is the complete text of what(), its "line N: " prefix included, so a change of
// wording in the parser has to be made here too. The line is held separately because the error
// also gives it as a number.
struct BadScript {
    const char* script;
    int line;
    const char* message;
};

// Kept beside BadScript for the same lookup as the printer of GoodScript.
void PrintTo(const BadScript& bad, std::ostream* out) {
    *out << testing::PrintToString(bad.script);
}

class BadKeyScript : public testing::TestWithParam<BadScript> {};

// Only KeyScriptError is caught. An exception of another type leaves the test body, and GoogleTest
// then reports the case as failed.
TEST_P(BadKeyScript, NamesTheLine) {
    const BadScript& bad = GetParam();
    try {
        parse_key_script(bad.script);
        // Reached only if the parser took the script. FAIL records the failure and returns; it
        // does not throw into the handler below.
        FAIL() << "accepted: " << bad.script;
    } catch (const KeyScriptError& error) {
        EXPECT_EQ(error.line(), bad.line) << bad.script;
        EXPECT_STREQ(error.what(), bad.message) << bad.script;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadKeyScript,
    testing::Values(
        BadScript{"1 up\n2 UP", 2, "line 2: unknown key name \"UP\""},
        BadScript{"# names\n\n1 enter escape", 3, "line 3: unknown key name \"escape\""},
        BadScript{"1 8\n0.5 2", 2, "line 2: time 0.5 is earlier than the line before"},
        BadScript{"-1 up", 1, "line 1: bad time \"-1\""},
        BadScript{"up 1", 1, "line 1: bad time \"up\""},
        BadScript{"1e3 up", 1, "line 1: bad time \"1e3\""},
        BadScript{"1.0000001 up", 1, "line 1: bad time \"1.0000001\""},
        BadScript{"1.2.3 up", 1, "line 1: bad time \"1.2.3\""},
        BadScript{". up", 1, "line 1: bad time \".\""},
        BadScript{"\n\n\n4", 4, "line 4: no key after the time"},
        BadScript{"1 up\n1 \x01", 2, "line 2: unknown key name \"\\x01\""},
        BadScript{"99999999999 up", 1, "line 1: bad time \"99999999999\""},
        BadScript{"1 up\r\n2 up\r\r1 down", 4, "line 4: time 1 is earlier than the line before"},
        BadScript{"1 code:0", 1, "line 1: unknown key name \"code:0\""},
        BadScript{"1 code:256", 1, "line 1: unknown key name \"code:256\""},
        BadScript{"1 scan:072", 1, "line 1: unknown key name \"scan:072\""},
        BadScript{"1 scan:", 1, "line 1: unknown key name \"scan:\""},
        BadScript{"clock 1\n# again\nclock 1", 3, "line 3: a second clock line"},
        BadScript{"1 up\nclock 5", 2, "line 2: the clock line comes before the first key"},
        BadScript{"clock", 1, "line 1: clock wants one time of day"},
        BadScript{"clock 1 2", 1, "line 1: clock wants one time of day"},
        BadScript{"clock 86400", 1,
                  "line 1: clock wants seconds since midnight, below 86400, not "
                  "\"86400\""},
        BadScript{"clock 0.0000001", 1,
                  "line 1: clock wants seconds since midnight, below 86400, not "
                  "\"0.0000001\""},
        // A recording's own lines.
        BadScript{"made by kubra 1.0.0 (desktop)\nmade by kubra 1.0.0 (desktop)", 2,
                  "line 2: a second made line"},
        BadScript{"1 up\nmade by kubra 1.0.0 (desktop)", 2,
                  "line 2: the made line comes before the first key"},
        BadScript{"made by kubra 1.0.0 desktop", 1,
                  "line 1: made wants \"made by PROGRAM VERSION (PLACE)\""},
        BadScript{"made kubra 1.0.0 (desktop)", 1,
                  "line 1: made wants \"made by PROGRAM VERSION (PLACE)\""},
        BadScript{"made by kubra 1.0.0 ()", 1,
                  "line 1: made wants \"made by PROGRAM VERSION (PLACE)\""},
        BadScript{"check 1", 1, "line 1: check wants a time and a digest"},
        BadScript{"check x 0123456789abcdef", 1, "line 1: bad time \"x\""},
        BadScript{"check 1 0123456789ABCDEF", 1,
                  "line 1: check wants a digest of sixteen hexadecimal digits, not "
                  "\"0123456789ABCDEF\""},
        BadScript{"check 1 0123456789abcde", 1,
                  "line 1: check wants a digest of sixteen hexadecimal digits, not "
                  "\"0123456789abcde\""},
        BadScript{"2 up\ncheck 1 0123456789abcdef", 2,
                  "line 2: time 1.000000 is earlier than the line before"},
        BadScript{"check 2 0123456789abcdef\n1 up", 2,
                  "line 2: time 1 is earlier than the line before"},
        BadScript{"end 1", 1,
                  "line 1: end wants a time, how the run ended, and a time for each level won"},
        BadScript{"end 1 won", 1, "line 1: unknown end \"won\""},
        BadScript{"end 20 quit level-1", 1,
                  "line 1: end wants a time, how the run ended, and a time for each level won"},
        BadScript{"end 20 quit level-one 17", 1,
                  "line 1: end wants level-N before a level's time, not \"level-one\""},
        BadScript{"end 20 quit level-1 21", 1, "line 1: a level's time out of order"},
        BadScript{"end 20 quit level-1 17 level-2 16", 1, "line 1: a level's time out of order"},
        BadScript{"end 20 quit\n21 up", 2, "line 2: a line after the end line"},
        BadScript{"end 20 quit\nend 20 quit", 2, "line 2: a line after the end line"},
        BadScript{"end 20 quit\n# a comment may follow\nclock 5", 3,
                  "line 3: a line after the end line"}));

// A bad token is shown short, with control bytes escaped, so that the message stays one
// readable line whatever the file holds.
TEST(KeyScriptErrors, ShowTheTokenShortAndEscaped) {
    // Long enough to need cutting, yet the line made from it stays under longest_line, so the
    // complaint is about the token and not about the length of the line.
    const std::string long_name(4000, 'k');
    // The scripts are std::string because one of them holds a zero byte. Its length of 14 is given
    // outright; built from the literal alone, it would stop after the 'b', at 8 characters. The
    // count must be changed along with the text.
    const struct {
        std::string script;
        std::string message;
    } cases[] = {
        {"1 " + long_name, "line 1: unknown key name \"kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\""},
        {std::string("1 a\x1b[2Jb\0c\x7f\xe9\"\\", 14),
         "line 1: unknown key name \"a\\x1b[2Jb\\x00c\\x7f\\xe9\\\"\\\\\""},
        {"1" + long_name + " up", "line 1: bad time \"1kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk...\""},
        {"clock \x07", "line 1: clock wants seconds since midnight, below 86400, not \"\\x07\""},
    };
    for (const auto& c : cases) {
        try {
            parse_key_script(c.script);
            // Does not return, unlike FAIL, so the remaining cases are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const KeyScriptError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(KeyScriptLimits, HoldLinesAndScriptsToTheirLongest) {
    // The '#' and longest_line - 1 letters make exactly longest_line bytes. The CR LF put after it
    // in the next check must not count towards the limit, while one more 'x' must break it, even
    // though the line is only a comment.
    const std::string longest_comment = "#" + std::string(longest_line - 1, 'x');
    EXPECT_NO_THROW(parse_key_script("1 up\n" + longest_comment + "\r\n2 up"));
    EXPECT_THROW(parse_key_script("1 up\n" + longest_comment + "x"), KeyScriptError);
    try {
        // A line of nothing but spaces is held to the limit too. It is the third line, after "1
        // up" and an empty one.
        parse_key_script("1 up\n\n" + std::string(longest_line + 1, ' ') + "\n");
        ADD_FAILURE() << "accepted";
    } catch (const KeyScriptError& error) {
        EXPECT_STREQ(error.what(), "line 3: longer than 4096 bytes");
    }

    // Lines of 16 bytes fill the longest script exactly; one byte more, even a line end, is
    // too long.
    std::string script;
    // Fifteen characters and the line end make 16 bytes, so 16777216 / 16 = 1048576 lines fill the
    // script. The ASSERT below catches a longest_script that is no longer a multiple of 16, which
    // this loop could not fill exactly.
    for (std::size_t i = 0; i < longest_script / 16; ++i) {
        script += "# fifteen bytes\n";
    }
    ASSERT_EQ(script.size(), longest_script);
    EXPECT_NO_THROW(parse_key_script(script));
    for (const char* more : {"\n", "1"}) {
        try {
            parse_key_script(script + more);
            ADD_FAILURE() << "accepted";
        } catch (const KeyScriptError& error) {
            EXPECT_EQ(error.line(), static_cast<int>(longest_script / 16) + 1);
            EXPECT_STREQ(error.what(), "line 1048577: the script goes on past 16777216 bytes");
        }
    }
}

// A key keeps how its script spelt it, which the trace writes: one code spelt four ways gives
// four names, and each name comes back as written.
TEST(KeyScriptNames, AreAsTheScriptSpeltThem) {
    // The first eight words are four pairs, each spelling one code in two ways, and the
    // comparisons of codes below rely on that order. The last two are no pair: scan:1 is
    // extended_key + 1, while esc is 27.
    const std::vector<std::string> words{"enter",    "code:13", "up",      "scan:72", "q",
                                         "code:113", "#",       "code:35", "scan:1",  "esc"};
    std::string line = "1.5";
    for (const std::string& word : words) {
        line += " " + word;
    }
    const std::vector<ScriptedKey> keys = parse_key_script(line).keys;
    ASSERT_EQ(keys.size(), words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(keys[i].name(), words[i]);
        EXPECT_EQ(keys[i].time(), 1'500'000);
    }
    EXPECT_EQ(keys[0].code(), keys[1].code());
    EXPECT_EQ(keys[2].code(), keys[3].code());
    EXPECT_EQ(keys[4].code(), keys[5].code());
    EXPECT_EQ(keys[6].code(), keys[7].code());

    // The longest time and scan code 255 are both still allowed. Past them the constructor throws:
    // for a time one microsecond too long, for a spelling that does not suit the code, as 'a' has
    // no name like "enter", and for code 0.
    const ScriptedKey last(longest_time, platform::extended_key + 255, Spelling::scan);
    EXPECT_EQ(last.time(), longest_time);
    EXPECT_EQ(last.name(), "scan:255");
    EXPECT_THROW(ScriptedKey(longest_time + 1, 'a', Spelling::character), std::invalid_argument);
    EXPECT_THROW(ScriptedKey(0, 'a', Spelling::named), std::invalid_argument);
    EXPECT_THROW(ScriptedKey(0, 0, Spelling::code), std::invalid_argument);
}

TEST(KeyScriptClock, IsOptionalAndComesBeforeTheKeys) {
    // A script without a clock line gives nullopt, which must stay distinct from "clock 0", a real
    // time of day at midnight.
    EXPECT_EQ(parse_key_script("1 up\n").clock, std::nullopt);
    // Blanks and tabs around the words are skipped, and the time is the last microsecond before
    // the limit of 86400. It is compared exactly, so reading has to give the very double the
    // literal below gives.
    const KeyScript script = parse_key_script("# recorded\n\n  clock\t86399.999999 \n0.5 enter\n");
    EXPECT_EQ(script.clock, 86399.999999);
    ASSERT_EQ(script.keys.size(), 1u);
    EXPECT_EQ(script.keys[0].time(), 500'000);
    EXPECT_EQ(parse_key_script("clock 0").clock, 0.0);
}

// What made a recording, its checks and its end, read back as a recorder writes them; the
// keys among them play as in any script.
TEST(KeyScriptRecordingLines, ReadBackAsWritten) {
    // The times fit the rules the parser holds an end line to: level 1 is won before level 2, and
    // both before the end at 31.402.
    script::RunEnd end{31'402'000, script::EndHow::quit, {{1, 17'164'188}, {2, 26'226'879}}, 0};
    // A key and a check share the time 1'000'000, which is allowed since times need only not go
    // back. The first digest begins with a zero digit, so it shows that digests are padded to
    // sixteen digits.
    const std::string text = made_by_line({"kubra", "1.1.0", "desktop"}) + clock_line(43200) +
                             key_line(1'000'000, 13) + check_line(1'000'000, 0x0123456789abcdef) +
                             key_line(2'000'000, 32) + check_line(12'000'000, 0xffffffffffffffff) +
                             end_line(end);
    EXPECT_EQ(text,
              "made by kubra 1.1.0 (desktop)\n"
              "clock 43200.000000\n"
              "1.000000 enter\n"
              "check 1.000000 0123456789abcdef\n"
              "2.000000 space\n"
              "check 12.000000 ffffffffffffffff\n"
              "end 31.402000 quit level-1 17.164188 level-2 26.226879\n");
    const KeyScript script = parse_key_script(text);
    ASSERT_TRUE(script.made_by.has_value());
    EXPECT_EQ(script.made_by->program, "kubra");
    EXPECT_EQ(script.made_by->version, "1.1.0");
    EXPECT_EQ(script.made_by->place, "desktop");
    ASSERT_EQ(script.keys.size(), 2u);
    ASSERT_EQ(script.checks.size(), 2u);
    EXPECT_EQ(script.checks[0].time, 1'000'000);
    EXPECT_EQ(script.checks[0].digest, 0x0123456789abcdefu);
    EXPECT_EQ(script.checks[0].line, 4);
    EXPECT_EQ(script.checks[1].line, 6);
    ASSERT_TRUE(script.end.has_value());
    EXPECT_EQ(script.end->time, 31'402'000);
    EXPECT_EQ(script.end->how, script::EndHow::quit);
    EXPECT_EQ(script.end->won, end.won);
    EXPECT_EQ(script.end->line, 7);

    // This list is kept by hand, so an EndHow added later is not tried until it is put here. Each
    // one is written by end_line and must be read back as itself, with no levels won.
    const script::EndHow hows[] = {script::EndHow::quit,         script::EndHow::give_up,
                                   script::EndHow::out_of_lives, script::EndHow::demo_end,
                                   script::EndHow::closed,       script::EndHow::cut};
    for (const script::EndHow how : hows) {
        const KeyScript ended = parse_key_script(end_line({5, how, {}, 0}));
        ASSERT_TRUE(ended.end.has_value()) << end_word(how);
        EXPECT_EQ(ended.end->how, how) << end_word(how);
    }
    // Old scripts and recordings have none of them.
    const KeyScript old = parse_key_script("clock 5\n1 up\n");
    EXPECT_FALSE(old.made_by || old.end || !old.checks.empty());
}

TEST(KeyScriptLines, ReadBackAsWritten) {
    // A mix of every way a key is written: names, single characters, and the number forms for
    // codes such as 9. '#' and '8' could be taken for a comment or a time if they were not behind
    // one, and 128 and 255 do not fit a signed char.
    const int codes[] = {up,
                         down,
                         left,
                         right,
                         13,
                         27,
                         32,
                         '#',
                         'q',
                         '~',
                         '8',
                         1,
                         9,
                         127,
                         128,
                         255,
                         platform::extended_key + 1,
                         platform::extended_key + 59,
                         platform::extended_key + 255};
    std::string text = clock_line(43200.123456);
    Micros time = 0;
    for (const int code : codes) {
        text += key_line(time, code);
        // The step uses all six decimals, giving 0.123457, then 0.246914 and so on, so a time
        // written or read to less than a microsecond's precision would show.
        time += 123'457;
    }
    const KeyScript script = parse_key_script(text);
    EXPECT_EQ(script.clock, 43200.123456);
    ASSERT_EQ(script.keys.size(), std::size(codes)) << text;
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        EXPECT_EQ(script.keys[i].code(), codes[i]) << text;
        // Worked out afresh from the index, so no error can add up: the last of the 19 keys, at
        // index 18, comes at 2'222'226.
        EXPECT_EQ(script.keys[i].time(), static_cast<Micros>(i) * 123'457) << text;
    }
    EXPECT_EQ(key_line(12'500'000, up), "12.500000 up\n");
    EXPECT_EQ(key_line(0, 9), "0.000000 code:9\n");
    EXPECT_EQ(clock_line(0.0000004), "clock 0.000000\n");  // to the microsecond
    // The writers refuse what the parser would not take back: a time of day outside 0 up to but
    // not including 86400, the absence of a key, a code just past 255, and a time before zero.
    EXPECT_THROW(clock_line(86400), std::invalid_argument);
    EXPECT_THROW(clock_line(-1), std::invalid_argument);
    EXPECT_THROW(key_line(0, platform::no_key), std::invalid_argument);
    EXPECT_THROW(key_line(0, 256), std::invalid_argument);
    EXPECT_THROW(key_line(-1, 'a'), std::invalid_argument);
}

TEST(Seconds, ReadAndWriteExactly) {
    struct Case {
        const char* text;
        std::optional<Micros> micros;
    };
    // nullopt stands for text that must be refused. The limit itself, a million seconds, is
    // accepted and one microsecond more is not. A sign, a blank or a trailing letter spoils the
    // whole text; nothing is read up to the fault and kept.
    const Case cases[] = {
        {"0", 0},
        {"12", 12'000'000},
        {"0.5", 500'000},
        {".25", 250'000},
        {"3.", 3'000'000},
        {"43200.123456", 43'200'123'456},
        {"1000000", longest_time},
        {"1000000.000001", std::nullopt},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1x", std::nullopt},
        {"nan", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse_seconds(c.text), c.micros) << '"' << c.text << '"';
    }
    EXPECT_EQ(format_seconds(0), "0.000000");
    EXPECT_EQ(format_seconds(12'500'000), "12.500000");
    EXPECT_EQ(format_seconds(600'000'001), "600.000001");
    // The longest a time can be fills the room the trace keeps for one.
    EXPECT_EQ(format_seconds(std::numeric_limits<Micros>::max()), "9223372036854.775807");
}

TEST(Seconds, TicksAreSixtyFiveThousandFiveHundredThirtySixTimerPeriods) {
    // A tick lasts 65536 / 1193182 s, 54925.4 microseconds.
    EXPECT_EQ(tick_of(0), 0);
    // Ticks are rounded down: 54'925 is just short of the first tick's end and 54'926 just past
    // it. One second is 18.2 ticks and gives 18; 600 seconds are 10923.9 and give 10'923, not
    // 10'924.
    EXPECT_EQ(tick_of(54'925), 0);
    EXPECT_EQ(tick_of(54'926), 1);
    EXPECT_EQ(tick_of(1'000'000), 18);
    EXPECT_EQ(tick_of(600'000'000), 10'923);
    EXPECT_GT(tick_of(longest_time), 0);  // no overflow at the far end
}

}  // namespace
}  // namespace kubra::script
