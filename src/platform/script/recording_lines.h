// recording_lines.h -- the lines a recording adds to its keys: what made it, its checks, its end
//
// A recording says which program made it ("made by kubra 1.0.0 (desktop)"), what the screen
// showed now and then ("check 10.000000 0123456789abcdef": the page's digest when the game's
// clock left that time), and how the run ended ("end 31.402000 quit level-1 17.164000 level-2
// 26.227000": when, how, and each level won with its time). A replay holds itself against them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/seconds.h"

namespace kubra::script {

struct MadeBy {
    std::string program;  // "kubra"
    std::string version;  // "1.0.0"
    std::string place;    // "desktop", "browser"
};

// The page's digest (picture::page_digest) as the game's clock left `time`, or as the run
// ended there; `line` is its line in the script.
struct Check {
    Micros time = 0;
    std::uint64_t digest = 0;
    int line = 0;
};

// How a run ended: the game's own ends, by what it showed last (the quit screen, the lives
// menu's Give Up or Esc, the last life lost, the demo's end screen after level two), or the
// run cut short by the player (the window closed, the recording taken while the game went on).
enum class EndHow : std::uint8_t { quit, give_up, out_of_lives, demo_end, closed, cut };

struct LevelWon {
    int level = 0;
    Micros time = 0;  // when its won screen was printed
    bool operator==(const LevelWon&) const = default;
};

struct RunEnd {
    Micros time = 0;
    EndHow how = EndHow::quit;
    std::vector<LevelWon> won;
    int line = 0;
};

// The game ends the run itself, or the player cut it.
bool game_ended(EndHow how);

// The word of the end line ("give-up"), and the words a person reads ("Give Up").
std::string_view end_word(EndHow how);
std::string_view end_words(EndHow how);

// Room for a digest as traces and recordings write it: sixteen hexadecimal digits, lower case.
constexpr std::size_t digest_chars = 16;

// Writes the digest so at `out`, which has room for digest_chars, and returns its end.
char* write_digest(char* out, std::uint64_t digest);

// The lines as a recorder writes them, each with its line end.
std::string made_by_line(const MadeBy& made);
std::string check_line(Micros time, std::uint64_t digest);
std::string end_line(const RunEnd& end);

// The lines read back from their words after the keyword; nothing when they are not so
// written, with `why` telling what is wrong.
std::optional<MadeBy> parse_made_by(const std::vector<std::string_view>& words, std::string& why);
std::optional<Check> parse_check(const std::vector<std::string_view>& words, std::string& why);
std::optional<RunEnd> parse_end(const std::vector<std::string_view>& words, std::string& why);

// "17.164": times as a person reads them, to the millisecond.
std::string readable_seconds(Micros time);

}  // namespace kubra::script
