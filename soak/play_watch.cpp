// play_watch.cpp -- what each picture shows of the level, and the rules held against it
#include "play_watch.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "play/level_one_map.h"
#include "play/level_two_map.h"
#include "play/patrol.h"
#include "services/services.h"

namespace kubra::soak {

namespace {

using platform::Micros;
using platform::Page;
using platform::screen_width;

// Whether the enemy stands on its line: on its start cell's row or column, between the two
// turning coordinates of its patrol.
bool on_line(Cell cell, Cell start, const Patrol& patrol) {
    // Only one coordinate may change along a patrol, so the other must equal the start cell's. The
    // remainder test also refuses an enemy caught between two cells.
    const bool along_x = patrol.axis == Axis::x;
    const std::int16_t across = along_x ? cell.y : cell.x;
    const std::int16_t along = along_x ? cell.x : cell.y;
    return across == (along_x ? start.y : start.x) && along >= patrol.enemy_near &&
           along <= patrol.enemy_far && along % cell_size == 0;
}

// Adds the row and column distances, so a diagonal move counts as 2 and fails the callers' limit
// of one cell. The division drops any remainder smaller than a cell.
int cells_apart(Cell a, Cell b) {
    return (std::abs(a.x - b.x) + std::abs(a.y - b.y)) / cell_size;
}

std::string cell_text(Cell cell) {
    return "(" + std::to_string(cell.x) + ", " + std::to_string(cell.y) + ")";
}

// The countdown's colour for the number it shows: it changes as the count reaches 60, 30
// and 10, and the set-up prints 99 in the label's blue.
int countdown_colour(int time_left) {
    // The lowest limit is tested first, since a count of 10 would also pass the tests for 30 and
    // 60. So 61 gives 1, 60 gives 2, 30 gives 14 and 10 gives 4.
    if (time_left <= 10) {
        return 4;
    }
    if (time_left <= 30) {
        return 14;
    }
    if (time_left <= 60) {
        return 2;
    }
    return 1;
}

// Exclusive-or undoes itself, so applying a sprite to a page that already shows it at that cell
// takes it away. Pixels beyond the right or bottom edge are dropped.
void xor_onto(Page& page, const Sprite& sprite, Cell cell) {
    for (int row = 0; row < sprite.height; ++row) {
        for (int column = 0; column < sprite.width; ++column) {
            const int x = cell.x + column;
            const int y = cell.y + row;
            if (x < screen_width && y < platform::screen_height) {
                page[static_cast<std::size_t>(y * screen_width + x)] ^=
                    sprite.pixels[static_cast<std::size_t>(row * sprite.width + column)];
            }
        }
    }
}

// Whether the page, nothing but zero outside the cell's own block, holds there the
// exclusive-or of the sprites.
bool cell_holds(const Page& page, Cell cell, const Sprite& a, const Sprite* b = nullptr) {
    // Only the block of a is compared, and b is read with a's row length, so both sprites must
    // have the same size.
    for (int row = 0; row < a.height; ++row) {
        for (int column = 0; column < a.width; ++column) {
            const auto i = static_cast<std::size_t>(row * a.width + column);
            const int want = a.pixels[i] ^ (b != nullptr ? b->pixels[i] : 0);
            if (page[static_cast<std::size_t>((cell.y + row) * screen_width + cell.x + column)] !=
                want) {
                return false;
            }
        }
    }
    return true;
}

// A machine under nothing: the watch draws what it expects with the services themselves.
class PaperMachine final : public platform::Machine {
  public:
    double start_time_of_day() override { return 0.0; }
    Micros now() override { return 0; }
    void show_page(const Page&, const platform::PageRows&) override {}
    int take_key() override { return platform::no_key; }
    void schedule_tone(int, Micros, Micros) override {}
    void silence() override {}
    void wait(Micros) override {}
    [[noreturn]] void exit(int) override { std::abort(); }
};

}  // namespace

// What the watch needs to know of one level. Bit i of a diamond mask stands for diamonds[i], so
// five diamonds give all_diamonds() = 0x1f. The level counts as won once no bit of winning is
// left: 0x1f asks for all five, 1u << 3 for the one at index 3 alone.
struct PlayWatch::Level {
    std::size_t number;
    const FieldMap& field;
    std::span<const Diamond> diamonds;
    unsigned winning;  // the diamonds whose taking wins
    Cell player_start;
    std::int16_t top_row;  // the highest row the player reaches
    std::span<const Cell> enemy_starts;
    std::span<const Patrol> patrols;
    Sprite GameState::*wall;
    bool countdown;

