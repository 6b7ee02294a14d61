// key_script_fuzz.cpp -- the key-script and seconds parsers under libFuzzer, their promises checked
//
// Any input is either refused (nullopt, or KeyScriptError naming a line of the input in one
// short line of printable text) or read as the parsers promise: seconds within range that
// write and read back the same, times that never go down, and a script that, written again
// line by line by the recorder's writers, reads back as the same clock and the same keys at
// the same times, with the same made line, checks and end.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/script/key_script.h"

namespace {

using kubra::script::Micros;

// Aborts instead of returning, because libFuzzer reports an input only when the process dies; the
// text on stderr tells which check failed.
void promise(bool kept, const char* what) {
    if (!kept) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// Spells out the accepted form apart from the parsers, so that they are not judged by their own
// code: "5." and ".5" pass, while ".", "-1" and an empty text do not.
bool is_seconds_text(std::string_view text) {
    std::size_t points = 0;
    std::size_t digits = 0;
    std::size_t decimals = 0;
    for (const char c : text) {
        if (c == '.') {
            ++points;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            // Until the point is met this adds 0, after it 1, so "12.345" counts 3 decimals. A
            // second point would add 2 a digit, but such a text fails on its points anyway.
            decimals += points;
        } else {
            return false;
        }
    }
    return points <= 1 && digits > 0 && decimals <= 6;
}

// Tests one direction only: what a parser accepts must be well formed and in range, while a
// refusal passes unchecked, even of a well-formed text.
void check_seconds(std::string_view text) {
    if (const std::optional<Micros> t = kubra::script::parse_seconds(text)) {
        promise(is_seconds_text(text), "parse_seconds took a text that is not decimal seconds");
        promise(*t >= 0 && *t <= kubra::script::longest_time, "seconds out of range");
        // An empty optional never equals a value, so a refusal of the written text breaks this
        // promise too.
        promise(kubra::script::parse_seconds(kubra::script::format_seconds(*t)) == *t,
                "written seconds read back otherwise");
    }
    if (const std::optional<double> clock = kubra::script::parse_time_of_day(text)) {
        promise(is_seconds_text(text), "parse_time_of_day took a text that is not decimal seconds");
        promise(*clock >= 0 && *clock < 86400, "time of day outside the day");
        // The written line goes through the whole script parser, outside any try: a KeyScriptError
        // here ends the run as a failure.
        const auto again = kubra::script::parse_key_script(kubra::script::clock_line(*clock));
        // Compared in whole microseconds, so a difference in the last bits of the doubles does not
        // count.
        promise(again.clock && std::llround(*again.clock * 1e6) == std::llround(*clock * 1e6),
                "a written clock line reads back otherwise");
    }
}

// Lines as LF, CR LF and CR end them; the last needs no line end.
int count_lines(std::string_view text) {
    // An empty text has 0 lines, so an error raised for it could not name a line that passes the
    // caller's check.
    int lines = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        ++lines;
        while (i < text.size() && text[i] != '\n' && text[i] != '\r') {
            ++i;
        }
        if (i < text.size()) {
            // substr stops at the end of the text, so a lone CR as the last byte is one step, not
            // two.
            i += text.substr(i, 2) == "\r\n" ? 2 : 1;
        }
    }
    return lines;
}

void check_script(std::string_view text) {
    kubra::script::KeyScript script;
    try {
        script = kubra::script::parse_key_script(text);
    } catch (const kubra::script::KeyScriptError& error) {
        promise(error.line() >= 1 && error.line() <= count_lines(text),
                "an error names a line the script does not have");
        const std::string prefix = "line " + std::to_string(error.line()) + ": ";
        const std::string_view message = error.what();
        promise(message.starts_with(prefix), "an error without its line");
        promise(message.size() <= 256, "an error message longer than a short line");
        for (const char c : message) {
            // Bytes above 127 fail whether char is signed (they are negative) or unsigned.
            promise(c >= ' ' && c < 127, "an error message with a byte a terminal would act on");
        }
        return;
    }
    std::string written = script.made_by ? kubra::script::made_by_line(*script.made_by) : "";
    written += script.clock ? kubra::script::clock_line(*script.clock) : "";
    // Shared by the key loop and checks_before, so the order is checked across keys and checks
    // together.
    Micros last = 0;
    std::size_t next_check = 0;
    // Merges the two lists by time. The comparison is strict, so a check at a key's own time
    // follows the key: checks at 1 and 3 with keys at 2 and 3 are written check 1, key 2, key 3,
    // check 3.
    const auto checks_before = [&](Micros time) {
        for (; next_check < script.checks.size() && script.checks[next_check].time < time;
             ++next_check) {
            const kubra::script::Check& check = script.checks[next_check];
            promise(check.time >= last, "times fell");
            last = check.time;
            written += kubra::script::check_line(check.time, check.digest);
        }
    };
    for (const kubra::script::ScriptedKey& key : script.keys) {
        checks_before(key.time());
        promise(key.time() >= last, "times fell");
        last = key.time();
        written += kubra::script::key_line(key.time(), key.code());
    }
    // One past the longest time, so that the strict comparison still takes a check at that very
    // time.
    checks_before(kubra::script::longest_time + 1);
    if (script.end) {
        promise(script.end->time >= last, "the end came before a line");
        written += kubra::script::end_line(*script.end);
    }
    // Also outside the try: a rewritten script that the parser refuses is a failure, not a valid
    // refusal.
    const kubra::script::KeyScript again = kubra::script::parse_key_script(written);
    promise(again.made_by.has_value() == script.made_by.has_value() &&
                (!script.made_by || (again.made_by->program == script.made_by->program &&
                                     again.made_by->version == script.made_by->version &&
                                     again.made_by->place == script.made_by->place)),
            "the made line read back otherwise");
    // Sizes must match before the loop, which indexes both lists by the length of the first.
    promise(again.checks.size() == script.checks.size(), "a check went astray");
    for (std::size_t i = 0; i < script.checks.size(); ++i) {
        promise(again.checks[i].time == script.checks[i].time &&
                    again.checks[i].digest == script.checks[i].digest,
                "a check read back otherwise");
    }
    promise(again.end.has_value() == script.end.has_value() &&
                (!script.end || (again.end->time == script.end->time &&
                                 again.end->how == script.end->how &&
                                 again.end->won == script.end->won)),
            "the end line read back otherwise");
    promise(again.clock.has_value() == script.clock.has_value(), "the clock line went astray");
    if (script.clock) {
        promise(std::llround(*again.clock * 1e6) == std::llround(*script.clock * 1e6),
                "the clock read back otherwise");
    }
    promise(again.keys.size() == script.keys.size(), "a key went astray");
    for (std::size_t i = 0; i < script.keys.size(); ++i) {
        promise(again.keys[i].time() == script.keys[i].time() &&
                    again.keys[i].code() == script.keys[i].code(),
                "a key read back otherwise");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_seconds(text);
    check_script(text);
    return 0;
}
