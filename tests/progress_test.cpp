// SPDX-License-Identifier: GPL-3.0-or-later
// Each child's progress: children chosen by picture, every answer a row of the store, the
// teacher's page, a damaged and a newer file, and the merge of another tablet's export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sqlite3.h>
#include <sys/stat.h>

#include "exercises/answer_button.h"
#include "games/game2/game2_control.h"
#include "games/game1/but_game1.h"
#include "games/game1/control.h"
#include "games/game4/game4_control.h"
#include "menus/game_choice.h"
#include "menus/leraar.h"
#include "menus/menu_buttons.h"
#include "menus/wie_speelt.h"
#include "platform/ini.h"
#include "progress/children.h"
#include "progress/csv.h"
#include "settings/popup_instellingen.h"
#include "tests/game_fixture.h"

using namespace game;

namespace {

bool exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A run with a chosen language and a gate switched off, not started yet.
test::harness::options unstarted(int opdrachten = 5) {
    test::harness::options o = test::game_options(0, opdrachten);
    o.settings = "[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\nmuziek=1\npopup=0\n"
                 "opdrachten=" + std::to_string(opdrachten) + "\ntaal=0\n";
    o.boot = false;
    return o;
}

template <class T> T* tile_of(test::harness& h, const std::string& name) {
    return h.find<T>([&](const T& t) { return t.who.name == name; });
}

// Taps the tile of `name` twice: once to hear the name, once to go on.
void choose(test::harness& h, const std::string& name) {
    ASSERT_TRUE(h.until_screen(rm_kies));
    h.frames(2);
    child_tile* t = tile_of<child_tile>(h, name);
    ASSERT_NE(t, nullptr) << name;
    h.click_on(*t);
    h.click_on(*t);
    ASSERT_TRUE(h.until_screen(rm_menu1, 5));
}

// In a game screen of a multiple-choice game: waits for the buttons, answers.
template <class Control, class Button> void answer(test::harness& h, bool right) {
    for (int i = 0; i < 40 && !h.first<Button>(); ++i) h.frames(1);
    game::answer_button* b = test::answer_shown(h, right);
    ASSERT_NE(b, nullptr);
    h.click_on(*b);
}

struct children : ::testing::Test {
    void TearDown() override { progress::reset(); }
};

}  // namespace

TEST_F(children, WithNoChildTheSplashLeadsToTheMainMenuAndNothingIsKept) {
    test::harness h{test::game_options(0, 5)};
    test::enter_game(h, rm_spel2);
    answer<game2_control, antwoord_game2>(h, false);
    answer<game2_control, antwoord_game2>(h, true);
    h.frames(40);
    EXPECT_FALSE(exists(progress::db_path()));
    EXPECT_EQ(h.count<child_badge>(), 0);
}

