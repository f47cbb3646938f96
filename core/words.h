// SPDX-License-Identifier: GPL-3.0-or-later
// Every word the game shows or says, in tables keyed by an id with the Dutch, English and
// French variants side by side (the columns of core/languages.h): the texts of the screens,
// the names of the products, the shops' articles and the receipt's lists, and the words
// numbers are read with. A new column is a new entry in each row, and the compiler points at
// every row that lacks it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/languages.h"

namespace game {

// The language of the current `taal`.
int current_language();
// A language's code (core/languages.h): "nl", "en", "fr"; "" for none.
const char* language_code(int language);
// A word of a language's column as that language shows it: the word itself, or marked for
// the test language. nullptr stays nullptr.
const char* as_shown(const char* column_word, int language);

enum class text_id : int {
    // the same in every language, always shown
    game_name, language_title, language_choose, credits_title, gate_title, ok,
    // end popup; {0} a count
    end_title, end_done, end_solved_one, end_solved_many, end_wrong_one, end_wrong_many,
    // questions; the parts in braces are filled in by each game
    game1_question,  // {0} the amount without the euro sign
    game2_question,
    game3_question,  // {0} product, {1} price, {2} paid with
    game4_question,  // {0} first product, {1} its price, {2} euro word, {3}..{5} the same for the second
    euro_one, euro_many,  // the euro word after a price of one euro, and after any other
    game5_question,  // {0} second pick, {1} first pick
    game6_question,
    price_list_heading,
    receipt_shop, receipt_kind, receipt_total, receipt_thanks,
    // read aloud only, for children who cannot read yet: the answers after a question
    // ("Is het {0}, {1} of {2}?"), the word before the last one, the end; a wrong answer;
    // what lies on game 1's table ({0} an amount); a line of game 5's price list ({0} the
    // name, {1} the price); a line of game 6's receipt (the same); the progress text ({0}
    // exercises done, {1} in the series)
    answers_intro, answers_or, answers_end, try_again, laid_so_far, price_line, receipt_line, progress_heard,
    // credits headings
    credits_developer, credits_music, credits_programming, credits_translation,
    // credits lines, the same in every language
    credits_team, credits_music_source, credits_libraries, credits_pictures, credits_typeface, credits_languages,
    // the children and the teacher's page
    who_plays, label_class, teacher_title, class_overview, add_child, prompt_name, rename_child, other_picture,
    remove_child, remove_confirm,  // {0} the name
    removed_child,                 // {0} the name, {1} the number of answers
    no_children, export_csv, import_csv,
    exported,       // {0} the file
    export_failed,  // {0} where it was to go
    imported,       // {0} answers added, {1} children added, {2} answers known already
    nothing_to_import,  // {0} the folder
    column_week, column_all, column_first_try, column_trend, often_wrong,
    wrong_line,     // {0} the exercise, {1} the game, {2} wrong, {3} asked
    game_number,    // {0} the game
    legend_title, legend_high, legend_mid, legend_low, legend_none,
    store_set_aside,  // {0} the file kept aside
    store_newer, store_failed, to_class, page_back, page_on, class_full,
    record_not_kept,  // a browser's storage would not take the children's record
    // parental gate: where the right OK is, clockwise from the top-left corner
    gate_top_left, gate_top_middle, gate_top_right, gate_middle_right,
    gate_bottom_right, gate_bottom_middle, gate_bottom_left, gate_middle_left,
    // practice "Op maat" on the teacher's page; the classes of exercise as the teacher reads them
    practice_mode, practice_course, practice_mastered, practice_none_mastered,
    class_up_to,  // {0} the band's largest amount
    class_over,   // {0} the largest amount of the band below
    class_whole, class_cents, class_pieces, class_borrow, class_carry,
    // settings popup
    settings_title, label_music, label_popup, label_exercises, label_group34, label_group56,
    label_group78, label_amounts_up_to, label_cents, label_language, toggle_on, toggle_off,
    // numeric entry dialogs
    cancel, prompt_exercises, prompt_amount, not_a_number, too_many_exercises, amount_too_large,
    count
};

// The text of an id in a language; nullptr for a language that is none, unless the text is
// the same in every language.
const char* word(text_id id, int language);
// The same in the current language.
const char* text_of(text_id id);
// The text with its {0}, {1}, ... replaced by the parts; "" when there is no text.
std::string text_of(text_id id, std::initializer_list<std::string_view> parts);
std::string text_in(int language, text_id id, std::initializer_list<std::string_view> parts);
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts);

// ------------------------------------------------------------------ products of games 3 and 4

