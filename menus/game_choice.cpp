// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/game_choice.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/assets.h"
#include "core/layers.h"
#include "exercises/exercises.h"
#include "menus/menu_buttons.h"
#include "menus/menus.h"

namespace game {

using plat::rt;

// Shows one tile per registered game and leads from a tapped tile to that game's screen.
// game_choice_sprites has to run before the first draw, because it fills the picture table that
// spr_spel reads. create_menu3 then sorts the rows by place and makes each tile, which takes its
// picture behaviour and mark from its game's row. A number outside 1..game_count falls back to
// game 1, so the table index stays in range.
plat::sprite_id spr_spel(int game_number) {
    if (game_number < 1 || game_number > game_count) game_number = 1;
    return spr_spel_pictures[game_number - 1];
}

namespace {

template <int N> void make_tile(double x, double y) { rt().create<game_tile_of<N>>(x, y, layer::controls); }

// A tile's kind needs its number at compile time, but a row's number is known at run time. This
// table joins the two: entry 0 makes game_tile_of<1>, entry 1 makes game_tile_of<2>, and so on.
template <std::size_t... I> constexpr auto tile_makers(std::index_sequence<I...>) {
    return std::array<void (*)(double, double), sizeof...(I)>{&make_tile<static_cast<int>(I) + 1>...};
}

}  // namespace

void create_menu3() {
    rt().create<button_terug2>(cx(back_button_dx), cy(back_button_dy), layer::controls);
    rt().create<bg_spel>(cx(0), cy(0), layer::table);
    // Column by column, top first.
    std::vector<const game_entry*> order;
    for (const game_entry& e : registered_games()) order.push_back(&e);
    std::stable_sort(order.begin(), order.end(), [](const game_entry* a, const game_entry* b) {
        const tile_place p = a->tile, q = b->tile;
        // dx is compared exactly, so tiles of one column must have the very same dx or they sort
        // as separate columns.
        return p.dx != q.dx ? p.dx < q.dx : p.dy < q.dy;
    });
    static constexpr auto make = tile_makers(std::make_index_sequence<game_count>());
    for (const game_entry* e : order) {
        const tile_place p = e->tile;
        // The number is used unchecked as an index, so a registered game must have a number from 1
        // to game_count.
        make[static_cast<std::size_t>(e->number - 1)](cx(p.dx), cy(p.dy));
    }
}

// ------------------------------------------------------------------ back button

// Same round button as the game screens' back button, in the same place.
void button_terug2::created() { sprite = spr_button_rond; }

void button_terug2::click() { rt().goto_screen(rm_menu2); }

void button_terug2::draw(plat::draw_list& d) {
    draw_with_icon(d, spr_button_rond, spr_icon_menu, icon);
    // The level badge stays put while the button is pressed.
    d.sprite(spr_button_128_b, 0, x + 24, y + 250);
    int level = level_icon(g().niveau);
    // A negative level has no icon: the empty badge drawn above stays.
    if (level >= 0) d.sprite(spr_icon_menu, level, x + 24, y + 250);
}

// ------------------------------------------------------------------ tiles

game_tile::game_tile(int game_number)
    : button(look::until_released_over), nummer(game_number),
      picture_follows(registered_game(game_number).picture_follows), mark(registered_game(game_number).mark) {}

void game_tile::created() { sprite = spr_tile; }

void game_tile::click() { rt().goto_screen(game_screen(nummer)); }

void game_tile::draw(plat::draw_list& d) {
    d.sprite(spr_tile, on, x, y);
    // With on at 1 the picture moves from y - 48 to y - 40, so it sinks with the pressed tile.
    d.sprite(spr_spel(nummer), picture_follows ? on : 0, x, y - 48 + 8 * on);
    d.sprite(spr_niveau_ster, mark, x, y + 140);
}

plat::sprite_id spr_niveau_ster;
plat::sprite_id spr_spel_pictures[game_count];

void game_choice_sprites() {
    for (const game_entry& e : registered_games())
        spr_spel_pictures[e.number - 1] = plat::define_sprite(centred_image(e.picture.get(), 2, 300, 220));
    spr_niveau_ster = plat::define_sprite(centred_image("spr_niveau_ster", 3, 180, 60));
}

void game_choice_images(std::vector<plat::image_use>& u) {
    add_images(u, {bg_spel_img, spr_button_128_b, spr_button_rond, spr_niveau_ster, spr_tile});
    for (int f = 4; f < 8; ++f) u.push_back({spr_icon_menu, f});
    for (plat::sprite_id p : spr_spel_pictures) u.push_back({p});
}

}  // namespace game