TEST_F(children, TwoChildrenPlayAndEveryAnswerIsOneRow) {
    test::harness h{unstarted()};
    progress::store& s = progress::db_made();
    const progress::child_id ann = s.add_child("Ann", 0), bob = s.add_child("Bob", 1);
    ASSERT_NE(ann, progress::no_child);
    h.boot();

    // "Wie speelt er?" after the splash: both pictures with their names; a tap reads the name.
    ASSERT_TRUE(h.until_screen(rm_kies));
    h.frames(2);
    EXPECT_TRUE(h.shows_text("Wie speelt er?"));
    EXPECT_TRUE(h.shows_text("Ann"));
    EXPECT_TRUE(h.shows_text("Bob"));
    h.clear_spoken();
    h.click_on(*tile_of<child_tile>(h, "Ann"));
    h.frames(1);
    EXPECT_EQ(h.spoken(), std::vector<std::string>{"Ann"});
    EXPECT_EQ(h.screen(), rm_kies);  // a tap only picks
    h.click_on(*tile_of<child_tile>(h, "Ann"));
    ASSERT_TRUE(h.until_screen(rm_menu1, 5));
    EXPECT_EQ(h.count_trace("Kind:" + std::to_string(ann)), 1);

    // Ann: game 2 at groups 5-6, one wrong answer then the right one, then one right at once.
    h.g().niveau = 56;
    h.runtime().goto_screen(rm_spel2);
    h.frames(1);
    const std::string first = h.first<game2_control>()->exercise();
    const cents first_right = h.first<game2_control>()->right_answer();
    answer<game2_control, antwoord_game2>(h, false);
    const cents wrong_given = [&] {
        const auto v = s.answers(ann);
        return v.empty() ? cents{-1} : v.back().given;
    }();
    answer<game2_control, antwoord_game2>(h, true);
    ASSERT_TRUE(h.until_screen(rm_spel2));
    h.frames(45);  // the success, then the fade restarts the screen with a new exercise
    const std::string second = h.first<game2_control>()->exercise();
    const cents second_right = h.first<game2_control>()->right_answer();
    answer<game2_control, antwoord_game2>(h, true);
    h.frames(30);
    // The corner shows who plays.
    EXPECT_FALSE(h.sprites("spr_dieren").empty());

    // Switch child: back to the main menu, tap the picture in the corner.
    h.runtime().goto_screen(rm_menu1);
    h.frames(2);
    child_badge* badge = h.first<child_badge>();
    ASSERT_NE(badge, nullptr);
    h.click_on(*badge);
    choose(h, "Bob");
    h.g().niveau = 34;
    h.runtime().goto_screen(rm_spel4);
    h.frames(20);  // the question is read by itself once it has settled
    answer<game4_control, antwoord_game4>(h, true);
    const game4_control* g4 = h.first<game4_control>();
    const std::string bob_exercise = g4->exercise(), bob_products = g4->products();
    const cents bob_right = g4->right_answer();
    h.frames(5);

    const std::vector<progress::answer> rows = s.answers();
    ASSERT_EQ(rows.size(), 4u);
    struct want { progress::child_id child; int game, level; std::string exercise; cents right, given; int attempt; bool correct; };
    const want expected[] = {
        {ann, 2, 56, first, first_right, wrong_given, 1, false},
        {ann, 2, 56, first, first_right, first_right, 2, true},
        {ann, 2, 56, second, second_right, second_right, 1, true},
        {bob, 4, 34, bob_exercise, bob_right, bob_right, 1, true},
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const progress::answer& r = rows[i];
        const want& w = expected[i];
        EXPECT_EQ(r.child, w.child) << i;
        EXPECT_EQ(r.game, w.game) << i;
        EXPECT_EQ(r.level, w.level) << i;
        EXPECT_EQ(r.exercise, w.exercise) << i;
        EXPECT_EQ(r.right, w.right) << i;
        EXPECT_EQ(r.given, w.given) << i;
        EXPECT_EQ(r.attempt, w.attempt) << i;
        EXPECT_EQ(r.correct, w.correct) << i;
        EXPECT_EQ(r.uid.size(), 32u) << i;
        EXPECT_GT(r.ms, 0) << i;
    }
    EXPECT_NE(wrong_given, first_right);
    EXPECT_EQ(rows[0].exercise.rfind("\xE2\x82\xAC", 0), 0u);  // "€..." the same in every language
    EXPECT_TRUE(rows[0].products.empty());
    EXPECT_EQ(rows[3].products, bob_products);
    EXPECT_NE(rows[3].products.find(", "), std::string::npos);
    // Groups 3-4 hear every question by itself before the buttons come; groups 5-6 do not.
    EXPECT_FALSE(rows[0].read_aloud);
    EXPECT_TRUE(rows[3].read_aloud);
    EXPECT_NE(rows[0].uid, rows[1].uid);

    // The tallies the teacher's page reads agree with the rows.
    const auto f = s.figures(ann, rows[0].time);
    EXPECT_EQ(f[1].done_all, 2);
    EXPECT_EQ(f[1].first_right_all, 1);
    EXPECT_EQ(f[1].done_week, 2);
    EXPECT_EQ(f[0].done_all, 0);
    EXPECT_EQ(s.figures(bob, rows[3].time)[3].first_right_all, 1);
    EXPECT_EQ(s.check(), "ok");
}

