// route_planner.cpp -- the earliest route through a level between its enemies and its hazard
#include "route_planner.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <sstream>
#include <vector>

#include "platform/headless/runner.h"
#include "platform/pc_timer.h"
#include "play/level_one_map.h"
#include "play/level_two_map.h"

namespace kubra::route {
namespace {

using platform::Micros;
using platform::tick_start;

// Every script is played from this time of day: it seeds the hazard's jumps.
constexpr double clock = 43200.0;

struct LevelPlan {
    const char* name;  // as the command line names it
    const char* file;  // the script it makes
    const FieldMap& field;
    Cell start;
    std::span<const Diamond> diamonds;
    bool far_only;                    // only the far diamond wins, rather than all of them
    std::size_t enemies;              // enemies 1 to this many take part
    std::vector<const char*> before;  // scripts whose keys come first
    const char* own_keys;             // the script's keys before the route
    double set_up;                    // when the level is set up, in seconds
    double until;                     // the run's end; the route must win half a second before
    const char* after;                // the header's after, or null
    const char* story;                // the comment that says what the script does
    int lives;                        // after the win
};

const LevelPlan& plan_of(Level level) {
    static const LevelPlan one{
        "level-one",
        "level-one-won.keys",
        level_one::field,
        level_one::player_start,
        level_one::diamonds,
        false,
        level_one::enemy_starts.size(),
        {},
        "1 enter\n2 space\n",
        2.0,
        18.0,
        nullptr,
        "# Level one won with the clock at 43200: \"Play game\" at 1 s, the key that ends the\n"
        "# briefing at 2 s (the level is set up then), and the earliest route past the enemies\n"
        "# to all five diamonds.",
        6,
    };
    static const LevelPlan two{
        "level-two",
        "level-two-won.keys",
        level_two::field,
        level_two::player_start,
        level_two::diamonds,
        true,
        level_two::enemy_starts.size(),
        {"level-one-won.keys", "level-two-set-up.keys"},
        "",
        20.0,
        27.0,
        "level-two-set-up.keys",
        "# Level two won with the clock at 43200: the earliest route past the enemies and the\n"
        "# jumping hazard, whose spots follow from the clock, to the far diamond.",
        6,
    };
    return level == Level::one ? one : two;
}

std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), {}};
}

Micros micros(double seconds) {
    return static_cast<Micros>(seconds * static_cast<double>(script::micros_per_second) + 0.5);
}

// When the route's move in the tick is made: half way through it, clear of the enemy step
// and the hazard's jump at the tick's start.
Micros key_time(std::int64_t tick) {
    return tick_start(tick) + (tick_start(tick + 1) - tick_start(tick)) / 2;
}

// The cells that kill after everything the game did at a time.
struct Sample {
    Micros t = 0;
    std::vector<Cell> deadly;
};

headless::RunResult play(const std::string& keys, Micros until, const std::string& trace = "") {
    headless::RunOptions options;
    options.clock = clock;
    options.keys = script::parse_key_script(keys).keys;
    options.until = until;
    options.trace_path = trace;
    const headless::RunResult result = headless::run_headless(options);
    if (result.outcome == headless::Outcome::output_failed) {
        throw std::runtime_error(result.error);
    }
    return result;
}

// The times of the trace's events from `from` on, each once.
std::vector<Micros> event_times(const std::string& trace, Micros from) {
    std::vector<Micros> times;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t at = line.find("\"t\":");
        const std::size_t comma = line.find(',', at);
        if (at == std::string::npos || comma == std::string::npos) {
            throw std::runtime_error("a trace line without its time: " + line);
        }
        const auto t = script::parse_seconds(line.substr(at + 4, comma - at - 4));
        if (t && *t >= from && (times.empty() || times.back() != *t)) {
            times.push_back(*t);
        }
    }
    return times;
}

// The timetable: the game played with no move from the level's set-up, stopped just after
// each of its events, and where the enemies and the hazard stood then.
std::vector<Sample> timetable(const LevelPlan& plan, const std::string& keys) {
    const std::filesystem::path trace = std::filesystem::temp_directory_path() /
                                        ("kubra_route_" + std::to_string(getpid()) + ".jsonl");
    play(keys, micros(plan.until), trace.string());
    const std::string text = file_text(trace.string());
    std::filesystem::remove(trace);

    std::vector<Sample> samples;
    for (const Micros t : event_times(text, micros(plan.set_up))) {
        const headless::RunResult result = play(keys, t + 1);
        const GameState& gs = result.state;
        Sample sample{t, {}};
        for (std::size_t i = 1; i <= plan.enemies; ++i) {
            sample.deadly.push_back({gs.enemy_x[i], gs.enemy_y[i]});
        }
        if (gs.hazard_shown == HazardShown::yes) {
            const auto spot = static_cast<std::size_t>(gs.hazard_spot);
            sample.deadly.push_back({gs.hazard_x[spot], gs.hazard_y[spot]});
        }
        samples.push_back(std::move(sample));
    }
    return samples;
}

constexpr int columns = 31;
constexpr int rows = 19;

int index_of(Cell cell) {
    return cell.y / cell_size * columns + cell.x / cell_size;
}

Cell cell_at(int index) {
    return {static_cast<std::int16_t>(index % columns * cell_size),
            static_cast<std::int16_t>(index / columns * cell_size)};
}

// Inside the border on a free cell: the planner never leans on the clamps.
bool walkable(const LevelPlan& plan, Cell cell) {
    return cell.x >= cell_size && cell.x <= 290 && cell.y >= cell_size && cell.y <= 170 &&
           map_at(plan.field, cell) == free_cell;
}

