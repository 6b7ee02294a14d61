// printers.h -- how test failures show the game's cells and the runner's outcomes
#pragma once

#include <ostream>

#include "platform/headless/runner.h"
#include "play/cell.h"

namespace kubra {

inline void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "(" << cell.x << ", " << cell.y << ")";
}

}  // namespace kubra

namespace kubra::headless {

inline void PrintTo(Outcome outcome, std::ostream* out) {
    switch (outcome) {
        case Outcome::ended:
            *out << "ended";
            return;
        case Outcome::stopped:
            *out << "stopped";
            return;
        case Outcome::output_failed:
            *out << "output_failed";
            return;
    }
}

}  // namespace kubra::headless
