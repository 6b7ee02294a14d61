// random_test.cpp -- known answers of the random generator, unseeded and seeded
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

struct Sequence {
    std::optional<double> seed;
    std::vector<double> results;  // as the game would print them, to seven places
};

const Sequence sequences[] = {
    {std::nullopt, {.7055475, .5334240, .5795186, .2895625, .3019480, .7747401}},
    {43200.0, {.5505335, .5140911, .0906423, .3968165}},
    {0.0, {.7641413, .3576428, .1068624, .7075312}},
};

class RandomTest : public testing::TestWithParam<Sequence> {};

TEST_P(RandomTest, KnownSequence) {
    Rig rig;
    if (GetParam().seed) {
        rig.services.seed_random(*GetParam().seed);
    }
    for (const double expected : GetParam().results) {
        const float value = rig.services.random_unit();
        EXPECT_NEAR(value, expected, 5e-8);
        const double grid = static_cast<double>(value) * 16777216.0;
        EXPECT_EQ(grid, std::floor(grid)) << "not on the grid of 2^-24";
    }
}

INSTANTIATE_TEST_SUITE_P(Random, RandomTest, testing::ValuesIn(sequences));

TEST(Random, SeedingKeepsTheLowByte) {
    Rig rig;
    rig.services.random_unit();  // seed 0xB49EC3
    rig.services.seed_random(0.0);
    EXPECT_EQ(rig.services.random_unit() * 16777216.0f, 11430010.0f);  // the step from 0xC3
}

}  // namespace
}  // namespace kubra::test
