// SPDX-License-Identifier: GPL-3.0-or-later
#include "menus/leraar.h"

#include <algorithm>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <sstream>

#include "core/assets.h"
#include "core/layers.h"
#include "menus/menu_buttons.h"
#include "menus/practice_page.h"
#include "menus/wie_speelt.h"
#include "progress/children.h"
#include "platform/ini.h"
#include "platform/user_files.h"
#include "progress/csv.h"
#include "settings/settings.h"

namespace game {

using plat::halign;
using plat::rt;
using plat::valign;

namespace {

// Runs the teacher's page: a class overview with one row per child, or one child's own figures,
// with buttons to add, rename, remove, export and import. teacher_control holds the state, and
// `shown` picks the view. Buttons change the store or that state and then go through show_class,
// show_child or rebuild, which read the store again and make the buttons anew; draw paints from
// those copies, not from the store. Names come from name_entry, which hands its text to a
// callback. A message for a new view must be set after the switch, since switching clears it.
constexpr double title_y = 80, buttons_y = 190, message_y = 258;
constexpr double button_x[4] = {560, 890, 1220, 1550};
constexpr double back_x = 150, back_y = 150;
// A light sheet under the figures, so that they read well over the picture behind.
constexpr double sheet_left = 120, sheet_top = 290, sheet_right = 1800, sheet_bottom = 1050;
constexpr plat::colour paper{252, 250, 244, 255};
// The class overview.
constexpr double head_y = 320, first_row_y = 375, row_step = 50;
// The last of the 11 rows stands at 375 + 10 * 50 = 875, which leaves room for the legend at 1000.
constexpr int rows_per_page = 11;
// One column per game; the games share the columns' width (190 px each for six).
constexpr double name_x = 230, cell_x0 = 700, cell_step = 1140.0 / game_count, cell_w = cell_step - 14, cell_h = 42;
constexpr double legend_y = 1000;
// A child's own figures: one row per game, the games sharing the room above the often-wrong
// exercises (62 px a row for six).
constexpr double child_y = 350, table_head_y = 450, game_row_y = 510, game_row_step = 372.0 / game_count;
constexpr double col_game = 200, col_week = 560, col_all = 800, col_share = 1060, plot_x = 1250, plot_w = 500;
constexpr int plot_weeks = 10;
constexpr double practice_x = 1620;
constexpr double wrong_y = 895, wrong_step = 38;

// Colours of the share right at once: none played, under half, half to four fifths, more.
constexpr plat::colour band_colour[4] = {{225, 225, 225, 255}, {244, 170, 120, 255}, {246, 222, 120, 255},
                                         {150, 210, 140, 255}};
// Same order as band_colour: both are indexed by what share_band returns, so a band added to one
// needs its entry in the other.
constexpr text_id band_word[4] = {text_id::legend_none, text_id::legend_low, text_id::legend_mid,
                                  text_id::legend_high};

// Kept outside teacher_control, so the plain functions behind the arrow buttons can change it.
// Going to a child and back leaves it alone; teacher_control::created sets it to 0 and rebuild
// brings it into range.
int page = 0;  // of the class overview, kept while the page is open

std::string percent(int part, int whole) {
    if (whole <= 0) return "\xE2\x80\x93";  // an en dash: nothing to count yet
    // Adding half of the whole before dividing rounds to the nearest percent: 2 of 3 gives (200 +
    // 1) / 3 = 67.
    return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

teacher_control* page_control() { return rt().first<teacher_control>(); }

void say_message(const std::string& m) {
    // Without a teacher_control on the screen the message is dropped.
    if (teacher_control* c = page_control()) c->message = m;
}

void leraar_back() {
    // While a name is being entered the button does nothing, so the entry is not left behind half
    // typed.
    if (rt().exists<name_entry>()) return;
    // A class made (or its playing child removed) while nobody plays: the children choose
    // first, as after a start, so that their answers are theirs from the first one.
    if (progress::current() == progress::no_child && progress::has_children()) rt().goto_screen(rm_kies);
    else rt().goto_screen(rm_menu1);
}
using leraar_terug = kind_with<back_menu_button, &leraar_back>;

word_button& knop(double x, double y, text_id label, std::function<void()> job, double w = 300) {
    word_button& b = rt().create<word_button>(x, y, layer::controls);
    b.label = label;
    b.job = std::move(job);
    b.w = w;
    // The divisors 290 and 136 are the ones word_button::draw uses for the sprite, so the scales
    // set here must change together with those.
    b.xscale = w / 290;
    b.yscale = b.h / 136;
    return b;
}

// The callback runs on ok or return only. Cancel and escape close the entry without a call, so a
// caller must not count on being told.
void ask_name(const std::string& initial, std::function<void(const std::string&)> done) {
    name_entry& n = rt().create<name_entry>(cx(0), cy(0), layer::gate);
    n.text = initial;
    n.done = std::move(done);
}

std::string tidy_name(std::string s) {
    // Letters as typed; no control characters, no blanks around it.
    std::string t;
    // Bytes of 0x80 and up pass, which keeps accented letters in UTF-8 whole. Only control bytes
    // and 0x7f go.
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) t += c;
    while (!t.empty() && t.back() == ' ') t.pop_back();
    std::size_t a = 0;
    while (a < t.size() && t[a] == ' ') ++a;
    // A name of blanks alone comes out empty, and the callers take that as nothing entered. " Jan
    // " becomes "Jan".
    return t.substr(a);
}

void add_child() {
    // Each child of the class has an animal of their own.
    if (progress::class_list().size() >= static_cast<std::size_t>(progress::animal_count)) {
        say_message(text_of(text_id::class_full));
        return;
    }
    ask_name("", [](const std::string& typed) {
        const std::string name = tidy_name(typed);
        if (name.empty()) return;
        progress::store& s = progress::db_made();
        // A store that is not open gives no_child, the same as an add that failed, so both end in
        // the one message below.
        const progress::child_id id = s.is_open() ? s.add_child(name, progress::free_picture()) : progress::no_child;
        // The page is looked up again when the name arrives, not captured when the question was
        // asked, so the callback holds no pointer that could have gone stale.
        if (teacher_control* c = page_control()) {
            if (id == progress::no_child) c->message = text_of(text_id::store_failed);
            else c->show_child(id);
        }
    });
}

// Where the progress cannot be kept (no folder for it, a file that cannot be opened), an export
// would give an empty file as if it held the class and an import would merge into nothing:
// both say so instead.
bool store_unusable() {
    // Only the failed state stops an export or import; a store set aside or from a newer program
    // passes here.
    if (progress::db().state() != progress::open_state::failed) return false;
    say_message(text_of(text_id::store_failed) ? text_of(text_id::store_failed) : "");
    return true;
}

void export_all() {
    if (store_unusable()) return;
    char stamp[40];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The name is 27 characters, well within the 40 of the buffer. It must keep starting with
    // "centjes-" and ending in ".csv", because import_all picks files in the documents folder by
    // just that.
    std::strftime(stamp, sizeof stamp, "centjes-%Y%m%d-%H%M%S.csv", &tm);
    std::string where;
    const bool ok = plat::give_file(stamp, progress::export_csv(progress::db()), where);
    // give_file fills `where`, and both messages show it, whether the export worked or not.
    say_message(ok ? text_of(text_id::exported, {where}) : text_of(text_id::export_failed, {where}));
}

// Merges every file named into the store; `where` names them when none held an export.
void merge_files(const std::vector<std::string>& files, const std::string& where) {
    progress::merge_result all;
    bool any = false;
    progress::store& s = progress::db_made();
    for (const std::string& f : files) {
        // Binary, so that the text reaches import_csv byte for byte. A file that cannot be opened
        // arrives there as empty text.
        std::ifstream in(f, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const progress::merge_result r = progress::import_csv(s, ss.str());
        // A file that holds no export does not stop the rest: its counts are left out and the next
        // file is tried.
        if (!r.read) continue;
        any = true;
        all.answers_added += r.answers_added;
        all.children_added += r.children_added;
        all.answers_known += r.answers_known;
    }
    // Counts of zero are no failure: a file that was read but brought only known answers still
    // gives the imported message.
    if (!any) {
        say_message(text_of(text_id::nothing_to_import, {where}));
        return;
    }
    if (teacher_control* c = page_control()) {
        // show_class comes first because it clears the message; the other way round the counts
        // would never be seen. It also reads the class again, so new children appear.
        c->show_class();
        c->message = text_of(text_id::imported, {std::to_string(all.answers_added), std::to_string(all.children_added),
                                                 std::to_string(all.answers_known)});
    }
}

// The files in `dir` whose names `take` accepts, in the order of their names.
std::vector<std::string> files_in(const std::string& dir, bool (*take)(const std::string&)) {
    std::vector<std::string> files;
    // A folder that cannot be opened gives an empty list, which merge_files then reports as
    // nothing to import.
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            const std::string n = e->d_name;
            if (n != "." && n != ".." && take(n)) files.push_back(dir + "/" + n);
        }
        ::closedir(d);
    }
    // readdir promises no order; sorting makes the order of merging the same each time.
    std::sort(files.begin(), files.end());
    return files;
}

void import_all() {
    // Asked before the picker opens, so the teacher does not choose files that could not be
    // merged.
    if (store_unusable()) return;
    // A browser has no Documents folder: the teacher picks the files.
    if (plat::pick_files()) {
        if (teacher_control* c = page_control()) c->await_files();
        return;
    }
    const std::string dir = plat::documents_dir();
    merge_files(files_in(dir, [](const std::string& n) {
                    // "centjes-" and ".csv" take 12 characters together, so more than 12 asks for
                    // at least one between them: "centjes-.csv" is refused, "centjes-1.csv" taken.
                    return n.size() > 12 && n.compare(0, 8, "centjes-") == 0 && n.compare(n.size() - 4, 4, ".csv") == 0;
                }),
                dir);
}

void rename_shown() {
    teacher_control* c = page_control();
    if (!c) return;
    const auto k = progress::db().find_child(c->shown);
    if (!k) return;
    // The id is copied into the callback, so the name goes to the child that was shown when the
    // question was asked.
    const progress::child_id id = k->id;
    ask_name(k->name, [id](const std::string& typed) {
        const std::string name = tidy_name(typed);
        if (!name.empty()) progress::db().rename_child(id, name);
        // Also after an empty name: the store is left as it was and the child is shown again.
        if (teacher_control* p = page_control()) p->show_child(id);
    });
}

void next_picture() {
    teacher_control* c = page_control();
    if (!c) return;
    const auto k = progress::db().find_child(c->shown);
    if (!k) return;
    const std::vector<progress::child> kids = progress::class_list();
    // Tries the pictures after the child's own in turn, going round to 0 after the last, and takes
    // the first that no child in the class has. Starting at step 1 and stopping before
    // animal_count leaves out the child's own picture. When all others are taken the picture
    // stays.
    for (int step = 1; step < progress::animal_count; ++step) {
        const int p = (k->picture + step) % progress::animal_count;
        if (std::none_of(kids.begin(), kids.end(), [p](const progress::child& o) { return o.picture == p; })) {
            progress::db().set_picture(k->id, p);
            break;
        }
    }
    c->show_child(k->id);
}

void remove_shown() {
    teacher_control* c = page_control();
    if (!c) return;
    const auto k = progress::db().find_child(c->shown);
    if (!k) return;
    // The first tap asks; the second removes.
    if (!c->confirm_remove) {
        // The question stands until the second tap. word_button::click takes it back on any other
        // button, and show_class and show_child do so too.
        c->confirm_remove = true;
        c->message = text_of(text_id::remove_confirm, {k->name});
        return;
    }
    const std::int64_t n = progress::db().remove_child(k->id);
    // The removed child may be the one playing. With nobody chosen, leraar_back sends the children
    // to the choice screen if the class still has any.
    if (progress::current() == k->id) progress::choose(progress::no_child);
    c->show_class();
    // Set after show_class, which clears the message. k is a copy read before the removal, so the
    // name can still be shown. A negative count means the store refused.
    c->message = n < 0 ? text_of(text_id::store_failed) : text_of(text_id::removed_child, {k->name, std::to_string(n)});
}

}  // namespace

