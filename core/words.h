// The languages the game speaks and every text it shows, in one table keyed by an id with the
// Dutch, English and French variants side by side. A fourth language is one more column here
// (and in the data tables of articles and names).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// A language, as `taal` holds it: 0 Dutch, 1 English, 2 French; 4 while none is chosen.
enum language : int { dutch = 0, english = 1, french = 2 };
inline constexpr int language_count = 3;
inline constexpr double no_language = 4;

// The language of a `taal` value; -1 when it names none (none chosen yet, or a value from an
// edited settings file), which shows no text that has variants.
constexpr int language_of(double taal) {
    for (int l = 0; l < language_count; ++l)
        if (taal == l) return l;
    return -1;
}
constexpr bool is_spoken(double taal) { return language_of(taal) >= 0; }
// The language of the current `taal`.
int current_language();
// A language's code for a voice: "nl", "en", "fr".
const char* language_code(int language);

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
    // credits headings
    credits_developer, credits_music, credits_programming, credits_translation,
    // parental gate: where the right OK is, clockwise from the top-left corner
    gate_top_left, gate_top_middle, gate_top_right, gate_middle_right,
    gate_bottom_right, gate_bottom_middle, gate_bottom_left, gate_middle_left,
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

}  // namespace game
