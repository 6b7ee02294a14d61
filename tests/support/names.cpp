// names.cpp -- test names from the names of cases
#include "names.h"

#include <algorithm>

namespace kubra::test {

std::string test_name(std::string_view name) {
    std::string out(name);
    std::replace(out.begin(), out.end(), '-', '_');
    return out;
}

}  // namespace kubra::test