TEST_F(children, TheTeacherAddsRenamesAndRemovesAChildOnTheKeypad) {
    test::harness h{unstarted()};
    h.boot();
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.frames(2);
    // The settings popup (no gate here), then its class button.
    h.click_on(*h.first<button_settings>());
    h.frames(130);
    class_button* k = h.first<class_button>();
    ASSERT_NE(k, nullptr);
    h.click_on(*k);
    ASSERT_TRUE(h.until_screen(rm_leraar, 5));
    h.frames(1);
    EXPECT_TRUE(h.shows_text("Klas en voortgang"));
    auto press_word = [&](text_id id) {
        word_button* b = h.find<word_button>([&](const word_button& w) { return w.label == id; });
        ASSERT_NE(b, nullptr) << static_cast<int>(id);
        h.click_on(*b);
    };
    press_word(text_id::add_child);
    h.frames(1);
    name_entry* n = h.first<name_entry>();
    ASSERT_NE(n, nullptr);
    // Letters as the keypad draws them.
    auto tap_key = [&](const std::string& label) {
        for (const test::text_seen& t : h.texts())
            if (t.text == label && t.font == "fnt_button2") {
                h.click(t.x, t.y + 4);
                return;
            }
        ADD_FAILURE() << "no key " << label;
    };
    for (const char* c : {"S", "A", "M"}) tap_key(c);
    h.frames(1);
    EXPECT_EQ(n->text, "Sam");
    tap_key("OK");
    h.frames(1);
    EXPECT_FALSE(h.first<name_entry>());
    std::vector<progress::child> kids = progress::class_list();
    ASSERT_EQ(kids.size(), 1u);
    EXPECT_EQ(kids[0].name, "Sam");
    EXPECT_EQ(kids[0].picture, 0);
    EXPECT_TRUE(h.shows_text("Sam"));  // the new child's own page

    press_word(text_id::other_picture);
    h.frames(1);
    EXPECT_EQ(progress::class_list()[0].picture, 1);

    // Removing asks first, then says how many answers went with the child.
    press_word(text_id::remove_child);
    h.frames(1);
    EXPECT_TRUE(h.shows_text("Sam en al zijn of haar antwoorden verwijderen?"));
    EXPECT_EQ(progress::class_list().size(), 1u);
    press_word(text_id::remove_child);
    h.frames(1);
    EXPECT_TRUE(progress::class_list().empty());
    EXPECT_TRUE(h.shows_text("Sam is verwijderd (antwoorden: 0)."));
}

// With no folder for the game's files the teacher is told that progress cannot be kept: no
// child is added, Export names no file and Import merges nothing, and no file turns up in
// the folder the game was started from.
TEST_F(children, WithNowhereToKeepProgressTheTeachersPageSaysSoAndMakesNoFile) {
    test::harness::options o = unstarted();
    o.no_storage = true;
    test::harness h{o};
    std::filesystem::create_directories(h.home_dir() + "Documents");
    const std::string stray = progress::file_name;  // as a bare path: in the folder the game runs in
    ASSERT_FALSE(exists(stray));
    h.boot();
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.g().taal = 0;  // no settings file to hold the language
    h.runtime().goto_screen(rm_leraar);
    h.frames(1);
    const std::string cannot = "De voortgang kan op dit apparaat niet bewaard worden.";
    EXPECT_TRUE(h.shows_text(cannot));
    auto press_word = [&](text_id id) {
        word_button* b = h.find<word_button>([&](const word_button& w) { return w.label == id; });
        ASSERT_NE(b, nullptr) << static_cast<int>(id);
        h.click_on(*b);
        h.frames(1);
    };
    press_word(text_id::add_child);
    name_entry* n = h.first<name_entry>();
    ASSERT_NE(n, nullptr);
    n->text = "Sam";
    h.runtime().queue_key(plat::key_return);
    h.frames(2);
    EXPECT_TRUE(progress::class_list().empty());
    EXPECT_TRUE(h.shows_text(cannot));
    for (text_id id : {text_id::export_csv, text_id::import_csv}) {
        SCOPED_TRACE(static_cast<int>(id));
        h.clear_traces();
        press_word(id);
        EXPECT_TRUE(h.shows_text(cannot));
    }
    EXPECT_TRUE(std::filesystem::is_empty(h.home_dir() + "Documents"));
    EXPECT_FALSE(exists(stray));
    std::remove(stray.c_str());
}

// The teacher's page goes back as every screen does, on a blue back button: to the main menu,
// or, when a class now exists and nobody plays (a class made in this session, or the playing
// child removed), to "Wie speelt er?", so that the next answers are a child's own.
TEST_F(children, TheTeachersPageGoesBackOnTheBlueBackButton) {
    struct case_t {
        const char* what;
        int children;
        bool one_plays;
        int back_to;
    };
    for (const case_t& c : {case_t{"no class", 0, false, rm_menu1}, case_t{"a child plays", 2, true, rm_menu1},
                            case_t{"a class and nobody plays", 2, false, rm_kies}}) {
        SCOPED_TRACE(c.what);
        progress::reset();
        test::harness h{unstarted()};
        h.boot();
        ASSERT_TRUE(h.until_screen(rm_menu1));
        for (int i = 0; i < c.children; ++i) progress::db_made().add_child("Kind " + std::to_string(i), i);
        if (c.one_plays) play_as(progress::class_list().front().id);
        h.runtime().goto_screen(rm_leraar);
        h.frames(1);
        const std::vector<test::sprite_seen> back = h.sprites("spr_button_terug");
        ASSERT_EQ(back.size(), 1u);
        EXPECT_TRUE(h.sprites("spr_button_menu").empty());
        h.click(back[0].x, back[0].y);
        EXPECT_EQ(h.screen(), c.back_to);
    }
}

