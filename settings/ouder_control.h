// SPDX-License-Identifier: GPL-3.0-or-later
// The parental gate: eight OK buttons around a written instruction that names one of them.
// Only the named one opens the settings; any other closes the gate without a word.
#pragma once

#include "core/image_lists.h"
#include "core/core.h"
#include "core/widgets.h"
#include "platform/runtime.h"

namespace game {

class ouder_control : public plat::object {
public:
    void created() override;
    void draw(plat::draw_list& d) override;

    int antwoord = 1;  // the OK to press, 1 to 8, drawn when the gate opens
};

// Looks pressed from a press until any release, and also while the pointer is over it.
class but_ouder_ok : public button {
public:
    explicit but_ouder_ok(int compass) : button(look::until_released_anywhere), waarde(compass) {}
    void created() override;
    void update() override;
    bool settled() const override { return true; }  // it only follows the gate (or goes with it)
    void entered() override { on = 1; }
    void left() override { on = 0; }
    void click() override;
    void draw(plat::draw_list& d) override;

    int waarde;  // compass number: 1 top left, then clockwise to 8 middle left
};

// Offset of OK button `waarde` (1 to 8) from the gate's centre.
offset ouder_ok_offset(int waarde);
// The instruction for target `antwoord` in the current language; nullptr without a language.
const char* ouder_instruction(int antwoord);

extern plat::sprite_id spr_ouder_ok;
// Defines its OK buttons; what the gate draws.
void gate_sprites();
void gate_images(std::vector<plat::image_use>& u);

// Where the gate's parts stand, from its centre.
namespace gate_layout {
constexpr double title_dy = -100, instruction_dy = 70;
// The panel, drawn smaller than its image so that the eight buttons sit just inside its rim.
constexpr double panel_w = 1200, panel_h = 740;
// The OK buttons by compass number - 1: clockwise from the top-left corner.
constexpr offset oks[8] = {{-430, -250}, {0, -250}, {430, -250}, {430, 0},
                           {430, 250},   {0, 250},  {-430, 250}, {-430, 0}};
}  // namespace gate_layout

}  // namespace game