enum class product_id : int {
    spijkerbroek, t_shirt, ijsje, tablet, bal, waterpistool, game, paar_schoenen, telefoon, jurk, pop, rok,
    doosje_lego, pet, eend,
    count
};
inline constexpr int product_count = static_cast<int>(product_id::count);

// A product's name comes in two forms: with its article ("A T-shirt"), for a question that
// starts with the name (game 3's), and for a question that puts the article before it itself
// ("T-shirt", game 4's). The game that asks says which form it uses. Dutch names a product the
// same in both forms: that name is also the product's key.
enum class product_form { with_article, for_article };
struct product_words {
    product_id id;
    const char* with_article[word_columns];
    const char* for_article[word_columns];
};
const product_words& product_names(product_id id);
// The name in a language, in the given form; nullptr for a language that is none.
const char* product_name(product_id id, product_form form, int language);

// ------------------------------------------------------------------ the shops of game 5

// Per level two shops of eight articles, in the order of level, shop and article.
enum class article_id : int {
    // groups 3 and 4: a snack bar and a grocer's
    patatje, hamburger, broodje_kaas, broodje_ei, ijsje, milkshake, cola, sinas,
    brood, krop_sla, wortel, pak_melk, pak_vla, blik_soep, bak_ijs, pakje_kaas,
    // groups 5 and 6: toys and clothes
    bal, springtouw, waterpistool, doosje_lego, pop, wieg, hoelahoep, badeend,
    broek_56, shirt_56, rok_56, paar_schoenen_56, paar_sokken_56, paar_handschoenen_56, jurk_56, pet_56,
    // groups 7 and 8: electronics (and a football), and clothes
    voetbal, playstation, gameboy, game, telefoon, tablet, telefoon_hoesje, tablet_hoesje,
    broek_78, shirt_78, rok_78, paar_schoenen_78, paar_sokken_78, paar_handschoenen_78, jurk_78, pet_78,
    count
};
inline constexpr int article_count = static_cast<int>(article_id::count);

// An article's name in one language, as the questions write it. Most name it the same always;
// a few name it otherwise with cents, as the second pick of a question, or as the first pick
// with cents.
struct article_name {
    const char* usual = nullptr;
    const char* with_cents = nullptr;
    const char* second_pick = nullptr;
    const char* first_with_cents = nullptr;
    constexpr const char* get(bool cents, int pick) const {
        if (cents && pick == 1 && first_with_cents) return first_with_cents;
        if (cents && with_cents) return with_cents;
        if (pick == 2 && second_pick) return second_pick;
        return usual;
    }
};
struct article_words {
    article_id id;
    article_name in[word_columns];
};
const article_words& article_names(article_id id);

// ------------------------------------------------------------------ the receipt of game 6

// Three lists of ten articles; the receipt shows one of each. The same name stands twice in a
// list where the receipt can show it twice.
inline constexpr int receipt_lists = 3, receipt_list_size = 10;
// Entry 0 to 9 of list 1 to 3 in a language; nullptr for a place or language that is none.
const char* receipt_name(int list, int entry, int language);

// ------------------------------------------------------------------ names respelled for the voice

// A name the voice would misread, and the spelling it is handed instead, in one language.
struct spoken_name {
    const char* written;
    int language;
    const char* spoken;
};
struct spoken_names_view {
    const spoken_name* first;
    std::size_t size;
    const spoken_name* begin() const { return first; }
    const spoken_name* end() const { return first + size; }
};
spoken_names_view spoken_names();
// The number words a voice says otherwise than its own digits, and what it is handed for them,
// in the order they are applied to a number in words ("zes-en-veertig" to "zes-en-feertig").
spoken_names_view number_respellings();

// ------------------------------------------------------------------ numbers read aloud

// The words each language's grammar builds numbers and amounts from ("zes" "en" "veertig",
// "quatre-vingt" "dix-sept").
enum class number_word : int {
    zero, one, two, three, four, five, six, seven, eight, nine, ten, eleven, twelve, thirteen, fourteen, fifteen,
    sixteen, seventeen, eighteen, nineteen,
    twenty, thirty, forty, fifty, sixty, seventy, eighty, ninety,
    hundred, thousand, million, millions,
    one_alone,      // a one said by itself, which Dutch stresses
    joint,          // what joins the parts of a number: "zesenveertig", "hundred and one", "vingt et un"
    joint_after_e,  // Dutch writes the joint after an e with a trema: "tweeëntwintig"
    minus, euro, euros, cent, cents,
    count
};
// The word in a language; nullptr for a language that is none.
const char* number_word_in(number_word w, int language);

}  // namespace game
