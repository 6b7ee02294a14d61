// machine_test.cpp -- the headless machine alone: its clock, key buffer, limit and records
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_machine.h"
#include "platform/picture/digest.h"
#include "png_reader.h"
#include "support/scratch_dir.h"

namespace kubra::headless {
namespace {

using script::micros_per_second;
using script::tick_of;

// Times in these tests are whole microseconds, so 1.000002 in a key script means second + 2.
constexpr Micros second = micros_per_second;

// Only the keys of the parsed script are kept. The default limit of 60 s lies beyond the waits of
// the tests that don't set their own, so RunStopped can't come up there by chance. Creep is left
// as MachineSetup has it, and a test that needs it must set it before building the machine.
MachineSetup with_keys(const char* script, Micros until = 60 * second) {
    MachineSetup setup;
    setup.keys = script::parse_key_script(script).keys;
    setup.until = until;
    // The tests read their results back through events().
    setup.keep_events = true;
    return setup;
}

// Reduces the events to their kinds, so that one comparison checks both their order and their
// number.
std::vector<EventKind> kinds(const std::vector<Event>& events) {
    std::vector<EventKind> out;
    for (const Event& event : events) {
        out.push_back(event.kind);
    }
    return out;
}

// With one colour throughout, a single pixel read back from a file is enough to tell which page
// was shown.
platform::Page filled(std::uint8_t colour) {
    platform::Page page;
    page.fill(colour);
    return page;
}

TEST(HeadlessMachine, WaitJumpsToTheTimeOrTheNextKeyWhicheverComesFirst) {
    HeadlessMachine machine(with_keys("2 up\n2 8\n5 esc"));
    EXPECT_EQ(machine.start_time_of_day(), 43200.0);
    EXPECT_EQ(machine.now(), 0);

    machine.wait(1 * second);
    EXPECT_EQ(machine.now(), 1 * second);
    EXPECT_TRUE(machine.events().empty());
    // An empty buffer answers no_key at once and neither blocks nor moves the clock.
    EXPECT_EQ(machine.take_key(), platform::no_key);

    machine.wait(3 * second);  // both keys of line one enter at 2 s
    EXPECT_EQ(machine.now(), 2 * second);
    machine.wait(1 * second);  // never back
    EXPECT_EQ(machine.now(), 2 * second);

    // An arrow key arrives as its scan code added to extended_key, 72 for up, while 8 arrives as
    // its plain character.
    EXPECT_EQ(machine.take_key(), platform::extended_key + 72);
    EXPECT_EQ(machine.take_key(), '8');
    EXPECT_EQ(machine.take_key(), platform::no_key);
    machine.wait(2 * second);  // the present time: nothing to do
    EXPECT_EQ(machine.now(), 2 * second);
    machine.wait(3 * second);
    EXPECT_EQ(machine.now(), 3 * second);

    // The script has three keys but only two events, because esc is due at 5 s and the clock
    // stands at 3 s.
    ASSERT_EQ(machine.events().size(), 2u);
    EXPECT_EQ(machine.events()[0].kind, EventKind::key);
    EXPECT_EQ(machine.events()[0].t, 2 * second);
    EXPECT_EQ(machine.events()[0].key, "up");
    EXPECT_EQ(machine.events()[1].key, "8");
    // The two calls that got no_key left no record here. The tick is that of the moment the key
    // was taken.
    ASSERT_EQ(machine.taken_keys().size(), 2u);
    EXPECT_EQ(machine.taken_keys()[0].key, platform::extended_key + 72);
    EXPECT_EQ(machine.taken_keys()[0].tick, tick_of(2 * second));
}

// A poll loop finds a waiting key at once; a loop that only reads the clock while keys
// wait (the pause after a death) must still see time move on.
TEST(HeadlessMachine, WaitingKeysCutShortOneWaitUntilOneIsTaken) {
    MachineSetup setup = with_keys("1 up down\n1.000002 esc\n9 q");
    // Needed for the service calls further down, which move the clock only with creep on.
    setup.creep = true;
    HeadlessMachine machine(setup);

    machine.wait(2 * second);  // up and down enter at 1 s
    EXPECT_EQ(machine.now(), 1 * second);
    machine.wait(2 * second);  // they have cut one wait short already
    EXPECT_EQ(machine.now(), 1 * second + 2);
    machine.wait(2 * second);  // so has esc, which entered on the way
    EXPECT_EQ(machine.now(), 2 * second);

    // Taking one key makes those left behind count again: the next wait returns at 2 s, and the
    // one after it runs on to 3 s.
    EXPECT_EQ(machine.take_key(), platform::extended_key + 72);
    machine.wait(3 * second);  // down and esc still wait: the poll loop goes on at once
    EXPECT_EQ(machine.now(), 2 * second);
    machine.wait(3 * second);
    EXPECT_EQ(machine.now(), 3 * second);

    EXPECT_EQ(machine.take_key(), platform::extended_key + 80);
    EXPECT_EQ(machine.take_key(), 27);
    EXPECT_EQ(machine.take_key(), platform::no_key);
    machine.on_service_call();  // nothing enters: the next wait sleeps
    machine.wait(4 * second);
    EXPECT_EQ(machine.now(), 4 * second);

    // Each service call adds one microsecond, so going from 4 s to 9 s takes five million turns.
    while (machine.now() < 9 * second) {  // q enters during a service call...
        machine.on_service_call();
    }
    machine.wait(10 * second);  // ...and cuts the next wait short
    EXPECT_EQ(machine.now(), 9 * second);
}

// No wait or service call comes before the first take_key, so keys due at 0 must be in the buffer,
// and recorded as events, as soon as the machine is built.
TEST(HeadlessMachine, KeysAtTimeZeroWaitFromTheStart) {
    HeadlessMachine machine(with_keys("0 enter space"));
    EXPECT_EQ(machine.take_key(), 13);
    EXPECT_EQ(machine.take_key(), 32);
    EXPECT_EQ(machine.taken_keys()[1].tick, 0);
    EXPECT_EQ(kinds(machine.events()), (std::vector{EventKind::key, EventKind::key}));
}

TEST(HeadlessMachine, ReachingTheLimitStopsTheRun) {
    HeadlessMachine machine(with_keys("1 up\n10 down", 10 * second));
    machine.wait(5 * second);
    EXPECT_EQ(machine.now(), 1 * second);
    // Up must be taken here, or it might still cut short the wait that has to reach 9 s.
    EXPECT_EQ(machine.take_key(), platform::extended_key + 72);
    machine.wait(9 * second);
    // The clock halts at the limit of 10 s and not at the 11 s asked for. The stop is recorded
    // before the exception leaves, so the events can still be read.
    EXPECT_THROW(machine.wait(11 * second), RunStopped);
    EXPECT_EQ(machine.now(), 10 * second);
    // The key due at the limit itself never enters.
    EXPECT_EQ(kinds(machine.events()), (std::vector{EventKind::key, EventKind::stop}));
    EXPECT_EQ(machine.events().back().t, 10 * second);
}

TEST(HeadlessMachine, CreepMovesTheClockAtEveryServiceCall) {
    // With a limit of 5 microseconds and q due at 2, the first call gives 1 and no key, the second
    // gives 2 and lets q in, the next two give 3 and 4, and the fifth reaches the limit and
    // throws.
    MachineSetup setup = with_keys("0.000002 q", 5);
    setup.creep = true;
    HeadlessMachine machine(setup);
    machine.on_service_call();
    EXPECT_EQ(machine.now(), 1);
    EXPECT_EQ(machine.take_key(), platform::no_key);
    machine.on_service_call();
    EXPECT_EQ(machine.take_key(), 'q');
    machine.on_service_call();
    machine.on_service_call();
    EXPECT_THROW(machine.on_service_call(), RunStopped);
    EXPECT_EQ(machine.now(), 5);

    // Without creep a service call leaves the clock where it is.
    HeadlessMachine frozen(with_keys(""));
    frozen.on_service_call();
    EXPECT_EQ(frozen.now(), 0);
}

TEST(HeadlessMachine, ExitRecordsTheEndAndUnwinds) {
    HeadlessMachine machine(with_keys(""));
    machine.wait(second / 2);
    try {
        // The machine ends the program by throwing ProgramEnded with the status. The end event is
        // written first and carries the time of the call, 500,000 microseconds here.
        machine.exit(0);
    } catch (const ProgramEnded& ended) {
        EXPECT_EQ(ended.status, 0);
    }
    ASSERT_EQ(machine.events().size(), 1u);
    EXPECT_EQ(machine.events()[0].kind, EventKind::end);
    EXPECT_EQ(machine.events()[0].t, second / 2);
}

TEST(HeadlessMachine, RecordsPresentsPrintsAndTones) {
    HeadlessMachine machine(with_keys(""));
    machine.show_page(filled(0), platform::PageRows::all());
    machine.on_print(6, 12, 14, "Play game");
    machine.wait(second);
    machine.show_page(filled(4), platform::PageRows::all());
    // 5 ticks of tone are 165 periods of the 1193182 / 2048 Hz timer.
    machine.schedule_tone(300, second, second + 283'246);

    const std::vector<Event>& events = machine.events();
    ASSERT_EQ(kinds(events), (std::vector{EventKind::present, EventKind::print, EventKind::present,
                                          EventKind::tone}));
    // The number n counts presents alone: the print between the two pages doesn't use one up, so
    // the second page is 2.
    EXPECT_EQ(events[0].n, 1);
    // An event keeps a digest in place of the page, so the expected value is worked out afresh
    // from an equal page.
    EXPECT_EQ(events[0].digest, picture::page_digest(filled(0)));
    EXPECT_EQ(events[1].row, 6);
    EXPECT_EQ(events[1].column, 12);
    EXPECT_EQ(events[1].colour, 14);
    EXPECT_EQ(events[1].text, "Play game");
    EXPECT_EQ(events[2].n, 2);
    EXPECT_EQ(events[2].t, second);
    EXPECT_EQ(events[2].digest, picture::page_digest(filled(4)));
    EXPECT_EQ(events[3].hz, 300);
    EXPECT_EQ(events[3].ticks, 5.0);
    EXPECT_EQ(events[3].start, second);
    EXPECT_EQ(events[3].end, second + 283'246);
}

class MachineFiles : public testing::Test {
  protected:
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // GoogleTest builds a new fixture for each test, so the tests don't share this member.
    kubra::test::ScratchDir dir_;
};

TEST_F(MachineFiles, FramesAreNumberedAsTheTrace) {
    MachineSetup setup = with_keys("");
    setup.frames_dir = dir_.path().string();
    HeadlessMachine machine(setup);
    machine.show_page(filled(1), platform::PageRows::all());
    machine.show_page(filled(2), platform::PageRows::all());
    // The file name is the present's number padded to six digits, counted from 1.
    EXPECT_EQ(test::read_png(path("000001.png")).pixels[0], 1);
    // The last pixel of a page, 320 x 200 - 1, shows that the whole picture was written.
    EXPECT_EQ(test::read_png(path("000002.png")).pixels[63'999], 2);

    // Nothing creates this directory. Building the machine still succeeds, and the error comes
    // with the first page shown.
    setup.frames_dir = path("missing");
    HeadlessMachine unwritable(setup);
    EXPECT_THROW(unwritable.show_page(filled(1), platform::PageRows::all()), output::OutputError);
}

TEST_F(MachineFiles, ShotsShowWhatWasPresentedUpToTheirTime) {
    MachineSetup setup = with_keys("", 10 * second);
    // The shots are out of order on purpose, two share one time, and the last lies beyond the
    // limit of 10 s.
    setup.shots = {{3 * second, path("c.png")},
                   {0, path("a.png")},
                   {2 * second, path("b.png")},
                   {2 * second, path("b2.png")},
                   {60 * second, path("d.png")}};
    HeadlessMachine machine(setup);
    machine.show_page(filled(1), platform::PageRows::all());  // at 0
    machine.wait(2 * second);
    // At 2 s, still in time for the shots at 2 s.
    machine.show_page(filled(2), platform::PageRows::all());
    // Going past 2 s and 3 s settles b, b2 and c, all with page 2, since page 3 is shown only
    // afterwards, at 4 s.
    machine.wait(4 * second);
    machine.show_page(filled(3), platform::PageRows::all());
    EXPECT_THROW(machine.wait(11 * second), RunStopped);
    // The clock never gets to 60 s, so d.png depends on this call after the run has stopped.
    machine.finish();  // the shot beyond the end shows the last picture

    EXPECT_EQ(test::read_png(path("a.png")).pixels[0], 1);
    EXPECT_EQ(test::read_png(path("b.png")).pixels[0], 2);
    EXPECT_EQ(test::read_png(path("b2.png")).pixels[0], 2);
    EXPECT_EQ(test::read_png(path("c.png")).pixels[0], 2);
    EXPECT_EQ(test::read_png(path("d.png")).pixels[0], 3);
}

}  // namespace
}  // namespace kubra::headless
