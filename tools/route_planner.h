// route_planner.h -- the winning routes of the key scripts, planned over a level's maze and the
// timetable of its enemies and hazard
//
// The maze and the diamonds come from the level's map; the timetable comes from the game
// itself, played on the headless runner without a move: where every enemy and the hazard
// stand after each event of the level. The route is the earliest that takes the diamonds
// the level needs, one move in a clock tick at most, each half way through its tick; it is
// played through once more before it is given, and must win without a death.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kubra::route {

enum class Level { one, two };

// "level-one" or "level-two".
std::optional<Level> level_named(std::string_view name);

// The key script tests/game/scripts holds for the level's win, comments and header
// included. scripts_dir holds the scripts played before the level. Throws
// std::runtime_error when there is no route, or when the route does not win.
std::string plan_route(Level level, const std::string& scripts_dir);

}  // namespace kubra::route
