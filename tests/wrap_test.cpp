// SPDX-License-Identifier: GPL-3.0-or-later
// Wrapped dialog texts, measured with the typeface that draws them: every line fits its box
// and no line of a wrapped paragraph is left with a single word.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "app/install.h"
#include "platform/dialogs.h"
#include "platform/headless.h"
#include "platform/runtime.h"
#include "platform/text_measure.h"
#include "tests/harness.h"

namespace {

std::vector<std::string> words_of(const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string w; in >> w;) v.push_back(w);
    return v;
}

struct drawn_line { std::string text; double max_width; };

struct wrapped_dialogs : ::testing::Test {
    std::string dir = test::temp_dir();
    plat::recording_display display{1920, 1080};
    plat::recording_sound sound;
    plat::in_game_dialogs dialogs;
    std::unique_ptr<plat::runtime> r;
    void SetUp() override {
        r = std::make_unique<plat::runtime>(display, sound, dialogs, dir, 1);
        plat::set_rt(r.get());
        game::install(*r);  // the game's look of the dialogs, with its fonts
        ASSERT_TRUE(plat::measure_with_font_files(CENTJES_FONTS_DIR)) << CENTJES_FONTS_DIR;
        r->start(0);
        r->step();
    }
    void TearDown() override {
        plat::set_text_measure({});
        r.reset();
        plat::set_rt(nullptr);
        test::remove_tree(dir);
    }
    // The lines of the dialog's own text as drawn: the font of its prompt, left or centred.
    std::vector<drawn_line> shown(bool entry, const std::string& text) {
        if (entry) dialogs.open_text(text, "5");
        else dialogs.message(text);
        r->step();
        r->step();
        const plat::font_id pf = plat::current_dialog_style().prompt_font;
        std::vector<drawn_line> lines;
        for (const plat::draw_cmd& c : display.last().cmds())
            if (c.kind == plat::draw_cmd::text && c.font == pf) lines.push_back({c.str, c.max_width});
        for (plat::object* o : r->live_objects())
            if (dynamic_cast<plat::in_game_dialog*>(o)) o->destroy();
        r->step();
        return lines;
    }
};

// The numeric entry's prompts (the entry's narrow column) and its messages (the wide box), in
// the three languages.
const std::vector<std::pair<bool, std::string>> dialog_texts = {
    {true, "Hoeveel opdrachten krijgt het kind? Kies een getal tussen de 1 en de 100"},
    {true, "How many assignments must be shown? Enter a number between 1 and 100."},
    {true, "Combien de parties doivent elles être proposées ?  Choisissez un nombre entre 1 et 100."},
    {true, "Tot welk bedrag wordt er gerekend? Kiest iets tussen de 1 en de 10000."},
    {true, "What's the maximal amount that should be used? Enter a number between 1 and 10000 please."},
    {true, "Quel est le montant maximum à utiliser ? Entrez un nombre entre 1 et 10 000."},
    {false, "U moet wel een getal invoeren."},
    {false, "Enter a valid number please."},
    {false, "Entrez un nombre valide s'il vous plaît."},
    {false, "Aantal is te groot.\nKies iets tussen de 1 en de 100."},
    {false, "This number is too high. Please choose a number between 1 and 100."},
    {false, "Le nombre est trop grand. Choisissez un nombre entre 1 et 100."},
    {false, "Het bedrag is te groot.\nKies iets tussen de 1 en de 19.000."},
    {false, "This number is too high. Please choose a number between 1 and 19.000."},
    {false, "Le nombre est trop grand. Choisissez un nombre entre 1 et 19.000."},
};

TEST_F(wrapped_dialogs, LinesFitTheirBoxAndNoWordIsLeftAlone) {
    for (const auto& [entry, text] : dialog_texts) {
        SCOPED_TRACE(text);
        const auto lines = shown(entry, text);
        ASSERT_FALSE(lines.empty());
        std::string joined;
        for (const auto& l : lines) joined += l.text + " ";
        EXPECT_EQ(words_of(joined), words_of(text));  // every word once, in order
        std::vector<std::string> paragraphs;
        for (std::istringstream in(text); std::getline(in, paragraphs.emplace_back());) {}
        for (const auto& l : lines) {
            SCOPED_TRACE(l.text);
            EXPECT_LE(plat::text_width(plat::current_dialog_style().prompt_font, l.text), l.max_width);
            // A line of one word only where the whole paragraph is that word.
            if (words_of(l.text).size() < 2) {
                EXPECT_TRUE(std::find(paragraphs.begin(), paragraphs.end(), l.text) != paragraphs.end())
                    << "a word alone on a line";
            }
        }
    }
}

// Within a paragraph the lines are about even: none trails far behind the widest, as "and
// 100." did under three full lines.
TEST_F(wrapped_dialogs, TheLinesOfAParagraphAreAboutEven) {
    const plat::font_id pf = plat::current_dialog_style().prompt_font;
    int wrapped = 0;
    for (const auto& [entry, text] : dialog_texts) {
        SCOPED_TRACE(text);
        const auto lines = shown(entry, text);
        // The lines of each paragraph: those that together make it up.
        std::size_t at = 0;
        for (std::istringstream in(text); !in.eof();) {
            std::string para;
            std::getline(in, para);
            const std::size_t words = words_of(para).size();
            std::vector<double> widths;
            for (std::size_t seen = 0; seen < words && at < lines.size(); ++at) {
                seen += words_of(lines[at].text).size();
                widths.push_back(plat::text_width(pf, lines[at].text));
            }
            if (widths.size() < 2) continue;
            ++wrapped;
            const double widest = *std::max_element(widths.begin(), widths.end());
            for (double w : widths) EXPECT_GE(w, 0.6 * widest) << para;
        }
    }
    EXPECT_GE(wrapped, 6);  // the prompts wrap in the narrow column
}

}  // namespace
