// SPDX-License-Identifier: GPL-3.0-or-later
// The popup's five on/off toggles, each on its own global: music, the parental gate, and
// amounts with cents at each level of the level table.
#pragma once

#include "core/image_lists.h"
#include "core/globals.h"
#include "core/levels.h"
#include "core/widgets.h"
#include "settings/popup_instellingen.h"

namespace game {

class toggle : public settings_control {
public:
    // The pressed look goes only with a release on the toggle itself.
    toggle(double globals::*setting, double dx, double dy)
        : settings_control(look::until_released_over, dx, dy, 50, 50), field(setting) {}
    // In the popup's right column, on row `row` (1 to 10).
    toggle(double globals::*setting, int row)
        : toggle(setting, instellingen_layout::right_x, instellingen_layout::row_y[row]) {}
    double globals::*setting() const override { return field; }
    void created() override;
    void click() override;
    void draw(plat::draw_list& d) override;
    virtual void changed(double /*now*/) {}

    double globals::*field;
};

class muziek_aan : public toggle {
public:
    muziek_aan();
    void changed(double now) override;
};
using popup_aan = kind_with<toggle, &globals::popup, 2>;
// A level's cents toggle, read from the level table, on the row of the level's amounts.
template <int niveau>
using centen_aan = kind_with<toggle, level_for(niveau).centen, instellingen_layout::level_row(level_index(niveau))>;
using centen_aan_34 = centen_aan<34>;
using centen_aan_56 = centen_aan<56>;
using centen_aan_78 = centen_aan<78>;

// "Aan" / "Uit" and their translations for a value of 1 or 0; nullptr otherwise.
const char* toggle_text(double value);

// Two looks, so that on and off tell apart at a glance; each has a pressed frame.
extern plat::sprite_id spr_toggle_aan, spr_toggle_uit;
void toggle_sprites();

}  // namespace game
