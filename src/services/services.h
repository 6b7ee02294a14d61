// services.h -- the nineteen display, keyboard, sound and clock services the game needs
//
// The game reaches the machine only through these. Drawing, text and clear_screen act on
// the drawing page; the screen shows the visible page, which only present_page changes, by
// copying the rows the drawing services have touched since the last present.
// Every argument outside its range is clipped or ignored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/pc_keys.h"
#include "platform/pc_timer.h"
#include "services/colour.h"

namespace kubra {

// An image captured from the drawing page, put back by xor_sprite.
struct Sprite {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row
};

// What poll_key returns for the keys without a character: NUL, then the scan code.
inline const std::string key_up{'\0', static_cast<char>(platform::scan_up)};
inline const std::string key_down{'\0', static_cast<char>(platform::scan_down)};
inline const std::string key_left{'\0', static_cast<char>(platform::scan_left)};
inline const std::string key_right{'\0', static_cast<char>(platform::scan_right)};
inline const std::string key_enter{static_cast<char>(platform::char_enter)};
inline const std::string key_esc{static_cast<char>(platform::char_esc)};
inline const std::string key_space{static_cast<char>(platform::char_space)};

// How the services behave where the game spins on poll_key or clock_seconds.
enum class Idle {
    wait,  // sleep at the wait point until the next clock tick or key
    spin,  // never wait: the busy loops run flat out, as on the original machine
};

class Services {
  public:
    explicit Services(platform::Machine& machine, Idle idle = Idle::wait);

    // Display. Called once at start-up: both pages cleared, page 1 drawn on, page 0 shown.
    void set_screen_mode();
    void clear_screen();
    void set_text_colour(int colour);
    void locate_text(int row, int column);
    void print_text(const std::string& text, bool line_end);
    void print_number(int value, bool line_end);
    void draw_line(int x1, int y1, int x2, int y2, int colour);
    void draw_filled_box(int x1, int y1, int x2, int y2, int colour);
    void flood_fill(int x, int y, int colour);
    void plot_pixel(int x, int y, int colour);
    Sprite capture_sprite(int x1, int y1, int x2, int y2);
    void xor_sprite(const Sprite& sprite, int x, int y);
    void present_page();

    // Keyboard: "" when no key waits, one character, or NUL and a scan code.
    std::string poll_key();

    // Clock: seconds since midnight, to hundredths, in single precision.
    float clock_seconds();

    // Random generator: a 24-bit seed stepped by a linear congruence.
    void seed_random(double value);
    float random_unit();

    // Speaker: returns at once; waits first only while an earlier tone is queued
    // or has two or more timer periods left.
    void play_tone(int frequency, float duration_ticks);

    [[noreturn]] void end_program();

    // Read-only views for tests and tools.
    const platform::Page& drawing_page() const { return pages_[1]; }
    const platform::Page& visible_page() const { return pages_[0]; }
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    int text_colour() const { return text_colour_; }

  private:
    // Every service but clock_seconds starts here; clock_seconds tells the machine itself,
    // since it alone must not end a run of clock readings.
    void begin_service();

    // Text output shared by print_text and print_number.
    void write_text(const std::string& text, bool line_end);
    void end_line();
    void put_char(char c);

    // The wait point: sleeps until the start of the next clock tick or a key.
    void wait_for_tick_or_key();
    std::int64_t tick_now();

    // Only the low four bits of a colour reach the page.
    static std::uint8_t colour_number(int colour) { return static_cast<std::uint8_t>(colour & 15); }
    static bool on_page(std::int64_t x, std::int64_t y) {
        return x >= 0 && x < platform::screen_width && y >= 0 && y < platform::screen_height;
    }
    static std::size_t pixel_index(std::int64_t x, std::int64_t y) {
        return static_cast<std::size_t>(y * platform::screen_width + x);
    }
    // The drawing page to read; a service that writes to it takes it by the call below,
    // with the rows `first` to `last` (on the page) it changes, which the next present copies.
    const platform::Page& canvas() const { return pages_[1]; }
    platform::Page& canvas(int first, int last) {
        drawn_.add(first, last);
        return pages_[1];
    }

    // The part on the page of the rectangle with corners (x1, y1) and (x2, y2), given in
    // any order; empty (left > right) when none of it is on the page.
    struct Span {
        int left, top, right, bottom;
    };
    static Span on_page_part(int x1, int y1, int x2, int y2);

    platform::Machine& machine_;
    Idle idle_;
    std::array<platform::Page, 2> pages_{};
    // The rows in which the drawing page may differ from the visible page, and those in
    // which the visible page may differ from what the machine was shown last (it has been
    // shown nothing at first).
    platform::PageRows drawn_;
    platform::PageRows unshown_ = platform::PageRows::all();

    int cursor_row_ = 1;
    int cursor_column_ = 1;
    int text_colour_ = colour::white;

    std::uint32_t seed_ = 327680;

    // The time of day at the machine's start, split into whole hundredths and the rest,
    // read from the machine on the first clock reading.
    bool start_known_ = false;
    std::int64_t start_hundredths_ = 0;
    double start_fraction_ = 0.0;

    // The tone player: the last tone scheduled, and the moment from which the next one may
    // be queued behind it (when it has started and has less than two periods left).
    platform::Micros tone_end_ = 0;
    platform::Micros tone_queue_opens_ = 0;

    // The wait point: the tick of the last empty poll_key, and the run of clock readings
    // within one tick with no other service called in between. Every service call is
    // counted, so that a poll can tell that nothing but itself came since the last poll
    // that waited.
    std::int64_t empty_poll_tick_ = -1;
    std::int64_t clock_run_tick_ = -1;
    int clock_run_ = 0;
    std::uint64_t service_calls_ = 0;
    std::uint64_t last_poll_wait_ = 0;
};

}  // namespace kubra
