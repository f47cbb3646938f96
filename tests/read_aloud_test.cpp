// SPDX-License-Identifier: GPL-3.0-or-later
// Every game playable by a child who cannot read: the answers are heard in the order of the
// buttons, each lit while it is said; game 5's price list shows a picture on every card and
// reads a card when tapped; game 6's receipt reads its lines; game 1 says what lies on the
// table. Everything as the headless speech recorder hears it.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/speech.h"
#include "exercises/answer_button.h"
#include "exercises/exercises.h"
#include "games/catalogue.h"
#include "games/game1/but_game1.h"
#include "games/game1/control.h"
#include "games/game2/game2_control.h"
#include "games/game5/game5_control.h"
#include "games/game5/price_lists.h"
#include "games/game6/bonnetje.h"
#include "games/game6/game6_control.h"
#include "games/shop.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// Works only on a screen that has made its speaker button, since the pointer first returns is
// followed without a check; every test here enters a game before it taps.
speaker_button& speaker(harness& h) { return *h.first<speaker_button>(); }
void tap_speaker(harness& h) { h.click(speaker(h).x, speaker(h).y); }

// Game 2 at level 56 (which reads only when tapped), its buttons showing 3, 4, 5 and 6 euro.
void game2_with_answers(harness& h) {
    // The frames let the screen settle before the buttons are changed.
    test::enter_game(h, rm_spel2, 56);
    h.frames(25);
    const cents amounts[] = {300, 400, 500, 600};
    // The button's idd is the index into amounts, so it must be 0 to 3: button 0 gets 300 cents
    // and button 3 gets 600.
    h.runtime().each<antwoord_game2>([&](antwoord_game2& b) { b.antwoord = amounts[b.idd]; });
    // The amount asked is 500, which makes button 2 the right one and the other three wrong; the
    // tests below choose their buttons by this.
    h.pose(game2_exercise{500});
}

// The buttons drawn larger than the others in the last frame, by place.
std::vector<int> lit_buttons(harness& h) {
    // A drawn sprite belongs to a button when it stands at exactly the button's x and y, and it
    // counts as lit when its scale is above 1. The result holds idd values, and is empty when no
    // button is drawn enlarged.
    std::vector<int> v;
    for (const answer_button* b : answer_buttons())
        for (const test::sprite_seen& s : h.sprites("spr_button_128_gr"))
            if (s.x == b->x && s.y == b->y && s.xscale > 1) v.push_back(b->idd);
    return v;
}

TEST(AnswersHeard, AfterTheQuestionInTheOrderOfTheButtonsEachLitWhileItIsSaid) {
    // Indexed by taal, so the order must be Dutch, English, French. Each amount is written out in
    // words, 300 cents as "drie euro", and the word for "or" stands only before the last answer.
    const char* said[] = {
        "Hoeveel geld ligt er? Is het drie euro, vier euro, vijf euro of zes euro?",
        "How much money is shown? Is it three euros, four euros, five euros or six euros?",
        "Quelle somme d'argent vois-tu ? Est-ce trois euros, quatre euros, cinq euros ou six euros?",
    };
    for (int taal = 0; taal < 3; ++taal) {
        // A harness of its own for each language, so nothing said or lit in one round is carried
        // into the next.
        harness h(test::game_options(taal));
        game2_with_answers(h);
        EXPECT_TRUE(lit_buttons(h).empty());
        tap_speaker(h);
        ASSERT_EQ(h.spoken().size(), 1u);
        EXPECT_EQ(h.spoken()[0], said[taal]);
        // Frame by frame until the sentence ends: the buttons light one at a time, left to right.
        std::vector<int> order;
        // The limit of 2000 frames ends the loop even if the voice never stops; the check after it
        // that no button is lit would then see the state at that moment.
        for (int f = 0; f < 2000 && h.speech().is_speaking(); ++f) {
            const std::vector<int> lit = lit_buttons(h);
            ASSERT_LE(lit.size(), 1u) << "one at a time";
            // A place is added only when it differs from the last one added, so a button lit for
            // many frames counts once. Lit places 0, 0, none, 1, 1 give {0, 1}; a button lit again
            // after another one would show up twice and fail the comparison.
            if (!lit.empty() && (order.empty() || order.back() != lit[0])) order.push_back(lit[0]);
            h.frames(1);
        }
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3})) << taal;
        EXPECT_TRUE(lit_buttons(h).empty()) << "none lit once the voice is done";
    }
}

TEST(AnswersHeard, FewerButtonsAfterAWrongOneAreReadAsTheyStand) {
    harness h(test::game_options(0));
    game2_with_answers(h);
    // Button 1 shows 400 while 500 is asked, so the click is a wrong answer.
    antwoord_game2* four = h.find<antwoord_game2>([](const antwoord_game2& b) { return b.idd == 1; });
    h.click_on(*four);  // wrong
    h.frames(40);
    // Whatever was said about the wrong answer is dropped here, so that the question is the only
    // sentence counted after the tap.
    h.clear_spoken();
    tap_speaker(h);
    ASSERT_EQ(h.spoken().size(), 1u);
    EXPECT_EQ(h.spoken()[0], "Hoeveel geld ligt er? Is het drie euro, vijf euro of zes euro?");
}

