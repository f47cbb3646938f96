// SPDX-License-Identifier: GPL-3.0-or-later
// The game registry: one row per game, from which the game screens, their builders and the
// game choice's tiles follow. The rows themselves stand in games/registry.cpp, beside the
// games they name; every room below reads them through registered_game(). A row that leaves
// out a piece does not compile, and neither does a table with a row too few or too many.
#pragma once

#include <concepts>
#include <span>
#include <vector>

#include "core/globals.h"
#include "core/image_lists.h"
#include "core/money.h"
#include "platform/random.h"
#include "platform/runtime.h"

namespace game {

// A piece every row must give: it has no value of its own, so a row without it is an error.
template <class T> class required {
public:
    template <class U>
        requires std::convertible_to<U, T>
    constexpr required(U v) : value_(v) {}  // rows are written with plain values
    constexpr operator T() const { return value_; }
    constexpr T get() const { return value_; }

private:
    T value_;
};

// The one more step of work that makes an exercise of a game harder (practice "Op maat"
// classes by it): many pieces to lay or count at the fewest, a borrow in the subtraction, a
// carry in the addition.
enum class extra_step { pieces, borrow, carry };

// A game's exercises as numbers only, drawn by the game's own rule (practice "Op maat"): the
// amount, or the amount paid and the price, or the prices added.
using practice_rule = std::vector<cents> (*)(plat::rng& r);


// A place from the screen's centre, in layout pixels; a row must give it.
struct tile_place {
    constexpr tile_place(double x, double y) : dx(x), dy(y) {}
    double dx, dy;
};

struct game_entry {
    required<int> number;  // 1, 2, ...: its screen is rm_spel1 + number - 1
    // Makes the game's controller, and whatever stands with it, when its screen is built.
    required<void (*)()> make;
    // On the game choice: where its tile stands, the picture on it (two frames) and whether
    // the picture shows its second frame while the tile is pressed, and its difficulty mark
    // (a frame of spr_niveau_ster).
    tile_place tile;
    required<const char*> picture;
    required<bool> picture_follows;
    required<int> mark;
    // Practice "Op maat": the game's rule in numbers, and what makes one exercise harder.
    required<practice_rule> practice;
    required<extra_step> extra;
    // Its timing rule: a right first answer within this many seconds scores whole (laying
    // money down piece by piece takes longer than choosing an answer).
    required<double> quick_seconds;
    // Its own images: what defines them (nullptr: it has none but those of the whole game;
    // the manifest calls a maker once, however many rows name it) and which images its screen
    // draws of its own (app/images_ahead.cpp adds those every game screen shares).
    required<image_maker> sprites;
    required<image_list> images;
};

// Every game, game 1 first.
std::span<const game_entry> registered_games();
// Game `number`'s row (1 to game_count).
const game_entry& registered_game(int number);

}  // namespace game
