// SPDX-License-Identifier: GPL-3.0-or-later
// The language choice on first start: a popup rising from below with a flag per language.
#pragma once

#include <array>
#include <utility>

#include "core/image_lists.h"
#include "core/assets.h"
#include "core/languages.h"
#include "core/widgets.h"
#include "platform/runtime.h"

namespace game {

// Drawn at its own size: at rest its panel's top stays below the main menu's sign board on
// every screen shape, the 19.5:9 one (where the menu's picture is scaled most) too.
inline constexpr double taal_popup_xscale = 1, taal_popup_yscale = 1;
// It starts well below the screen and rises this much a frame until it stands in the middle.
inline constexpr double taal_popup_start_y = H + 800, taal_popup_rise = 10;

class popup_taal : public plat::object {
public:
    void created() override;
    void update() override;
    bool settled() const override { return true; }  // it only rises, and its rise is seen
    void draw(plat::draw_list& d) override;
    void destroyed() override;
};

// A flag sets `taal` and closes the popup; it stands at the popup's centre plus its offset,
// the language table's place for it (core/languages.h).
struct flag_offset { double dx, dy; };
inline constexpr auto taal_flag_offsets = [] {
    std::array<flag_offset, language_count> a{};
    for (int l = 0; l < language_count; ++l) a[static_cast<std::size_t>(l)] = {languages[l].flag_dx, languages[l].flag_dy};
    return a;
}();

// A flag never looks pressed.
class taal_flag : public button {
public:
    explicit taal_flag(int code);
    void created() override;
    void update() override;
    bool settled() const override { return true; }  // it only follows its popup
    void click() override;
    void draw(plat::draw_list& d) override;

    int taal;
    double ox, oy;
    plat::sprite_id image;
};

// Each language's flag a kind of its own, so that each is found by itself.
template <int language> using language_flag = kind_with<taal_flag, language>;
using popup_NL = language_flag<0>;
using popup_ENG = language_flag<1>;
using popup_FR = language_flag<2>;

// Calls f.template operator()<language>() for every language, in their order.
template <class F> void for_each_language(F&& f) {
    [&]<int... l>(std::integer_sequence<int, l...>) {
        (f.template operator()<l>(), ...);
    }(std::make_integer_sequence<int, language_count>{});
}

// The popup's flags, in the order of the languages.
extern plat::sprite_id spr_flags[language_count];
// Twemoji's flags fill the width of their square and 26 of its 36 units in height. A flag
// reacts over the whole light tile it stands on.
inline constexpr flag_look taal_flag_look{160, 196, 176};
// Defines the flags; what the popup draws (its panel only while no language is chosen, as it
// then stands on the main menu from the start).
void language_popup_sprites();
void language_popup_images(std::vector<plat::image_use>& u);

}  // namespace game
