// trace.h -- the events a headless run records, written as JSON Lines and kept if asked
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"
#include "platform/output/output_file.h"

namespace kubra::headless {

using platform::Micros;

enum class EventKind { present, print, tone, key, end, stop, failed };

// One event; only the fields of its kind are meaningful.
struct Event {
    EventKind kind = EventKind::stop;
    Micros t = 0;  // virtual time since the start

    int n = 0;  // present: counts from 1
    std::uint64_t digest = 0;

    int row = 0;  // print: the cell where the text starts, after the fit rule
    int column = 0;
    int colour = 0;
    std::string text;

    int hz = 0;  // tone
    double ticks = 0;
    Micros start = 0;
    Micros end = 0;

    std::string key;  // key: the script's name of the key

    int status = 0;  // end

    std::string error;  // failed: the output that could not be written, and why
};

// The event as one line of JSON, without the line end:
// {"t":1.500000,"ev":"print","row":6,"col":12,"colour":14,"text":"Play game"}
std::string to_json(const Event& event);

// The text as a JSON string, quotes included.
std::string json_string(std::string_view text);

// Given a file, writes each event as a line as it happens; keeps the events in memory only
// when asked, so that a long run takes no more memory than a short one.
class Trace {
  public:
    explicit Trace(output::OutputFile* out = nullptr, bool keep = false) : out_(out), keep_(keep) {}

    // Whether recorded events go anywhere; if not, nobody needs to make them.
    bool wanted() const { return out_ != nullptr || keep_; }
    void record(const Event& event);
    const std::vector<Event>& events() const { return events_; }

  private:
    output::OutputFile* out_;
    bool keep_;
    std::string line_;  // the line being written, kept for its room
    std::vector<Event> events_;
};

}  // namespace kubra::headless