    unsigned all_diamonds() const { return (1u << diamonds.size()) - 1; }
};

namespace {

// The table is a static local, so its entries keep their addresses for the whole run. level_ and
// background_level_ hold pointers into it, and background() compares those pointers.
const std::array<PlayWatch::Level, 2>& levels() {
    static const std::array<PlayWatch::Level, 2> table{{
        {1, level_one::field, level_one::diamonds, 0x1f, level_one::player_start, 10,
         level_one::enemy_starts, level_one::patrols, &GameState::green_wall_sprite, false},
        {2, level_two::field, level_two::diamonds, 1u << 3, level_two::player_start, 20,
         level_two::enemy_starts, level_two::patrols, &GameState::yellow_wall_sprite, true},
    }};
    return table;
}

}  // namespace

enum class Seen { player, diamond_taken, death };

struct PlayWatch::Reading {
    Seen seen;
    Cell cell;
    int diamond = -1;  // diamond_taken: its index
};

// Builds the part of the page that stays the same between most pictures and keeps it until the
// level, the diamond mask or the countdown changes. The result refers to background_, which the
// next rebuild overwrites.
const Page& PlayWatch::background(const Level& level, unsigned diamonds) {
    // A level without a countdown uses -1, so a change in gs_.time_left does not force a rebuild
    // there.
    const int time_left = level.countdown ? gs_.time_left : -1;
    if (background_level_ == &level && background_diamonds_ == diamonds &&
        background_time_ == time_left) {
        return background_;
    }
    // Each rebuild gets its own painter, so no sprite of an earlier build can cancel one drawn
    // now.
    PaperMachine paper;
    Services painter(paper);
    const Sprite& wall = gs_.*level.wall;
    for (std::size_t row = 0; row < level.field.size(); ++row) {
        for (std::size_t column = 0; column < field_columns; ++column) {
            if (level.field[row][column] != free_cell) {
                painter.xor_sprite(wall, static_cast<int>(column) * cell_size,
                                   static_cast<int>(row) * cell_size);
            }
        }
    }
    for (std::size_t i = 0; i < level.diamonds.size(); ++i) {
        if ((diamonds >> i & 1u) != 0) {
            painter.xor_sprite(gs_.diamond_sprite, level.diamonds[i].cell.x,
                               level.diamonds[i].cell.y);
        }
    }
    if (level.countdown) {
        // Colours and positions must match the game's countdown row to the pixel, or every picture
        // of the level would be refused. Row 1, column 8 is also where on_print() looks for the
        // number.
        painter.set_text_colour(1);
        painter.locate_text(1, 1);
        painter.print_text("Time =", false);
        painter.set_text_colour(countdown_colour(time_left));
        painter.locate_text(1, 8);
        painter.print_number(time_left, false);
    }
    background_ = painter.drawing_page();
    background_level_ = &level;
    background_diamonds_ = diamonds;
    background_time_ = time_left;
    return background_;
}

// Takes everything expected off the page by exclusive-or and names what is left. It returns
// nullopt when the rest is empty, spreads over more than one cell or matches no known sprite; the
// caller decides whether such a picture is allowed.
std::optional<PlayWatch::Reading> PlayWatch::read_page(const Page& page, const Level& level,
                                                       unsigned diamonds) {
    Page left = page;
    const Page& expected = background(level, diamonds);
    for (std::size_t i = 0; i < left.size(); ++i) {
        left[i] ^= expected[i];
    }
    // The enemy tables are used from index 1, so entry i belongs to patrols[i - 1] and
    // enemy_starts[i - 1].
    for (std::size_t i = 1; i <= level.patrols.size(); ++i) {
        xor_onto(left, gs_.enemy_sprite, {gs_.enemy_x[i], gs_.enemy_y[i]});
    }
    // Level one leaves the hazard as level two left it, and never draws it.
    const bool hazard_shown = level.countdown && gs_.hazard_shown == HazardShown::yes;
    const auto spot = static_cast<std::size_t>(gs_.hazard_spot);
    // The spot is an index into the hazard tables, so it is checked before they are read.
    if (hazard_shown && (spot < 1 || spot > 6)) {
        return std::nullopt;
    }
    const Cell hazard = hazard_shown ? Cell{gs_.hazard_x[spot], gs_.hazard_y[spot]} : Cell{};
    if (hazard_shown) {
        xor_onto(left, gs_.hazard_sprite, hazard);
    }

    // Every pixel left over must lie in one cell's block, pixels 1 to 10 right and below
    // its corner.
    std::optional<Cell> cell;
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            if (left[static_cast<std::size_t>(y * screen_width + x)] == 0) {
                continue;
            }
            // Column 0 and row 0 need their own test, because (0 - 1) / cell_size rounds to 0 and
            // would put them in the first cell. With 10-pixel cells, x = 11 to 20 gives cell 10
            // and x = 21 gives cell 20.
            if (x == 0 || y == 0 || x > 310 || y > 190) {
                return std::nullopt;
            }
            const Cell here{static_cast<std::int16_t>((x - 1) / cell_size * cell_size),
                            static_cast<std::int16_t>((y - 1) / cell_size * cell_size)};
            if (cell && *cell != here) {
                return std::nullopt;
            }
            cell = here;
        }
    }
    if (!cell) {
        return std::nullopt;
    }
    if (cell_holds(left, *cell, gs_.player_sprite)) {
        return Reading{Seen::player, *cell};
    }
    // diamonds still includes the one just taken, so the background has it while the page does
    // not, and the exclusive-or leaves the diamond's own pixels behind.
    for (std::size_t i = 0; i < level.diamonds.size(); ++i) {
        if ((diamonds >> i & 1u) != 0 && level.diamonds[i].cell == *cell &&
            cell_holds(left, *cell, gs_.diamond_sprite)) {
            return Reading{Seen::diamond_taken, *cell, static_cast<int>(i)};
        }
    }
    // In a death picture the splat stands in place of the enemy. Taking away an enemy that is not
    // on the page adds its pixels instead, so the rest is splat and enemy combined. The hazard
    // below works the same way.
    for (std::size_t i = 1; i <= level.patrols.size(); ++i) {
        if (Cell{gs_.enemy_x[i], gs_.enemy_y[i]} == *cell &&
            cell_holds(left, *cell, gs_.splat_sprite, &gs_.enemy_sprite)) {
            return Reading{Seen::death, *cell};
        }
    }
    if (hazard_shown && hazard == *cell &&
        cell_holds(left, *cell, gs_.splat_sprite, &gs_.hazard_sprite)) {
        return Reading{Seen::death, *cell};
    }
    return std::nullopt;
}

