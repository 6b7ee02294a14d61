// verifier.cpp -- a replay's pictures, levels and end held against its recording's lines
#include "platform/script/verifier.h"

#include "platform/picture/digest.h"

namespace kubra::script {
namespace {

// Holds a running replay to the checks, end and won levels copied from its recording. The machine
// reports each clock time it leaves, and the next unmet check is compared with the page then
// shown; prints and tones go to the watch, which later tells how the game ended and which levels
// were won. The end of the run settles what is left. The first verdict stands, since both
// clock_leaving and ended return at once when one is set.
std::string level_name(int level) {
    switch (level) {
        case 1:
            return "level one";
        case 2:
            return "level two";
        default:
            return "level " + std::to_string(level);
    }
}

std::string levels_text(const std::vector<LevelWon>& won) {
    if (won.empty()) {
        return "no level won";
    }
    std::string text;
    for (const LevelWon& level : won) {
        text += (text.empty() ? "" : "; ") + level_name(level.level) + " won at " +
                readable_seconds(level.time) + " s";
    }
    return text;
}

}  // namespace

// Progress starts at the first check and time 0 and has no reset, so a rewind needs a new
// Verifier, not this one used again.
Verifier::Verifier(const KeyScript& recording)
    : made_by_(recording.made_by), checks_(recording.checks), end_(recording.end) {}

// The extra microsecond lets the clock leave the last recorded time: an end at 31.402 s, 31402000,
// gives a stop at 31402001. The last check stands for the latest only while the checks are in
// order of time.
Micros Verifier::until(Micros otherwise) const {
    if (end_) {
        return end_->time + 1;
    }
    return checks_.empty() ? otherwise : checks_.back().time + 1;
}

void Verifier::printed(Micros time, std::string_view text) {
    watch_.printed(time, text);
}

void Verifier::toned(int hz) {
    watch_.toned(hz);
}

// The time is the one being left, so the page is the last picture shown at it. With a check at
// 12300000, leaving 12299000 does nothing, leaving 12300000 compares the pictures, and leaving
// 12301000 with the check still unmet diverges.
void Verifier::clock_leaving(Micros time, const platform::Page& shown) {
    if (verdict_ || next_check_ == checks_.size()) {
        return;
    }
    const Check& check = checks_[next_check_];
    if (check.time < time) {
        diverge(time, "the game's clock never stood at the check's time (check line " +
                          std::to_string(check.line) + ")");
    } else if (check.time == time) {
        if (picture::page_digest(shown) != check.digest) {
            diverge(time, "the picture differs from the recording's (check line " +
                              std::to_string(check.line) + ")");
            return;
        }
        held_to_ = time;
        ++next_check_;
    }
}

// A replay cut by its stop ends one microsecond past the recording's end (until), where the
// last picture is the one at the recording's end.
void Verifier::ended(Micros time, const platform::Page& shown, std::optional<EndHow> cut) {
    if (verdict_) {
        return;
    }
    const Micros last = cut ? time - 1 : time;
    // The clock may stop on the last time without leaving it, so a check there is met now, before
    // any unmet check counts as missed.
    if (next_check_ < checks_.size() && checks_[next_check_].time == last) {
        clock_leaving(last, shown);
        if (verdict_) {
            return;
        }
    }
    if (next_check_ != checks_.size()) {
        diverge(last, "the run ended before the recording's check line " +
                          std::to_string(checks_[next_check_].line));
        return;
    }
    if (!end_) {
        verdict_ = Verdict{
            Outcome::unfinished,
            "not verified: the recording has no end line; " +
                (checks_.empty() ? std::string("it has no check")
                                 : "its checks hold to " + readable_seconds(held_to_) + " s")};
        return;
    }
    const std::string recorded =
        readable_seconds(end_->time) + " s (" + std::string(end_words(end_->how)) + ")";
    // A cut means the replay was still going at its stop, which agrees only with a recording whose
    // own game had not ended.
    if (cut && game_ended(end_->how)) {
        diverge(last, "the game had not ended, where the recording's ended at " + recorded);
        return;
    }
    // A game that ended by itself must match a recorded game end to the microsecond and in the
    // same way.
    if (!cut && (!game_ended(end_->how) || time != end_->time || watch_.game_end() != end_->how)) {
        diverge(time, "the game ended (" + std::string(end_words(watch_.game_end())) +
                          "), where the recording's run ends at " + recorded);
        return;
    }
    if (watch_.won() != end_->won) {
        diverge(last, "the levels won differ: " + levels_text(watch_.won()) +
                          ", where the recording's are " + levels_text(end_->won));
        return;
    }
    held_to_ = last;
    verdict_ = Verdict{Outcome::verified,
                       "verified: " + made_by_text() + "; " +
                           (end_->won.empty() ? std::string() : levels_text(end_->won) + "; ") +
                           "ended at " + recorded};
}

void Verifier::diverge(Micros time, const std::string& what) {
    verdict_ = Verdict{Outcome::diverged, "diverged at " + readable_seconds(time) + " s: " + what};
}

std::string Verifier::made_by_text() const {
    if (!made_by_) {
        return "made by an unnamed program";
    }
    std::string line = made_by_line(*made_by_);
    line.pop_back();  // its line end
    return line;
}

// Program and version must both match for silence; a recording that names no maker gives no
// warning either, as there is nothing to compare.
std::optional<std::string> version_warning(const std::optional<MadeBy>& made_by,
                                           std::string_view program, std::string_view version) {
    if (!made_by || (made_by->program == program && made_by->version == version)) {
        return std::nullopt;
    }
    return "the recording was made by " + made_by->program + " " + made_by->version +
           ", and is replayed by " + std::string(program) + " " + std::string(version) +
           ": a difference may come from that";
}

}  // namespace kubra::script