// Compares by multiplying, so no rounding moves a child across a border. Exactly half is band 2 (5
// of 10: 10 < 10 is false), and exactly four fifths is band 3 (8 of 10: 40 < 40 is false). Nothing
// done is band 0, whatever first_right says.
int share_band(int done, int first_right) {
    if (done <= 0) return 0;
    if (first_right * 2 < done) return 1;
    if (first_right * 5 < done * 4) return 2;
    return 3;
}

// ------------------------------------------------------------------ buttons

void word_button::created() { sprite = spr_dialog_ok; }

void word_button::click() {
    // The page's buttons stay in place under the name entry, so each has to ignore clicks itself
    // while it is open.
    if (rt().exists<name_entry>()) return;
    // Any other button than remove takes the question back.
    if (teacher_control* c = page_control(); c && label != text_id::remove_child) c->confirm_remove = false;
    if (job) job();
}

void word_button::draw(plat::draw_list& d) {
    d.sprite(spr_dialog_ok, on, x, y, w / 290, h / 136);
    if (const char* t = text_of(label))
        d.text(fnt_button, x, y - 4 + 6 * on, t, halign::center, valign::middle, ink, w - 24);
}

void child_row::click() {
    if (rt().exists<name_entry>()) return;
    if (teacher_control* c = page_control()) c->show_child(who);
}

