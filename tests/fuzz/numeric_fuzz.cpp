// SPDX-License-Identifier: GPL-3.0-or-later
// The numeric entry under libFuzzer (make fuzz). Any text: is_valid_real must follow the rule
// (an optional sign, then digits with at most one decimal point among them), its number must
// be strtod's, and a field given the text as a confirmed answer must store exactly that number
// when it is within the field's limit, and otherwise keep its setting and say why. The same
// bytes also drive the in-game text entry, as keys and typing, which must keep its text whole.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/globals.h"
#include "platform/dialogs.h"
#include "settings/numeric_entry.h"
#include "tests/harness.h"

namespace {

[[noreturn]] void fault(const char* what, const std::string& text) {
    std::fprintf(stderr, "numeric fuzz: %s\ntext: \"%s\" (%zu bytes)\n", what, text.c_str(), text.size());
    std::abort();
}

// The rule, written out once more on its own.
bool rule(const std::string& t) {
    if (t.empty()) return false;
    std::size_t i = (t[0] == '+' || t[0] == '-') ? 1 : 0;
    int points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '.') { if (++points > 1) return false; }
        else if (!(t[i] >= '0' && t[i] <= '9')) return false;
    }
    return true;
}
bool has_digit(const std::string& t) { return t.find_first_of("0123456789") != std::string::npos; }

bool same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0 || (a == 0 && b == 0); }

test::harness& game_once() {
    static test::harness* h = [] {
        test::harness::options o;
        o.boot = false;
        o.game_dialogs = true;
        return new test::harness(o);
    }();
    return *h;
}

bool valid_utf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (n < 0 || i + static_cast<std::size_t>(n) >= s.size()) return false;
        for (int k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0) != 0x80) return false;
        i += static_cast<std::size_t>(n) + 1;
    }
    return true;
}
std::size_t code_points(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

void check_number(const std::string& text) {
    const bool valid = game::is_valid_real(text);
    if (valid != rule(text)) fault(valid ? "accepted against the rule" : "rejected against the rule", text);
    if (!valid || !has_digit(text)) return;
    const double want = std::strtod(text.c_str(), nullptr);  // the C locale: a decimal point
    if (!same(game::real_value(text), want)) fault("the number differs from strtod's", text);
}

// A field given the text as a confirmed answer.
void check_field(const std::string& text, bool amount) {
    test::harness& h = game_once();
    game::entry_field& f = amount ? static_cast<game::entry_field&>(h.runtime().create<game::vragen_34>(0, 0, 0))
                                  : static_cast<game::entry_field&>(h.runtime().create<game::aantal_opdrachten>(0, 0, 0));
    game::g().taal = 1;
    const double before = 3.25;
    game::g().*f.field = before;
    f.msg = 77;
    const std::size_t objects = h.runtime().live_objects().size();
    f.dialog({77, true, text});
    const double now = game::g().*f.field;
    const bool said = h.runtime().live_objects().size() > objects;  // a message box came
    if (!rule(text)) {
        if (!same(now, before) || !said) fault("not a number, yet no message or a change", text);
    } else if (!has_digit(text)) {
        if (!same(now, before) || said) fault("a text without digits changed the setting or spoke", text);
    } else {
        const double v = std::strtod(text.c_str(), nullptr);
        if (v <= f.limit()) {
            if (!same(now, v) || said) fault("a number within the limit was not stored as it is", text);
        } else if (!same(now, before) || !said) {
            fault("a number above the limit was stored or not explained", text);
        }
    }
    for (plat::object* o : h.runtime().live_objects()) o->destroy();
    h.runtime().step();
}

// The in-game text entry given the bytes as keys and typing.
void check_entry(const std::uint8_t* data, std::size_t size) {
    test::harness& h = game_once();
    auto& d = h.runtime().create<plat::in_game_dialog>(960, 540, -1000, 5, true, std::string("?"), std::string("19000"));
    std::string typed_all;
    for (std::size_t i = 0; i < size && d.alive(); ++i) {
        const std::uint8_t op = data[i];
        const std::string before = d.text;
        const bool fresh = d.fresh;
        if (op < 0x10) {
            d.key(plat::key_backspace);
            if (fresh ? !d.text.empty() : (!before.empty() && d.text.size() >= before.size()))
                fault("backspace did not take a character away", before);
        } else if (op < 0x14) {
            const auto b = d.buttons();
            if (!b.empty()) d.press_button(b[op % b.size()]);
        } else {
            // A run of bytes typed at once, up to the next byte below 0x14.
            std::size_t j = i;
            while (j < size && data[j] >= 0x14) ++j;
            const std::string chunk(reinterpret_cast<const char*>(data + i), j - i);
            i = j - 1;
            d.typed(chunk);
        }
        if (!d.alive()) break;
        if (code_points(d.text) > 32) fault("more typed than the field holds", d.text);
        for (unsigned char c : d.text)
            if (c < 0x20 || c == 0x7F) fault("a control character in the entered text", d.text);
        typed_all = d.text;
    }
    if (valid_utf8(std::string(reinterpret_cast<const char*>(data), size)) && !valid_utf8(typed_all))
        fault("whole characters typed, broken ones kept", typed_all);
    check_number(typed_all);
    for (plat::object* o : h.runtime().live_objects()) o->destroy();
    h.runtime().step();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    check_number(text);
    check_field(text, size % 2 == 1);
    check_entry(data, size);
    return 0;
}
