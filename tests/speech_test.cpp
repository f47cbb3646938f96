// SPDX-License-Identifier: GPL-3.0-or-later
// Questions read aloud: what each game says in each language, when it speaks by itself, and
// that the voice leaves the games' sounds, traces and counts as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/speech.h"
#include "exercises/answer_button.h"
#include "exercises/exercises.h"
#include "games/game1/coin.h"
#include "games/game1/control.h"
#include "games/game2/game2_control.h"
#include "games/game3/game3_control.h"
#include "games/game4/game4_control.h"
#include "games/game5/game5_control.h"
#include "games/game6/game6_control.h"
#include "menus/menus.h"
#include "settings/ouder_control.h"
#include "platform/text_measure.h"
#include "tests/drawn_boxes.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;
using test::box;
using test::drawn_boxes;

namespace {

speaker_button& speaker(harness& h) { return *h.first<speaker_button>(); }
void tap_speaker(harness& h) { h.click(speaker(h).x, speaker(h).y); }

// Every game in every language, tapped at level 56 (which never speaks by itself), with the
// exercise's names and amounts fixed so the sentence is known: the sentence as the voice is
// handed it, its numbers respelled where the voice would misread them.
TEST(Speaking, EveryGameSaysItsQuestionInEachLanguage) {
    struct row { int screen; int taal; std::function<void(harness&)> fix; const char* said; };
    auto g1 = [](cents a) { return [a](harness& h) { h.pose(game1_exercise{a}); }; };
    auto g3 = [](harness& h) { h.pose(game3_exercise{100, 2000, "ijsje"}); };
    auto g4 = [](harness& h) { h.pose(game4_exercise{7100, 8000, "game", "T-shirt"}); };
    // Level 56's clothes shop: the question names the second pick first.
    auto g5 = [](int second, int first) { return [=](harness& h) { h.pose(game5_exercise{2, first, second}); }; };
    auto none = [](harness&) {};
    const row rows[] = {
        {rm_spel1, 0, g1(4680), "Leg zes-en-feertig euro tachtig neer."},
        {rm_spel1, 1, g1(4680), "Put down fourty-six euros eighty."},
        {rm_spel1, 2, g1(4680), "Compose quarante-six euros quatrevingts."},
        {rm_spel1, 1, g1(100), "Put down one euro."},
        {rm_spel1, 2, g1(1899990), "Compose dix-huit mille neuf cent quatrevin-dix-neuf euros quatrevin-dix."},
        {rm_spel2, 0, none, "Hoeveel geld ligt er?"},
        {rm_spel2, 1, none, "How much money is shown?"},
        {rm_spel2, 2, none, "Quelle somme d'argent vois-tu ?"},
        {rm_spel3, 0, g3, "Een ijsje kost één euro. Je betaalt met twintig euro. Wat krijg je terug?"},
        {rm_spel3, 1, g3, "An ice cream costs one euro. You pay with twenty euros. What's the return?"},
        {rm_spel3, 2, g3, "Une glace coûte un euro. Vous payez avec vingt euros. Combien vous rend-on de monnaie?"},
        {rm_spel4, 0, g4, "Een game kost één-en-zeventig euro. Een Tiesjurt kost tachtig euro. Wat kost het samen?"},
        {rm_spel4, 1, g4,
         "A game costs seventy-one euros. A T-shirt costs eighty euros. What is the total cost of these products?"},
        {rm_spel4, 2, g4,
         "Un jeu coûte soixante et onze euros. Un tee-shirt coûte quatrevingts euros. Quel est le coût total?"},
        {rm_spel5, 0, g5(5, 8), "Wat kosten een paar sokken en een pet samen?"},
        {rm_spel5, 1, g5(5, 8), "What is the total cost of a pair of socks and a hat together?"},
        {rm_spel5, 2, g5(3, 7), "Quel est le coût total pour une jupe et une robe?"},
        {rm_spel6, 0, none, "Wat kosten deze producten?"},
        {rm_spel6, 1, none, "What is the total cost of these products?"},
        {rm_spel6, 2, none, "Quel est le coût total de ces articles?"},
    };
    const char* languages[] = {"nl", "en", "fr"};
    for (const row& r : rows) {
        harness h(test::game_options(r.taal));
        test::enter_game(h, r.screen, 56);
        h.frames(25);
        r.fix(h);
        EXPECT_TRUE(h.spoken().empty()) << r.said;
        tap_speaker(h);
        ASSERT_EQ(h.spoken().size(), 1u) << r.said;
        // Games 2 to 6 go on with their answers (AnswersAreHeardInTheOrderOfTheButtons).
        const std::string said = h.spoken()[0];
        EXPECT_EQ(said.substr(0, std::string(r.said).size()), r.said);
        if (r.screen == rm_spel1) {
            EXPECT_EQ(said, r.said);
        } else {
            const std::string intro = std::string(" ") + word(text_id::answers_intro, r.taal) + " ";
            EXPECT_EQ(said.substr(std::string(r.said).size()).rfind(intro, 0), 0u) << said;
        }
        EXPECT_EQ(h.spoken_language(), languages[r.taal]);
        // A second tap reads it again.
        h.frames(3);
        tap_speaker(h);
        EXPECT_EQ(h.spoken().size(), 2u) << r.said;
    }
}

// Groups 3 and 4 hear each question once by itself: after the screen's music has started,
// and only once the question has settled (games 3 to 5 change a name in their first frames).
TEST(Speaking, GroupsThreeAndFourHearEachQuestionOnceByItself) {
    for (int screen = rm_spel1; screen <= rm_spel6; ++screen) {
        for (int taal = 0; taal < 3; ++taal) {
            harness h(test::game_options(taal));
            test::enter_game(h, screen, 34);
            h.frames(60);
            ASSERT_EQ(h.spoken().size(), 1u) << screen << " " << taal;
            const game_controller* c = nullptr;
            for (auto* o : h.runtime().live_objects())
                if (auto* gc = dynamic_cast<const game_controller*>(o)) c = gc;
            ASSERT_NE(c, nullptr);
            // What it read is the question as it stands now, with the answers of the buttons.
            std::string said;
            for (const std::string& p : voiced_parts(c->spoken_parts(), taal)) said += p;
            EXPECT_EQ(h.spoken()[0], said);
            EXPECT_EQ(said.find(voiced_text(c->question(), taal)), 0u);
            if (screen != rm_spel1) {
                EXPECT_GE(answer_buttons().size(), 4u) << "read once the answers stand";
            }
            EXPECT_TRUE(h.playing("bg_music_2")) << "the game's music plays under the voice";
        }
    }
}

TEST(Speaking, TheVoiceComesAfterTheMusicRuleAndEachNewExerciseSpeaksAgain) {
    harness h(test::game_options(0));
    test::enter_game(h, rm_spel2, 34);
    h.frames(40);
    ASSERT_EQ(h.spoken().size(), 1u);
    h.clear_sounds();
    h.key('R');  // a new exercise: the screen restarts
    std::uint64_t restart = h.runtime().frame_count();
    h.frames(40);
    ASSERT_EQ(h.spoken().size(), 2u);
    EXPECT_GT(h.speech().sentences()[1].frame, restart + 1);
    // The music rule stopped everything and started the music again before the voice came.
    EXPECT_EQ(h.sounds(), (std::vector<std::string>{"stop", "bg_music_2"}));
    EXPECT_GE(h.speech().stops(), 1) << "the old sentence ends with its exercise";
}

// A device with no voice of its own for the language (a browser whose only voice sends the
// text out): no speaker is shown and nothing is said, by itself or tapped; a language with a
// voice keeps its speaker.
TEST(Speaking, WithoutAVoiceOnTheDeviceThereIsNoSpeakerAndNothingIsSaid) {
    harness h(test::game_options(1));
    h.without_voice("en");
    test::enter_game(h, rm_spel1, 34);
    h.frames(60);
    tap_speaker(h);
    h.frames(5);
    EXPECT_TRUE(h.spoken().empty());
    EXPECT_TRUE(h.sprites("spr_luidspreker").empty());
    EXPECT_TRUE(h.sprites("spr_button_spreek").empty());
    g().taal = 0;  // Dutch has a voice here
    h.frames(1);
    EXPECT_EQ(h.sprites("spr_luidspreker").size(), 1u);
    tap_speaker(h);
    h.frames(2);
    EXPECT_EQ(h.spoken().size(), 1u);
}

TEST(Speaking, OtherLevelsSpeakOnlyWhenTapped) {
    for (double niveau : {56.0, 78.0}) {
        harness h(test::game_options(0));
        test::enter_game(h, rm_spel1, niveau);
        h.frames(60);
        EXPECT_TRUE(h.spoken().empty()) << niveau;
    }
}

TEST(Speaking, SoundSwitchOffSilencesTheVoice) {
    harness::options o = test::game_options(0);
    o.settings->replace(o.settings->find("muziek=1"), 8, "muziek=0");
    harness h(o);
    test::enter_game(h, rm_spel1, 34);
    h.frames(30);
    tap_speaker(h);
    EXPECT_TRUE(h.spoken().empty());
}

// A tap that came before the music rule ran is read once it has.
TEST(Speaking, ATapInTheFirstFrameWaitsForTheMusic) {
    harness h(test::game_options(1));
    test::enter_game(h, rm_spel6, 56);
    h.frames(25);
    // A new exercise and, in the same frame, a tap on its speaker.
    h.runtime().queue_key(plat::key_r);
    h.queue_click(speaker(h).x, speaker(h).y);
    h.frames(1);
    EXPECT_TRUE(h.spoken().empty());
    h.frames(1);
    EXPECT_EQ(h.spoken(), (std::vector<std::string>{"What is the total cost of these products?"}));
}

TEST(Speaking, TappingTheSpeakerChangesNoSoundTraceOrCount) {
    harness h(test::game_options(0));
    test::enter_game(h, rm_spel3, 56);
    h.frames(25);
    h.clear_sounds();
    h.clear_traces();
    const globals before = h.g();
    for (int i = 0; i < 3; ++i) tap_speaker(h);
    EXPECT_EQ(h.spoken().size(), 3u);
    EXPECT_TRUE(h.sounds().empty());
    EXPECT_TRUE(h.traces().empty());
    EXPECT_EQ(h.g().gedaan, before.gedaan);
    EXPECT_EQ(h.g().fout, before.fout);
    EXPECT_EQ(h.count<antwoord_game3>(), 4);
    EXPECT_EQ(h.screen(), rm_spel3);
}

TEST(Speaking, SpeakerLightsAndTheMusicIsSofterWhileItSpeaks) {
    harness h(test::game_options(0));
    test::enter_game(h, rm_spel2, 56);
    h.frames(25);
    auto plate = [&] { return h.sprites("spr_button_spreek").at(0).frame; };
    EXPECT_EQ(plate(), 0);
    EXPECT_FALSE(h.music_soft());
    h.press(speaker(h).x, speaker(h).y);
    EXPECT_EQ(plate(), 1);
    EXPECT_EQ(h.sprites("spr_luidspreker").at(0).y, speaker(h).y + 8);
    h.release(speaker(h).x, speaker(h).y);
    EXPECT_EQ(plate(), 1) << "lit while speaking";
    EXPECT_TRUE(h.music_soft());
    EXPECT_TRUE(h.playing("bg_music_2"));
    h.frames(1000);
    EXPECT_EQ(plate(), 0);
    EXPECT_FALSE(h.music_soft());
    // Leaving the game ends a sentence at once, and the music is full again on the menu.
    tap_speaker(h);
    h.click_c(back_button_dx, back_button_dy);
    EXPECT_EQ(h.screen(), rm_menu3);
    EXPECT_FALSE(h.speech().is_speaking());
    EXPECT_FALSE(h.music_soft());
}

// The end popup reads its texts: by itself in groups 3 and 4 once it stands still, and when
// its own speaker is tapped. The game's speaker under it does nothing meanwhile.
TEST(Speaking, TheEndPopupReadsItsTexts) {
    struct row { int taal; double niveau; const char* said; };
    const row rows[] = {
        {0, 34, "Gefeliciteerd. Je hebt alle twee de opdrachten gemaakt. Daarvan heb je: twee vragen meteen goed "
                "beantwoord. Helaas heb je ook: één fout gemaakt."},
        {1, 34, "Congratulations. You have completed two exercises. You correctly completed: two exercises. "
                "Unfortunately you also made: one mistake."},
        {2, 56, "Félicitations. Tu as terminé deux exercices. Tu as réussi: deux exercices. Mais, tu as aussi "
                "fait: une erreur."},
    };
    for (const row& r : rows) {
        harness h(test::game_options(r.taal, 2));
        test::enter_game(h, rm_spel6, r.niveau);
        h.g().gedaan = h.g().goed = 2;
        h.g().fout = 1;
        h.frames(200);  // the popup slides in and stands still
        ASSERT_TRUE(h.first<popup_end>());
        h.clear_spoken();
        tap_speaker(h);
        EXPECT_TRUE(h.spoken().empty()) << "the question's speaker is covered by the popup";
        speaker_button_end* s = h.first<speaker_button_end>();
        ASSERT_TRUE(s);
        h.click(s->x, s->y);
        ASSERT_EQ(h.spoken().size(), 1u);
        // The popup's speaker is lit while it reads; the covered one stays dark.
        auto plates = h.sprites("spr_button_spreek");
        ASSERT_EQ(plates.size(), 2u);
        for (auto& p : plates) EXPECT_EQ(p.frame, p.y == s->y ? 1 : 0);
        EXPECT_EQ(h.spoken()[0], r.said);
    }
}

TEST(Speaking, TheEndPopupSpeaksByItselfInGroupsThreeAndFourOnly) {
    for (double niveau : {34.0, 78.0}) {
        harness h(test::game_options(1, 1));
        test::enter_game(h, rm_spel2, niveau);
        h.frames(30);
        h.clear_spoken();
        h.g().gedaan = h.g().goed = 1;
        h.frames(400);
        ASSERT_TRUE(h.first<popup_end>());
        if (niveau == 34)
            EXPECT_EQ(h.spoken(), (std::vector<std::string>{
                                      "Congratulations. You have completed one exercises. You correctly completed: "
                                      "one exercise."}));
        else
            EXPECT_TRUE(h.spoken().empty());
    }
}

// The parental gate is a reading task for adults: nothing over the menus is read aloud.
TEST(Speaking, TheMenusAndTheParentalGateSayNothing) {
    harness h(test::game_options(0));
    h.until_screen(rm_menu1);
    h.frames(30);
    h.click_c(menu_layout::column_dx[1], menu_layout::row_dy);  // settings: the gate opens first
    h.frames(200);
    ASSERT_TRUE(h.first<ouder_control>());
    h.click_c(0, 0);
    h.frames(60);
    EXPECT_TRUE(h.spoken().empty());
}

}  // namespace