TEST(AnswersHeard, ChoosingIsUnchangedWhileTheVoiceSpeaks) {
    harness h(test::game_options(0));
    game2_with_answers(h);
    tap_speaker(h);
    h.frames(30);
    // The test means something only if the voice is still busy at this point, so it stops here
    // when the sentence has already ended.
    ASSERT_TRUE(h.speech().is_speaking());
    antwoord_game2* right = h.find<antwoord_game2>([](const antwoord_game2& b) { return b.antwoord == 500; });
    // Earlier traces are cleared so that the single "goed geklikt" counted below must come from
    // this click.
    h.clear_traces();
    h.click_on(*right);
    EXPECT_EQ(h.count_trace("goed geklikt"), 1) << "chosen at once, the voice still speaking";
    // The finished exercise is looked for in gedaan only after success_delay frames, the game's
    // own constant, so the test follows if that delay is changed.
    h.frames(antwoord_game2::success_delay);
    EXPECT_EQ(h.g().gedaan, 1);
}

TEST(AnswersHeard, AWrongAnswerSaysTryAgainAfterItsSound) {
    const char* again[] = {"Nog een keer.", "Try again.", "Encore une fois."};
    for (int taal = 0; taal < 3; ++taal) {
        harness h(test::game_options(taal));
        game2_with_answers(h);
        antwoord_game2* wrong = h.find<antwoord_game2>([](const antwoord_game2& b) { return b.antwoord == 300; });
        // Cleared just before the click, so the list compared next holds only the sound of the
        // wrong answer.
        h.clear_sounds();
        h.click_on(*wrong);
        EXPECT_EQ(h.sounds(), (std::vector<std::string>{"snd_wrong"}));
        EXPECT_TRUE(h.spoken().empty()) << "not over the sound";
        // Silence is checked straight after the click and speech only after this delay; together
        // they pin the order of sound first, words second.
        h.frames(speaker_button::try_again_delay);
        ASSERT_EQ(h.spoken().size(), 1u);
        EXPECT_EQ(h.spoken()[0], again[taal]);
        EXPECT_EQ(h.g().fout, 1);
    }
}

TEST(Game1Heard, TheSpeakerSaysWhatLiesOnTheTable) {
    harness h(test::game_options(0));
    test::enter_game(h, rm_spel1, 56);
    h.frames(25);
    h.pose(game1_exercise{750});
    tap_speaker(h);
    ASSERT_EQ(h.spoken().size(), 1u);
    EXPECT_EQ(h.spoken()[0], "Leg zeven euro vijftig neer.") << "nothing laid yet";
    for (int k : {8, 6}) {  // 2 euro, 50 cent
        test::tap_denomination(h, k);
        h.frames(14);
    }
    // The recorder is not cleared between the two taps, so the second sentence is at index 1. The
    // pieces laid are 200 + 50 = 250 cents, read as "twee euro vijftig" and added after the
    // unchanged question.
    tap_speaker(h);
    ASSERT_EQ(h.spoken().size(), 2u);
    EXPECT_EQ(h.spoken()[1], "Leg zeven euro vijftig neer. Er ligt twee euro vijftig.");
}

// The level picks the shop's rows and, through shop_cents_flag, whether prices have cents; taal
// picks the language of the names and of the sentence.
struct price_list_case { double niveau; int taal; };

// Carries the parameter and has no set-up of its own, because the test builds a new harness for
// each shop.
class PriceListHeard : public ::testing::TestWithParam<price_list_case> {};

// Every card of every board: its picture beside it, the same for all, and a tap reads its
// name and price as the board shows them.
TEST_P(PriceListHeard, EachCardHasItsPictureAndATapReadsIt) {
    const price_list_case p = GetParam();
    for (int winkel : {1, 2}) {
        harness h(test::game_options(p.taal));
        test::enter_game(h, rm_spel5, p.niveau);
        h.frames(30);
        // The first number is the shop, which decides the board and the rows compared below; the
        // frame after it draws the new board before its sprites are looked up.
        h.pose(game5_exercise{winkel, 1, 2});
        h.frames(1);
        const double bx = cx(game5_layout::price_list.dx), by = cy(game5_layout::price_list.dy);
        const bool cents_ = shop_with_cents(shop_cents_flag(p.niveau));
        // A set keeps one copy of equal pairs of sheet and frame, so its size at the end shows
        // whether two articles share a picture.
        std::set<std::pair<std::string, int>> pictures;
        for (int a = 1; a <= shop_articles; ++a) {
            const article_picture pic = price_list_picture(p.niveau, winkel, a);
            const std::string sheet = plat::sprite_info(pic.sheet).name;
            const price_card card = price_list_card(a);
            // The card's screen rectangle, from the board's draw point and origin.
            const double left = bx - 560 + card.x, top = by - 350 + card.y;
            // Only sprites with the article's own frame and a centre strictly inside the card are
            // counted, so a picture drawn on a neighbouring card does not help this one.
            int seen = 0;
            for (const test::sprite_seen& s : h.sprites(sheet))
                if (s.frame == pic.frame && s.x > left && s.x < left + card.w && s.y > top && s.y < top + card.h) {
                    ++seen;
                    EXPECT_DOUBLE_EQ(s.xscale, price_picture_size / 240) << "not one marked larger";
                    EXPECT_DOUBLE_EQ(s.alpha, 1);
                }
            EXPECT_EQ(seen, 1) << "article " << a;
            pictures.insert({sheet, pic.frame});
            h.clear_spoken();
            // Halfway across the card and 20 below its top edge. The recorder was cleared just
            // before, so the one sentence found belongs to this card.
            h.click(left + card.w / 2, top + 20);
            ASSERT_EQ(h.spoken().size(), 1u) << "article " << a;
            const shop_article& row = shop_row(p.niveau, winkel, a);
            // The expected sentence is built from the shop's row, not written out: the name and
            // price fill the price_line text, and voiced_text then turns that into what the voice
            // is given.
            const std::string expected = voiced_text(
                text_in(p.taal, text_id::price_line, {row.naam[p.taal].get(cents_, 1), money_text(row.price(cents_))}),
                p.taal);
            EXPECT_EQ(h.spoken()[0], expected);
            EXPECT_EQ(h.g().fout, 0) << "a tap on the list is no answer";
        }
        EXPECT_EQ(pictures.size(), 8u) << "eight different pictures";
    }
}

