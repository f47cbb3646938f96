// SPDX-License-Identifier: GPL-3.0-or-later
// A language added as one row of the language table: the test build's language
// (CENTJES_PSEUDO_LANGUAGE, core/languages.h), which reads the Dutch words with each one marked
// "[nl:…]" and has no voice. The whole game is built again with it under the address and
// undefined-behaviour sanitizers and bounds-checked containers, and a child and a teacher
// play every screen in it: each text shown, and each text baked into its images, comes from
// the words tables in that language; the flags, the settings' flag and game 5's board are its
// own; nothing is said. The last test lists what a real fourth language still needs.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/languages.h"
#include "core/speech.h"
#include "core/words.h"
#include "exercises/answer_button.h"
#include "exercises/exercises.h"
#include "games/game1/but_game1.h"
#include "games/game5/game5_control.h"
#include "games/game5/price_lists.h"
#include "menus/leraar.h"
#include "menus/popup_taal.h"
#include "menus/wie_speelt.h"
#include "progress/children.h"
#include "progress/progress.h"
#include "settings/ouder_control.h"
#include "settings/popup_instellingen.h"
#include "tests/childs_road.h"
#include "tests/harness.h"

namespace {

using namespace game;

constexpr int pseudo = language_count - 1;
static_assert(languages[pseudo].marked, "the test build's language is the table's last row");
constexpr const char* child_name = "Ann";

const std::string& mark() {
    static const std::string m = std::string("[") + languages[languages[pseudo].words].code + ":";
    return m;
}

// What is left of a text once its marked parts are taken out, the innermost first (a marked
// question holds marked names).
std::string unmarked(std::string s) {
    for (std::size_t open; (open = s.rfind(mark())) != std::string::npos;) {
        const std::size_t close = s.find(']', open);
        if (close == std::string::npos) break;
        s.erase(open, close - open + 1);
    }
    return s;
}

// A word not from the words tables: letters outside every marked part. A lone letter is a
// key of the name entry, and the child's name is the teacher's own.
bool stray_word(const std::string& text) {
    if (text == child_name) return false;
    int letters = 0;
    for (char c : unmarked(text)) letters += (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return letters > 1;
}

// Looks at every frame: stray words by screen, and the marked texts each screen showed.
class watcher : public test::road_watch<watcher> {
    friend class test::road_watch<watcher>;

public:
    explicit watcher(test::harness& h) : road_watch(h) {}
    // Pressed for two frames, then let go: how a finger taps the menus' buttons.
    void tap(double x, double y) {
        h_.press(x, y);
        frames(2);
        h_.release(x, y);
        frames(3);
    }
    // Only while the language is chosen: before, and while the settings step through the
    // others, other words are right.
    void after_step() {
        if (h_.g().taal != languages[pseudo].taal) {
            h_.clear_spoken();
            return;
        }
        for (const test::text_seen& t : h_.texts()) {
            if (stray_word(t.text)) stray_.insert(std::to_string(h_.screen()) + ": \"" + t.text + "\"");
            if (t.text.find(mark()) != std::string::npos) ++marked_[h_.screen()];
        }
        seen_.insert(h_.screen());
        if (!h_.spoken().empty()) said_ = true;
        h_.clear_spoken();
    }
    const std::set<std::string>& stray() const { return stray_; }
    int marked_on(int screen) const { return marked_.count(screen) ? marked_.at(screen) : 0; }
    bool said() const { return said_; }
    bool seen(int screen) const { return seen_.count(screen) > 0; }

private:
    std::set<std::string> stray_;
    std::map<int, int> marked_;
    std::set<int> seen_;
    bool said_ = false;
};

// Every live object of a kind or of a kind made from it.
template <class T> std::vector<T*> all_of(test::harness& h) {
    std::vector<T*> v;
    for (plat::object* o : h.runtime().live_objects())
        if (auto* t = dynamic_cast<T*>(o)) v.push_back(t);
    return v;
}

// The right OK of the parents' gate, then the settings popup is up.
void through_gate(test::harness& h, watcher& w) {
    w.tap(960 - 160, 640);  // the gear
    w.frames(40);
    if (auto* gate = h.first<ouder_control>()) {
        const offset o = ouder_ok_offset(gate->antwoord);
        h.press(gate->x + o.dx, gate->y + o.dy);
        w.frames(2);
        h.release(gate->x + o.dx, gate->y + o.dy);
    }
    w.frames(130);
}

// A series of two exercises, each answered wrong, then right; game 1 lays one piece and is
// left with R. Ends on the results popup of the multiple-choice games.
void play(test::harness& h, watcher& w, int screen) {
    w.frames(30);
    if (screen == rm_spel1) {
        if (auto* b = h.first<but_game1>()) w.click(b->x, b->y);
        w.frames(30);
        h.key('R');
        w.frames(10);
        return;
    }
    for (int exercise = 0; exercise < 2 && h.screen() == screen; ++exercise) {
        for (int i = 0; i < 40 && all_of<answer_button>(h).empty(); ++i) w.frames(1);
        ASSERT_EQ(all_of<multiple_choice_control>(h).size(), 1u);
        const cents right_answer = all_of<multiple_choice_control>(h)[0]->getal;
        for (bool right : {false, true})
            for (const answer_button* b : all_of<answer_button>(h))
                if ((b->antwoord == right_answer) == right) {
                    w.click(b->x, b->y);
                    w.frames(3);
                    break;
                }
        w.frames(45);
    }
    w.frames(130);  // the results popup slides in
}

struct pseudo_language : ::testing::Test {
    void TearDown() override { progress::reset(); }
};

TEST_F(pseudo_language, EveryScreenShowsItAndOnlyIt) {
    test::harness::options o;
    o.boot = false;
    o.settings = "[settings]\nopdrachten=2\npopup=1\nmuziek=1\n";  // no language chosen yet
    test::harness h(o);
    ASSERT_NE(progress::db_made().add_child(child_name, 0), progress::no_child);
    h.boot();
    watcher w(h);

    // "Wie speelt er?", then the language popup, with a flag for each row of the table.
    ASSERT_TRUE(h.until_screen(rm_kies));
    w.frames(2);
    h.click_on(*h.first<child_tile>());
    h.click_on(*h.first<child_tile>());
    ASSERT_TRUE(h.until_screen(rm_menu1, 5));
    for (int i = 0; i < 300 && h.first<popup_taal>() && h.first<popup_taal>()->y > H / 2; ++i) w.frames(1);
    ASSERT_EQ(h.count<language_flag<pseudo>>(), 1);
    EXPECT_EQ(h.sprites(languages[pseudo].flag_sprite).size(), 1u);
    h.click_c(taal_flag_offsets[pseudo].dx, taal_flag_offsets[pseudo].dy);
    w.frames(40);
    EXPECT_EQ(h.g().taal, languages[pseudo].taal);
    EXPECT_EQ(h.count<language_flag<0>>(), 0);
    EXPECT_FALSE(can_say());  // no voice: no speaker anywhere, nothing said

    // The credits in and out.
    w.tap(960 + 160, 640);
    w.frames(130);
    w.tap(960, 540);
    w.frames(150);

    // The settings: the flag steps through every language and round to this one.
    through_gate(h, w);
    const vlaggen* flag = h.first<vlaggen>();
    ASSERT_NE(flag, nullptr);
    for (int step = 1; step <= language_count; ++step) {
        w.click(flag->x, flag->y);
        w.frames(2);
        const int l = (pseudo + step) % language_count;
        EXPECT_EQ(h.g().taal, languages[l].taal) << step;
        ASSERT_EQ(h.sprites("spr_vlaggen").size(), 1u);
        EXPECT_EQ(h.sprites("spr_vlaggen")[0].frame, l);
    }
    const popup_instellingen* panel = h.first<popup_instellingen>();
    w.click(panel->x + 200, panel->y - 160);  // its background, inside no control's box
    w.frames(140);
    EXPECT_EQ(h.count<popup_instellingen>(), 0);

    // Play, a level, the game choice; then every game at every level.
    w.tap(960 - 480, 640);
    EXPECT_EQ(h.screen(), rm_menu2);
    w.tap(960 - 160, 640);
    EXPECT_EQ(h.screen(), rm_menu3);
    for (const level_info& lv : levels())
        for (int s = rm_spel1; s <= rm_spel6; ++s) {
            SCOPED_TRACE(std::to_string(lv.niveau) + " " + std::to_string(s));
            h.g().niveau = lv.niveau;
            h.runtime().goto_screen(s);
            w.frames(1);
            if (s == rm_spel5) {
                w.frames(25);
                int boards = 0;
                for (const auto& spr : h.sprites())
                    if (spr.name.rfind("spr_lijst_", 0) == 0) {
                        ++boards;
                        EXPECT_TRUE(spr.name.ends_with(languages[pseudo].suffix)) << spr.name;
                    }
                EXPECT_EQ(boards, 1);
                // A tap on each card makes the line a voice would read.
                const double bx = 960 + game5_layout::price_list.dx, by = 540 + game5_layout::price_list.dy;
                for (int a = 1; a <= 8; ++a) {
                    bool tapped = false;
                    for (double y = 0; y < 1080 && !tapped; y += 20)
                        for (double x = 0; x < 1920 && !tapped; x += 20)
                            if (price_list_card_at(bx, by, x, y) == a) {
                                w.click(x, y);
                                tapped = true;
                            }
                    EXPECT_TRUE(tapped) << a;
                }
            }
            if (s == rm_spel6) {
                w.frames(25);
                ASSERT_EQ(h.sprites("spr_bonnetje").size(), 1u);
                EXPECT_EQ(h.sprites("spr_bonnetje")[0].frame % language_count, pseudo);
            }
            play(h, w, s);
            if (s != rm_spel1) {
                EXPECT_EQ(h.count<popup_end>(), 1) << "the results popup";
            }
            // Closed, so that the next game starts a series of its own.
            if (const close_end* b = h.first<close_end>()) {
                h.press(b->x, b->y);
                h.release(b->x, b->y);
                w.frames(3);
            }
            h.runtime().goto_screen(rm_menu3);
            w.frames(2);
        }

    // The teacher's page, a child's own figures, "Wie speelt er?" again.
    h.runtime().goto_screen(rm_leraar);
    w.frames(3);
    if (auto* row = h.first<child_row>()) {
        h.click_on(*row);
        w.frames(3);
    }
    h.runtime().goto_screen(rm_kies);
    w.frames(3);

    // The level and game choices show pictures only.
    for (int s : {rm_menu2, rm_menu3}) EXPECT_TRUE(w.seen(s)) << "screen " << s;
    for (int s : {rm_kies, rm_menu1, rm_spel1, rm_spel2, rm_spel3, rm_spel4, rm_spel5, rm_spel6, rm_leraar})
        EXPECT_GT(w.marked_on(s), 0) << "screen " << s << " shows the language";
    EXPECT_EQ(w.stray(), std::set<std::string>{});
    EXPECT_FALSE(w.said());
}

// The texts baked into images: game 5's boards and game 6's receipt in this language.
TEST(pseudo_language_images, TheBoardsAndTheReceiptAreBakedInIt) {
    int boards = 0;
    for (const level_info& lv : levels())
        for (bool cents : {false, true}) {
            const plat::sprite_id id = plat::find_sprite(price_list_name(lv.niveau, cents, pseudo));
            ASSERT_NE(id, plat::no_sprite);
            EXPECT_EQ(spr_lijst(lv.niveau, cents, languages[pseudo].taal), id);
            ++boards;
            for (const auto& frame : plat::sprite_info(id).texts)
                for (const plat::baked_text& t : frame) EXPECT_FALSE(stray_word(t.text)) << t.text;
        }
    EXPECT_EQ(boards, 6);
    const plat::sprite_def& receipt = plat::sprite_info(plat::find_sprite("spr_bonnetje"));
    ASSERT_EQ(receipt.texts.size(), static_cast<std::size_t>(2 * language_count));
    for (int f : {pseudo, pseudo + language_count}) {
        ASSERT_FALSE(receipt.texts[static_cast<std::size_t>(f)].empty());
        for (const plat::baked_text& t : receipt.texts[static_cast<std::size_t>(f)])
            EXPECT_FALSE(stray_word(t.text)) << t.text;
    }
}

// Amounts in this language are read by its row's grammar, with its own (marked) words.
TEST(pseudo_language_images, AmountsAreReadByItsGrammar) {
    EXPECT_EQ(amount_words(350, pseudo), "[nl:drie] [nl:euro] [nl:vijftig]");
    EXPECT_EQ(speech_language(languages[pseudo].taal), std::string());
    EXPECT_EQ(voiced_text("\xE2\x82\xAC" "1", pseudo), "[nl:\xC3\xA9\xC3\xA9n] [nl:euro]");
}

// What the table's row still lacks to be a real language, printed and pinned.
TEST(pseudo_language_images, WhatARealFourthLanguageStillNeeds) {
    const language_row& r = languages[pseudo];
    std::vector<std::string> needs;
    if (r.marked)
        needs.push_back("translations: a column of its own in each words table (core/words.cpp): " +
                        std::to_string(static_cast<int>(text_id::count)) + " texts, " +
                        std::to_string(product_count) + " products in two forms, " + std::to_string(article_count) +
                        " articles, " + std::to_string(receipt_lists * receipt_list_size) + " receipt lines, " +
                        std::to_string(static_cast<int>(number_word::count)) + " number words");
    if (!*r.voice) needs.push_back("a voice: its code for espeak-ng and for the browser's own voices");
    int respellings = 0;
    for (const spoken_name& n : spoken_names()) respellings += n.language == pseudo;
    for (const spoken_name& n : number_respellings()) respellings += n.language == pseudo;
    if (respellings == 0)
        needs.push_back("respellings for its voice (core/words.cpp), checked by the pronunciation test");
    bool flag_listed = false;
    std::ifstream list(CENTJES_SOURCE_DIR "/assets/twemoji.txt");
    for (std::string line; std::getline(list, line);)
        flag_listed = flag_listed || "twemoji/" + line + ".svg" == r.flag_file;
    if (!flag_listed) needs.push_back(std::string("a flag picture: ") + r.flag_file + " in assets/twemoji.txt");
    if (r.grammar == number_grammar::dutch && r.words != dutch)
        needs.push_back("a number grammar of its own, if it does not read numbers as Dutch does");
    for (const std::string& n : needs) std::printf("a fourth language needs %s\n", n.c_str());
    const std::vector<std::string> expected = {
        "translations: a column of its own in each words table (core/words.cpp): " +
            std::to_string(static_cast<int>(text_id::count)) + " texts, 15 products in two forms, 48 articles, "
            "30 receipt lines, 40 number words",
        "a voice: its code for espeak-ng and for the browser's own voices",
        "respellings for its voice (core/words.cpp), checked by the pronunciation test",
        "a flag picture: twemoji/1f3f3.svg in assets/twemoji.txt",
    };
    EXPECT_EQ(needs, expected);
}

}  // namespace
