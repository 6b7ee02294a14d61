// random.cpp -- the 24-bit linear congruential generator and its seeding from a double
#include <cstring>

#include "services/services.h"

namespace kubra {
namespace {

constexpr std::uint32_t seed_mask = 0xFFFFFF;
constexpr std::uint64_t multiplier = 0xFD43FD;  // 17405 * (S + 65536 * L), taken mod 2^24
constexpr std::uint64_t increment = 0xC39EC3;

}  // namespace

void Services::seed_random(double value) {
    begin_service();
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    std::memcpy(&bits, &value, sizeof bits);
    // The two high words of the double, mixed, become the seed's upper sixteen bits;
    // its low byte stays as it was.
    const auto high = static_cast<std::uint32_t>((bits >> 32) & 0xFFFF);
    const auto top = static_cast<std::uint32_t>(bits >> 48);
    seed_ = ((high ^ top) << 8) | (seed_ & 0xFF);
}

float Services::random_unit() {
    begin_service();
    seed_ = static_cast<std::uint32_t>((multiplier * seed_ + increment) & seed_mask);
    return static_cast<float>(seed_) / 16777216.0f;
}

}  // namespace kubra
