// verifier.h -- a recording replayed and held against what it says the screen showed
//
// Every check must meet the game's clock leaving its time with the same picture, and the run
// must end as the end line says: at its time, the same way, with the same levels won at the
// same times. The first difference is the verdict.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/key_script.h"
#include "platform/script/run_watch.h"

namespace kubra::script {

enum class Outcome {
    verified,
    diverged,    // the replay showed or did something else
    unfinished,  // the recording has no end line: its checks held, but no end to hold
};

struct Verdict {
    Outcome outcome = Outcome::verified;
    // One line: "verified: made by kubra 1.0.0 (desktop); level one won at 17.164 s; ended
    // at 31.402 s (Quit)", "diverged at 12.300 s: the picture differs from the recording's
    // (check line 14)".
    std::string text;
};

class Verifier final : public RunObserver {
  public:
    // The recording's checks and end are copied; its keys are left to the playback.
    explicit Verifier(const KeyScript& recording);

    // The time the replay must stop at, one microsecond past the recording's end (or its last
    // check): a run that goes on there has not ended as the recording did.
    Micros until(Micros otherwise) const;

    void printed(Micros time, std::string_view text) override;
    void toned(int hz) override;
    void clock_leaving(Micros time, const platform::Page& shown) override;
    void ended(Micros time, const platform::Page& shown, std::optional<EndHow> cut) override;

    // Set once the run has ended or the first difference is found.
    const std::optional<Verdict>& verdict() const { return verdict_; }
    // The replay's time as far as it is held: the last check met, or the end.
    Micros held_to() const { return held_to_; }

  private:
    void diverge(Micros time, const std::string& what);
    std::string made_by_text() const;

    std::optional<MadeBy> made_by_;
    std::vector<Check> checks_;
    std::optional<RunEnd> end_;
    std::size_t next_check_ = 0;
    Micros held_to_ = 0;
    RunWatch watch_;
    std::optional<Verdict> verdict_;
};

// "a later version": a warning line when the recording was made by another program or
// version than `program` `version`, or nothing.
std::optional<std::string> version_warning(const std::optional<MadeBy>& made_by,
                                           std::string_view program, std::string_view version);

}  // namespace kubra::script