// Runs the rules for one picture: lives first, then the level in play, then a possible set-up. The
// positions and the tone flag are renewed last, because the checks compare against the previous
// picture.
void PlayWatch::on_present(const Page& page, Micros now) {
    // Compares whole days since the starting day at this picture and the last. With clock_ at
    // 86395, pictures at 4 s and 6 s give days 0 and 1, so midnight lies between them.
    const bool midnight_passed =
        std::floor((clock_ + static_cast<double>(now) / 1e6) / 86400.0) !=
        std::floor((clock_ + static_cast<double>(last_picture_) / 1e6) / 86400.0);
    last_picture_ = now;
    check_lives();
    if (level_ != nullptr) {
        if (midnight_passed) {
            ++counts_.midnights_in_play;
        }
        const std::optional<Reading> reading = read_page(page, *level_, diamonds_);
        if (reading) {
            check_play_picture(*reading, now);
        } else {
            leave_play();
        }
    }
    // Not an else: leave_play() may just have cleared level_, and the same picture can already be
    // the next set-up.
    if (level_ == nullptr) {
        const auto set = static_cast<std::size_t>(gs_.enemy_set);
        const Level* level = set == 1 || set == 2 ? &levels()[set - 1] : nullptr;
        // Stays false when enemy_set names no level, which keeps the loop and the tests below from
        // using a null level.
        bool at_start = level != nullptr;
        for (std::size_t i = 1; at_start && i <= level->patrols.size(); ++i) {
            at_start = Cell{gs_.enemy_x[i], gs_.enemy_y[i]} == level->enemy_starts[i - 1];
        }
        if (at_start && level->countdown) {
            at_start =
                gs_.time_left == 99 && gs_.hazard_shown == HazardShown::no && gs_.hazard_spot == 0;
        }
        if (at_start) {
            const std::optional<Reading> reading = read_page(page, *level, level->all_diamonds());
            if (reading && reading->seen == Seen::player && reading->cell == level->player_start) {
                enter_play(*level, *reading, now);
            }
        }
    }
    // Enemies may jump to their start cells only in a picture that enter_play() accepted, since
    // that sets level_ before this test. A faulty set-up picture is therefore reported here.
    if (level_ == nullptr && (gs_.enemy_x != enemy_x_ || gs_.enemy_y != enemy_y_)) {
        broken(
            "the enemies moved with no level in play, or a level's set-up picture was "
            "not its walls, diamonds, enemies and player at their start cells");
    }
    enemy_x_ = gs_.enemy_x;
    enemy_y_ = gs_.enemy_y;
    tone_300_ = false;
}

