// exact_run.h -- the game's clock and keys in a recording or a replay: as on the headless machine
//
// The headless machine's clock moves only at the wait point, and its keys enter the buffer only
// there, so the game does the same between two waits whatever the real time. A recording or a
// replay in the window keeps the game's clock and key buffer by the same rules, over the real
// clock: each wait ends at the time waited for or when a key arrives, and the keys that arrived
// since the last wait enter the buffer at that moment, which the recording writes down. A key
// pressed while the game draws thus reaches it at the next wait, in the window and in the
// replay alike, and every clock reading of the game is the same in both. The browser page
// keeps its clock and keys by the same rules, as every game there is recorded.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "platform/keys/key_buffer.h"
#include "platform/machine.h"
#include "platform/script/key_script.h"
#include "platform/script/playback.h"

namespace kubra::script {

class ExactRun {
  public:
    // Called for each key of a recording as it enters the buffer, with the game's time then.
    using KeyEntered = std::function<void(platform::Micros time, int code)>;

    static ExactRun recording(KeyEntered on_key);
    // A replay with no end but the game's or the player's.
    static constexpr platform::Micros endless = std::numeric_limits<platform::Micros>::max();
    // The keys in order of time, as a key script gives them; the replay stops as its clock
    // reaches `until` (script::RunStopped).
    static ExactRun replay(std::vector<ScriptedKey> keys, platform::Micros until);

    bool replaying() const { return replay_.has_value(); }

    // The game's clock: the time at which the last wait ended.
    platform::Micros now() const { return replay_ ? replay_->now() : now_; }

    // The oldest key in the buffer, or no_key.
    int take_key();

    // Recording: a key from the keyboard, held until the next wait point. A key pressed while
    // the buffer and the keys held fill it is lost, as on a PC, and never written down.
    void arrive(int key);
    bool keys_arrived() const { return buffer_.holding(); }

    // The wait point, in two halves around the machine's sleep. begin_wait gives the machine
    // time to sleep until, or nothing when the wait ends at once; the machine then sleeps until
    // its real clock reaches that time or, in a recording, until a key arrives, and calls
    // end_wait with the real time it woke at.
    std::optional<platform::Micros> begin_wait(platform::Micros until);
    void end_wait(platform::Micros target, platform::Micros real_now);

  private:
    ExactRun() = default;

    // A replay is the key script's playback, as on the headless machine; a recording keeps
    // the keyboard's keys in a PC's buffer, holding them back until the wait.
    std::optional<Playback> replay_;
    KeyEntered on_key_;
    keys::KeyBuffer buffer_;
    platform::Micros now_ = 0;
};

}  // namespace kubra::script