// ------------------------------------------------------------------ name entry

namespace {
constexpr double panel_w = 1400, panel_h = 720;
constexpr const char* key_rows[3] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr double key_w = 118, key_h = 96, key_step = 128;
struct key_box { double x, y, w, h; std::string put; int act; };  // act: 0 put, 1 erase, 2 cancel, 3 ok
// Both the drawing and key_at take the keys from here, so what is seen and what is hit cannot
// differ. The keys come in the same order each time, which lets `down` remember a key by its
// index.
std::vector<key_box> keys_of(const name_entry& n) {
    std::vector<key_box> v;
    for (int r = 0; r < 3; ++r) {
        const std::string row = key_rows[r];
        // Centres each row on n.x: ten keys start at 4.5 * 128 = 576 px to the left, seven keys at
        // 3 * 128 = 384 px.
        const double left = n.x - (static_cast<double>(row.size()) - 1) / 2 * key_step;
        for (std::size_t i = 0; i < row.size(); ++i)
            v.push_back({left + static_cast<double>(i) * key_step, n.y - 60 + r * 110.0, key_w, key_h,
                         std::string(1, row[i]), 0});
    }
    const double y4 = n.y + 270;
    v.push_back({n.x - 520, y4, 180, key_h, "-", 0});
    v.push_back({n.x - 260, y4, 300, key_h, " ", 0});
    v.push_back({n.x + 0, y4, 160, key_h, "", 1});
    v.push_back({n.x + 240, y4, 260, key_h, "", 2});
    v.push_back({n.x + 520, y4, 260, key_h, "", 3});
    return v;
}
// Letter keys are 118 px wide at steps of 128, so 10 px between neighbours belong to none and give
// -1. Edges count as inside.
int key_at(const name_entry& n, double px, double py) {
    const auto v = keys_of(n);
    for (std::size_t i = 0; i < v.size(); ++i)
        if (px >= v[i].x - v[i].w / 2 && px <= v[i].x + v[i].w / 2 && py >= v[i].y - v[i].h / 2 &&
            py <= v[i].y + v[i].h / 2)
            return static_cast<int>(i);
    return -1;
}
std::size_t letters(const std::string& s) {
    std::size_t n = 0;
    // Counts characters, not bytes: in UTF-8 the bytes after the first of a character have 10 as
    // their top bits and are skipped, so an accented letter of two bytes counts once.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}
// Takes away a whole character: first its following bytes, then its leading one. Dropping a single
// byte could leave half a letter, which is not valid UTF-8.
void erase_last(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}
}  // namespace

void name_entry::created() {
    modal = true;
    persistent = false;
    sprite = spr_dialog_panel;
    xscale = panel_w / 1400;
    yscale = panel_h / 720;
}

// Remembers the key under the pointer, or -1 beside the keys; released_over acts only when the
// release is on the same key.
void name_entry::pressed() { down = key_at(*this, rt().pointer_x(), rt().pointer_y()); }

void name_entry::released_over() {
    const int k = key_at(*this, rt().pointer_x(), rt().pointer_y());
    const int was = down;
    // Cleared before any return, so the key never stays drawn as pressed after a release here.
    down = -1;
    if (k < 0 || k != was) return;
    const key_box b = keys_of(*this)[static_cast<std::size_t>(k)];
    if (b.act == 0) {
        // At the limit a further letter is ignored; erase, cancel and ok still work.
        if (letters(text) >= longest) return;
        std::string c = b.put;
        // A name starts with a capital; the letters after a blank or hyphen too.
        const bool start = text.empty() || text.back() == ' ' || text.back() == '-';
        // Typing J, A, N, -, P, I, E, T on these keys gives "Jan-Piet". Only this keyboard does
        // so; text from typed() keeps its own capitals.
        if (!start && c[0] >= 'A' && c[0] <= 'Z') c[0] = static_cast<char>(c[0] - 'A' + 'a');
        text += c;
    } else if (b.act == 1) {
        erase_last(text);
    } else {
        // The callback and the text are copied out before destroy(), so the call needs nothing of
        // the entry any more. The entry is closed first because the callback may show another
        // view. Cancel takes this way too but makes no call.
        auto job = done;
        const std::string t = text;
        destroy();
        if (b.act == 3 && job) job(t);
    }
}

void name_entry::key(int code) {
    if (code == plat::key_backspace) erase_last(text);
    else if (code == plat::key_escape) destroy();
    else if (code == plat::key_return) {
        auto job = done;
        const std::string t = text;
        destroy();
        if (job) job(t);
    }
}

void name_entry::typed(const std::string& utf8) {
    // One control byte refuses the whole piece of text. Erase and return are handled in key().
    for (unsigned char c : utf8)
        if (c < 0x20) return;
    // Text that would pass the limit is refused whole, not cut: with room for two letters, three
    // pasted ones add nothing.
    if (letters(text) + letters(utf8) <= longest) text += utf8;
}

void name_entry::draw(plat::draw_list& d) {
    draw_dark_layer(d);
    d.sprite(spr_dialog_panel, 0, x, y, xscale, yscale);
    if (const char* p = text_of(text_id::prompt_name))
        d.text(fnt_vraag_goed1, x, y - 290, p, halign::center, valign::middle, ink);
    d.sprite(spr_dialog_veld, 0, x, y - 175, 900.0 / 430, 1);
    // The bar at the end is a drawn cursor and no part of the name.
    d.text(fnt_button2, x - 430, y - 175, text + "|", halign::left, valign::middle, ink, 860);
    const auto v = keys_of(*this);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const key_box& b = v[i];
        const int on = down == static_cast<int>(i) ? 1 : 0;
        const plat::sprite_id look = b.act == 3 ? spr_dialog_ok : b.act == 0 ? spr_dialog_toets : spr_dialog_annuleer;
        // Letter keys use a sprite scaled from 150 px, the wider keys ones scaled from 290 px, so
        // the divisor goes with the choice of sprite above.
        d.sprite(look, on, b.x, b.y, b.w / (b.act == 0 ? 150 : 290), b.h / 136);
        std::string label = b.put == " " ? "\xE2\x90\xA3" : b.put;  // the open box of a blank
        if (b.act == 2) label = text_of(text_id::cancel) ? text_of(text_id::cancel) : "";
        if (b.act == 3) label = text_of(text_id::ok);
        if (b.act == 1) d.sprite(spr_dialog_wis, 0, b.x, b.y + 6 * on);
        else d.text(fnt_button2, b.x, b.y - 4 + 6 * on, label, halign::center, valign::middle, ink, b.w - 16);
    }
}

