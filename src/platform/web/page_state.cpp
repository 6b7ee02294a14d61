// page_state.cpp -- the page's one display and machine, and the calls the page makes into them
#include "platform/web/page_state.h"

#include <emscripten.h>

#include <optional>
#include <string>

#include "platform/picture/scaling.h"
#include "platform/web/browser_keys.h"

namespace kubra::web {

Display& page_display() {
    static Display display;
    return display;
}

WebMachine& page_machine() {
    static WebMachine machine(page_display());
    return machine;
}

}  // namespace kubra::web

extern "C" {

// Every keydown, with the event's code and key.
EMSCRIPTEN_KEEPALIVE void kubra_key(const char* code, const char* key) {
    kubra::web::page_machine().press(kubra::web::browser_key(code, key));
}

// When the page is hidden or loses the focus (1), and when it is back (0).
EMSCRIPTEN_KEEPALIVE void kubra_pause(int paused) {
    kubra::web::page_machine().set_paused(paused != 0);
}

// The run's recording as far as it goes, for the page to download or put in a link; the text
// stays until the next call.
EMSCRIPTEN_KEEPALIVE const char* kubra_recording() {
    static std::string recording;
    recording = kubra::web::page_machine().recording();
    return recording.c_str();
}

// How the picture fills the canvas, by the word that names the mode (sharp, integer, square),
// from the page's address or its settings; 0, and nothing changed, for any other word.
EMSCRIPTEN_KEEPALIVE int kubra_scale(const char* word) {
    const std::optional<kubra::picture::ScaleMode> mode = kubra::picture::parse_scale_mode(word);
    if (!mode) {
        return 0;
    }
    kubra::web::page_display().set_scale(*mode);
    return 1;
}

// In the animation frame asked for, and when the canvas changes size.
EMSCRIPTEN_KEEPALIVE void kubra_draw(int width, int height) {
    kubra::web::page_display().draw(width, height);
}

// Before the page reads the digests of the pages presented.
EMSCRIPTEN_KEEPALIVE void kubra_tell_digest() {
    kubra::web::page_display().tell_digest();
}
}