// The teacher's Export writes the class into the documents folder of the one playing, and
// Import, pressed twice, reads that file back without counting anything twice.
TEST_F(children, TheTeachersExportLandsInTheDocumentsFolderAndImportsOnce) {
    test::harness h{unstarted()};
    std::filesystem::create_directories(h.home_dir() + "Documents");
    progress::store& s = progress::db_made();
    const progress::child_id ann = s.add_child("Ann", 0);
    ASSERT_TRUE(s.record({progress::new_uid(), ann, 1'800'000'000, 2, 34, "\xE2\x82\xAC" "3", "", 300, 300, 1, true, 1200, false}));
    h.boot();
    ASSERT_TRUE(h.until_screen(rm_kies));
    h.frames(2);
    h.runtime().goto_screen(rm_leraar);
    h.frames(1);
    auto press_word = [&](text_id id) {
        word_button* b = h.find<word_button>([&](const word_button& w) { return w.label == id; });
        ASSERT_NE(b, nullptr) << static_cast<int>(id);
        h.click_on(*b);
        h.frames(1);
    };
    auto exports = [&] {
        std::vector<std::string> v;
        for (const auto& e : std::filesystem::directory_iterator(h.home_dir() + "Documents")) v.push_back(e.path().string());
        return v;
    };
    press_word(text_id::export_csv);
    const std::vector<std::string> files = exports();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(h.shows_text("Opgeslagen als " + files[0]));
    EXPECT_NE(read(files[0]).find(",Ann,"), std::string::npos);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        press_word(text_id::import_csv);
        EXPECT_TRUE(h.shows_text("Antwoorden erbij: 0, kinderen erbij: 0, antwoorden die er al waren: 1."));
        EXPECT_EQ(progress::class_list().size(), 1u);
        EXPECT_EQ(progress::db().answers(ann).size(), 1u);
    }
}

TEST_F(children, TheClassOverviewSaysEveryShareInWordsAndNumbers) {
    test::harness h{unstarted()};
    progress::store& s = progress::db_made();
    const progress::child_id ann = s.add_child("Ann", 3);
    const std::int64_t t = 1'800'000'000;
    // Game 3: four exercises, three of them right at once (75%).
    for (int i = 0; i < 4; ++i) {
        progress::answer a{progress::new_uid(), ann, t + i, 3, 56, "\xE2\x82\xAC" "20 \xE2\x88\x92 \xE2\x82\xAC" "13",
                           "", 700, 700, 1, true, 1000, false};
        if (i == 0) {
            a.correct = false;
            a.given = 800;
            ASSERT_TRUE(s.record(a));
            a.uid = progress::new_uid();
            a.attempt = 2;
            a.correct = true;
            a.given = 700;
        }
        ASSERT_TRUE(s.record(a));
    }
    h.boot();
    ASSERT_TRUE(h.until_screen(rm_kies));
    h.runtime().goto_screen(rm_leraar);
    h.frames(1);
    EXPECT_TRUE(h.shows_text("75% (4)"));
    EXPECT_TRUE(h.shows_text("Meteen goed:"));
    for (const char* w : {"80% of meer", "50% tot 80%", "minder dan 50%", "nog niet gespeeld"}) EXPECT_TRUE(h.shows_text(w)) << w;
    // The child's own page: the exercise most often wrong.
    h.click_on(*h.first<child_row>());
    h.frames(1);
    EXPECT_TRUE(h.shows_text("\xE2\x82\xAC" "20 \xE2\x88\x92 \xE2\x82\xAC" "13 in spel 3: 1 van 4 fout"));
    EXPECT_EQ(share_band(4, 3), 2);
    EXPECT_EQ(share_band(5, 4), 3);
    EXPECT_EQ(share_band(4, 1), 1);
    EXPECT_EQ(share_band(0, 0), 0);
}

TEST_F(children, GameOneRecordsAPieceTooManyAndTheAmountLaid) {
    test::harness h{unstarted()};
    const progress::child_id ann = progress::db_made().add_child("Ann", 0);
    h.boot();
    ASSERT_TRUE(h.until_screen(rm_kies));
    play_as(ann);
    test::enter_game(h, rm_spel1);
    h.frames(1);  // the buttons come one frame after the controller
    h.pose(game1_exercise{700});
    auto lay = [&](int soort) {
        test::tap_denomination(h, soort);
        h.frames(14);
    };
    lay(9);  // €5
    lay(9);  // €10: too much, it goes back
    h.frames(10);
    lay(8);  // €2: €7
    h.frames(5);
    const std::vector<progress::answer> rows = progress::db().answers(ann);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].game, 1);
    EXPECT_EQ(rows[0].exercise, "\xE2\x82\xAC" "7");
    EXPECT_EQ(rows[0].given, 1000);
    EXPECT_FALSE(rows[0].correct);
    EXPECT_EQ(rows[1].given, 700);
    EXPECT_EQ(rows[1].right, 700);
    EXPECT_EQ(rows[1].attempt, 2);
    EXPECT_TRUE(rows[1].correct);
}

