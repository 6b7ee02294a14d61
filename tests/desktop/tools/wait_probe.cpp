// wait_probe.cpp -- the desktop machine's waits in a window, each with the sleeps it took
//
//   kubra-wait-probe MICROSECONDS[+]...
//   kubra-wait-probe spin
//
// Opens the machine's window, reads a byte from descriptor 3 (the test's word that the window
// is up), takes the window's first events (its mapping, the focus) in a wait of 200 ms, then
// waits once for each length given, from the machine's time then, and prints a line for each:
// the length as given, the times the thread went to sleep during the wait (its voluntary
// context switches) and the microseconds by which the wait ended before its time, 0 if it did
// not. A length with a + after it is waited after presenting a page that differs from the
// last, which the wait draws as it begins. With spin it prints "spinning" instead and then
// polls keys without ever waiting, as the spinning build does, until a close of the window
// (or SIGINT or SIGTERM) ends it.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/sdl/sdl_machine.h"

namespace {

long sleeps_so_far() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

}  // namespace

int main(int argc, char** argv) {
    kubra::sdl::SdlMachine machine;
    char go = 0;
    if (read(3, &go, 1) != 1) {
        return 1;
    }
    machine.wait(machine.now() + 200'000);
    if (argc == 2 && std::string_view(argv[1]) == "spin") {
        std::printf("spinning\n");
        std::fflush(stdout);
        for (;;) {
            machine.take_key();
        }
    }
    kubra::platform::Page page{};
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]).ends_with('+')) {
            // A block of colour at a new place, as an enemy's step moves one.
            page.fill(0);
            std::fill_n(page.begin() + i * 10 * kubra::platform::screen_width, 300, 9);
            machine.show_page(page, kubra::platform::PageRows::all());
        }
        const kubra::platform::Micros length = std::atoll(argv[i]);
        const kubra::platform::Micros until = machine.now() + length;
        const long before = sleeps_so_far();
        machine.wait(until);
        const long sleeps = sleeps_so_far() - before;
        const kubra::platform::Micros early =
            std::max<kubra::platform::Micros>(0, until - machine.now());
        std::printf("%s %ld %lld\n", argv[i], sleeps, static_cast<long long>(early));
    }
    std::fflush(stdout);
    machine.exit(0);
}