namespace {

struct speaker_place : ::testing::Test {
    void SetUp() override { ASSERT_TRUE(plat::measure_with_font_files(CENTJES_FONTS_DIR)); }
    void TearDown() override { plat::set_text_measure({}); }
};

// The speaker overlaps nothing else on any game screen, in any language, at every display
// shape: not the question (at its longest), the progress text, the back button, game 1's
// full rows of pieces, the products, price list, receipt or answer buttons.
TEST_F(speaker_place, ClearOfEverythingOnEveryGameScreen) {
    const std::pair<int, int> shapes[] = {{1920, 1080}, {2048, 1536}, {2340, 1080}, {1280, 800}};
    for (auto [w, hgt] : shapes) {
        for (int screen = rm_spel1; screen <= rm_spel6; ++screen) {
            for (int taal = 0; taal < 3; ++taal) {
                for (std::uint64_t seed = 1; seed <= 3; ++seed) {
                    harness::options o = test::game_options(taal, 100);
                    o.width = w;
                    o.height = hgt;
                    o.seed = seed;
                    harness h(o);
                    test::enter_game(h, screen, seed == 1 ? 34 : seed == 2 ? 56 : 78);
                    h.frames(30);
                    if (screen == rm_spel1) {
                        // The longest question, and two full rows of the largest piece.
                        h.pose(game1_exercise{1899990});
                        for (int i = 0; i < 17; ++i) {
                            const offset b = game1_layout::button(15);  // 500 euro
                            h.click_c(b.dx, b.dy);
                            h.frames(14);
                        }
                        h.frames(120);
                        ASSERT_EQ(h.all<coin>().size(), 17u);
                    }
                    const plat::rectd s = speaker(h).bounds();
                    ASSERT_GE(s.width, 110) << "room for a child's finger";
                    for (const box& b : drawn_boxes(h)) {
                        if (b.what == "bg_spel" || b.what == "spr_vraagband" || b.what == "spr_luidspreker" ||
                            b.what == "spr_button_spreek")
                            continue;  // the backgrounds it stands on, and itself
                        EXPECT_FALSE(b.r.intersects(s))
                            << b.what << " at " << b.r.left << "," << b.r.top << " " << b.r.width << "x" << b.r.height
                            << " on screen " << screen << " taal " << taal << " seed " << seed << " " << w << "x" << hgt;
                    }
                }
            }
        }
    }
}

}  // namespace