// Starts the record of a new attempt. check_lives() has already run for this picture, so a death
// or bonus still open here was never settled in the lives.
void PlayWatch::enter_play(const Level& level, const Reading& reading, Micros now) {
    if (death_to_pay_) {
        broken("the level started again, but the death before cost no life");
    }
    if (bonus_to_come_) {
        broken("level one was won, but gave no life");
    }
    level_ = &level;
    diamonds_ = level.all_diamonds();
    player_ = reading.cell;
    died_ = won_ = time_up_ = false;
    // The set-up shows 99, so the first number on_print() accepts is 98.
    countdown_ = 99;
    last_key_ = platform::no_key;
    last_tick_ = last_enemy_step_ = now;
    ++counts_.set_ups[level.number];
}

// Holds one readable picture against the last one. The reading is applied to the diamonds and the
// death flags before check_timers() runs, so a picture that ends the level is not also timed.
void PlayWatch::check_play_picture(const Reading& reading, Micros now) {
    const Level& level = *level_;
    // A death must be the last picture of its attempt; the next one has to be unreadable as this
    // level, which leads to leave_play().
    if (died_) {
        broken("play went on after the picture of a death");
    }
    if (cells_apart(reading.cell, player_) > 1) {
        broken("the player went from " + cell_text(player_) + " to " + cell_text(reading.cell) +
               " in one step");
    }
    const Cell cell = reading.cell;
    if (cell.x < 10 || cell.x > 290 || cell.y < level.top_row || cell.y > 170) {
        broken("the player left the field, at " + cell_text(cell));
    }
    if (is_solid(level.field, cell)) {
        broken("the player stands on the solid cell " + cell_text(cell));
    }
    switch (reading.seen) {
        case Seen::player:
            break;
        case Seen::diamond_taken:
            if (!tone_300_) {
                broken("the diamond at " + cell_text(cell) + " went without its tone");
            }
            // The bit is cleared only now, because read_page() needed it to recognise the diamond.
            // On level two, taking index 3 wins at once, whatever else is left.
            diamonds_ &= ~(1u << reading.diamond);
            won_ = (diamonds_ & level.winning) == 0;
            break;
        case Seen::death:
            died_ = true;
            death_to_pay_ = true;
            key_since_death_ = false;
            ++counts_.deaths;
            break;
    }
    player_ = cell;

    bool stepped = false;
    for (std::size_t i = 1; i <= level.patrols.size(); ++i) {
        const Cell enemy{gs_.enemy_x[i], gs_.enemy_y[i]};
        if (!on_line(enemy, level.enemy_starts[i - 1], level.patrols[i - 1])) {
            broken("enemy " + std::to_string(i) + " stands off its line, at " + cell_text(enemy));
        }
        // enemy_x_ and enemy_y_ still hold the previous picture's positions. One enemy moving a
        // cell is enough to restart the standstill timer for all of them.
        const int moved = cells_apart(enemy, {enemy_x_[i], enemy_y_[i]});
        if (moved > 1) {
            broken("enemy " + std::to_string(i) + " moved " + std::to_string(moved) +
                   " cells at once");
        }
        stepped = stepped || moved == 1;
    }
    if (stepped) {
        last_enemy_step_ = now;
    }
    if (level.countdown && gs_.hazard_shown == HazardShown::yes) {
        const auto spot = static_cast<std::size_t>(gs_.hazard_spot);
        if (spot < 1 || spot > 6 ||
            Cell{gs_.hazard_x[spot], gs_.hazard_y[spot]} != level_two::hazard_spots[spot - 1]) {
            broken("the hazard is not on one of its six spots (spot " + std::to_string(spot) + ")");
        }
    }
    // The state and the screen must agree: countdown_ follows the printed numbers, time_left is
    // the game's own count.
    if (level.countdown && gs_.time_left != countdown_) {
        broken("the countdown holds " + std::to_string(gs_.time_left) + " but last printed " +
               std::to_string(countdown_));
    }
    check_timers(now);
    ++counts_.pictures_in_play;
}

