// reference_run.h -- what the headless runner presents for a key script, told apart by the keys
// taken
//
// The window test holds the desktop game's pictures against these. The keys a test types
// reach the game only when it takes them, whatever the real time, so the pictures between
// two keys taken are the same in both; only the enemies' steps depend on time.
#pragma once

#include <string_view>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "support/game_runs.h"

namespace kubra::test {

class ReferenceRun {
  public:
    // Plays the run on the headless runner, keeping every picture presented.
    explicit ReferenceRun(const GameRun& run);
    // The same for a key script of the test's own, from the clock's default, until `until`.
    ReferenceRun(std::string_view key_script, platform::Micros until);

    // The last picture presented before the game took its key n (counting from 1): the
    // settled picture of a screen waiting for that key.
    const platform::Page& before_key(int n) const;

    // Every picture presented after the game took its key n.
    std::vector<platform::Page> after_key(int n) const;

  private:
    std::vector<headless::Frame> frames_;
};

}  // namespace kubra::test
