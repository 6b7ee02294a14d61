// temporaries.cpp -- the table of temporaries still open, emptied at std::exit and on a signal
#include "platform/output/temporaries.h"

#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>

namespace kubra::output {

namespace {

// A run has its trace and one picture open at most, the desktop game its recording: a few
// slots are plenty.
constexpr std::size_t slots = 16;
std::array<std::atomic<const char*>, slots> temporaries{};
static_assert(std::atomic<const char*>::is_always_lock_free, "the signal handler walks the table");

extern "C" void remove_at_exit() {
    remove_temporaries();
}

}  // namespace

void remove_temporaries_at_end(std::span<const int> signals) {
    // Once, however often it is called.
    [[maybe_unused]] static const int at_exit = std::atexit(remove_at_exit);
    for (const int signal : signals) {
        remove_temporaries_on(signal);
    }
}

void remove_temporaries() {
    for (std::atomic<const char*>& slot : temporaries) {
        if (const char* path = slot.exchange(nullptr); path != nullptr) {
            unlink(path);
        }
    }
}

int hold_temporary(const char* path) {
    for (std::size_t i = 0; i < slots; ++i) {
        const char* empty = nullptr;
        if (temporaries[i].compare_exchange_strong(empty, path)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void release_temporary(int slot) {
    if (slot >= 0) {
        temporaries[static_cast<std::size_t>(slot)].store(nullptr);
    }
}

}  // namespace kubra::output
