// plan_route.cpp -- kubra-plan-route: writes a level's winning key script to standard output
//
//   kubra-plan-route level-one|level-two SCRIPTS_DIR
#include <iostream>
#include <stdexcept>

#include "route_planner.h"

int main(int argc, char** argv) {
    const auto level = argc == 3 ? kubra::route::level_named(argv[1]) : std::nullopt;
    if (!level) {
        std::cerr << "usage: kubra-plan-route level-one|level-two SCRIPTS_DIR\n";
        return 2;
    }
    try {
        std::cout << kubra::route::plan_route(*level, argv[2]);
    } catch (const std::runtime_error& error) {
        std::cerr << "kubra-plan-route: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
