// trace.cpp -- JSON Lines for trace events
#include "platform/headless/trace.h"

#include <cstdio>
#include <utility>

#include "platform/script/seconds.h"

namespace kubra::headless {

namespace {

std::string_view kind_name(EventKind kind) {
    switch (kind) {
        case EventKind::present:
            return "present";
        case EventKind::print:
            return "print";
        case EventKind::tone:
            return "tone";
        case EventKind::key:
            return "key";
        case EventKind::end:
            return "end";
        case EventKind::stop:
            return "stop";
        case EventKind::failed:
            return "failed";
    }
    return "";
}

std::string hex_digest(std::uint64_t digest) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

// Whole tick counts (all the game uses) print as integers, others with six digits.
std::string format_ticks(double ticks) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", ticks);
    return text;
}

}  // namespace

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Bytes outside printable ASCII are taken as Latin-1, so the line stays UTF-8.
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string to_json(const Event& event) {
    std::string line = "{\"t\":" + script::format_seconds(event.t) + ",\"ev\":\"";
    line += kind_name(event.kind);
    line += '"';
    switch (event.kind) {
        case EventKind::present:
            line += ",\"n\":" + std::to_string(event.n) + ",\"digest\":\"" +
                    hex_digest(event.digest) + '"';
            break;
        case EventKind::print:
            line += ",\"row\":" + std::to_string(event.row) +
                    ",\"col\":" + std::to_string(event.column) +
                    ",\"colour\":" + std::to_string(event.colour) +
                    ",\"text\":" + json_string(event.text);
            break;
        case EventKind::tone:
            line += ",\"hz\":" + std::to_string(event.hz) +
                    ",\"ticks\":" + format_ticks(event.ticks) +
                    ",\"start\":" + script::format_seconds(event.start) +
                    ",\"end\":" + script::format_seconds(event.end);
            break;
        case EventKind::key:
            line += ",\"key\":" + json_string(event.key);
            break;
        case EventKind::end:
            line += ",\"status\":" + std::to_string(event.status);
            break;
        case EventKind::stop:
            break;
        case EventKind::failed:
            line += ",\"error\":" + json_string(event.error);
            break;
    }
    line += '}';
    return line;
}

void Trace::record(Event event) {
    if (out_ != nullptr) {
        out_->write(to_json(event) + '\n');
    }
    if (keep_) {
        events_.push_back(std::move(event));
    }
}

}  // namespace kubra::headless