struct Step {
    const char* key;  // null for standing still
    int dx;
    int dy;
};
constexpr std::array<Step, 5> steps{{
    {nullptr, 0, 0},
    {"right", cell_size, 0},
    {"down", 0, cell_size},
    {"left", -cell_size, 0},
    {"up", 0, -cell_size},
}};

// A state of the search: the player's cell and the diamonds it still needs, as a bit mask.
struct Node {
    int state = -1;  // cell * masks + mask, -1 for none
    int from = -1;   // the state a tick before
    int step = 0;    // into `steps`
};

struct Route {
    std::vector<std::pair<Micros, const char*>> keys;
    Micros won = 0;
};

Route search(const LevelPlan& plan, const std::vector<Sample>& samples) {
    std::vector<Cell> needed;
    for (const Diamond& diamond : plan.diamonds) {
        if (diamond.far || !plan.far_only) {
            needed.push_back(diamond.cell);
        }
    }
    const int masks = 1 << needed.size();
    const int states = columns * rows * masks;

    // Whether the cell kills as things stand at a, or at any event after a and up to b.
    const auto deadly_between = [&](Micros a, Micros b, Cell cell) {
        const auto first_after = std::upper_bound(
            samples.begin(), samples.end(), a, [](Micros t, const Sample& s) { return t < s.t; });
        auto it = first_after == samples.begin() ? first_after : first_after - 1;
        for (; it != samples.end() && it->t <= b; ++it) {
            if (std::find(it->deadly.begin(), it->deadly.end(), cell) != it->deadly.end()) {
                return true;
            }
        }
        return false;
    };

    const std::int64_t first_tick = platform::tick_of(micros(plan.set_up)) + 1;
    const Micros last_key = micros(plan.until - 0.5);
    std::vector<Micros> times{micros(plan.set_up)};
    std::vector<std::vector<Node>> layers(1, std::vector<Node>(static_cast<std::size_t>(states)));
    layers[0][static_cast<std::size_t>(index_of(plan.start) * masks + masks - 1)] = {
        index_of(plan.start) * masks + masks - 1, -1, 0};

    for (std::int64_t tick = first_tick; key_time(tick) <= last_key; ++tick) {
        const Micros before = times.back();
        const Micros now = key_time(tick);
        times.push_back(now);
        std::vector<Node> next(static_cast<std::size_t>(states));
        for (const Node& node : layers.back()) {
            if (node.state < 0) {
                continue;
            }
            const Cell cell = cell_at(node.state / masks);
            if (deadly_between(before, now, cell)) {
                continue;
            }
            for (std::size_t s = 0; s < steps.size(); ++s) {
                const Cell to{static_cast<std::int16_t>(cell.x + steps[s].dx),
                              static_cast<std::int16_t>(cell.y + steps[s].dy)};
                if (s > 0 && (!walkable(plan, to) || deadly_between(now, now, to))) {
                    continue;
                }
                int mask = node.state % masks;
                for (std::size_t d = 0; d < needed.size(); ++d) {
                    if (needed[d] == to) {
                        mask &= ~(1 << d);
                    }
                }
                int state = index_of(to) * masks + mask;
                Node& slot = next[static_cast<std::size_t>(state)];
                if (slot.state < 0) {
                    slot = {state, node.state, static_cast<int>(s)};
                }
                if (mask == 0) {
                    layers.push_back(std::move(next));
                    Route route;
                    route.won = now;
                    for (std::size_t layer = layers.size() - 1; layer > 0; --layer) {
                        const Node& at = layers[layer][static_cast<std::size_t>(state)];
                        if (at.step != 0) {
                            route.keys.emplace_back(times[layer],
                                                    steps[static_cast<std::size_t>(at.step)].key);
                        }
                        state = at.from;
                    }
                    std::reverse(route.keys.begin(), route.keys.end());
                    return route;
                }
            }
        }
        layers.push_back(std::move(next));
    }
    throw std::runtime_error(std::string("no route wins ") + plan.name + " in time");
}

}  // namespace

std::string plan_route(Level level, const std::string& scripts_dir) {
    const LevelPlan& plan = plan_of(level);
    std::string before;
    for (const char* file : plan.before) {
        before += file_text(scripts_dir + "/" + file);
    }
    const Route route = search(plan, timetable(plan, before + plan.own_keys));

    std::ostringstream script;
    script << "# Made by the route planner (tools/route_planner.cpp); remake it with\n"
           << "#   build/default/tools/kubra-plan-route " << plan.name
           << " tests/game/scripts > tests/game/scripts/" << plan.file << "\n"
           << "# run: clock " << clock << ", until " << plan.until;
    if (plan.after != nullptr) {
        script << ", after " << plan.after;
    }
    script << "\n"
           << plan.story
           << "\n# One move in a clock tick at most, half way through the tick; won at "
           << script::format_seconds(route.won) << " s.\n"
           << plan.own_keys;
    for (const auto& [t, key] : route.keys) {
        script << script::format_seconds(t) << " " << key << "\n";
    }

    const headless::RunResult result = play(before + script.str(), micros(plan.until));
    if (result.state.lives != plan.lives || result.state.level != (level == Level::one ? 2 : 3)) {
        throw std::runtime_error(std::string("the route planned for ") + plan.name +
                                 " does not win when played");
    }
    return script.str();
}

std::optional<Level> level_named(std::string_view name) {
    if (name == "level-one") {
        return Level::one;
    }
    if (name == "level-two") {
        return Level::two;
    }
    return std::nullopt;
}

}  // namespace kubra::route
