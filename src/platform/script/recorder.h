// recorder.h -- a recording as it is made: the keys, and the lines that let its replay check itself
//
// The window and the page record alike: what made the recording, the clock, each key as it
// enters the buffer, a check at each level's briefing and at least every ten seconds of the
// game's time, and the end. Every line goes to `write` as soon as it is known.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script/recording_lines.h"
#include "platform/script/run_watch.h"

namespace kubra::script {

class Recorder final : public RunObserver {
  public:
    // Called with each line, its line end included.
    using Write = std::function<void(std::string_view line)>;

    static constexpr Micros check_every = 10 * micros_per_second;

    Recorder(MadeBy made_by, Write write);

    // Writes the made line and the clock line; called once, before the first key.
    void start(double clock);
    void key_entered(Micros time, int code);

    void printed(Micros time, std::string_view text) override;
    void toned(int hz) override;
    void clock_leaving(Micros time, const platform::Page& shown) override;
    // Writes the last check and the end line; nothing is written after it.
    void ended(Micros time, const platform::Page& shown, std::optional<EndHow> cut) override;
    bool over() const { return over_; }
    // The lines that would end the recording cut at `time`, while the game goes on, left
    // unwritten: for a copy of the recording taken during the game.
    std::string cut_lines(Micros time, const platform::Page& shown) const;

  private:
    void check(Micros time, const platform::Page& shown);

    MadeBy made_by_;
    Write write_;
    RunWatch watch_;
    Micros last_check_ = 0;
    bool over_ = false;
};

}  // namespace kubra::script
