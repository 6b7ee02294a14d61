// reference_run.cpp -- a headless run that keeps every picture presented
#include "reference_run.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/headless/headless_machine.h"
#include "services/services.h"
#include "shell/run_game.h"
#include "state/game_state.h"

namespace kubra::test {
namespace {

using platform::Micros;
using platform::Page;

// The headless machine, passed through, with every presented page kept beside the number
// of keys taken before it.
class RecordingMachine final : public platform::Machine {
  public:
    RecordingMachine(headless::MachineSetup setup, std::vector<PresentedPage>& pages)
        : inner_(std::move(setup)), pages_(pages) {}

    double start_time_of_day() override { return inner_.start_time_of_day(); }
    Micros now() override { return inner_.now(); }
    void show_page(const Page& page) override {
        inner_.show_page(page);
        pages_.push_back({page, keys_taken_});
    }
    int take_key() override {
        const int key = inner_.take_key();
        keys_taken_ += key != platform::no_key ? 1 : 0;
        return key;
    }
    void schedule_tone(int hz, Micros start, Micros end) override {
        inner_.schedule_tone(hz, start, end);
    }
    void silence() override { inner_.silence(); }
    void wait(Micros until) override { inner_.wait(until); }
    [[noreturn]] void exit(int status) override { inner_.exit(status); }
    void on_service_call() override { inner_.on_service_call(); }
    void on_print(int row, int column, int colour, std::string_view text) override {
        inner_.on_print(row, column, colour, text);
    }

  private:
    headless::HeadlessMachine inner_;
    std::vector<PresentedPage>& pages_;
    int keys_taken_ = 0;
};

}  // namespace

ReferenceRun::ReferenceRun(std::string_view key_script, platform::Micros until) {
    headless::MachineSetup setup;
    setup.keys = script::parse_key_script(key_script).keys;
    setup.until = until;
    RecordingMachine machine(std::move(setup), presented_);
    Services sv(machine);
    GameState gs;
    try {
        run_game(gs, sv);
    } catch (const headless::ProgramEnded&) {
    } catch (const headless::RunStopped&) {
    }
}

const Page& ReferenceRun::before_key(int n) const {
    const PresentedPage* last = nullptr;
    for (const PresentedPage& p : presented_) {
        if (p.keys_taken < n) {
            last = &p;
        }
    }
    if (last == nullptr) {
        throw std::logic_error("no picture before key " + std::to_string(n));
    }
    return last->page;
}

std::vector<Page> ReferenceRun::after_key(int n) const {
    std::vector<Page> pages;
    for (const PresentedPage& p : presented_) {
        if (p.keys_taken >= n) {
            pages.push_back(p.page);
        }
    }
    return pages;
}

}  // namespace kubra::test
