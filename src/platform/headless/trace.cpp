// trace.cpp -- JSON Lines for trace events
#include "platform/headless/trace.h"

#include <charconv>
#include <cstdio>

#include "platform/script/recording_lines.h"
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

// A long run writes close to a hundred thousand lines a virtual hour, nearly all of them
// presents, so each field is appended to the line in place, with no string of its own.

constexpr char hex_digits[] = "0123456789abcdef";

void put_int(std::string& line, int value) {
    char text[16];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    line.append(text, end);
}

void put_seconds(std::string& line, Micros t) {
    char text[script::seconds_chars];
    line.append(text, script::write_seconds(text, t));
}

void put_digest(std::string& line, std::uint64_t digest) {
    char text[script::digest_chars];
    line.append(text, script::write_digest(text, digest));
}

// Whole tick counts (all the game uses) print as integers, others with six digits.
void put_ticks(std::string& line, double ticks) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.6g", ticks);
    line.append(text, static_cast<std::size_t>(length));
}

void put_json_string(std::string& line, std::string_view text) {
    line += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            line += '\\';
            line += c;
        } else if (byte < 0x20 || byte >= 0x7f) {
            // Bytes outside printable ASCII are taken as Latin-1, so the line stays UTF-8.
            const char escape[] = {
                '\\', 'u', '0', '0', hex_digits[byte >> 4], hex_digits[byte & 15]};
            line.append(escape, sizeof escape);
        } else {
            line += c;
        }
    }
    line += '"';
}

// ,"name": and the field's value: a number, a text, a time in seconds.
void put_name(std::string& line, std::string_view name) {
    line += ",\"";
    line += name;
    line += "\":";
}

void put_field(std::string& line, std::string_view name, int value) {
    put_name(line, name);
    put_int(line, value);
}

void put_field(std::string& line, std::string_view name, std::string_view text) {
    put_name(line, name);
    put_json_string(line, text);
}

void put_time_field(std::string& line, std::string_view name, Micros t) {
    put_name(line, name);
    put_seconds(line, t);
}

// Appends the event's line, without the line end.
void put_json(std::string& line, const Event& event) {
    line += "{\"t\":";
    put_seconds(line, event.t);
    line += ",\"ev\":\"";
    line += kind_name(event.kind);
    line += '"';
    switch (event.kind) {
        case EventKind::present:
            put_field(line, "n", event.n);
            put_name(line, "digest");
            line += '"';
            put_digest(line, event.digest);
            line += '"';
            break;
        case EventKind::print:
            put_field(line, "row", event.row);
            put_field(line, "col", event.column);
            put_field(line, "colour", event.colour);
            put_field(line, "text", event.text);
            break;
        case EventKind::tone:
            put_field(line, "hz", event.hz);
            put_name(line, "ticks");
            put_ticks(line, event.ticks);
            put_time_field(line, "start", event.start);
            put_time_field(line, "end", event.end);
            break;
        case EventKind::key:
            put_field(line, "key", event.key);
            break;
        case EventKind::end:
            put_field(line, "status", event.status);
            break;
        case EventKind::stop:
            break;
        case EventKind::failed:
            put_field(line, "error", event.error);
            break;
    }
    line += '}';
}

}  // namespace

std::string json_string(std::string_view text) {
    std::string out;
    put_json_string(out, text);
    return out;
}

std::string to_json(const Event& event) {
    std::string line;
    put_json(line, event);
    return line;
}

void Trace::record(const Event& event) {
    if (out_ != nullptr) {
        line_.clear();
        put_json(line_, event);
        line_ += '\n';
        out_->write(line_);
    }
    if (keep_) {
        events_.push_back(event);
    }
}

}  // namespace kubra::headless
