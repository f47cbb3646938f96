// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/install.h"
#include "core/school.h"
#include "platform/ini.h"

namespace test {

namespace {
// Sets up a complete game in a process without a window, feeds it input and reads back what it
// drew, played, said and stored. The constructor makes two temporary folders, builds the runtime
// on recording devices, points the environment into those folders and writes the start-up files
// before it boots; the destructor undoes this. Input goes through the runtime's queue and is taken
// by a step, and the getters read the last frame or the recordings. The runtime pointer,
// configuration folders, environment and trace log belong to the process, so two harnesses alive
// at once would disturb each other.
std::optional<std::string> env_of(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}
// An empty optional unsets the variable, so a value saved by env_of comes back exactly: unset
// stays distinct from set to an empty string.
void put_env(const char* name, const std::optional<std::string>& v) {
    if (v) ::setenv(name, v->c_str(), 1);
    else ::unsetenv(name);
}
}  // namespace

std::string temp_dir() {
    std::string t = (std::filesystem::temp_directory_path() / "centjes-XXXXXX").string();
    std::vector<char> buf(t.begin(), t.end());
    // mkdtemp fills in the X letters in place, so it needs a writable, null-terminated buffer.
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return "/tmp/";
    return std::string(buf.data()) + "/";
}

void remove_tree(const std::string& dir) {
    // The error code form keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

harness::harness() : harness(options{}) {}

// speech_ is declared before r_, so its frame counter reads r_ at call time and gives 0 while
// there is no runtime.
harness::harness(options o)
    : opt_(std::move(o)), dir_(temp_dir()), home_(temp_dir()), display_(opt_.width, opt_.height),
      speech_([this] { return r_ ? r_->frame_count() : 0; }) {
    plat::clear_trace_log();
    plat::dialog_backend& dialogs = opt_.game_dialogs ? static_cast<plat::dialog_backend&>(game_dialogs_) : dialogs_;
    r_ = std::make_unique<plat::runtime>(display_, sound_, dialogs, opt_.no_storage ? std::string() : dir_, opt_.seed);
    r_->set_speech(&speech_);
    std::uint64_t seed = opt_.seed;
    r_->set_clock_seed([seed] { return seed; });
    plat::set_rt(r_.get());
    game::install(*r_);
    // Never the machine's own /etc/xdg: a school file there must not change the tests.
    game::set_config_dirs(std::vector<std::string>{config_dir()});
    game::ask_kiosk(opt_.kiosk);
    old_home_ = env_of("HOME");
    old_config_home_ = env_of("XDG_CONFIG_HOME");
    put_env("HOME", home_dir().substr(0, home_dir().size() - 1));  // as a login sets it: no closing slash
    put_env("XDG_CONFIG_HOME", home_dir() + ".config");
    if (opt_.school) {
        std::filesystem::create_directories(config_dir() + "centjes");
        // The file must be on disk before boot() below; the unnamed stream closes at the end of
        // this statement.
        std::ofstream(config_dir() + game::school_file_name, std::ios::binary) << *opt_.school;
    }
    if (opt_.settings) write_settings_file(*opt_.settings);
    if (opt_.boot) boot();
}

harness::~harness() {
    // The runtime goes while its devices and the test folders still exist; only then are the old
    // HOME and XDG_CONFIG_HOME put back.
    r_.reset();
    game::set_config_dirs(std::nullopt);
    game::ask_kiosk(false);
    plat::set_rt(nullptr);
    put_env("HOME", old_home_);
    put_env("XDG_CONFIG_HOME", old_config_home_);
    remove_tree(dir_);
    if (home_ != "/tmp/") remove_tree(home_);  // temp_dir() gives /tmp/ itself when it cannot make one
}

void harness::boot() { r_->start(game::rm_init); }

void harness::frames(int n) {
    for (int i = 0; i < n; ++i) r_->step();
}

bool harness::until_screen(int s, int limit) {
    // The screen is checked before each step, so a screen already there costs no frame.
    for (int i = 0; i < limit && r_->screen() != s; ++i) r_->step();
    return r_->screen() == s;
}

void harness::click(double x, double y) {
    r_->queue_press(x, y);
    r_->queue_release(x, y);
    r_->step();
}
void harness::press(double x, double y) { r_->queue_press(x, y); r_->step(); }
void harness::release(double x, double y) { r_->queue_release(x, y); r_->step(); }
void harness::key(char c) {
    // Capitals become small letters, so 'R' is queued as 'r'; other characters pass unchanged.
    r_->queue_key(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    r_->step();
}

std::vector<std::string> harness::spoken() const {
    std::vector<std::string> v;
    for (auto& s : speech_.sentences()) v.push_back(s.text);
    return v;
}

std::string harness::spoken_language() const {
    return speech_.sentences().empty() ? "" : speech_.sentences().back().language;
}

std::vector<sprite_seen> harness::sprites() const {
    std::vector<sprite_seen> v;
    for (auto& c : display_.last().cmds())
        if (c.kind == plat::draw_cmd::sprite)
            v.push_back({plat::sprite_info(c.spr).name, c.frame, c.x, c.y, c.xscale, c.yscale, c.alpha});
    return v;
}

std::vector<sprite_seen> harness::sprites(const std::string& name) const {
    std::vector<sprite_seen> v;
    for (auto& s : sprites()) if (s.name == name) v.push_back(s);
    return v;
}

std::vector<text_seen> harness::texts() const {
    std::vector<text_seen> v;
    for (auto& c : display_.last().cmds())
        if (c.kind == plat::draw_cmd::text)
            v.push_back({c.str, plat::font_info(c.font).name, c.x, c.y, c.ha, c.va});
    return v;
}

bool harness::shows_text(const std::string& s) const {
    for (auto& t : texts()) if (t.text == s) return true;
    return false;
}

const text_seen* harness::text_containing(const std::string& part) const {
    // The result points into this per-thread list, so the next call on the same thread, from any
    // harness, makes it invalid.
    static thread_local std::vector<text_seen> keep;
    keep = texts();
    for (auto& t : keep) if (t.text.find(part) != std::string::npos) return &t;
    return nullptr;
}

std::vector<std::string> harness::sounds() const {
    std::vector<std::string> v;
    for (auto& e : sound_.events())
        v.push_back(e.kind == plat::recording_sound::event::play ? plat::sound_info(e.snd).name : "stop");
    return v;
}

bool harness::playing(const std::string& name) const {
    // A name that no sound has gives false, just like a silent sound.
    for (int i = 0; i < plat::sound_count(); ++i)
        if (plat::sound_info(i).name == name) return sound_.is_playing(i);
    return false;
}

int harness::count_trace(const std::string& line) const {
    int n = 0;
    for (auto& l : plat::trace_log()) n += l == line;
    return n;
}

std::string harness::settings_path() const { return dir_ + "savevostrelin.ini"; }

std::string harness::settings_file() const {
    std::ifstream in(settings_path(), std::ios::binary);
    if (!in) return "";
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<double> harness::setting(const std::string& key) const {
    // Reads the file anew each time, so it tells what was stored, not what the game holds in
    // memory.
    return plat::ini_file::load(settings_path()).number("settings", key);
}

void harness::write_settings_file(const std::string& text) const {
    std::ofstream out(settings_path(), std::ios::binary);
    out << text;
}

game::globals& harness::g() const { return game::g(); }

}  // namespace test
