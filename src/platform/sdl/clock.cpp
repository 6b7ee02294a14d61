// clock.cpp -- the machine's clock: the time of day at start and a steady count since then
#include "platform/sdl/clock.h"

#include <ctime>

namespace kubra::sdl {

Clock::Clock() : start_(std::chrono::steady_clock::now()) {
    using namespace std::chrono;
    const system_clock::time_point wall = system_clock::now();
    const auto whole_seconds = floor<seconds>(wall);
    const std::time_t time = system_clock::to_time_t(whole_seconds);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);  // Windows' localtime_r, its arguments the other way round
#else
    localtime_r(&time, &local);
#endif
    start_time_of_day_ = (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec +
                         duration<double>(wall - whole_seconds).count();
}

platform::Micros Clock::steady_micros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
}

platform::Micros Clock::now() const {
    const std::lock_guard lock(mutex_);
    return pausable_.now(steady_micros());
}

void Clock::set_paused(bool paused) {
    const std::lock_guard lock(mutex_);
    pausable_.set_paused(paused, steady_micros());
}

}  // namespace kubra::sdl