// ------------------------------------------------------------------ the file

struct store_file : ::testing::Test {
    std::string dir = test::temp_dir();
    std::string path = dir + "progress.db";
    void TearDown() override { test::remove_tree(dir); }
};

TEST_F(store_file, ADamagedFileIsKeptAsideAndANewOneBegun) {
    {
        std::ofstream f(path, std::ios::binary);
        f << "SQLite format 3" << std::string(1, '\0') << std::string(4000, 'x');
    }
    const std::string damaged = read(path);
    progress::store s;
    EXPECT_EQ(s.open(path, false), progress::open_state::set_aside);
    EXPECT_TRUE(s.is_open());
    EXPECT_EQ(read(s.set_aside_path()), damaged);  // kept byte for byte
    EXPECT_EQ(s.set_aside_path().rfind(path + ".damaged-", 0), 0u);
    const progress::child_id id = s.add_child("Ann", 0);
    EXPECT_TRUE(s.record({progress::new_uid(), id, 1, 1, 34, "\xE2\x82\xAC" "5", "", 500, 500, 1, true, 10, false}));
    s.close();
    progress::store again;
    EXPECT_EQ(again.open(path, false), progress::open_state::ready);
    EXPECT_EQ(again.answer_count(), 1);
}

// A page of the answers' table overwritten: found at the start whatever the file's size (a
// large file has only the quick check, which still reads every page), and the file kept aside.
TEST_F(store_file, ADamagedPageIsFoundInASmallAndInALargeFile) {
    for (int padding_mb : {0, 12}) {
        SCOPED_TRACE(padding_mb);
        std::int64_t root = 0, page = 0;
        {
            progress::store s;
            ASSERT_EQ(s.open(path, true), progress::open_state::ready);
            const progress::child_id ann = s.add_child("Ann", 0);
            std::vector<progress::answer> v;
            for (int i = 0; i < 400; ++i)
                v.push_back({progress::new_uid(), ann, 1'800'000'000 + i, 1 + i % 6, 34, "\xE2\x82\xAC" + std::to_string(i),
                             "", 100 * i, 100 * i, 1, true, 900, false});
            ASSERT_EQ(s.record_all(v), 400);
        }
        {
            // Another program's table makes the file large; then the answers' pages are read.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
            const std::string pad = "CREATE TABLE pad(b BLOB); INSERT INTO pad VALUES (zeroblob(" +
                                    std::to_string(padding_mb << 20) + ")); PRAGMA wal_checkpoint(TRUNCATE);";
            if (padding_mb) {
                ASSERT_EQ(sqlite3_exec(db, pad.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            }
            sqlite3_stmt* q = nullptr;
            sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size) FROM sqlite_master"
                                   " WHERE name = 'answer'", -1, &q, nullptr);
            ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
            root = sqlite3_column_int64(q, 0);
            page = sqlite3_column_int64(q, 1);
            sqlite3_finalize(q);
            sqlite3_close(db);
        }
        ASSERT_GT(std::filesystem::file_size(path), static_cast<std::uintmax_t>(padding_mb) << 20);
        {
            // The table's root page: an interior page, its child pointers now point nowhere.
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp((root - 1) * page + 12);
            f.write(std::string(64, '\x7f').data(), 64);
        }
        const std::string damaged = read(path);
        progress::store s;
        EXPECT_EQ(s.open(path, false), progress::open_state::set_aside);
        EXPECT_EQ(read(s.set_aside_path()), damaged);
        EXPECT_EQ(s.answer_count(), 0);
        s.close();
        test::remove_tree(dir);
        std::filesystem::create_directories(dir);
    }
}

