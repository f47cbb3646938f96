// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/text_measure.h"

namespace plat {

namespace {
dialog_style& style_ref() {
    static dialog_style s;
    return s;
}
// The dialog takes every tap on the screen (modal), so its bounds cover far more than any view.
// Defined with the dialogs' style at start, after the game's own assets and before the first
// frame lays out the textures.
sprite_id dialog_cover() {
    static const sprite_id id = [] {
        sprite_def d;
        d.name = "plat_dialog_cover";
        d.width = d.height = 100000;
        d.xorig = d.yorig = 50000;
        return define_sprite(std::move(d));
    }();
    return id;
}
// A message box lies over any text entry: the message that explains a rejected answer is read
// and closed first, then the entry opened again behind it is used.
constexpr int entry_depth = -1000000, message_depth = -1000001;
constexpr std::size_t max_typed = 32;  // code points a parent can type; the field shows them all
constexpr int blink_frames = 30;

// Layout of the text entry, offsets from its centre: the prompt and the entered text on the
// left with backspace beside the text and OK and Cancel below, the keypad on the right.
// Keys of about 150 x 136 layout px stay a good finger's width on a phone.
constexpr double entry_w = 1400, entry_h = 720;
constexpr double prompt_left = -630, prompt_top = -290, prompt_width = 600;
constexpr double field_x = -415, field_y = 74, field_w = 430, field_h = 120, field_pad = 24;
constexpr double key_w = 150, key_h = 136;
constexpr double pad_cols[3] = {200, 366, 532}, pad_rows[4] = {-222, -74, 74, 222};
// The message box: its text, and OK below.
constexpr double message_w = 1000, message_h = 440, message_width = 860, message_text_y = -60;
constexpr double wide_w = 290;

font_id usable(font_id f) {
    if (f >= 0 && f < font_count()) return f;
    return font_count() > 0 ? 0 : -1;
}
std::size_t code_points(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
void stretched(draw_list& d, sprite_id s, int frame, double x, double y, double w, double h) {
    if (s == no_sprite) return;
    const sprite_def& def = sprite_info(s);
    d.sprite(s, std::min(frame, def.frames - 1), x, y, def.width > 0 ? w / def.width : 1,
             def.height > 0 ? h / def.height : 1);
}
}  // namespace

void set_dialog_style(dialog_style s) {
    dialog_cover();
    style_ref() = std::move(s);
}
const dialog_style& current_dialog_style() { return style_ref(); }

namespace {
// One paragraph in lines no wider than `width`, each taking as many words as fit. Words are
// split at single blanks; a doubled blank inside a line is kept as it is.
std::vector<std::string> fill_lines(const std::vector<std::string>& words, font_id font, double width) {
    std::vector<std::string> lines;
    std::string line;
    bool have = false;
    for (const std::string& word : words) {
        if (!have) {
            line = word;
            have = !word.empty();
        } else if (text_width(font, line + " " + word) <= width) {
            line += " " + word;
        } else {
            lines.push_back(line);
            line = word;
            have = !word.empty();
        }
    }
    lines.push_back(line);
    return lines;
}

// Of every way to set the words in `count` lines no wider than `width`, the most even one
// (least sum of squared room left on the lines), so that a short last line does not trail
// behind full ones; on a tie, fuller lines first. Empty when there is none (a word wider
// than `width`, or doubled blanks, which only the filling above keeps as they are).
std::vector<std::string> even_lines(const std::vector<std::string>& words, font_id font, double width,
                                    std::size_t count) {
    const std::size_t n = words.size();
    for (const std::string& w : words)
        if (w.empty()) return {};
    // Widths of the lines of words i .. j-1.
    std::vector<std::vector<double>> wide(n, std::vector<double>(n + 1, 0));
    for (std::size_t i = 0; i < n; ++i) {
        std::string line;
        for (std::size_t j = i; j < n; ++j) {
            line += (j > i ? " " : "") + words[j];
            wide[i][j + 1] = text_width(font, line);
        }
    }
    constexpr double none = std::numeric_limits<double>::infinity();
    // cost[k][i]: the words from i on in k lines; cut[k][i]: where the first of them ends.
    std::vector<std::vector<double>> cost(count + 1, std::vector<double>(n + 1, none));
    std::vector<std::vector<std::size_t>> cut(count + 1, std::vector<std::size_t>(n + 1, n));
    cost[0][n] = 0;
    for (std::size_t k = 1; k <= count; ++k)
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = n; j > i; --j) {
                if (cost[k - 1][j] == none || wide[i][j] > width) continue;
                const double room = width - wide[i][j];
                const double c = cost[k - 1][j] + room * room;
                if (c < cost[k][i]) {
                    cost[k][i] = c;
                    cut[k][i] = j;
                }
            }
    if (cost[count][0] == none) return {};
    std::vector<std::string> lines;
    for (std::size_t k = count, i = 0; k > 0; --k) {
        std::string line;
        for (std::size_t j = i; j < cut[k][i]; ++j) line += (j > i ? " " : "") + words[j];
        lines.push_back(line);
        i = cut[k][i];
    }
    return lines;
}
}  // namespace

std::vector<std::string> wrap_text(const std::string& text, font_id font, double width) {
    font = usable(font);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::vector<std::string> words;
        for (std::size_t w = 0;;) {
            std::size_t sp = para.find(' ', w);
            words.push_back(para.substr(w, sp == std::string::npos ? std::string::npos : sp - w));
            if (sp == std::string::npos) break;
            w = sp + 1;
        }
        auto filled = fill_lines(words, font, width);
        // Balanced: the narrowest width that still needs no more lines, so that the last line
        // is not left with a single word, and within it the most even lines.
        if (filled.size() > 1) {
            double lo = 0, hi = width;
            for (int i = 0; i < 24; ++i) {
                const double mid = (lo + hi) / 2;
                (fill_lines(words, font, mid).size() <= filled.size() ? hi : lo) = mid;
            }
            filled = fill_lines(words, font, hi);
            auto even = even_lines(words, font, hi, filled.size());
            if (!even.empty()) filled = std::move(even);
        }
        lines.insert(lines.end(), filled.begin(), filled.end());
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

in_game_dialog::in_game_dialog(int request, bool text_entry, std::string prompt_text, std::string initial)
    : id(request), entry(text_entry), prompt(std::move(prompt_text)), text(std::move(initial)) {}

void in_game_dialog::created() {
    modal = true;
    // Like a dialog of the system, it stays open whatever the game's screens do.
    persistent = true;
    mask = dialog_cover();
}

std::vector<in_game_dialog::button> in_game_dialog::buttons() const {
    const dialog_style& st = current_dialog_style();
    const std::string ok_word = st.ok_text ? st.ok_text() : "OK";
    std::vector<button> v;
    if (!entry) {
        v.push_back({ok, ok_word, "", x, y + message_h / 2 - 100, wide_w, key_h, st.ok_key});
        return v;
    }
    const char* pad[4][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}, {"-", "0", "."}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            std::string ins = pad[r][c];
            // The typographic minus reads better on a key; the text gets the plain one.
            std::string label = ins == "-" ? "\xE2\x88\x92" : ins;
            v.push_back({put, label, ins, x + pad_cols[c], y + pad_rows[r], key_w, key_h, st.key});
        }
    v.push_back({erase, "\xE2\x86\x90", "", x - 110, y + field_y, 160, field_h, st.cancel_key});
    v.push_back({cancel, st.cancel_text ? st.cancel_text() : "Cancel", "", x - 485, y + pad_rows[3], wide_w, key_h,
                 st.cancel_key});
    v.push_back({ok, ok_word, "", x - 175, y + pad_rows[3], wide_w, key_h, st.ok_key});
    return v;
}

int in_game_dialog::button_at(double px, double py) const {
    auto v = buttons();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const button& b = v[i];
        if (std::abs(px - b.x) <= b.w / 2 && std::abs(py - b.y) <= b.h / 2) return static_cast<int>(i);
    }
    return -1;
}

