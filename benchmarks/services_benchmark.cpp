// services_benchmark.cpp -- the cost of the services the game calls most
//
// They run over a machine that does nothing, so only the services' own work is timed.
// present_page runs after every move and up to six times per enemy step, and copies the rows
// drawn on since the last present: those of a sprite moved, or all of them after the screen
// is cleared. xor_sprite draws and erases everything that moves, print_text builds every
// screen, and a flood fill of the whole page is the largest single drawing the game could
// ask for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/machine.h"
#include "services/services.h"

namespace {

using kubra::platform::Micros;
using kubra::platform::Page;

// Shows nothing and never waits: a machine that costs nothing, so that the figures are the
// services' own, without the headless machine's recording.
class NullMachine final : public kubra::platform::Machine {
  public:
    double start_time_of_day() override { return 43200.0; }
    Micros now() override { return ++now_; }
    void show_page(const Page& page, const kubra::platform::PageRows&) override {
        benchmark::DoNotOptimize(page.data());
    }
    int take_key() override { return kubra::platform::no_key; }
    void schedule_tone(int, Micros, Micros) override {}
    void silence() override {}
    void wait(Micros) override {}
    [[noreturn]] void exit(int) override { std::abort(); }

  private:
    Micros now_ = 0;
};

// The services on the null machine, in the graphics mode, with a picture on the page.
struct Bench {
    NullMachine machine;
    kubra::Services sv{machine};

    Bench() {
        sv.set_screen_mode();
        sv.draw_filled_box(20, 20, 299, 179, 2);
        sv.draw_line(0, 0, 319, 199, 14);
    }
};

// An 11x11 sprite like the game's: a filled square on black.
kubra::Sprite enemy(kubra::Services& sv) {
    sv.draw_filled_box(0, 0, 10, 10, 0);
    sv.draw_filled_box(2, 2, 8, 8, 4);
    return sv.capture_sprite(0, 0, 10, 10);
}

// An enemy's step: the sprite xor-ed away, in again one cell down, and the page presented.
void present_page_after_a_step(benchmark::State& state) {
    Bench b;
    const kubra::Sprite sprite = enemy(b.sv);
    b.sv.xor_sprite(sprite, 150, 90);
    int y = 90;
    for (auto _ : state) {
        b.sv.xor_sprite(sprite, 150, y);
        y = 190 - y;  // 90 and 100 in turn
        b.sv.xor_sprite(sprite, 150, y);
        b.sv.present_page();
    }
}
BENCHMARK(present_page_after_a_step);

// Every row presented: the screen cleared, then shown.
void present_page_after_clear_screen(benchmark::State& state) {
    Bench b;
    for (auto _ : state) {
        b.sv.clear_screen();
        b.sv.present_page();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sizeof(Page)));
}
BENCHMARK(present_page_after_clear_screen);

void xor_sprite(benchmark::State& state) {
    Bench b;
    const kubra::Sprite sprite = enemy(b.sv);
    for (auto _ : state) {
        b.sv.xor_sprite(sprite, 150, 90);
    }
    benchmark::DoNotOptimize(b.sv.drawing_page().data());
}
BENCHMARK(xor_sprite);

void print_text_40(benchmark::State& state) {
    Bench b;
    constexpr std::string_view line = "Take the diamonds, keep off the enemies.";
    static_assert(line.size() == 40, "one whole text row");
    const std::string text(line);
    for (auto _ : state) {
        b.sv.locate_text(12, 1);
        b.sv.print_text(text, false);
    }
    benchmark::DoNotOptimize(b.sv.drawing_page().data());
}
BENCHMARK(print_text_40);

void flood_fill_page(benchmark::State& state) {
    Bench b;
    b.sv.clear_screen();
    // Each fill recolours all 64000 pixels: the page is one colour, then the other.
    int colour = 1;
    for (auto _ : state) {
        b.sv.flood_fill(160, 100, colour);
        colour = 3 - colour;
    }
    benchmark::DoNotOptimize(b.sv.drawing_page().data());
    state.SetItemsProcessed(state.iterations() * kubra::platform::screen_width *
                            kubra::platform::screen_height);
}
BENCHMARK(flood_fill_page);

}  // namespace