TEST_F(store_file, ANewerFileIsLeftAsItIsAndTheGamePlaysWithoutChildren) {
    {
        progress::store s;
        s.open(path, true);
        s.add_child("Ann", 0);
    }
    {
        // As a newer game would leave it: the header's bytes 60 to 63 hold the schema version.
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(60);
        const char v[4] = {0, 0, 0, 99};
        f.write(v, 4);
    }
    const std::string before = read(path);
    progress::store s;
    EXPECT_EQ(s.open(path, false), progress::open_state::newer);
    EXPECT_FALSE(s.is_open());
    EXPECT_EQ(s.file_version(), 99);
    EXPECT_EQ(read(path), before);
}

// Where the platform cannot keep the record (a browser's storage full or refused), the
// teacher's page says so, in words that tell the teacher what to do; where it can, nothing.
TEST_F(children, TheTeachersPageSaysWhenTheRecordIsNotKept) {
    static bool kept_now = true;
    static std::string asked;
    plat::set_kept_check([](const std::string& path) {
        asked = path;
        return kept_now;
    });
    const std::string warning = "De browser bewaart deze voortgang niet (vol of niet toegestaan): exporteer haar voor het sluiten.";
    for (bool kept : {true, false}) {
        SCOPED_TRACE(kept);
        kept_now = kept;
        test::harness h{unstarted()};
        progress::db_made().add_child("Ann", 0);
        h.boot();
        ASSERT_TRUE(h.until_screen(rm_kies));
        h.runtime().goto_screen(rm_leraar);
        h.frames(1);
        EXPECT_EQ(h.shows_text(warning), !kept);
        EXPECT_EQ(asked, progress::db_path());
        progress::reset();
    }
    plat::set_kept_check(nullptr);
}

// Merged from several tablets a class can pass 36 children: "Wie speelt er?" shows them 36
// to a page with its number, the arrows go round, every child can be found and play, and a
// switch of child opens on that child's page. The class overview numbers its pages too.
TEST_F(children, AClassPastThirtySixIsShownAPageAtATime) {
    test::harness h{unstarted()};
    progress::store& s = progress::db_made();
    for (int i = 0; i < 40; ++i) ASSERT_NE(s.add_child("Kind " + std::string(i < 10 ? "0" : "") + std::to_string(i), i % 36), progress::no_child);
    h.boot();
    ASSERT_TRUE(h.until_screen(rm_kies));
    h.frames(2);
    auto names = [&] {
        std::vector<std::string> v;
        for (const child_tile* t : h.all<child_tile>()) v.push_back(t->who.name);
        return v;
    };
    auto turn = [&](int step) {
        page_arrow* b = h.find<page_arrow>([&](const page_arrow& a) { return a.step == step; });
        ASSERT_NE(b, nullptr);
        h.click_on(*b);
        h.frames(1);
    };
    struct seen { int step; std::size_t tiles; std::string first, number; };
    const seen pages[] = {{0, 36, "Kind 00", "1/2"}, {1, 4, "Kind 36", "2/2"}, {1, 36, "Kind 00", "1/2"},
                          {-1, 4, "Kind 36", "2/2"}};
    for (const seen& p : pages) {
        SCOPED_TRACE(p.number + " after " + std::to_string(p.step));
        if (p.step) turn(p.step);
        const std::vector<std::string> v = names();
        ASSERT_EQ(v.size(), p.tiles);
        EXPECT_EQ(v.front(), p.first);
        EXPECT_TRUE(h.shows_text(p.number));
    }
    // Every tile of a page stands inside the screen, clear of the arrows.
    for (const page_arrow* b : h.all<page_arrow>())
        for (const child_tile* t : h.all<child_tile>()) EXPECT_GT(std::abs(t->x - b->x), t->size / 2 + 65);
    child_tile* last = h.all<child_tile>().back();
    const progress::child_id id = last->who.id;
    h.click_on(*last);
    h.frames(1);
    h.click_on(*last);
    ASSERT_TRUE(h.until_screen(rm_menu1));
    EXPECT_EQ(progress::current(), id);
    h.runtime().goto_screen(rm_kies);
    h.frames(2);
    EXPECT_TRUE(h.shows_text("2/2"));
    EXPECT_EQ(names().back(), "Kind 39");

    // The class overview, 11 rows a page: 40 children on 4 pages.
    h.runtime().goto_screen(rm_leraar);
    h.frames(1);
    EXPECT_TRUE(h.shows_text("1/4"));
    word_button* on = h.find<word_button>([](const word_button& w) { return w.label == text_id::page_on; });
    ASSERT_NE(on, nullptr);
    h.click_on(*on);
    h.frames(1);
    EXPECT_TRUE(h.shows_text("2/4"));
    EXPECT_FALSE(h.shows_text("1/4"));
}

