// services.cpp -- the services' construction and the hook every service call passes
#include "services/services.h"

namespace kubra {

Services::Services(platform::Machine& machine, Idle idle) : machine_(machine), idle_(idle) {}

void Services::begin_service() {
    machine_.on_service_call();
    ++service_calls_;
    // Any other call between two clock readings shows the game is not merely spinning on
    // the clock, so the run that leads to the wait point starts again.
    clock_run_ = 0;
    clock_run_tick_ = -1;
}

}  // namespace kubra