// ------------------------------------------------------------------ the page

void teacher_control::created() {
    // Taken once for the life of the page, so the figures rebuild asks for and the weeks draw
    // compares them with rest on the same moment.
    now = static_cast<std::int64_t>(std::time(nullptr));
    page = 0;
    const progress::store& s = progress::db();
    switch (s.state()) {
        case progress::open_state::set_aside: message = text_of(text_id::store_set_aside, {s.set_aside_path()}); break;
        case progress::open_state::newer: message = text_of(text_id::store_newer) ? text_of(text_id::store_newer) : ""; break;
        case progress::open_state::failed: message = text_of(text_id::store_failed) ? text_of(text_id::store_failed) : ""; break;
        default: break;
    }
    // A browser whose storage is full or refused keeps the record only in the page's memory.
    if (message.empty() && s.is_open() && !plat::kept(progress::db_path()))
        message = text_of(text_id::record_not_kept) ? text_of(text_id::record_not_kept) : "";
    // rebuild leaves the message alone, so what was set above stays on screen.
    rebuild();
}

// Looked at a few times a second, by a timer: the page sleeps between frames as any still one.
void teacher_control::await_files() {
    awaiting_files = true;
    // Each timer runs once: timer() sets it again for as long as the picker is open.
    set_timer(files_timer, 6);
}

