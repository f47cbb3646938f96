// The language choice on first start: a popup rising from below with three flags.
#pragma once

#include "core/assets.h"
#include "platform/runtime.h"

namespace game {

class popup_taal : public plat::object {
public:
    void created() override;
    void update() override;
    void draw(plat::draw_list& d) override;
    void destroyed() override;
};

// A flag sets `taal` and closes the popup; it stands at the popup's centre plus its offset.
class taal_flag : public plat::object {
public:
    taal_flag(int code, double dx, double dy, plat::sprite_id img) : taal(code), ox(dx), oy(dy), image(img) {}
    void created() override;
    void update() override;
    void released_over() override;
    void draw(plat::draw_list& d) override;

    int taal;
    double ox, oy;
    plat::sprite_id image;
};

class popup_NL : public taal_flag { public: popup_NL(); };
class popup_ENG : public taal_flag { public: popup_ENG(); };
class popup_FR : public taal_flag { public: popup_FR(); };

extern plat::sprite_id spr_flag_nl, spr_flag_eng, spr_flag_fr;
// Twemoji's flags fill the width of their square and 26 of its 36 units in height. A flag
// reacts over the whole light tile it stands on.
inline constexpr flag_look taal_flag_look{160, 196, 176};

}  // namespace game
