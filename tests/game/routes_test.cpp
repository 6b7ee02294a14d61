// routes_test.cpp -- the winning key scripts are the route planner's, not edited by hand
#include <gtest/gtest.h>

#include <string>

#include "route_planner.h"
#include "scenario.h"

namespace kubra::test {
namespace {

struct RouteCase {
    const char* level;
    const char* script;
};

void PrintTo(const RouteCase& c, std::ostream* out) {
    *out << c.level;
}

const RouteCase route_cases[] = {
    {"level-one", "level-one-won"},
    {"level-two", "level-two-won"},
};

class Routes : public testing::TestWithParam<RouteCase> {};

// A change to the maze or to the enemies' or the hazard's timing fails here: remake the
// script with the command at its top, and the stored traces with KUBRA_REFRESH_EXPECTED=1.
TEST_P(Routes, AreThePlannersOwn) {
    const RouteCase& c = GetParam();
    const std::string scripts = std::string(KUBRA_SOURCE_DIR) + "/tests/game/scripts";
    const std::string planned = route::plan_route(*route::level_named(c.level), scripts);
    EXPECT_EQ(planned, file_text(scripts + "/" + c.script + ".keys"))
        << "remake it with the command at the top of tests/game/scripts/" << c.script << ".keys";
}

INSTANTIATE_TEST_SUITE_P(Planner, Routes, testing::ValuesIn(route_cases),
                         [](const testing::TestParamInfo<RouteCase>& param) {
                             return test_name(param.param.level);
                         });

}  // namespace
}  // namespace kubra::test