void teacher_control::timer(int t) {
    if (t != files_timer || !awaiting_files) return;
    const int n = plat::picked_files();
    if (n == 0) {  // the picker is still open
        set_timer(files_timer, 6);
        return;
    }
    // Cleared before the files are read, so a late timer does not merge the same choice twice.
    awaiting_files = false;
    // Chosen by the teacher, each file is read whatever its name; one that holds no export is
    // passed over as in the Documents folder.
    if (n <= 0) return;
    const std::vector<std::string> files = files_in(plat::picked_dir(), [](const std::string&) { return true; });
    std::string names;
    for (const std::string& f : files) {
        // As chosen: without the folder and the number that keeps their order.
        const std::size_t cut = f.find('-', f.rfind('/') + 1);
        // "3-klas.csv" in the picked folder is shown as "klas.csv". The search starts after the
        // last slash, so a hyphen in a folder name does not cut there.
        names += (names.empty() ? "" : ", ") + f.substr(cut == std::string::npos ? 0 : cut + 1);
    }
    merge_files(files, names);
}

void teacher_control::show_class() {
    shown = progress::no_child;
    confirm_remove = false;
    message.clear();
    rebuild();
}

void teacher_control::show_child(progress::child_id id) {
    // Only sets the wish: rebuild looks the child up and goes back to the class when it is not
    // found.
    shown = id;
    confirm_remove = false;
    message.clear();
    rebuild();
}

