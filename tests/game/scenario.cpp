// scenario.cpp -- running whole games from key scripts, and reading pictures off their pages
#include "scenario.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "page_diff.h"
#include "services/font.h"

namespace kubra::test {

namespace {

std::string scripts_dir() {
    return std::string(KUBRA_SOURCE_DIR) + "/tests/game/scripts/";
}

// The words of the script's "# run:" line, commas dropped.
std::vector<std::string> header_words(const std::string& file, const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line) && line.starts_with("#");) {
        if (line.starts_with("# run:")) {
            std::replace(line.begin(), line.end(), ',', ' ');
            std::istringstream words(line.substr(6));
            return {std::istream_iterator<std::string>(words), {}};
        }
    }
    throw std::runtime_error(file + " has no \"# run:\" line among its first comments");
}

// Adds the scripts the file's header names after, then the file, to the run's files.
void add_files(GameRun& run, const std::string& file, int depth) {
    if (depth > 20) {
        throw std::runtime_error(file + ": the scripts name each other after in a circle");
    }
    const std::vector<std::string> words = header_words(file, file_text(scripts_dir() + file));
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        if (words[i] == "after") {
            add_files(run, words[i + 1], depth + 1);
        } else if (depth == 0 && words[i] == "clock") {
            run.clock = std::stod(words[i + 1]);
        } else if (depth == 0 && words[i] == "until") {
            run.until = std::stod(words[i + 1]);
        } else if (words[i] != "clock" && words[i] != "until") {
            throw std::runtime_error(file + ": \"# run:\" knows no \"" + words[i] + "\"");
        }
    }
    run.files.push_back(file);
}

}  // namespace

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), {}};
}

GameRun game_run(const std::string& name) {
    GameRun run;
    run.script = name;
    add_files(run, name + ".keys", 0);
    if (run.clock <= 0 || run.until <= 0) {
        throw std::runtime_error(name + ".keys: \"# run:\" wants a clock and an until");
    }
    return run;
}

std::vector<std::string> all_scripts() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scripts_dir())) {
        if (entry.path().extension() == ".keys") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string test_name(std::string_view script) {
    std::string name(script);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

platform::Micros seconds(double s) {
    return std::llround(s * static_cast<double>(script::micros_per_second));
}

headless::RunResult play(const GameRun& run, const std::string& trace_path) {
    std::string keys;
    for (const std::string& file : run.files) {
        keys += file_text(scripts_dir() + file);
    }
    headless::RunOptions options;
    options.clock = run.clock;
    options.keys = script::parse_key_script(keys).keys;
    options.until = seconds(run.until);
    options.trace_path = trace_path;
    options.keep_events = true;
    return headless::run_headless(options);
}

std::string replay(const GameRun& run) {
    std::ostringstream out;
    out << "replay with:\n  ";
    if (run.files.size() > 1) {
        out << "cat";
        for (const std::string& file : run.files) {
            out << " " << scripts_dir() << file;
        }
        out << " | ";
    }
    out << KUBRA_HEADLESS_BIN << " --clock " << run.clock << " --until " << run.until << " --keys "
        << (run.files.size() > 1 ? "-" : scripts_dir() + run.files[0])
        << " --trace trace.jsonl --frames frames\n";
    return out.str();
}

std::vector<headless::Event> events_of(const headless::RunResult& result,
                                       headless::EventKind kind) {
    std::vector<headless::Event> found;
    for (const headless::Event& event : result.events) {
        if (event.kind == kind) {
            found.push_back(event);
        }
    }
    return found;
}

std::vector<headless::Event> tones_of(const headless::RunResult& result, int hz) {
    std::vector<headless::Event> found;
    for (const headless::Event& tone : events_of(result, headless::EventKind::tone)) {
        if (tone.hz == hz) {
            found.push_back(tone);
        }
    }
    return found;
}

platform::Micros last_key_time(const headless::RunResult& result) {
    const std::vector<headless::Event> keys = events_of(result, headless::EventKind::key);
    return keys.empty() ? 0 : keys.back().t;
}

std::string text_on_page(const platform::Page& page, int row, int column, std::string_view text,
                         int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& glyph = glyph_of(text[i]);
        const int left = (column - 1 + static_cast<int>(i)) * 8;
        const int top = (row - 1) * 8;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const bool ink = ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
                const int got = pixel(page, left + x, top + y);
                if (got != (ink ? colour : 0)) {
                    std::ostringstream out;
                    out << "\"" << text << "\" at row " << row << ", column " << column
                        << ": character " << i + 1 << " '" << text[i] << "' has colour " << got
                        << " at (" << left + x << ", " << top + y << "), want "
                        << (ink ? colour : 0);
                    return out.str();
                }
            }
        }
    }
    return "";
}

std::string sprite_on_page(const platform::Page& page, const Sprite& sprite, int x, int y) {
    for (int dy = 1; dy <= 10; ++dy) {
        for (int dx = 1; dx <= 10; ++dx) {
            const int want = sprite.pixels[static_cast<std::size_t>(dy * sprite.width + dx)];
            const int got = pixel(page, x + dx, y + dy);
            if (got != want) {
                std::ostringstream out;
                out << "sprite at (" << x << ", " << y << "): colour " << got << " at (" << x + dx
                    << ", " << y + dy << "), want " << want;
                return out.str();
            }
        }
    }
    return "";
}

int pointer_line(const platform::Page& page) {
    int found = 0;
    for (int line = 1; line <= 4; ++line) {
        const int top = 87 + 16 * (line - 1);
        bool drawn = false;
        for (int y = top; y <= top + 10; ++y) {
            for (int x = 94; x <= 104; ++x) {
                drawn = drawn || pixel(page, x, y) == 9;
            }
        }
        if (drawn) {
            found = found == 0 ? line : -1;
        }
    }
    return found;
}

}  // namespace kubra::test
