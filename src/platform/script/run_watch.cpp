// run_watch.cpp -- the game's texts and tones read as its levels and its end
#include "platform/script/run_watch.h"

namespace kubra::script {
namespace {

// Only a death sounds this tone (play/death.cpp).
constexpr int death_tone_hz = 400;

}  // namespace

// The texts as the game prints them, blanks and all (screens/, play/level_one.cpp).
void RunWatch::printed(Micros time, std::string_view text) {
    if (text == "Level 1" || text == "Level 2") {
        level_started_ = true;
    } else if (text == "You have beat this level!") {
        won_.push_back({1, time});
    } else if (text == "  You have reached the end of the demo.") {
        won_.push_back({2, time});
        showing_ = Showing::demo_end_screen;
    } else if (text == "Lives left ") {
        showing_ = Showing::lives_menu;
    } else if (text == "Kubra ver 0.002.5") {
        showing_ = Showing::quit_screen;
    }
}

void RunWatch::toned(int hz) {
    if (hz == death_tone_hz) {
        showing_ = Showing::dying;
    }
}

bool RunWatch::take_level_start() {
    const bool started = level_started_;
    level_started_ = false;
    return started;
}

// The game ends only from these screens: the quit screen and the demo's end after a key, the
// lives menu by Give Up or Esc, and a death with no life left.
EndHow RunWatch::game_end() const {
    switch (showing_) {
        case Showing::lives_menu:
            return EndHow::give_up;
        case Showing::dying:
            return EndHow::out_of_lives;
        case Showing::demo_end_screen:
            return EndHow::demo_end;
        case Showing::quit_screen:
        case Showing::other:
            break;
    }
    return EndHow::quit;
}

}  // namespace kubra::script