void in_game_dialog::timer(int n) {
    if (n != blink_timer) return;
    caret_on = !caret_on;
    set_timer(blink_timer, blink_frames);
}

// Each change of the text shows the caret at once; it blinks on from the frame of the change.
void in_game_dialog::caret_from_now() {
    caret_on = true;
    set_timer(blink_timer, blink_frames - 1);
}

void in_game_dialog::pressed() { down = button_at(rt().pointer_x(), rt().pointer_y()); }

void in_game_dialog::released_over() {
    // A key acts when the finger lifts over the key it went down on; sliding off lets it be.
    int b = button_at(rt().pointer_x(), rt().pointer_y());
    if (b >= 0 && b == down) {
        down = -1;
        press_button(buttons()[static_cast<std::size_t>(b)]);
    }
}

void in_game_dialog::released_anywhere() { down = -1; }

void in_game_dialog::press_button(const button& b) {
    switch (b.act) {
        case put: add(b.insert); break;
        case erase:
            if (fresh) text.clear();
            else {
                while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
                if (!text.empty()) text.pop_back();
            }
            fresh = false;
            caret_from_now();
            break;
        case ok: answer(true); break;
        case cancel: answer(false); break;
    }
}

void in_game_dialog::add(const std::string& s) {
    if (fresh) text.clear();
    fresh = false;
    caret_from_now();
    if (code_points(text) + code_points(s) > max_typed) return;
    text += s;
}

