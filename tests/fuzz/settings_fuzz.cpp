// SPDX-License-Identifier: GPL-3.0-or-later
// The settings loader under libFuzzer (make fuzz): any file a parent, an editor or a broken
// disk may leave. Loading it, saving and loading again must give the same numbers bit for
// bit, and the saved file must be exactly the section and the ten keys in order. Where every
// line is short enough for inih, our reader must read the file exactly as inih does.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ini.h>
#include <string>

#include "core/core.h"
#include "core/globals.h"
#include "platform/ini.h"
#include "tests/harness.h"

namespace {

const char* const names[] = {"tot34", "tot56", "tot78", "centen34", "centen56", "centen78",
                             "muziek", "popup", "opdrachten", "taal"};
double game::globals::* const fields[] = {
    &game::globals::tot34,    &game::globals::tot56,    &game::globals::tot78, &game::globals::centen34,
    &game::globals::centen56, &game::globals::centen78, &game::globals::muziek, &game::globals::popup,
    &game::globals::opdrachten, &game::globals::taal};

[[noreturn]] void fault(const char* what, const std::string& detail) {
    std::fprintf(stderr, "settings fuzz: %s\n%s\n", what, detail.c_str());
    std::abort();
}

struct values {
    double v[10];
    static values now() {
        values x;
        for (int i = 0; i < 10; ++i) x.v[i] = game::g().*fields[i];
        return x;
    }
    bool same_bits(const values& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
    // Equal as numbers, any NaN equal to any other (the file writes every NaN as "nan").
    bool same_numbers(const values& o) const {
        for (int i = 0; i < 10; ++i) {
            if (std::isnan(v[i]) != std::isnan(o.v[i])) return false;
            if (!std::isnan(v[i]) && std::memcmp(&v[i], &o.v[i], sizeof(double)) != 0) return false;
        }
        return true;
    }
};

test::harness& game_once() {
    static test::harness* h = [] {
        test::harness::options o;
        o.boot = false;
        return new test::harness(o);
    }();
    return *h;
}

std::string read_file(const std::string& path) {
    std::string s;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) s.append(buf, n);
        std::fclose(f);
    }
    return s;
}

void check_saved(const std::string& file, const values& want) {
    std::size_t at = 0;
    auto line = [&]() -> std::string {
        const std::size_t nl = file.find('\n', at);
        if (nl == std::string::npos) fault("saved file: a line without its end", file);
        std::string l = file.substr(at, nl - at);
        at = nl + 1;
        return l;
    };
    if (line() != "[settings]") fault("saved file: not the section first", file);
    for (int i = 0; i < 10; ++i) {
        const std::string l = line();
        const std::string head = std::string(names[i]) + "=";
        if (l.compare(0, head.size(), head) != 0) fault("saved file: keys not in order", file);
        const auto n = plat::parse_number(l.substr(head.size()));
        if (!n) fault("saved file: a value that is no number", file);
        values one = want;
        one.v[i] = *n;
        if (!one.same_numbers(want)) fault("saved file: a value other than the setting", file);
    }
    if (at != file.size()) fault("saved file: more than the ten keys", file);
}

int on_value(void* user, const char* section, const char* name, const char* value) {
    (*static_cast<plat::ini_file::table*>(user))[section][name] = value;
    return 1;
}

// inih cuts lines at 199 bytes and section names at 49; within those our reader must agree.
bool inih_can_read(const std::string& text) {
    std::size_t line = 0;
    for (char c : std::string(text.c_str())) {
        if (c == '\n') line = 0;
        else if (++line > 48) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    test::harness& h = game_once();
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (inih_can_read(text)) {
        plat::ini_file::table theirs;
        ini_parse_string(text.c_str(), on_value, &theirs);
        if (theirs != plat::ini_file::parse(text).entries()) fault("our reader and inih disagree", text);
    }

    h.write_settings_file(text);
    game::load_settings();
    const values first = values::now();
    if (!game::save_settings()) fault("save failed", "");
    const std::string saved = read_file(h.settings_path());
    check_saved(saved, first);

    for (int i = 0; i < 10; ++i) game::g().*fields[i] = -12345;
    game::load_settings();
    const values second = values::now();
    if (!second.same_numbers(first)) fault("reloaded values differ from the loaded ones", text);
    if (!game::save_settings()) fault("second save failed", "");
    if (read_file(h.settings_path()) != saved) fault("saving the reloaded values wrote another file", saved);
    game::load_settings();
    if (!values::now().same_bits(second)) fault("a saved file does not read back bit for bit", saved);
    return 0;
}
