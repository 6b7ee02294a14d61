// play_watch.h -- what must hold at every picture the game shows in play, checked from outside
//
// The watch sees only what the machine sees (each presented page, the tones, the texts, the
// keys taken, the end) and the game-wide state. From the page it reads where the player
// stands: with the level's walls, the diamonds not yet taken, the countdown row, the
// enemies and the hazard taken away by exclusive-or, one cell must be left over, holding
// the player (or the diamond just taken, or the splat of a death), and nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/headless/headless_machine.h"
#include "platform/machine.h"
#include "play/cell.h"
#include "services/services.h"
#include "state/game_state.h"

namespace kubra::soak {

// A rule the game broke; what() says which, and where.
class BrokenRule : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Counts over one run, for the soak's report.
struct WatchCounts {
    std::int64_t pictures_in_play = 0;
    std::array<int, 3> set_ups{};  // by level, 1 and 2
    int deaths = 0;
    std::array<int, 3> wins{};
    int countdown_ticks = 0;
    int midnights_in_play = 0;  // clock wraps while a level was being played
};

class PlayWatch {
  public:
    // The state is the game's own record, read at every picture; clock is the time of day
    // at the start, which tells when midnight passes.
    PlayWatch(const GameState& gs, double clock) : gs_(gs), clock_(clock) {}

    // The machine hooks, called after the machine itself has done its part.
    void on_present(const platform::Page& page, platform::Micros now);
    void on_tone(int hz);
    void on_print(int row, int column, std::string_view text, platform::Micros now);
    // For every key the game takes, no_key included: play polls for keys all the time.
    void on_key(int key, platform::Micros now);
    // Before the machine ends the program.
    void on_end(int status);
    // When the run reached its time limit.
    void on_stop(platform::Micros now);

    const WatchCounts& counts() const { return counts_; }

    // A level's layout as the watch knows it, and what a picture showed of it.
    struct Level;
    struct Reading;

  private:
    std::optional<Reading> read_page(const platform::Page& page, const Level& level,
                                     unsigned diamonds);
    const platform::Page& background(const Level& level, unsigned diamonds);
    void check_play_picture(const Reading& reading, platform::Micros now);
    void check_lives();
    void check_timers(platform::Micros now);
    void leave_play();
    void enter_play(const Level& level, const Reading& reading, platform::Micros now);
    [[noreturn]] void broken(const std::string& what) const;

    const GameState& gs_;
    double clock_;
    WatchCounts counts_;

    // In play from a level's set-up picture until the picture of a death, Esc or a win.
    const Level* level_ = nullptr;
    unsigned diamonds_ = 0;  // bit n - 1 for diamond n not yet taken
    Cell player_{};
    bool died_ = false;     // the last picture in play was a death
    bool won_ = false;      // the diamonds that win the level are taken
    bool time_up_ = false;  // the countdown reached 0
    int countdown_ = 0;     // the last number the countdown printed in this set-up
    platform::Micros last_tick_ = 0;
    platform::Micros last_enemy_step_ = 0;
    Table enemy_x_{};
    Table enemy_y_{};

    // Lives: as the rules left them, and the changes that may still come.
    int lives_ = 5;
    bool first_picture_ = true;
    bool death_to_pay_ = false;
    bool bonus_to_come_ = false;
    bool key_since_death_ = false;

    bool tone_300_ = false;            // a diamond's tone since the last picture
    int last_key_ = platform::no_key;  // the last key taken since play began
    platform::Micros last_picture_ = 0;

    // The services on a headless machine of their own, which records nothing: the paper on
    // which the watch draws the page it expects.
    headless::HeadlessMachine paper_{headless::MachineSetup{}};
    Services painter_{paper_};
    // The page of walls, diamonds and countdown row last built, and what it was built for.
    platform::Page background_{};
    const Level* background_level_ = nullptr;
    unsigned background_diamonds_ = 0;
    int background_time_ = -1;
};

}  // namespace kubra::soak
