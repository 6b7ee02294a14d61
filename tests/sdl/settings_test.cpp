// settings_test.cpp -- the player's settings: each kind of line, good and bad, the options they
// stand for, and a file read only when it is a plain one of a few lines
#include "platform/sdl/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pc_keys.h"
#include "platform/sdl/settings_file.h"
#include "support/names.h"
#include "support/scratch_dir.h"

namespace kubra::sdl {
namespace {

using test::case_name;
using test::PrintTo;

// Each row gives parse_settings a single line of text, with the verdict and the exact sentence
// expected back for it, so rewording a message in the parser means changing rows here too.
struct LineCase {
    const char* name;
    // A string_view and not a C string, so that a row can hold a NUL byte: the nul_in_a_key_name
    // row passes its length, 12, or the text would end after "key W".
    std::string_view line;
    bool bad;
    std::string said;
};

// The number in brackets after a key's name is its scancode. Rows come in pairs around a rule: 100
// is a volume and 101 is not, "keypad 5" matches in any case while "Sharp" does not match sharp,
// and a key with its own meaning is refused by name (Up) as well as by number (40).
const LineCase line_cases[] = {
    {"blank", "   \t", false, "blank"},
    {"comment", "  # volume = 5", false, "a comment"},
    {"volume", "volume = 40", false, "volume 40"},
    {"volume_without_spaces", "volume=0", false, "volume 0"},
    {"volume_loudest", "\tvolume  =  100 ", false, "volume 100"},
    {"volume_too_loud", "volume = 101", true,
     "the volume is a whole number from 0 to 100, not \"101\""},
    {"volume_negative", "volume = -1", true,
     "the volume is a whole number from 0 to 100, not \"-1\""},
    {"volume_with_a_unit", "volume = 40%", true,
     "the volume is a whole number from 0 to 100, not \"40%\""},
    {"volume_empty", "volume =", true, "the volume is a whole number from 0 to 100, not \"\""},
    {"scale", "scale = integer", false, "scale integer"},
    {"scale_unknown", "scale = Sharp", true,
     "the scale is sharp|integer|square, not \"Sharp\""},
    {"key_by_name", "key W = up", false, "the key W (26) stands for up"},
    {"key_by_name_in_any_case", "key keypad 5 = enter", false,
     "the key Keypad 5 (93) stands for enter"},
    {"key_by_number", "key 7 = right", false, "the key D (7) stands for right"},
    {"key_name_with_spaces", "key   Left Shift  =  esc", false,
     "the key Left Shift (225) stands for esc"},
    {"key_unknown", "key Wubble = up", true, "no key has the scancode \"Wubble\""},
    {"key_number_of_no_key", "key 0 = up", true, "no key has the scancode \"0\""},
    {"key_number_too_large", "key 99999 = up", true, "no key has the scancode \"99999\""},
    {"key_without_a_key", "key = up", true,
     "no setting is named \"key\" (volume, scale, key SCANCODE)"},
    {"key_of_the_game", "key Up = down", true, "Up (82) keeps its own meaning and cannot be bound"},
    {"key_of_the_game_by_number", "key 40 = up", true,
     "Return (40) keeps its own meaning and cannot be bound"},
    // A number is always a scancode: the key E, not the digit 8, whose scancode is 37.
    {"key_number_is_a_scancode", "key 8 = down", false, "the key E (8) stands for down"},
    {"key_digit_of_the_game", "key 37 = down", true,
     "8 (37) keeps its own meaning and cannot be bound"},
    {"key_of_the_window", "key F9 = space", true,
     "F9 (66) keeps its own meaning and cannot be bound"},
    {"key_unknown_action", "key W = jump", true,
     "a key stands for up, down, left, right, enter, space or esc, not \"jump\""},
    {"no_equals", "volume 40", true, "no \"=\" in \"volume 40\""},
    {"unknown_setting", "speed = 2", true,
     "no setting is named \"speed\" (volume, scale, key SCANCODE)"},
    // Bytes a terminal would act on are shown escaped.
    {"control_bytes", "vol\x1b[2J = 1", true,
     "no setting is named \"vol\\x1b[2J\" (volume, scale, key SCANCODE)"},
    {"nul_in_a_key_name", std::string_view("key W\0X = up", 12), true,
     "no key has the scancode \"W\\x00X\""},
    {"bytes_past_ascii", "key \xc3\xa9 = up", true, "no key has the scancode \"\\xc3\\xa9\""},
};

class SettingsLineTest : public testing::TestWithParam<LineCase> {};

INSTANTIATE_TEST_SUITE_P(Lines, SettingsLineTest, testing::ValuesIn(line_cases),
                         case_name<LineCase>);

TEST_P(SettingsLineTest, SaysWhatItMakesOfTheLine) {
    const Settings settings = parse_settings(GetParam().line);
    // Even a blank line or a comment yields one entry. The assertion stops the test here, since
    // lines[0] below would not exist in an empty list.
    ASSERT_EQ(settings.lines.size(), 1u);
    EXPECT_EQ(settings.lines[0].number, 1);
    EXPECT_EQ(settings.lines[0].bad, GetParam().bad);
    EXPECT_EQ(settings.lines[0].said, GetParam().said);
    // A refused line must leave nothing behind: no volume, no scale and no key, not even the valid
    // half of "key W = jump".
    if (GetParam().bad) {
        EXPECT_FALSE(settings.volume || settings.scale || !settings.keys.empty());
    }
}

// A bad line, or one that says again what a line before it said, is ignored; the rest holds,
// and the lines are numbered however they end.
TEST(Settings, ABadLineIsIgnoredAndTheRestHolds) {
    const Settings settings = parse_settings(
        "# mine\r\nvolume = 30\rvolume = 90\nkey W = up\r\n\nkey w = down\nkey S = down\n"
        "scale = square\nscale = sharp\nbad\n");
    EXPECT_EQ(settings.volume, 30);
    EXPECT_EQ(settings.scale, "square");
    ASSERT_EQ(settings.keys.size(), 2u);
    EXPECT_EQ(bound_key(settings.keys, SDL_SCANCODE_W), platform::scan_key(platform::scan_up));
    EXPECT_EQ(bound_key(settings.keys, SDL_SCANCODE_S), platform::scan_key(platform::scan_down));
    EXPECT_EQ(bound_key(settings.keys, SDL_SCANCODE_A), platform::no_key);
    std::vector<std::string> bad;
    for (const SettingsLine& line : settings.lines) {
        if (line.bad) {
            bad.push_back(std::to_string(line.number) + ": " + line.said);
        }
    }
    EXPECT_EQ(bad,
              (std::vector<std::string>{"3: the volume is set twice", "6: W (26) is bound twice",
                                        "9: the scale is set twice", "10: no \"=\" in \"bad\""}));
    // Good, blank and comment lines are listed along with the bad ones, and the final newline does
    // not begin an eleventh line.
    EXPECT_EQ(settings.lines.size(), 10u);
}

TEST(Settings, StandForTheOptionsTheCommandLineDoesNotGive) {
    Settings settings;
    settings.volume = 25;
    settings.scale = "integer";
    using Arguments = std::vector<std::string_view>;
    // The volume comes back as text, and each option and its value are separate elements, as they
    // would be on a command line.
    EXPECT_EQ(settings_arguments(settings, Arguments{}),
              (std::vector<std::string>{"--volume", "25", "--scale", "integer"}));
    // An option given on the command line drops the setting of the same name and leaves the other,
    // so what is typed wins over the file.
    EXPECT_EQ(settings_arguments(settings, Arguments{"--volume", "80"}),
              (std::vector<std::string>{"--scale", "integer"}));
    EXPECT_EQ(settings_arguments(settings, Arguments{"--scale", "sharp", "--volume", "80"}),
              std::vector<std::string>{});
    EXPECT_EQ(settings_arguments(Settings{}, Arguments{"--record", "x"}),
              std::vector<std::string>{});
}

// The environment for one test, as it was afterwards.
class Environment : public testing::Test {
  protected:
    // A null value unsets the variable. What was there is saved before the change, so tests must
    // change the environment through here for TearDown to undo it.
    void set(const char* name, const char* value) {
        const char* before = std::getenv(name);
        // The value is copied into a string because a later setenv may invalidate getenv's
        // pointer, and null is replaced first because a std::string cannot be built from it.
        saved_.push_back({name, before != nullptr, before != nullptr ? before : ""});
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    void TearDown() override {
        // Newest first, because one variable may be set several times in a test: later entries
        // hold the test's own values, and only the oldest holds the original, which must be put
        // back last.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->was_set) {
                setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                unsetenv(it->name.c_str());
            }
        }
    }