TEST_F(children, ANewerFileLeadsFromTheSplashToTheMainMenu) {
    test::harness h{unstarted()};
    {
        progress::store& s = progress::db_made();
        s.add_child("Ann", 0);
        progress::reset();
    }
    {
        std::fstream f(progress::db_path(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(60);
        const char v[4] = {0, 0, 0, 99};
        f.write(v, 4);
    }
    h.boot();
    ASSERT_TRUE(h.until_screen(rm_menu1));
    EXPECT_EQ(progress::db().state(), progress::open_state::newer);
}

TEST_F(store_file, AMissingFileIsMadeOnlyWhenAskedAndAtTheNewestVersion) {
    progress::store s;
    EXPECT_EQ(s.open(path, false), progress::open_state::absent);
    EXPECT_FALSE(exists(path));
    EXPECT_EQ(s.open(path, true), progress::open_state::ready);
    EXPECT_EQ(s.file_version(), progress::store::schema_version());
}

TEST_F(store_file, ChildValuesAndNamesKeepTheirRules) {
    progress::store s;
    s.open(path, true);
    const progress::child_id a = s.add_child("Ann", 0);
    EXPECT_EQ(s.add_child("Ann", 0), progress::no_child);  // the same child twice
    EXPECT_NE(s.add_child("Ann", 1), progress::no_child);  // another Ann, another picture
    EXPECT_EQ(s.add_child("", 2), progress::no_child);
    EXPECT_FALSE(s.child_value(a, "rating.game2"));
    EXPECT_TRUE(s.set_child_value(a, "rating.game2", 1210.5));
    EXPECT_TRUE(s.set_child_value(a, "rating.game2", 1250));
    EXPECT_EQ(s.child_value(a, "rating.game2"), 1250);
    // An answer for no child is not kept.
    EXPECT_FALSE(s.record({progress::new_uid(), 999, 1, 1, 34, "x", "", 1, 1, 1, true, 1, false}));
    EXPECT_EQ(s.answer_count(), 0);
    EXPECT_EQ(s.remove_child(a), 0);
    EXPECT_FALSE(s.child_value(a, "rating.game2"));
}

// ------------------------------------------------------------------ merging

TEST_F(store_file, AnExportMergedTwiceAddsItsAnswersOnce) {
    progress::store a;
    a.open(path, true);
    const progress::child_id ann = a.add_child("Ann", 0);
    const progress::child_id odd = a.add_child("=cmd|' /C calc'!A0, \"x\"", 5);
    progress::answer one{progress::new_uid(), ann, 1'800'000'000, 4, 56, "\xE2\x82\xAC" "0,50 + \xE2\x82\xAC" "1,20",
                         "ijsje, bal", 170, 160, 1, false, 2500, true};
    progress::answer two = one;
    two.uid = progress::new_uid();
    two.given = 170;
    two.attempt = 2;
    two.correct = true;
    progress::answer three{progress::new_uid(), odd, 1'800'000'100, 1, 34, "\xE2\x82\xAC" "7", "", 700, 700, 1, true, 900, false};
    ASSERT_TRUE(a.record(one) && a.record(two) && a.record(three));
    const std::string csv = progress::export_csv(a);
    EXPECT_EQ(csv.substr(0, csv.find('\r')),
              "answer_id,child,picture,time,game,level,exercise,products,right_cents,given_cents,attempt,correct,ms,read_aloud");
    EXPECT_NE(csv.find("2027-01-15T08:00:00Z"), std::string::npos);
    // A name a spreadsheet would take for a formula is written after an apostrophe.
    EXPECT_NE(csv.find("\"'=cmd|' /C calc'!A0, \"\"x\"\"\""), std::string::npos);

    const std::string other = dir + "other.db";
    progress::store b;
    b.open(other, true);
    const progress::child_id own_ann = b.add_child("Ann", 0);
    const progress::merge_result r1 = progress::import_csv(b, csv);
    EXPECT_TRUE(r1.read);
    EXPECT_EQ(r1.answers_added, 3);
    EXPECT_EQ(r1.children_added, 1);
    const progress::merge_result r2 = progress::import_csv(b, csv);
    EXPECT_EQ(r2.answers_added, 0);
    EXPECT_EQ(r2.answers_known, 3);
    EXPECT_EQ(r2.children_added, 0);
    ASSERT_EQ(b.children().size(), 2u);
    // The same child by name and picture: Ann's answers are the tablet's own Ann's.
    std::vector<progress::answer> got = b.answers(own_ann);
    ASSERT_EQ(got.size(), 2u);
    one.child = two.child = own_ann;
    EXPECT_EQ(got[0], one);
    EXPECT_EQ(got[1], two);
    EXPECT_EQ(b.figures(own_ann, one.time)[3].done_all, 1);
    EXPECT_EQ(b.figures(own_ann, one.time)[3].first_right_all, 0);
    bool odd_back = false;
    for (const progress::child& c : b.children()) odd_back = odd_back || c.name == "=cmd|' /C calc'!A0, \"x\"";
    EXPECT_TRUE(odd_back);
}

TEST_F(store_file, AnImportSkipsLinesThatAreNoAnswers) {
    progress::store b;
    b.open(path, true);
    const std::string header =
        "answer_id,child,picture,time,game,level,exercise,products,right_cents,given_cents,attempt,correct,ms,read_aloud\r\n";
    const std::string good = "0123456789abcdef0123456789abcdef,Ann,1f436,2027-01-15T08:00:00Z,2,34,\xE2\x82\xAC" "5,,500,500,1,1,10,0\r\n";
    const std::string bad[] = {
        "0123456789abcdef,Ann,1f436,2027-01-15T08:00:00Z,2,34,x,,500,500,1,1,10,0\r\n",   // short id
        "0123456789abcdef0123456789abcdeg,Ann,1f436,2027-01-15T08:00:00Z,2,34,x,,500,500,1,1,10,0\r\n",  // not hex
        "1123456789abcdef0123456789abcdef,Ann,1f600,2027-01-15T08:00:00Z,2,34,x,,500,500,1,1,10,0\r\n",  // no animal
        "2123456789abcdef0123456789abcdef,Ann,1f436,yesterday,2,34,x,,500,500,1,1,10,0\r\n",
        "3123456789abcdef0123456789abcdef,Ann,1f436,2027-01-15T08:00:00Z,7,34,x,,500,500,1,1,10,0\r\n",  // game 7
        "4123456789abcdef0123456789abcdef,,1f436,2027-01-15T08:00:00Z,2,34,x,,500,500,1,1,10,0\r\n",     // no name
        "5123456789abcdef0123456789abcdef,Ann,1f436,2027-01-15T08:00:00Z,2,34,x,,500\r\n",               // cut short
    };
    std::string text = header + good;
    for (const std::string& l : bad) text += l;
    const progress::merge_result r = progress::import_csv(b, text);
    EXPECT_EQ(r.answers_added, 1);
    EXPECT_EQ(r.lines_skipped, static_cast<int>(std::size(bad)));
    EXPECT_EQ(b.answer_count(), 1);
    // Another program's file is not read at all.
    EXPECT_FALSE(progress::import_csv(b, "name,score\r\nAnn,3\r\n").read);
}

TEST_F(store_file, ThisWeekAndEveryWeekAreCountedApart) {
    progress::store s;
    s.open(path, true);
    const progress::child_id a = s.add_child("Ann", 0);
    const std::int64_t now = 1'800'000'000, week = 7 * 86400;
    for (std::int64_t t : {now - 2 * week, now - week, now - week + 60, now})
        ASSERT_TRUE(s.record({progress::new_uid(), a, t, 5, 78, "x", "", 1, 1, 1, true, 1, false}));
    const progress::game_figures f = s.figures(a, now)[4];
    EXPECT_EQ(f.done_week, 1);
    EXPECT_EQ(f.done_all, 4);
    ASSERT_EQ(f.weeks.size(), 3u);
    EXPECT_EQ(f.weeks[1].done, 2);
    EXPECT_EQ(f.weeks[2].week, progress::week_of(now));
    EXPECT_EQ(progress::week_of(now) - progress::week_of(now - 2 * week), 2);
}
