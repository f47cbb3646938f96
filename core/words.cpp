#include "core/words.h"

#include <array>
#include <cstddef>

#include "core/globals.h"

namespace game {

namespace {

struct entry {
    text_id id;
    const char* in[language_count];  // Dutch, English, French
    bool every_language = false;     // shown even while no language is chosen
};

constexpr auto same(text_id id, const char* t) { return entry{id, {t, t, t}, true}; }

// Blanks, line breaks and spellings are the game's own: several pieces end in a blank before a
// line break, and the French numbers keep their thin differences.
constexpr entry table[] = {
    same(text_id::game_name, "Centjes"),
    same(text_id::language_title, "Language"),
    same(text_id::language_choose, "Choose your language:"),
    same(text_id::credits_title, "Credits"),
    same(text_id::gate_title, "Controle"),
    same(text_id::ok, "OK"),

    {text_id::end_title, {"Gefeliciteerd", "Congratulations", "Félicitations"}},
    {text_id::end_done,
     {"Je hebt alle {0} de opdrachten gemaakt.", "You have completed {0} exercises.", "Tu as terminé {0} exercices."}},
    {text_id::end_solved_one,
     {"Daarvan heb je: {0} vraag meteen \ngoed beantwoord.", "You correctly completed: {0} exercise.",
      "Tu as réussi: {0} exercice."}},
    {text_id::end_solved_many,
     {"Daarvan heb je: {0} vragen meteen \ngoed beantwoord.", "You correctly completed: {0} exercises.",
      "Tu as réussi: {0} exercices."}},
    {text_id::end_wrong_one,
     {"Helaas heb je ook: {0} fout gemaakt.", "Unfortunately you also made: {0} mistake.",
      "Mais, tu as aussi fait: {0} erreur."}},
    {text_id::end_wrong_many,
     {"Helaas heb je ook: {0} fouten gemaakt.", "Unfortunately you also made: {0} mistakes.",
      "Mais, tu as aussi fait: {0} erreurs."}},

    {text_id::game1_question,
     {"Leg \xE2\x82\xAC{0} euro neer.", "Put down \xE2\x82\xAC{0} euro.", "Compose \xE2\x82\xAC{0} euros."}},
    {text_id::game2_question, {"Hoeveel geld ligt er?", "How much money is shown?", "Quelle somme d'argent vois-tu ?"}},
    {text_id::game3_question,
     {"Een {0} kost {1} euro. \nJe betaalt met {2} euro. \nWat krijg je terug?",
      "{0} costs {1} euro. \nYou pay with {2} euro. \nWhat's the return?",
      "{0} coûte {1} euros. \nVous payez avec {2} euros. \nCombien vous rend-on de monnaie?"}},
    {text_id::game4_question,
     {"Een {0} kost {1} {2}. \nEen {3} kost {4} {5}. \nWat kost het samen?",
      "A {0} costs {1} {2}. \nA {3} costs {4} {5}. \nWhat is the total cost of these products?",
      "{0} coûte {1} {2}. \n{3} coûte {4} {5}. \nQuel est le coût total?"}},
    {text_id::euro_one, {"euro", "euro", "euro"}},
    {text_id::euro_many, {"euro", "euro", "euros"}},
    {text_id::game5_question,
     {"Wat kosten een {0}\nen een {1} samen?", "What is the total cost of a {0}\nand a {1} together?",
      "Quel est le coût total pour {0}\net {1}?"}},
    {text_id::game6_question,
     {"Wat kosten deze producten?", "What is the total cost of \nthese products?",
      "Quel est le coût total de ces articles?"}},
    {text_id::price_list_heading, {"Prijslijst", "Price list", "Liste des prix"}},
    {text_id::receipt_shop, {"Sportwinkel", "Sports shop", "Magasin de sport"}},
    {text_id::receipt_kind, {"Kassabon", "Receipt", "Ticket de caisse"}},
    {text_id::receipt_total, {"Totaal", "Total", "Total"}},
    {text_id::receipt_thanks, {"Bedankt!", "Thank you!", "Merci !"}},

    {text_id::credits_developer, {"Ontwikkelaar:", "Developer:", "Développeur:"}},
    {text_id::credits_music, {"Muziek:", "Music:", "Musique:"}},
    {text_id::credits_programming, {"Programmeren:", "Programming:", "Programmation:"}},
    {text_id::credits_translation, {"Vertalen:", "Translate:", "Traduction:"}},

    {text_id::gate_top_left,
     {"Klik op de OK \nlinksboven.", "Click on the OK in the\nleft-top.", "Cliquer sur Ok \nen haut \xC3\xA0 gauche."}},
    {text_id::gate_top_middle,
     {"Klik op de OK \nmiddenboven.", "Click on the OK in the\nmiddle-top.", "Cliquer sur Ok \nen haut au centre."}},
    {text_id::gate_top_right,
     {"Klik op de OK \nrechtsboven.", "Click on the OK in the\nright-top.", "Cliquer sur Ok \nen haut \xC3\xA0 droite."}},
    {text_id::gate_middle_right,
     {"Klik op de OK \nrechtsmidden.", "Click on the OK in the\nmiddle-right.", "Cliquer sur Ok \nau centre droit."}},
    {text_id::gate_bottom_right,
     {"Klik op de OK \nrechtsonder.", "Click on the OK in the\nright-bottom.", "Cliquer sur Ok \nen bas \xC3\xA0 droite."}},
    {text_id::gate_bottom_middle,
     {"Klik op de OK \nmiddenonder.", "Click on the OK in the\nmiddle-bottom.", "Cliquer sur Ok \nen bas au centre."}},
    {text_id::gate_bottom_left,
     {"Klik op de OK \nlinksonder.", "Click on the OK in the\nleft-bottom.", "Cliquer sur Ok \nen bas \xC3\xA0 gauche."}},
    {text_id::gate_middle_left,
     {"Klik op de OK \nlinksmidden.", "Click on the OK in the\nmiddle-left.", "Cliquer sur Ok \nau centre gauche."}},

    {text_id::settings_title, {"Instellingen", "Settings", "R\xC3\xA9glages"}},
    {text_id::label_music, {"Muziek:", "Music:", "Music:"}},
    {text_id::label_popup, {"Popup:", "Popup:", "Popup:"}},
    {text_id::label_exercises, {"Aantal opdrachten:", "Number of exercises:", "Nombre d\xE2\x80\x99" "exercices:"}},
    {text_id::label_group34, {"Groep 3 en 4:", "Group 3 and 4:", "Groupe 3 et 4:"}},
    {text_id::label_group56, {"Groep 5 en 6:", "Group 5 and 6:", "Groupe 5 et 6:"}},
    {text_id::label_group78, {"Groep 7 en 8:", "Group 7 and 8:", "Groupe 7 et 8:"}},
    {text_id::label_amounts_up_to, {"Bedragen tot:", "Money value until:", "Somme maximum:"}},
    {text_id::label_cents, {"Centen:", "Cents:", "Centimes:"}},
    {text_id::label_language, {"Taal:", "Language:", "Langue:"}},
    {text_id::toggle_on, {"Aan", "On", "Oui"}},
    {text_id::toggle_off, {"Uit", "Off", "Non"}},

    {text_id::cancel, {"Annuleren", "Cancel", "Annuler"}},
    {text_id::prompt_exercises,
     {"Hoeveel opdrachten krijgt het kind? Kies een getal tussen de 1 en de 100",
      "How many assignments must be shown? Enter a number between 1 and 100.",
      "Combien de parties doivent elles \xC3\xAAtre propos\xC3\xA9" "es ?  Choisissez un nombre entre 1 et 100."}},
    {text_id::prompt_amount,
     {"Tot welk bedrag wordt er gerekend? Kiest iets tussen de 1 en de 10000.",
      "What's the maximal amount that should be used? Enter a number between 1 and 10000 please.",
      "Quel est le montant maximum \xC3\xA0 utiliser ? Entrez un nombre entre 1 et 10 000."}},
    {text_id::not_a_number,
     {"U moet wel een getal invoeren.", "Enter a valid number please.",
      "Entrez un nombre valide s'il vous pla\xC3\xAEt."}},
    {text_id::too_many_exercises,
     {"Aantal is te groot.\nKies iets tussen de 1 en de 100.",
      "This number is too high. Please choose a number between 1 and 100.",
      "Le nombre est trop grand. Choisissez un nombre entre 1 et 100."}},
    {text_id::amount_too_large,
     {"Het bedrag is te groot.\nKies iets tussen de 1 en de 19.000.",
      "This number is too high. Please choose a number between 1 and 19.000.",
      "Le nombre est trop grand. Choisissez un nombre entre 1 et 19.000."}},
};

constexpr std::size_t text_count = static_cast<std::size_t>(text_id::count);
static_assert(std::size(table) == text_count, "every text id has one row");

// Rows in the order of their ids, so that a lookup is an index; checked once when compiled.
constexpr bool in_id_order() {
    for (std::size_t i = 0; i < std::size(table); ++i)
        if (static_cast<std::size_t>(table[i].id) != i) return false;
    return true;
}
static_assert(in_id_order(), "the rows stand in the order of text_id");

}  // namespace

int current_language() { return language_of(g().taal); }

const char* language_code(int language) {
    static constexpr const char* codes[] = {"nl", "en", "fr"};
    static_assert(std::size(codes) == language_count);
    return language >= 0 && language < language_count ? codes[language] : "";
}

const char* word(text_id id, int language) {
    const auto i = static_cast<std::size_t>(id);
    if (i >= text_count) return nullptr;
    const entry& e = table[i];
    if (language < 0 || language >= language_count) return e.every_language ? e.in[0] : nullptr;
    return e.in[language];
}

const char* text_of(text_id id) { return word(id, current_language()); }

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string s;
    s.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '0');
            if (n < parts.size()) s += *(parts.begin() + n);
            i += 2;
        } else {
            s += c;
        }
    }
    return s;
}

std::string text_in(int language, text_id id, std::initializer_list<std::string_view> parts) {
    const char* p = word(id, language);
    return p ? fill(p, parts) : std::string();
}

std::string text_of(text_id id, std::initializer_list<std::string_view> parts) {
    return text_in(current_language(), id, parts);
}

}  // namespace game