namespace {

// On the results popup the speaker stands on the panel beside the title, clear of the title,
// the three lines and the two buttons, in every language and with the longest lines.
TEST_F(speaker_place, OnTheResultsPopupClearOfItsTextsAndButtons) {
    for (int taal = 0; taal < 3; ++taal) {
        for (int fout : {1, 12}) {
            harness h(test::game_options(taal, 100));
            test::enter_game(h, rm_spel3, 56);
            h.g().opdrachten = h.g().gedaan = h.g().goed = 100;
            h.g().fout = fout;
            h.frames(200);
            const speaker_button_end* s = h.first<speaker_button_end>();
            ASSERT_TRUE(s);
            const plat::rectd r = s->bounds();
            const plat::rectd panel = h.first<popup_end>()->bounds();
            EXPECT_TRUE(r.left >= panel.left && r.right() <= panel.right() && r.top >= panel.top) << "on the panel";
            int checked = 0;
            bool over_panel = false;  // what is drawn after the panel stands on it
            for (const box& b : drawn_boxes(h)) {
                if (b.what == "spr_popup_end") { over_panel = true; continue; }
                if (!over_panel || b.what == "spr_luidspreker" || b.what == "spr_button_spreek") continue;
                ++checked;
                EXPECT_FALSE(b.r.intersects(r)) << b.what << " taal " << taal << " fout " << fout;
            }
            EXPECT_GE(checked, 7);  // title, three lines, two buttons with their icons
        }
    }
}

}  // namespace