// Needs a level in play. Once a death, a win or the end of the countdown is known, standing still
// is allowed. The limits are exclusive, so a gap of exactly one second passes.
void PlayWatch::check_timers(Micros now) {
    if (died_ || won_ || time_up_) {
        return;
    }
    if (now - last_enemy_step_ > platform::Micros{1'000'000}) {
        broken("the enemies stood still for more than a second in play");
    }
    if (level_->countdown && now - last_tick_ > platform::Micros{2'000'000}) {
        broken("the countdown stood still for more than two seconds");
    }
}

// A picture that is not the level: the play must have ended by a death, Esc or a win.
void PlayWatch::leave_play() {
    const Level& level = *level_;
    // Running out of time has no splat picture, so the death is booked here, just as
    // check_play_picture() does for a seen one.
    if (time_up_) {
        died_ = true;
        death_to_pay_ = true;
        key_since_death_ = false;
        ++counts_.deaths;
    } else if (won_ && !died_) {
        // The state must already point to the next level: winning level one needs gs_.level at 2,
        // winning level two needs 3. Only level one opens a bonus life.
        if (!gs_.level_done || gs_.level != static_cast<int>(level.number) + 1) {
            broken("the level was won, but level_done and level say otherwise");
        }
        ++counts_.wins[level.number];
        bonus_to_come_ = level.number == 1;
    } else if (!died_ && last_key_ != 27) {
        broken(
            "a picture in play is not the level's walls, diamonds, countdown, enemies, "
            "hazard and player");
    }
    level_ = nullptr;
}

// Each change of lives must be one step and must use up an open claim: a drop needs death_to_pay_,
// a gain bonus_to_come_. After 5 to 4 the claim is gone, so a further drop to 3 without a new
// death breaks the rule.
void PlayWatch::check_lives() {
    const int lives = gs_.lives;
    if (first_picture_) {
        first_picture_ = false;
        if (lives != 5) {
            broken("the game starts with " + std::to_string(lives) + " lives, not 5");
        }
    }
    if (lives == lives_) {
        return;
    }
    if (lives == lives_ - 1 && death_to_pay_) {
        death_to_pay_ = false;
    } else if (lives == lives_ + 1 && bonus_to_come_) {
        bonus_to_come_ = false;
    } else {
        broken("lives went from " + std::to_string(lives_) + " to " + std::to_string(lives) +
               " against the rules");
    }
    lives_ = lives;
}

void PlayWatch::on_tone(int hz) {
    if (hz == 300) {
        tone_300_ = true;
    }
}

void PlayWatch::on_print(int row, int column, std::string_view text, Micros now) {
    // Prints before play begins are passed over, so the 99 of the set-up picture is not taken for
    // a tick.
    if (level_ == nullptr || !level_->countdown || row != 1 || column != 8) {
        return;
    }
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    // from_chars does not skip spaces, hence the trimming above. A text that is no number leaves
    // -1, which is refused while the count is above 0.
    int number = -1;
    std::from_chars(text.data(), text.data() + text.size(), number);
    if (number != countdown_ - 1) {
        broken("the countdown went from " + std::to_string(countdown_) + " to \"" +
               std::string(text) + "\"");
    }
    countdown_ = number;
    last_tick_ = now;
    time_up_ = number == 0;
    ++counts_.countdown_ticks;
}

void PlayWatch::on_key(int key, Micros now) {
    // An empty poll still runs the timers, so a standstill is noticed even when no picture comes.
    // It leaves last_key_ alone, so an earlier Esc still counts.
    if (key == platform::no_key) {
        if (level_ != nullptr) {
            check_timers(now);
        }
        return;
    }
    last_key_ = key;
    key_since_death_ = true;
}

void PlayWatch::on_end(int status) {
    if (status != 0) {
        broken("the program ended with status " + std::to_string(status));
    }
    if (level_ != nullptr && !died_ && !time_up_) {
        broken("the program ended in the middle of play");
    }
    // Worked out before check_lives(), which may clear death_to_pay_. After a death the program
    // may end by itself only with no lives left; a key taken since then lifts that rule.
    const bool after_death = death_to_pay_ || (died_ && level_ != nullptr);
    check_lives();
    if (after_death && !key_since_death_ && gs_.lives != 0) {
        broken("the program ended after a death with " + std::to_string(gs_.lives) + " lives left");
    }
}

// The time limit can fall between two pictures, so the timers are checked once more for the last
// stretch.
void PlayWatch::on_stop(Micros now) {
    if (level_ != nullptr) {
        check_timers(now);
    }
}

void PlayWatch::broken(const std::string& what) const {
    // The exception passes up through the game's own calls, so the first broken rule ends the run.
    throw BrokenRule(what);
}

}  // namespace kubra::soak
