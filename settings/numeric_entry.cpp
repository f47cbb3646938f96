// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/numeric_entry.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/assets.h"
#include "core/core.h"
#include "platform/ini.h"
#include "settings/settings.h"

namespace game {

using plat::rt;
namespace L = instellingen_layout;

// ------------------------------------------------------------------ numbers

bool is_valid_real(double) { return true; }

bool is_valid_real(const std::string& text) {
    if (text.empty()) return false;
    std::size_t i = text[0] == '+' || text[0] == '-' ? 1 : 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

double real_value(const std::string& text) {
    if (!is_valid_real(text)) return 0;
    const bool negative = text[0] == '-';
    std::string body = text.substr(text[0] == '+' || text[0] == '-' ? 1 : 0);
    if (body.find_first_of("0123456789") == std::string::npos) return 0;
    // from_chars ignores the locale, so "2.5" is two and a half whatever the system's language.
    double v = 0;
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), v, std::chars_format::fixed);
#else
    // The browser build's C++ library has no floating-point from_chars; its C locale is fixed,
    // so strtod reads the same digits the same way.
    errno = 0;
    char* stop = nullptr;
    v = std::strtod(body.c_str(), &stop);
    const char* end = stop;
    std::errc ec = errno == ERANGE ? std::errc::result_out_of_range : std::errc();
#endif
    if (ec == std::errc::result_out_of_range) {
        // Too many digits for a double: huge when a digit before the point is not 0, else tiny.
        const std::string whole = body.substr(0, body.find('.'));
        v = whole.find_first_not_of('0') != std::string::npos ? std::numeric_limits<double>::infinity() : 0;
    } else if (ec != std::errc() || end != body.data() + body.size()) {
        v = 0;
    }
    return negative && v != 0 ? -v : v;
}

std::string setting_text(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    if (value == 0) return "0";  // also -0
    char buf[400];
    std::snprintf(buf, sizeof buf, value == std::floor(value) ? "%.0f" : "%.2f", value);
    return buf;
}

// ------------------------------------------------------------------ texts

const char* entry_prompt(entry_field::kind_t k) {
    return text_of(k == entry_field::exercises ? text_id::prompt_exercises : text_id::prompt_amount);
}

const char* not_a_number_message() { return text_of(text_id::not_a_number); }

const char* too_large_message(entry_field::kind_t k) {
    return text_of(k == entry_field::exercises ? text_id::too_many_exercises : text_id::amount_too_large);
}

// ------------------------------------------------------------------ fields

entry_field::entry_field(double globals::*setting, kind_t k, int row)
    : settings_control(look::until_released_over, L::middle_x, L::row_y[row], 100, 40), field(setting), kind(k) {}

void entry_field::created() { sprite = spr_invoer; }

void entry_field::open_prompt() {
    const char* prompt = entry_prompt(kind);
    if (!prompt) return;
    // A newer dialog replaces the older one: only its answer counts.
    msg = rt().dialogs().open_text(prompt, setting_text(g().*field));
}

void entry_field::timer(int n) {
    if (n == reprompt_timer) open_prompt();
}

void entry_field::dialog(const plat::dialog_answer& a) {
    if (a.id != msg || !a.ok) return;
    if (!is_valid_real(a.text)) {
        if (const char* m = not_a_number_message()) rt().dialogs().message(m);
        set_timer(reprompt_timer, 1);
        return;
    }
    // A sign or a point without any digit (a stray tap on the keypad) passes the check but
    // says no number: it is taken as a cancel, so one slip cannot set a series to 0.
    if (a.text.find_first_of("0123456789") == std::string::npos) return;
    plat::trace("Dialog:" + a.text);
    const double v = real_value(a.text);
    plat::trace("Dialog:" + plat::format_number(v));
    if (v <= limit()) {
        g().*field = v;
    } else {
        if (const char* m = too_large_message(kind)) rt().dialogs().message(m);
        set_timer(reprompt_timer, 1);
    }
}

void entry_field::draw(plat::draw_list& d) {
    d.sprite(spr_invoer, on, x, y);
    // A value from an edited settings file may be very long; it is drawn smaller to fit.
    d.text(fnt_button, x, y, setting_text(g().*field), plat::halign::center, plat::valign::middle, ink, 180);
    if (locked()) draw_locked(d, *this);
}

plat::sprite_id spr_invoer;

void numeric_entry_sprites() { spr_invoer = plat::define_sprite(centred_image("spr_invoer", 2, 200, 80)); }

}  // namespace game