void in_game_dialog::key(int code) {
    if (code == key_return) answer(true);
    else if (code == key_escape) answer(entry ? false : true);
    else if (code == key_backspace && entry) press_button({erase, "", "", 0, 0, 0, 0, no_sprite});
}

void in_game_dialog::typed(const std::string& utf8) {
    if (!entry) return;
    std::string clean;
    for (unsigned char c : utf8) if (c >= 0x20 && c != 0x7F) clean.push_back(static_cast<char>(c));
    if (!clean.empty()) add(clean);
}

void in_game_dialog::answer(bool confirmed) {
    if (!alive()) return;
    // In a later frame, exactly as a scripted answer arrives.
    rt().queue_dialog_answer({id, confirmed, entry ? text : std::string()}, 1);
    destroy();
}

void in_game_dialog::draw(draw_list& d) {
    const dialog_style& st = current_dialog_style();
    const rectd& v = rt().view();
    d.rect(-500, -500, v.right() + 500, v.bottom() + 500, {0, 0, 0, 255}, 0.35);
    const font_id pf = usable(st.prompt_font), ef = usable(st.entry_font), kf = usable(st.key_font);
    if (entry) {
        stretched(d, st.panel, 0, x, y, entry_w, entry_h);
        if (pf >= 0) {
            const double step = font_info(pf).line_step;
            double ly = y + prompt_top + step / 2;
            for (const std::string& l : wrap_text(prompt, pf, prompt_width)) {
                d.text(pf, x + prompt_left, ly, l, halign::left, valign::middle, st.ink, prompt_width);
                ly += step;
            }
        }
        stretched(d, st.field, 0, x + field_x, y + field_y, field_w, field_h);
        if (fresh && !text.empty())
            d.rect(x + field_x - field_w / 2 + 12, y + field_y - field_h / 2 + 14, x + field_x + field_w / 2 - 12,
                   y + field_y + field_h / 2 - 14, st.selected);
        std::string shown = text;
        if (!fresh && caret_on) shown += "|";
        if (ef >= 0 && !shown.empty())
            d.text(ef, x + field_x - field_w / 2 + field_pad, y + field_y, shown, halign::left, valign::middle, st.ink,
                   field_w - 2 * field_pad);
    } else {
        stretched(d, st.message_panel != no_sprite ? st.message_panel : st.panel, 0, x, y, message_w, message_h);
        if (pf >= 0) {
            const double step = font_info(pf).line_step;
            auto lines = wrap_text(prompt, pf, message_width);
            double ly = y + message_text_y - step * static_cast<double>(lines.size() - 1) / 2;
            for (const std::string& l : lines) {
                d.text(pf, x, ly, l, halign::center, valign::middle, st.ink, message_width);
                ly += step;
            }
        }
    }
    const auto bs = buttons();
    const int over = button_at(rt().pointer_x(), rt().pointer_y());
    for (std::size_t i = 0; i < bs.size(); ++i) {
        const button& b = bs[i];
        const bool on = down == static_cast<int>(i) && over == down;
        const double shift = on ? st.pressed_shift : 0;
        stretched(d, b.look, on ? 1 : 0, b.x, b.y, b.w, b.h);
        if (b.act == erase && st.backspace_icon != no_sprite) d.sprite(st.backspace_icon, 0, b.x, b.y + shift);
        else if (kf >= 0) d.text(kf, b.x, b.y + shift, b.label, halign::center, valign::middle, st.key_ink, b.w - 16);
    }
}

int in_game_dialogs::open_text(const std::string& prompt, const std::string& initial) {
    const int id = next_++;
    const rectd& v = rt().view();
    rt().create<in_game_dialog>(v.left + v.width / 2, v.top + v.height / 2, entry_depth, id, true, prompt, initial);
    return id;
}

int in_game_dialogs::message(const std::string& text) {
    const int id = next_++;
    const rectd& v = rt().view();
    rt().create<in_game_dialog>(v.left + v.width / 2, v.top + v.height / 2, message_depth, id, false, text, "");
    return id;
}

}  // namespace plat