void teacher_control::rebuild() {
    // Old buttons and rows go before new ones are made; otherwise each change of view would leave
    // a second set on top of the first.
    rt().each<word_button>([](word_button& b) { b.destroy(); });
    rt().each<child_row>([](child_row& r) { r.destroy(); });
    const progress::store& s = progress::db();
    kids = progress::class_list();
    cells.clear();
    child.reset();
    figures.clear();
    wrong.clear();
    if (shown != progress::no_child && s.is_open()) {
        child = s.find_child(shown);
        // The child may have gone from the store since it was chosen. Resetting `shown` here,
        // before the buttons are made, gives the class view its own buttons.
        if (!child) shown = progress::no_child;
    }
    if (child) {
        figures = s.figures(shown, now);
        wrong = s.most_wrong(shown, 3);
    }
    if (shown == progress::no_child) {
        knop(button_x[0], buttons_y, text_id::add_child, add_child);
        knop(button_x[1], buttons_y, text_id::export_csv, export_all);
        knop(button_x[2], buttons_y, text_id::import_csv, import_all);
        // Rounded up, and at least one: 23 children give (23 + 10) / 11 = 3 pages, an empty class
        // 1.
        const int pages = std::max(1, (static_cast<int>(kids.size()) + rows_per_page - 1) / rows_per_page);
        // The arrows change `page` without looking at the ends, and a removed child can leave the
        // last page empty. Both are put right here, before the page is used as an index.
        page = std::clamp(page, 0, pages - 1);
        std::vector<progress::child_id> on_page;
        for (int i = 0; i < rows_per_page; ++i)
            if (const std::size_t k = static_cast<std::size_t>(page * rows_per_page + i); k < kids.size())
                on_page.push_back(kids[k].id);
        // Only the children on this page are asked for, so turning a page has to go through
        // rebuild to get its cells.
        if (!on_page.empty() && s.is_open()) cells = s.overview(on_page);
        if (pages > 1) {
            knop(button_x[3] - 110, buttons_y, text_id::page_back, [] { --page; if (auto* c = page_control()) c->rebuild(); }, 120);
            knop(button_x[3] + 110, buttons_y, text_id::page_on, [] { ++page; if (auto* c = page_control()) c->rebuild(); }, 120);
        }
        for (int i = 0; i < rows_per_page; ++i) {
            const std::size_t k = static_cast<std::size_t>(page * rows_per_page + i);
            // The last page may be partly filled; its missing rows are not made.
            if (k >= kids.size()) break;
            child_row& r = rt().create<child_row>(name_x + 180, first_row_y + i * row_step, layer::controls);
            r.who = kids[k].id;
            r.sprite = spr_dieren;
            // The whole row, picture and name and cells, opens the child's figures.
            r.xscale = (cell_x0 + game_count * cell_step - name_x) / kind_look::tile;
            r.yscale = row_step / kind_look::tile;
            // Replaces the x given at creation by the middle of the row: (230 - 40 + 700 + 1140) /
            // 2 = 1015. The scale above spans 1610 px, so the row reaches from 210 to 1820.
            r.x = (name_x - 40 + cell_x0 + game_count * cell_step) / 2;
        }
    } else {
        knop(button_x[0], buttons_y, text_id::rename_child, rename_shown);
        knop(button_x[1], buttons_y, text_id::other_picture, next_picture);
        knop(button_x[2], buttons_y, text_id::remove_child, remove_shown);
        knop(button_x[3], buttons_y, text_id::to_class, [] { if (auto* c = page_control()) c->show_class(); });
        // Practice "Op maat" for this child, in the place of the figures.
        knop(practice_x, child_y, text_id::practice_mode, [] { if (auto* c = page_control()) open_op_maat(c->shown); });
    }
}

