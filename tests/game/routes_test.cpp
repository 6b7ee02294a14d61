// routes_test.cpp -- the winning key scripts are the route planner's, not edited by hand
#include <gtest/gtest.h>

#include <string>

#include "route_planner.h"
#include "scenario.h"
#include "support/files.h"

namespace kubra::test {
namespace {

using test::PrintTo;

struct RouteCase {
    const char* name;  // the level, as kubra-plan-route names it
    const char* script;
};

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
    const std::string planned = route::plan_route(*route::level_named(c.name), scripts);
    EXPECT_EQ(planned, file_text(scripts + "/" + c.script + ".keys"))
        << "remake it with the command at the top of tests/game/scripts/" << c.script << ".keys";
}

INSTANTIATE_TEST_SUITE_P(Planner, Routes, testing::ValuesIn(route_cases), case_name<RouteCase>);

}  // namespace
}  // namespace kubra::test
