// The popup's five on/off toggles, each on its own global: music, the parental gate, and
// amounts with cents at each level.
#pragma once

#include "core/globals.h"
#include "settings/popup_instellingen.h"

namespace game {

class toggle : public settings_control {
public:
    toggle(double globals::*setting, double dx, double dy) : settings_control(dx, dy, 50, 50), field(setting) {}
    void created() override;
    void pressed() override { on = 1; }
    // The pressed look goes only with a release on the toggle itself.
    void released_over() override;
    void draw(plat::draw_list& d) override;
    virtual void changed(double /*now*/) {}

    double globals::*field;
    int on = 0;
};

class muziek_aan : public toggle {
public:
    muziek_aan();
    void changed(double now) override;
};
class popup_aan : public toggle { public: popup_aan(); };
class centen_aan_34 : public toggle { public: centen_aan_34(); };
class centen_aan_56 : public toggle { public: centen_aan_56(); };
class centen_aan_78 : public toggle { public: centen_aan_78(); };

// "Aan" / "Uit" and their translations for a value of 1 or 0; nullptr otherwise.
const char* toggle_text(double value);

// Two looks, so that on and off tell apart at a glance; each has a pressed frame.
extern plat::sprite_id spr_toggle_aan, spr_toggle_uit;

}  // namespace game
