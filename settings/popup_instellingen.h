// SPDX-License-Identifier: GPL-3.0-or-later
// The settings popup: slides in over the main menu with its ten controls and slides out to
// the right when its background is clicked. Changes go straight into the globals;
// gamecontrol saves them when the screen or the game ends.
#pragma once

#include "core/image_lists.h"
#include "core/assets.h"
#include "core/core.h"
#include "core/globals.h"
#include "core/widgets.h"
#include "platform/runtime.h"

namespace game {

class popup_instellingen : public plat::object {
public:
    void created() override;
    void update() override;
    bool settled() const override { return true; }  // it only slides, and its slide is seen
    void released_over() override;
    void draw(plat::draw_list& d) override;
    void destroyed() override;

    int move = 0;  // 1 once it is leaving
};

// Opens the popup at its start place, left of the view (the settings button and the gate).
void create_popup_instellingen();

// A control of the popup: a button that stands at the popup's centre plus its offset; a
// release within its dismissal box (edges included) does not send the popup away.
class settings_control : public button {
public:
    settings_control(look l, double dx, double dy, double half_w, double half_h)
        : button(l), ox(dx), oy(dy), box_w(half_w), box_h(half_h) {}
    void update() override;
    bool settled() const override { return true; }  // it only follows its popup
    bool in_box(double px, double py) const;
    // The setting the control changes; none for a control that only opens something.
    virtual double globals::*setting() const { return nullptr; }
    // A setting the school has locked: the control shows it but takes no press or click.
    bool locked() const { return setting_locked(setting()); }
    void pressed() override;
    void released_over() override;

    double ox, oy;
    double box_w, box_h;  // half-width and half-height of the dismissal box
};

// The language flag: each click steps to the next language of the table (Dutch, English,
// French) and round again; its frames are the languages' flags, in their order.
class vlaggen : public settings_control {
public:
    vlaggen();
    double globals::*setting() const override { return &globals::taal; }
    void created() override;
    void click() override;
    void draw(plat::draw_list& d) override;
};

// The way to the teacher's page: the class's children and their progress.
class class_button : public settings_control {
public:
    class_button();
    void created() override;
    void click() override;
    void draw(plat::draw_list& d) override;
};

extern plat::sprite_id spr_vlaggen;

// How a control of a locked setting looks: veiled in the panel's colour, with a padlock just
// past its right edge. One style, so that every control (and any restyling) shows it alike.
struct locked_style {
    plat::colour veil;
    double veil_alpha;
    double lock_overlap;  // how far the padlock reaches over the control's right edge
};
inline constexpr locked_style locked_look{{250, 246, 236, 255}, 0.55, 6};
// Draws the locked look over a control that has just drawn itself.
void draw_locked(plat::draw_list& d, const plat::object& control, const locked_style& style = locked_look);
extern plat::sprite_id spr_slot;  // the padlock
// The flag stands on a light tile that is also where it reacts, well inside its dismissal box,
// with the same margin on all four sides.
inline constexpr flag_look vlaggen_look{76, 104, 80};

// Defines the padlock and the flag; what the settings draw, with their number dialogs.
void settings_popup_sprites();
void settings_popup_images(std::vector<plat::image_use>& u);

// Where the controls stand, as offsets from the popup's centre.
namespace instellingen_layout {
constexpr double label_x = -530;       // the row labels
constexpr double middle_x = -50;       // entry fields and the music toggle
constexpr double right_label_x = 100;  // "Popup:" and "Centen:"
constexpr double right_x = 400;        // the gate and cents toggles
constexpr double title_y = -360;
constexpr double row_y[11] = {0, -360, -265, -160, -90, -20, 52, 122, 192, 262, 355};  // rows 1 to 10
// Each level of the level table has two rows, from row 4 on: its heading, then its largest
// amount and cents switch.
constexpr int level_heading_row(int level) { return 4 + 2 * level; }
constexpr int level_row(int level) { return level_heading_row(level) + 1; }
}  // namespace instellingen_layout

}  // namespace game
