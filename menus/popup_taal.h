// SPDX-License-Identifier: GPL-3.0-or-later
// The language choice on first start: a popup rising from below with three flags.
#pragma once

#include "core/assets.h"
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

// A flag sets `taal` and closes the popup; it stands at the popup's centre plus its offset:
// Dutch in the middle, English below on the left, French below on the right.
struct flag_offset { double dx, dy; };
inline constexpr flag_offset taal_flag_offsets[3] = {{0, 0}, {-240, 212}, {240, 212}};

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

using popup_NL = kind_with<taal_flag, 0>;
using popup_ENG = kind_with<taal_flag, 1>;
using popup_FR = kind_with<taal_flag, 2>;

extern plat::sprite_id spr_flag_nl, spr_flag_eng, spr_flag_fr;
// Twemoji's flags fill the width of their square and 26 of its 36 units in height. A flag
// reacts over the whole light tile it stands on.
inline constexpr flag_look taal_flag_look{160, 196, 176};

}  // namespace game