  private:
    struct Saved {
        std::string name;
        // Tells an unset variable from one set to the empty string, as value is "" for both.
        bool was_set;
        std::string value;
    };
    std::vector<Saved> saved_;
};

using SettingsPath = Environment;

TEST_F(SettingsPath, IsInTheConfigFolderOrElseUnderHome) {
    struct Case {
        const char* config;
        const char* home;
        std::string path;
    };
    // An empty or relative XDG_CONFIG_HOME counts as unset and falls back to HOME; with neither
    // there is no path, told by an empty string.
    const Case cases[] = {
        {"/cfg", "/home/p", "/cfg/kubra/settings"},
        {nullptr, "/home/p", "/home/p/.config/kubra/settings"},
        {"", "/home/p", "/home/p/.config/kubra/settings"},
        {"relative", "/home/p", "/home/p/.config/kubra/settings"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config != nullptr ? c.config : "(unset)") + " " +
                     (c.home != nullptr ? c.home : "(unset)"));
        set("XDG_CONFIG_HOME", c.config);
        set("HOME", c.home);
        // The variables change between rows, so this holds only while settings_path reads the
        // environment on every call.
        EXPECT_EQ(settings_path(), c.path);
    }
}

TEST(SettingsFile, IsReadWhenItIsAPlainFileOfAFewLines) {
    const test::ScratchDir dir;
    const std::string plain = (dir / "plain").string();
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(plain) << "volume = 10\n";
    const SettingsText read = read_settings_file(plain);
    EXPECT_TRUE(read.found);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.text, "volume = 10\n");

    const std::string longest = (dir / "longest").string();
    // Exactly the limit is still accepted; the next test goes one byte over it.
    std::ofstream(longest) << std::string(longest_settings, '#');
    EXPECT_EQ(read_settings_file(longest).text.size(), longest_settings);

    // A missing file, or a missing folder above it, is reported as not found, unlike a file that
    // is there but refused.
    const SettingsText missing = read_settings_file((dir / "missing").string());
    EXPECT_FALSE(missing.found);
    const SettingsText missing_folder = read_settings_file((dir / "missing/settings").string());
    EXPECT_FALSE(missing_folder.found);
}

TEST(SettingsFile, RefusesAHugeFileAFifoADeviceAndAFolderWithoutReadingThem) {
    const test::ScratchDir dir;
    const std::string huge = (dir / "huge").string();
    std::ofstream(huge) << std::string(longest_settings + 1, '#');
    // A FIFO with no writer: opened without waiting, and never read.
    const std::string fifo = (dir / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        std::string error;
    };
    std::vector<Case> cases{
        {huge, "larger than 64 KiB"},
        {fifo, "not a regular file"},
        {dir.path().string(), "not a regular file"},
    };
    // A device of the test's own that never ends (as /dev/zero), where root may make one.
    const std::string zero = (dir / "zero").string();
    // Where mknod fails even for root, the row is left out and the test goes on with the others.
    if (geteuid() == 0 && mknod(zero.c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0) {
        cases.push_back({zero, "not a regular file"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const SettingsText read = read_settings_file(c.path);
        // Refused paths count as found, with the reason in error and no text, not even the first
        // part of the huge file.
        EXPECT_TRUE(read.found);
        EXPECT_EQ(read.error, c.error);
        EXPECT_EQ(read.text, "");
    }
}

}  // namespace
}  // namespace kubra::sdl
