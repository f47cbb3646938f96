// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/popup_instellingen.h"

#include <array>
#include <cstddef>

#include "core/assets.h"
#include "core/levels.h"
#include "core/core.h"
#include "core/layers.h"
#include "core/widgets.h"
#include "menus/wie_speelt.h"
#include "settings/numeric_entry.h"
#include "settings/settings.h"
#include "settings/toggles.h"

namespace game {

using plat::rt;
namespace L = instellingen_layout;

namespace {
constexpr double exit_x = 2800;
// Taken from vlaggen_look, so the tile that draw scales and the flag picture built on it keep one
// size.
constexpr double tile_w = vlaggen_look.tile_w, tile_h = vlaggen_look.tile_h;

// Every control kind, in the order the popup makes them.
template <class... T> struct kinds {
    // The comma fold runs f on the objects of the first kind, then on those of the next, so the
    // order of the list is also the order of the visits. f must accept each kind, directly or
    // through a base class.
    template <class F> static void each(F&& f) { (rt().each<T>(f), ...); }
    static void make_all(const plat::object& popup);
};
using controls = kinds<vragen_34, centen_aan_34, vragen_56, centen_aan_56, vragen_78, centen_aan_78, muziek_aan,
                       popup_aan, aantal_opdrachten, vlaggen, class_button>;
template <class F> void each_control(F&& f) { controls::each(f); }

// The offsets ox and oy exist only once the control is constructed, so it is created at the
// popup's centre and moved to its place right after. xprevious and yprevious move along, or the
// control would seem to have travelled from the centre in its first frame.
template <class T> void make(const plat::object& popup) {
    T& c = rt().create<T>(popup.x, popup.y, layer::settings_controls);
    c.x = c.xprevious = popup.x + c.ox;
    c.y = c.yprevious = popup.y + c.oy;
}
template <class... T> void kinds<T...>::make_all(const plat::object& popup) { (make<T>(popup), ...); }

// row is an index into row_y and x an offset from the popup's centre; heading selects the title
// ink.
struct label { int row; double x; text_id text; bool heading; };
// The rows' labels in the order they are drawn: those of each level after its table row.
constexpr auto make_labels() {
    // Three fixed labels, three for each level and the language label at the end: three levels
    // make 4 + 9 = 13.
    std::array<label, 4 + 3 * level_count> t{{
        {2, L::label_x, text_id::label_music, false},
        {2, L::right_label_x, text_id::label_popup, false},
        {3, L::label_x, text_id::label_exercises, false},
    }};
    // The first free place after the fixed labels above. Another fixed label needs a higher n and
    // a larger array; a write past the end stops the build, as the table is made at compile time.
    std::size_t n = 3;
    for (int i = 0; i < level_count; ++i) {
        // Level 0 puts its heading on row 4 and its amounts on row 5; level 2 uses rows 8 and 9.
        t[n++] = {L::level_heading_row(i), L::label_x, level_table[static_cast<std::size_t>(i)].heading, true};
        t[n++] = {L::level_row(i), L::label_x, text_id::label_amounts_up_to, false};
        t[n++] = {L::level_row(i), L::right_label_x, text_id::label_cents, false};
    }
    // Row 10 is free as long as there are three levels; a fourth would put its heading there. The
    // flag control stands on the same row.
    t[n++] = {10, L::label_x, text_id::label_language, false};
    return t;
}
constexpr auto labels = make_labels();
}  // namespace

void create_popup_instellingen() { rt().create<popup_instellingen>(popup_start_x, cy(-100), layer::settings); }

// ------------------------------------------------------------------ popup

void popup_instellingen::created() {
    sprite = spr_popup_hoog;
    // The popup's own x and y are already set here; make reads them to place the controls.
    controls::make_all(*this);
}

// move chooses the direction: 0 brings the popup in, 1 sends it towards exit_x. The controls come
// along through their own update.
void popup_instellingen::update() { slide_popup(*this, move != 0, exit_x); }

void popup_instellingen::released_over() {
    // A popup that is already leaving takes no second dismissal.
    if (move != 0) return;
    const double px = rt().pointer_x(), py = rt().pointer_y();
    bool on_control = false;
    // The visit can't stop early, so the hits are gathered with "or". The dismissal box may be
    // larger than the picture: 80 px beside the flag's centre is off its tile (half-width 52) but
    // within its box (100), so that near miss keeps the popup open. Locked controls count too.
    each_control([&](const settings_control& c) { on_control = on_control || c.in_box(px, py); });
    if (!on_control) move = 1;
}

void popup_instellingen::draw(plat::draw_list& d) {
    using plat::halign;
    using plat::valign;
    // Back to front: the dark layer, the panel, then the texts. The controls draw themselves, on
    // their own layer.
    draw_dark_layer(d);
    d.sprite(spr_popup_hoog, 0, x, y);
    // text_of gives null when no language is chosen; the title and the labels are then left out.
    if (const char* t = text_of(text_id::settings_title))
        d.text(fnt_titel_goed, x, y + L::title_y, t, halign::center, valign::middle, ink_title);
    for (const label& l : labels)
        if (const char* t = text_of(l.text))
            d.text(fnt_button, x + l.x, y + L::row_y[l.row], t, halign::left, valign::middle,
                   l.heading ? ink_title : ink);
}

// The controls don't destroy themselves when their popup is gone, so it takes them along, by kind:
// whatever objects of the listed kinds exist.
void popup_instellingen::destroyed() {
    each_control([](plat::object& c) { c.destroy(); });
}

// ------------------------------------------------------------------ controls

void settings_control::update() { follow<popup_instellingen>(*this, ox, oy); }

void settings_control::pressed() {
    // A locked control skips the button's handling of a press, so it doesn't start to look pressed
    // either.
    if (!locked()) button::pressed();
}

void settings_control::released_over() {
    // This stops the click only. The popup still finds the release inside the control's box and
    // stays open.
    if (locked()) return;
    button::released_over();
}

void draw_locked(plat::draw_list& d, const plat::object& control, const locked_style& style) {
    const plat::rectd b = control.bounds();
    d.rect(b.left, b.top, b.right(), b.bottom(), style.veil, style.veil_alpha);
    const plat::sprite_def& lock = plat::sprite_info(spr_slot);
    // The padlock's left edge lies lock_overlap inside the control's right edge. With a width of
    // 48 and an overlap of 6 its centre is at right + 18, so 42 px stick out.
    d.sprite(spr_slot, 0, b.right() - style.lock_overlap + lock.width / 2, control.y);
}

bool settings_control::in_box(double px, double py) const {
    // Measured from the control's present place, so the box moves along while the popup slides.
    return px >= x - box_w && px <= x + box_w && py >= y - box_h && py <= y + box_h;
}

// ------------------------------------------------------------------ flag

// In the column of the entry fields.
vlaggen::vlaggen() : settings_control(look::never, L::middle_x, L::row_y[10], 100, 40) {}

void vlaggen::created() { sprite = spr_vlaggen; }

void vlaggen::click() {
    // Round the languages; a value that names none stays as it is.
    const int l = current_language();
    // With three languages, index 2 goes to 3 % 3 = 0, the first again. The row's own taal value
    // is stored, not the index, so the two need not be equal.
    if (l >= 0) g().taal = languages[(l + 1) % language_count].taal;
}

void vlaggen::draw(plat::draw_list& d) {
    d.sprite(spr_tile, 0, x, y, tile_w / 420, tile_h / 400);
    const int l = current_language();
    // The frame number is the language's index in the table. Without a known language the tile
    // stays empty.
    if (l >= 0) d.sprite(spr_vlaggen, l, x, y);
    if (locked()) draw_locked(d, *this);
}

plat::sprite_id spr_vlaggen, spr_slot;

void settings_popup_sprites() {
    spr_slot = plat::define_sprite(centred_image("spr_slot", 1, 48, 56));
    // The settings' flag stands on a light tile, well inside its dismissal box.
    const flag_look f = vlaggen_look;
    // Kept in table order, because vlaggen::draw uses a language's index as the frame.
    std::vector<std::string> flags;
    for (const language_row& l : languages) flags.push_back(l.flag_file);
    spr_vlaggen = plat::define_sprite(picture_on_tile("spr_vlaggen", flags, f.size, f.tile_w, f.tile_h));
}

void settings_popup_images(std::vector<plat::image_use>& u) {
    add_images(u, {spr_toggle_aan, spr_toggle_uit, spr_invoer, spr_vlaggen, spr_slot, spr_dialog_panel,
                   spr_dialog_bericht, spr_dialog_veld, spr_dialog_toets, spr_dialog_ok, spr_dialog_annuleer,
                   spr_dialog_wis, spr_klas, spr_button_spreek});
}

}  // namespace game
