// run_watch.h -- what a run shows, as a machine sees it: where levels start, which are won, and
// how the game ended
//
// The game tells no machine of its levels; their texts and its tones tell instead: a briefing's
// "Level 1", the won screen's "You have beat this level!", the demo's end screen, the lives
// menu, the quit screen, and the tone of a death. A recorder and a replay that checks itself
// watch the same run alike (RunObserver), in the window, in the page and headless.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/script/recording_lines.h"

namespace kubra::script {

class RunWatch {
  public:
    void printed(Micros time, std::string_view text);
    void toned(int hz);

    // A briefing has begun since the last call.
    bool take_level_start();
    const std::vector<LevelWon>& won() const { return won_; }
    // How the game's own end came about, by what it showed last.
    EndHow game_end() const;

  private:
    enum class Showing { other, lives_menu, dying, quit_screen, demo_end_screen };
    Showing showing_ = Showing::other;
    bool level_started_ = false;
    std::vector<LevelWon> won_;
};

// What a machine in a recording or a replay tells about the run, in its order. Called by the
// window's, the page's and the headless machine, each from its own hooks.
class RunObserver {
  public:
    // Texts as the services print them, and the tones they schedule.
    virtual void printed(Micros time, std::string_view text) = 0;
    virtual void toned(int hz) = 0;
    // The game's clock is about to leave `time`; `shown` is the last page presented.
    virtual void clock_leaving(Micros time, const platform::Page& shown) = 0;
    // The run is over at `time`: the game ended it (no cut), or the player did.
    virtual void ended(Micros time, const platform::Page& shown, std::optional<EndHow> cut) = 0;

  protected:
    ~RunObserver() = default;
};

}  // namespace kubra::script
