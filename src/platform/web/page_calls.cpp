// page_calls.cpp -- the machine's calls into the page (page.js), as JavaScript the build inlines
#include "platform/web/page_calls.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>

namespace kubra::web {
namespace {

// Machine times pass as doubles: exact up to 2^53 microseconds.
// clang-format off
EM_JS(double, js_time_of_day, (), {
    const d = new Date();
    return ((d.getHours() * 60 + d.getMinutes()) * 60 + d.getSeconds()) + d.getMilliseconds() / 1000;
});
EM_JS(double, js_now_ms, (), { return performance.now(); });
// The C++ stack is suspended until the page's promise settles, and meanwhile the page can call the
// module's exported functions. State read before a sleep may therefore have changed after it.
EM_ASYNC_JS(void, js_sleep, (double ms), { await kubraPage.sleep(ms); });
EM_JS(void, js_presented, (const char* digest), { kubraPage.presented(UTF8ToString(digest)); });
EM_JS(void, js_request_draw, (), { kubraPage.requestDraw(); });
EM_JS(void, js_framed, (int width, int height), { kubraPage.framed(width, height); });
// The pixels arrive as an address in the module's memory, not as a JavaScript array.
EM_JS(void, js_put_picture, (const std::uint32_t* pixels, int width, int height), {
    kubraPage.putPicture(pixels, width, height);
});
EM_JS(void, js_tone, (int hz, double start, double end, double now), {
    kubraPage.tone(hz, start, end, now);
});
EM_JS(void, js_silence, (), { kubraPage.silence(); });
EM_JS(void, js_pause_sound, (int paused), { kubraPage.pauseSound(paused !== 0); });
EM_JS(void, js_run_state, (int status), { kubraPage.runState(status); });
EM_JS(char*, js_parameter, (const char* name), {
    return kubraPage.newString(kubraPage.parameter(UTF8ToString(name)));
});
EM_JS(char*, js_odd_parameter, (), { return kubraPage.newString(kubraPage.oddParameter()); });
EM_JS(void, js_replay_done, (const char* error, const char* verdict), {
    kubraPage.replayDone(UTF8ToString(error), UTF8ToString(verdict));
});
EM_JS(void, js_replay_line, (const char* line), { kubraPage.replayLine(UTF8ToString(line)); });
// clang-format on

// A string the page made with malloc (newString), which the caller frees; nothing for null.
std::optional<std::string> taken_string(char* text) {
    // Null means the parameter is absent, while an empty string is still a value: a parameter that
    // only has to be present is tested with has_value.
    if (text == nullptr) {
        return std::nullopt;
    }
    // The copy must be made before the free, since the text lives in the page's allocation.
    std::string taken(text);
    std::free(text);
    return taken;
}

}  // namespace

double page_time_of_day() {
    return js_time_of_day();
}

double page_now_ms() {
    return js_now_ms();
}

platform::Micros page_now_micros() {
    // Rounded down, so the reading never runs ahead of the page's clock: 12.3456 ms gives 12345
    // microseconds.
    return static_cast<platform::Micros>(std::floor(js_now_ms() * 1000.0));
}

void page_sleep(double ms) {
    js_sleep(ms);
}

void page_presented(std::uint64_t digest) {
    // By hand: printf would bring its whole formatter, floating point and all, into the page.
    char hex[17];
    // Filled from the last digit backwards, four bits at a time, always to 16 digits with leading
    // zeros: 0x2a becomes fourteen zeros and then 2a.
    for (int i = 15; i >= 0; --i) {
        hex[i] = "0123456789abcdef"[digest & 15u];
        digest >>= 4;
    }
    hex[16] = '\0';
    // The buffer is local, which is enough because UTF8ToString copies it into a JavaScript string
    // during the call.
    js_presented(hex);
}

void page_request_draw() {
    js_request_draw();
}

void page_framed(int width, int height) {
    js_framed(width, height);
}

void page_put_picture(const std::uint32_t* pixels, int width, int height) {
    js_put_picture(pixels, width, height);
}

void page_tone(int hz, platform::Micros start, platform::Micros end, platform::Micros now) {
    // A 64-bit integer would not reach JavaScript as one plain number, hence the casts.
    js_tone(hz, static_cast<double>(start), static_cast<double>(end), static_cast<double>(now));
}

void page_silence() {
    js_silence();
}

void page_pause_sound(bool paused) {
    js_pause_sound(paused ? 1 : 0);
}

void page_run_state(int status) {
    js_run_state(status);
}

std::optional<std::string> page_parameter(const char* name) {
    return taken_string(js_parameter(name));
}

std::optional<std::string> page_odd_parameter() {
    return taken_string(js_odd_parameter());
}

void page_replay_done(const std::string& error, const std::string& verdict) {
    // The pointers need to last only for this call, and each text ends at its first zero byte.
    js_replay_done(error.c_str(), verdict.c_str());
}

void page_replay_line(const std::string& line) {
    js_replay_line(line.c_str());
}

}  // namespace kubra::web
