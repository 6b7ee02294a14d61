// calls_test.cpp -- every service tells the machine of its call; the end of the program
#include <gtest/gtest.h>

#include <functional>

#include "support/fake_machine.h"

namespace kubra::test {
namespace {

// Services are called one at a time against a fake machine, which counts the calls reported to it.
// The table test gives every entry a fresh rig and looks at how far the count moved. The other
// test ends the program, which the fake turns into an Exited exception so that the test can go on
// and read the recorded events.
TEST(Calls, EveryServiceIsReportedOnce) {
    const std::pair<const char*, std::function<void(Services&)>> calls[] = {
        {"set_screen_mode", [](Services& s) { s.set_screen_mode(); }},
        {"clear_screen", [](Services& s) { s.clear_screen(); }},
        {"set_text_colour", [](Services& s) { s.set_text_colour(4); }},
        {"locate_text", [](Services& s) { s.locate_text(2, 2); }},
        {"print_text", [](Services& s) { s.print_text("Play game", true); }},
        {"print_number", [](Services& s) { s.print_number(99, false); }},
        {"draw_line", [](Services& s) { s.draw_line(0, 0, 8, 2, 1); }},
        {"draw_filled_box", [](Services& s) { s.draw_filled_box(0, 0, 8, 2, 1); }},
        {"flood_fill", [](Services& s) { s.flood_fill(5, 5, 1); }},
        {"plot_pixel", [](Services& s) { s.plot_pixel(5, 5, 1); }},
        {"capture_sprite", [](Services& s) { s.capture_sprite(0, 0, 10, 10); }},
        {"xor_sprite", [](Services& s) { s.xor_sprite(s.capture_sprite(0, 0, 1, 1), 3, 3); }},
        {"present_page", [](Services& s) { s.present_page(); }},
        {"poll_key", [](Services& s) { s.poll_key(); }},
        {"clock_seconds", [](Services& s) { s.clock_seconds(); }},
        {"seed_random", [](Services& s) { s.seed_random(43200.0); }},
        {"random_unit", [](Services& s) { s.random_unit(); }},
        {"play_tone", [](Services& s) { s.play_tone(300, 5.0f); }},
    };
    for (const auto& [name, call] : calls) {
        Rig rig;
        // Taken after the rig is built, so that calls counted during its setup drop out of the
        // difference.
        const int before = rig.machine.service_calls;
        call(rig.services);
        // The xor_sprite entry has to capture a sprite first, which is a reported call of its own:
        // 1 + 1 = 2. The name is made a std::string because == on two char pointers would compare
        // addresses.
        const int expected = std::string(name) == "xor_sprite" ? 2 : 1;
        EXPECT_EQ(rig.machine.service_calls - before, expected) << name;
    }
}

TEST(Calls, EndProgramSilencesAndExitsWithZero) {
    Rig rig;
    rig.services.play_tone(400, 4.0f);
    // Only what end_program itself prints may count below.
    rig.machine.prints.clear();
    const int before = rig.machine.service_calls;
    try {
        rig.services.end_program();
        // Reached only if end_program returns; FAIL then leaves the test at once.
        FAIL() << "end_program came back";
    } catch (const Exited& exited) {
        EXPECT_EQ(exited.status, 0);
    }
    // The whole list is compared, so the order counts too: the sound stops before the exit.
    EXPECT_EQ(rig.machine.events, (std::vector<std::string>{"silence", "exit 0"}));
    EXPECT_EQ(rig.machine.service_calls - before, 1);
    EXPECT_TRUE(rig.machine.prints.empty());
}

}  // namespace
}  // namespace kubra::test