void teacher_control::draw(plat::draw_list& d) {
    if (const char* t = text_of(text_id::teacher_title))
        d.text(fnt_titel_goed, cx(0), title_y, t, halign::center, valign::middle, ink_title);
    d.rect(sheet_left, sheet_top, sheet_right, sheet_bottom, paper, 0.9);
    if (!message.empty()) d.text(fnt_button, cx(0), message_y, message, halign::center, valign::middle, ink, 1800);
    // A negative language means there is none to write in: texts made with text_in are skipped,
    // while figures and colours are still drawn.
    const int l = current_language();
    auto word_at = [&](text_id id, double x, double y, halign ha) {
        if (const char* t = text_of(id)) d.text(fnt_button, x, y, t, ha, valign::middle, ink);
    };
    if (shown == progress::no_child) {
        if (kids.empty()) {
            word_at(text_id::no_children, cx(0), cy(0), halign::center);
            return;
        }
        // Between the page arrows: which page of how many.
        if (const int pages = (static_cast<int>(kids.size()) + rows_per_page - 1) / rows_per_page; pages > 1)
            d.text(fnt_button, button_x[3], buttons_y, std::to_string(page + 1) + "/" + std::to_string(pages),
                   halign::center, valign::middle, ink);
        for (int g = 0; g < game_count; ++g)
            if (l >= 0)
                d.text(fnt_button, cell_x0 + g * cell_step, head_y, text_in(l, text_id::game_number, {std::to_string(g + 1)}),
                       halign::center, valign::middle, ink_title);
        for (int i = 0; i < rows_per_page; ++i) {
            const std::size_t k = static_cast<std::size_t>(page * rows_per_page + i);
            if (k >= kids.size()) break;
            const progress::child& c = kids[k];
            const double y = first_row_y + i * row_step;
            d.sprite(spr_dieren, c.picture, name_x, y, 0.26, 0.26);
            d.text(fnt_button, name_x + 40, y, c.name, halign::left, valign::middle, ink, cell_x0 - name_x - 140);
            for (int g = 1; g <= game_count; ++g) {
                int done = 0, first = 0;
                // A child without a cell for this game keeps 0 and 0, which gives the grey band
                // and a dash instead of 0%.
                for (const auto& o : cells)
                    if (o.child == c.id && o.game == g) { done = o.done; first = o.first_right; }
                const double x = cell_x0 + (g - 1) * cell_step;
                d.rect(x - cell_w / 2, y - cell_h / 2, x + cell_w / 2, y + cell_h / 2,
                       band_colour[share_band(done, first)]);
                // The number says it too: never the colour alone.
                d.text(fnt_button, x, y, done ? percent(first, done) + " (" + std::to_string(done) + ")" : "\xE2\x80\x93",
                       halign::center, valign::middle, ink, cell_w - 8);
            }
        }
        // The legend: each colour with its words.
        double x = 200;
        word_at(text_id::legend_title, x, legend_y, halign::left);
        x += 300;
        // From the best band down to none played. The blocks start at x = 500, 830, 1160 and 1490,
        // each dark square 2 px larger all round than the colour on it, which makes its border.
        for (int b = 3; b >= 0; --b) {
            d.rect(x - 2, legend_y - 20, x + 38, legend_y + 20, ink);
            d.rect(x, legend_y - 18, x + 36, legend_y + 18, band_colour[b]);
            word_at(band_word[b], x + 48, legend_y, halign::left);
            x += 330;
        }
        return;
    }
    const auto& k = child;
    if (!k) return;
    d.sprite(spr_dieren, k->picture, 250, child_y, 0.7, 0.7);
    d.text(fnt_titel_goed, 340, child_y, k->name, halign::left, valign::middle, ink_title, 1300);
    // The child's picture and name stay above the practice page, so the return comes after them
    // and before the table.
    if (rt().exists<practice_page>()) return;  // it draws the practice in their place
    word_at(text_id::column_week, col_week, table_head_y, halign::center);
    word_at(text_id::column_all, col_all, table_head_y, halign::center);
    word_at(text_id::column_first_try, col_share, table_head_y, halign::center);
    word_at(text_id::column_trend, plot_x + plot_w / 2, table_head_y, halign::center);
    const std::int64_t this_week = progress::week_of(now);
    for (const progress::game_figures& f : figures) {
        // Placed by the game's number, not by its position in the list: with six games, game 1 is
        // at 510 and game 6 at 510 + 5 * 62 = 820, even when one between has no figures.
        const double y = game_row_y + (f.game - 1) * game_row_step;
        if (l >= 0)
            d.text(fnt_button, col_game, y, text_in(l, text_id::game_number, {std::to_string(f.game)}), halign::left,
                   valign::middle, ink);
        d.text(fnt_button, col_week, y, std::to_string(f.done_week), halign::center, valign::middle, ink);
        d.text(fnt_button, col_all, y, std::to_string(f.done_all), halign::center, valign::middle, ink);
        d.text(fnt_button, col_share, y, percent(f.first_right_all, f.done_all), halign::center, valign::middle, ink);
        // The plot: one bar a week, the last ten weeks up to this one; its height the share
        // right at once, a thin line for a week without exercises.
        const double bar_step = plot_w / plot_weeks, base = y + 24, top = 48;
        d.rect(plot_x, base, plot_x + plot_w, base + 2, ink);
        for (int w = 0; w < plot_weeks; ++w) {
            // The rightmost bar, w = 9, is this week; the leftmost, w = 0, is nine weeks back.
            const std::int64_t week = this_week - (plot_weeks - 1 - w);
            const double bx = plot_x + w * bar_step + 6;
            for (const progress::week_figure& wf : f.weeks)
                if (wf.week == week && wf.done > 0) {
                    // 3 of 4 right gives 48 * 3 / 4 = 36 px. The least height of 4 keeps a week
                    // with nothing right at once visible, apart from a week without exercises,
                    // which gets no bar above the base line.
                    const double hgt = std::max(4.0, top * wf.first_right / wf.done);
                    d.rect(bx, base - hgt, bx + bar_step - 12, base, band_colour[share_band(wf.done, wf.first_right)]);
                    d.rect(bx, base - hgt, bx + bar_step - 12, base - hgt + 3, ink);
                }
        }
    }
    if (!wrong.empty()) word_at(text_id::often_wrong, col_game, wrong_y, halign::left);
    for (std::size_t i = 0; i < wrong.size() && l >= 0; ++i) {
        const auto& w = wrong[i];
        // Indented by 260 to stand beside the heading, which shares the first line's y. rebuild
        // asks for at most 3, so the last is at 895 + 2 * 38 = 971.
        d.text(fnt_button, col_game + 260, wrong_y + static_cast<double>(i) * wrong_step,
               text_in(l, text_id::wrong_line,
                       {w.exercise, std::to_string(w.game), std::to_string(w.wrong), std::to_string(w.asked)}),
               halign::left, valign::middle, ink);
    }
}

void create_leraar() {
    rt().create<bg_2>(cx(0), cy(0), layer::menu_background);
    rt().create<leraar_terug>(back_x, back_y, layer::controls);
    // Its created() reads the store and makes the view's buttons, so nothing else needs to be
    // placed here.
    rt().create<teacher_control>(0, 0, layer::controls);
}

void teacher_images(std::vector<plat::image_use>& u) {
    add_images(u, {bg_2_img, spr_button_menu, spr_dialog_ok, spr_dialog_panel, spr_dialog_veld, spr_dialog_toets,
                   spr_dialog_annuleer, spr_dialog_wis});
    u.push_back({spr_icon_menu, 4});
    // 0.7 is the larger of the two scales the page draws these at; the rows of the class use 0.26.
    u.push_back({spr_dieren, -1, 0.7});
}

}  // namespace game