// The prefix makes the suite's name Levels/PriceListHeard, which keeps it apart from the plain
// test below with the same suite name.
INSTANTIATE_TEST_SUITE_P(Levels, PriceListHeard,
                         ::testing::Values(price_list_case{34, 0}, price_list_case{56, 1}, price_list_case{78, 2}));

TEST(PriceListHeard, ReadsALineInWords) {
    harness h(test::game_options(0));
    test::enter_game(h, rm_spel5, 34);
    h.frames(30);
    // price_line gives the written line, still with its euro sign (the three bytes are its UTF-8
    // form); the words for the voice are made from it later.
    const std::string line = h.first<game5_control>()->price_line(1);
    EXPECT_NE(line.find(": \xE2\x82\xAC"), std::string::npos) << line;
    // The grocer's bread of shop 2, as a Dutch child hears it.
    h.pose(game5_exercise{2, 1, 2});
    // rfind with position 0 can match only at the start, so this asks whether the line begins with
    // "brood: ".
    EXPECT_EQ(h.first<game5_control>()->price_line(1).rfind("brood: ", 0), 0u);
}

TEST(ReceiptHeard, ATapReadsItsThreeLines) {
    // Compared letter for letter with what the voice is handed, so spellings such as "feertig" and
    // "fourty" must stay as long as the voice is given them.
    const char* said[] = {"Bal: twaalf euro. Jurk: drie euro vijftig. Jas: negen-en-feertig euro.",
                          "Ball: twelve euros. Dress: three euros fifty. Jacket: fourty-nine euros.",
                          "Ballon de foot : douze euros. Robe : trois euros cinquante. Veste : quarante-neuf euros."};
    for (int taal = 0; taal < 3; ++taal) {
        harness h(test::game_options(taal));
        test::enter_game(h, rm_spel6, 56);
        h.frames(25);
        // The amounts and the article numbers go together by place: 1200 with article 0 is "Bal:
        // twaalf euro", 350 with article 1 is "Jurk: drie euro vijftig".
        h.pose(game6_exercise{{1200, 350, 4900}, {0, 1, 5}});  // Bal, Jurk, Jas
        h.click_on(*h.first<bonnetje>());
        ASSERT_EQ(h.spoken().size(), 1u);
        EXPECT_EQ(h.spoken()[0], said[taal]);
        EXPECT_EQ(h.g().fout, 0);
    }
}

TEST(ProgressHeard, ATapOnTheProgressTextSaysHowFarTheSeriesIs) {
    const char* said[] = {"Gedaan: één van de vijf.", "Done: one of five.", "Fait : un sur cinq."};
    for (int taal = 0; taal < 3; ++taal) {
        harness h(test::game_options(taal));
        test::enter_game(h, rm_spel2, 56);
        // Set directly instead of by playing an exercise, and before the frames run, so the screen
        // already counts one as done when the text is tapped.
        h.g().gedaan = 1;
        h.frames(25);
        h.click_c(game_layout::progress.dx, game_layout::progress.dy);
        ASSERT_EQ(h.spoken().size(), 1u);
        EXPECT_EQ(h.spoken()[0], said[taal]);
        // Below the plate, or on the speaker beside it, it says nothing of the kind.
        for (double dx : {0.0, game_layout::speaker.dx - game_layout::progress.dx}) {
            h.clear_spoken();
            h.click_c(game_layout::progress.dx + dx, game_layout::progress.dy + (dx == 0 ? 120 : 0));
            // The tap on the speaker may well say something else, so the check is that no sentence
            // is the progress text, not that there is silence.
            for (const std::string& s : h.spoken()) EXPECT_NE(s, said[taal]);
        }
    }
}

}  // namespace
