// cell_printer.h -- lets test failures show a cell as (x, y)
#pragma once

#include <ostream>

#include "play/cell.h"

namespace kubra {

inline void PrintTo(const Cell& cell, std::ostream* out) {
    *out << "(" << cell.x << ", " << cell.y << ")";
}

}  // namespace kubra
