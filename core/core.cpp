// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/core.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/assets.h"
#include "core/hooks.h"
#include "core/layers.h"
#include "core/school.h"
#include "platform/ini.h"

namespace game {

using plat::rt;

hook_table& hooks() {
    static hook_table h;
    return h;
}

bool is_menu_screen(int s) { return s == rm_menu1 || s == rm_menu2 || s == rm_menu3; }

bool music_rule_pending() {
    const gamecontrol* gc = rt().first<gamecontrol>();
    return gc && gc->timer_left(gamecontrol::music_timer) > 0;
}

void audio_play(plat::sound_id s, int priority, bool loop) {
    if (g().muziek == 1) rt().sound().play(s, priority, loop);
}

// ------------------------------------------------------------------ settings file

namespace {
struct key_def { const char* name; double globals::*field; double missing; };
// The order every save writes; the value of a missing key. A new file starts with the
// values a fresh `globals` holds.
constexpr key_def keys[] = {
    {"tot34", &globals::tot34, 0},       {"tot56", &globals::tot56, 0},
    {"tot78", &globals::tot78, 0},       {"centen34", &globals::centen34, 0},
    {"centen56", &globals::centen56, 0}, {"centen78", &globals::centen78, 0},
    {"muziek", &globals::muziek, 0},     {"popup", &globals::popup, 0},
    {"opdrachten", &globals::opdrachten, 0}, {"taal", &globals::taal, no_language},
};
constexpr globals defaults{};
}  // namespace

std::string settings_path() { return rt().storage_dir() + settings_file_name; }

namespace {
// False while the game plays with its settings in memory only: there is no folder to keep
// them in, or the file there cannot be read (a parent's file that is theirs to mend, never
// to be written over with defaults).
bool saving = true;
bool said_cannot_write = false;  // once a run: the next screen end tries again, silently
// The school's value of a key, when it gives one.
std::optional<double> school_value(const key_def& k) {
    auto v = school().preset.find(k.name);
    if (v == school().preset.end()) return std::nullopt;
    return v->second;
}
bool locked(const key_def& k) { return school().locked.count(k.name) > 0; }
// A locked key holds the school's value, or the game's own default when the school gives none.
double locked_value(const key_def& k) { return school_value(k).value_or(defaults.*k.field); }
// The game's own defaults, or the school's where it gives them.
void use_defaults() {
    for (const key_def& k : keys) g().*k.field = school_value(k).value_or(defaults.*k.field);
}
void apply_locks() {
    for (const key_def& k : keys)
        if (locked(k)) g().*k.field = locked_value(k);
}
}  // namespace

bool setting_locked(double globals::*field) {
    for (const key_def& k : keys)
        if (k.field == field) return locked(k);
    return false;
}

// The saves of the start (a first start's new file, the start-up screen's end) are written as
// soon as the first picture is up, once for both: the child sees the splash without waiting
// for the disk, and a game ended before that saves at its end anyway.
namespace {
bool save_held = false;  // anew for each game: one held at the end of another never ran

void save_soon() {
    if (save_held) return;
    save_held = true;
    rt().after_first_picture([] {
        save_held = false;
        save_settings();
    });
}
}  // namespace

void load_settings() {
    said_cannot_write = false;
    save_held = false;
    load_school_settings();
    saving = !rt().storage_dir().empty();  // the platform has said why there is no folder
    if (!saving) { use_defaults(); apply_locks(); return; }
    const std::string path = settings_path();
    plat::remove_left_temporaries(path);
    auto r = plat::read_ini(path);
    switch (r.found) {
        case plat::ini_read::read:
            for (const key_def& k : keys) {
                // The school's value stands in for a key the child's file lacks, and for a
                // language not chosen yet, so a school that presets the language skips the
                // chooser.
                std::optional<double> v = r.file.number("settings", k.name);
                if (!v || (k.field == &globals::taal && *v == no_language)) v = school_value(k).value_or(v.value_or(k.missing));
                g().*k.field = *v;
            }
            apply_locks();
            break;
        case plat::ini_read::missing:
            use_defaults();
            apply_locks();
            save_soon();
            break;
        case plat::ini_read::unusable:
            use_defaults();
            apply_locks();
            saving = false;
            plat::trace("Centjes: cannot read " + path + " (" + r.why +
                        "): playing with the default settings; the file is left as it is");
            break;
    }
}

bool save_settings() {
    if (!saving) return false;
    std::vector<std::pair<std::string, double>> v;
    // A locked key is written as the school has it, whatever changed it meanwhile.
    for (const key_def& k : keys) v.emplace_back(k.name, locked(k) ? locked_value(k) : g().*k.field);
    std::string why;
    bool ok = plat::write_ini_atomic(settings_path(), "settings", v, &why);
    if (!ok && !said_cannot_write) {
        plat::trace("Centjes: cannot write " + settings_path() + ": " + why);
        said_cannot_write = true;
    }
    return ok;
}

// ------------------------------------------------------------------ gamecontrol

void gamecontrol::created() {
    persistent = true;
    rt().random().seed(rt().clock_seed_value());
    rt().goto_next();
    g().gedaan = g().goed = g().fout = 0;
    g().niveau = 0;
    load_settings();
}

void gamecontrol::screen_start() { set_timer(music_timer, 1); }

void gamecontrol::timer(int n) {
    if (n != music_timer) return;
    // The menu music runs on from one menu screen to the next.
    if (is_menu_screen(rt().screen()) && rt().sound().is_playing(bg_music_1)) return;
    rt().sound().stop_all();
    audio_play(is_menu_screen(rt().screen()) ? bg_music_1 : bg_music_2, 1, true);
}

void gamecontrol::update() {
    int s = rt().screen();
    if (s != rm_init) follow_display();
    if (g().gedaan == g().opdrachten && s != rm_init && !is_menu_screen(s) &&
        hooks().popup_end_exists && !hooks().popup_end_exists() && hooks().create_popup_end) {
        plat::trace("Create popup end");
        hooks().create_popup_end(popup_start_x, H / 2, layer::end_popup);
    }
}

void gamecontrol::screen_end() { save_soon(); }
void gamecontrol::game_end() { save_settings(); }

// ------------------------------------------------------------------ display set-up

plat::rectd view_for(double gw, double gh, double w, double h, std::string* case_line) {
    double r = h / w;
    plat::rectd v;
    const char* line;
    if (gw >= gh) {
        if (r < 0.5625) {
            line = "Landscape: iPhone X Resolution";
            v = {-(gh / r - gw) / 2, 0, gh / r, gh};
        } else {
            line = "Landscape: Other Resolution";
            v = {0, -(gw * r - gh) / 2, gw, gw * r};
        }
    } else {
        if (r > 1.7777) {
            line = "Portrait: iPhone X Resolution";
            v = {0, -(gw * r - gh) / 2, gw, gw * r};
        } else {
            line = "Portrait: Other Resolution";
            v = {-(gh / r - gw) / 2, 0, gh / r, gh};
        }
    }
    if (case_line) *case_line = line;
    return v;
}

void set_resolution(double gw, double gh) {
    double w = rt().display().width(), h = rt().display().height();
    if (!(w > 0) || !(h > 0)) { w = gw; h = gh; }  // a display that reports nothing: the layout itself
    std::string line;
    plat::rectd v = view_for(gw, gh, w, h, &line);
    plat::trace(line);
    // One camera view serves every screen, and the interface layer takes its size.
    rt().set_view(v);
    char buf[64];
    std::snprintf(buf, sizeof buf, "game_width=%.0f", gw);
    plat::trace(buf);
    std::snprintf(buf, sizeof buf, "game_height=%.0f", gh);
    plat::trace(buf);
}

// A display that changed shape (a tablet turned, a split screen, a window resized) gets the
// display set-up again, and the main menu's background its cover again; the game goes on
// where it was.
void follow_display() {
    double w = rt().display().width(), h = rt().display().height();
    if (!(w > 0) || !(h > 0)) return;
    plat::rectd want = view_for(W, H, w, h);
    const plat::rectd& v = rt().view();
    constexpr double near = 1e-6;
    if (std::abs(want.left - v.left) < near && std::abs(want.top - v.top) < near &&
        std::abs(want.width - v.width) < near && std::abs(want.height - v.height) < near)
        return;
    set_resolution(W, H);
    if (bg_1* b = rt().first<bg_1>()) b->created();
}

void set_view::game_start() {
    rt().random().seed(rt().clock_seed_value());
    set_resolution(W, H);
    rt().goto_next();
}

// ------------------------------------------------------------------ backgrounds

void bg_1::created() {
    depth = layer::backdrop;
    sprite = bg_1_img;
    const plat::rectd& v = rt().view();
    aa = v.width / W;
    bb = v.height / H;
    scalew = scaleh = aa > bb ? aa : bb;
}
void bg_1::draw(plat::draw_list& d) { d.sprite(bg_1_img, 0, W / 2, H / 2, scalew, scaleh, 1); }

void bg_2::created() { sprite = bg_2_img; }
// Scaled by its own size, wider than the layout, to cover the view.
void bg_2::draw(plat::draw_list& d) {
    const plat::sprite_def& p = plat::sprite_info(bg_2_img);
    const plat::rectd& v = rt().view();
    const double s = std::max(v.width / p.width, v.height / p.height);
    d.sprite(bg_2_img, 0, x, y, s, s, 1);
}

void bg_spel::created() { sprite = bg_spel_img; }
void bg_spel::draw(plat::draw_list& d) {
    // The table stays aligned with the layout. Margins of a wider display show it mirrored,
    // which joins without a seam. Above a taller one the planks simply go on (the image is a
    // whole number of planks high); below it the mirrored table joins on. The question's
    // light band is drawn over it by the game screens.
    d.sprite(bg_spel_img, 0, x, y);
    const plat::rectd& v = rt().view();
    if (v.top < 0) {
        d.sprite(bg_spel_img, 0, x, y - H);
        d.sprite(bg_spel_img, 2, x, y + H);
    }
    if (v.left < 0) {
        d.sprite(bg_spel_img, 1, x - W, y);
        d.sprite(bg_spel_img, 1, x + W, y);
    }
}

void draw_dark_layer(plat::draw_list& d) {
    const plat::rectd& v = rt().view();
    d.rect(-500, -500, v.right() + 500, v.bottom() + 500, {0, 0, 0, 255}, 0.5);
}

void create_init() {
    rt().create<gamecontrol>(0, 0, 0);
    rt().create<set_view>(0, 0, 0);
}

}  // namespace game
