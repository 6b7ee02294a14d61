// reference_run.h -- what the headless runner presents for a key script, told apart by the keys
// taken
//
// The window test holds the desktop game's pictures against these. The keys a test types
// reach the game only when it takes them, whatever the real time, so the pictures between
// two keys taken are the same in both; only the enemies' steps depend on time.
#pragma once

#include <string_view>
#include <vector>

#include "platform/script/seconds.h"
#include "platform/machine.h"

namespace kubra::test {

struct PresentedPage {
    platform::Page page;
    int keys_taken = 0;  // before it was presented
};

class ReferenceRun {
  public:
    // Runs the game on the headless machine with the key script until it ends or `until`.
    ReferenceRun(std::string_view key_script, platform::Micros until);

    // The last picture presented before the game took its key n (counting from 1): the
    // settled picture of a screen waiting for that key.
    const platform::Page& before_key(int n) const;

    // Every picture presented after the game took its key n.
    std::vector<platform::Page> after_key(int n) const;

  private:
    std::vector<PresentedPage> presented_;
};

}  // namespace kubra::test
