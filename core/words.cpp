// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/words.h"

#include <array>
#include <cstddef>
#include <map>
#include <utility>

#include "core/globals.h"

namespace game {

namespace {

// A row of the text table. Its strings are picked by the column that column() reads from
// languages[language].words, not by the language number itself, so a language without a column of
// its own can borrow another's words.
struct entry {
    // No lookup reads this. word() goes by the row's position, and the id is there for well_formed
    // to compare with that position while compiling.
    text_id id;
    // Holds bare pointers: a row given too few strings leaves null in the columns after them,
    // which filled() turns into a compile error. The strings are literals, so word() can hand the
    // pointers out without copying.
    const char* in[word_columns];  // Dutch, English, French
    bool every_language = false;     // shown even while no language is chosen
};

// Builds a row for a text that reads alike in every language. Setting every_language here is what
// lets word() answer for such a text when the language number is not a valid one; the rows written
// out in braces keep the default false and give null then.
constexpr entry same(text_id id, const char* t) {
    // The columns start as null pointers and the loop below overwrites them. They have to be
    // initialised at this point for the function to be usable in a constant expression under the
    // older constexpr rules.
    entry e{id, {}, true};
    // The loop variable is a reference to the pointer, so the assignment lands in the row. With a
    // plain copy the columns would stay null and the static_assert on the table would fail.
    for (const char*& w : e.in) w = t;
    return e;
}

// A row for one word out of which spoken numbers are built. Unlike entry it has no every_language
// flag: number_word_in gives null whenever there is no valid language.
struct number_entry {
    // Read by well_formed alone, as in entry: number_word_in trusts the position of the row.
    number_word id;
    // Same columns as entry. Words that differ in one language only still need their own row: one
    // and one_alone are both "one" in English and "un" in French, but "een" and "één" in Dutch.
    const char* in[word_columns];
};

// Every language filled in; a fourth language left out of a row fails here when compiling.
constexpr bool filled(const char* const (&in)[word_columns]) {
    // Tests for a missing pointer, not for missing text: an empty string literal would pass.
    for (const char* w : in)
        if (!w) return false;
    return true;
}
// These overloads let well_formed call filled(rows[i]) whatever the row type is. A new kind of
// table needs an overload of its own before well_formed can check it.
constexpr bool filled(const entry& e) { return filled(e.in); }
constexpr bool filled(const number_entry& e) { return filled(e.in); }
// For an article just the usual name is required in every column. The other members of an
// article_name are optional: a plain row such as {"fries"} sets none of them, and by_pick passes a
// null on purpose. Code that reads those members therefore has to expect null and fall back on the
// usual name.
constexpr bool filled(const article_words& a) {
    for (const article_name& n : a.in)
        if (!n.usual) return false;
    return true;
}
// Dutch names a product the same in both forms, since that name is also its key.
constexpr bool filled(const product_words& p) {
    // The order matters: both forms are known to be filled before a string_view is made from them,
    // since building one from a null pointer is undefined. The string_view compares the
    // characters; comparing the two pointers would ask whether the literals share an address,
    // which the language leaves open.
    return filled(p.with_article) && filled(p.for_article) &&
           std::string_view(p.with_article[dutch]) == p.for_article[dutch];
}

// Rows in the order of their ids, so that a lookup is an index, and each row filled in.
template <class Row, std::size_t N> constexpr bool well_formed(const Row (&rows)[N], int count) {
    // Catches a table that is too short or too long. The loop below could not see a missing last
    // row, because the rows that are there would still stand at their own positions.
    if (N != static_cast<std::size_t>(count)) return false;
    // An id has to equal its index, so swapped, doubled or skipped rows fail. If rows 4 and 5
    // changed places, row 4 would hold id 5 and the check would stop at i = 4. As the table also
    // has exactly count rows, passing means that the ids 0 to count - 1 occur once each.
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].id) != i || !filled(rows[i])) return false;
    return true;
}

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

    // Read aloud only: a pre-reader hears the four answers, the lines of a price list or a
    // receipt, and the money on the table, in the words a teacher uses.
    {text_id::answers_intro, {"Is het", "Is it", "Est-ce"}},
    {text_id::answers_or, {"of", "or", "ou"}},
    {text_id::answers_end, {"?", "?", "?"}},
    {text_id::try_again, {"Nog een keer.", "Try again.", "Encore une fois."}},
    {text_id::laid_so_far, {"Er ligt {0}.", "There is {0}.", "Il y a {0}."}},
    {text_id::price_line, {"{0}: {1}.", "{0}: {1}.", "{0} : {1}."}},
    {text_id::receipt_line, {"{0}: {1}.", "{0}: {1}.", "{0} : {1}."}},
    {text_id::progress_heard, {"Gedaan: {0} van de {1}.", "Done: {0} of {1}.", "Fait : {0} sur {1}."}},

    {text_id::credits_developer, {"Ontwikkelaar:", "Developer:", "Développeur:"}},
    {text_id::credits_music, {"Muziek:", "Music:", "Musique:"}},
    {text_id::credits_programming, {"Programmeren:", "Programming:", "Programmation:"}},
    {text_id::credits_translation, {"Vertalen:", "Translate:", "Traduction:"}},
    same(text_id::credits_team, "The Centjes team"),
    same(text_id::credits_music_source, "Made by our own synthesiser"),
    same(text_id::credits_libraries, "The Centjes team, with SDL2 and eSpeak NG"),
    same(text_id::credits_pictures, "Pictures: Twemoji by Twitter, Inc and others, CC-BY 4.0"),
    same(text_id::credits_typeface, "Typeface: Andika by SIL International, SIL Open Font License"),
    same(text_id::credits_languages, "Dutch, English, French"),

    {text_id::who_plays, {"Wie speelt er?", "Who is playing?", "Qui joue ?"}},
    {text_id::label_class, {"Klas:", "Class:", "Classe:"}},
    {text_id::teacher_title, {"Klas en voortgang", "Class and progress", "Classe et progr\xC3\xA8s"}},
    {text_id::class_overview, {"De klas", "The class", "La classe"}},
    {text_id::add_child, {"Kind erbij", "Add a child", "Ajouter un enfant"}},
    {text_id::prompt_name, {"Voornaam van het kind:", "The child\xE2\x80\x99s first name:", "Pr\xC3\xA9nom de l\xE2\x80\x99""enfant :"}},
    {text_id::rename_child, {"Andere naam", "Rename", "Renommer"}},
    {text_id::other_picture, {"Ander dier", "Other animal", "Autre animal"}},
    {text_id::remove_child, {"Verwijderen", "Remove", "Supprimer"}},
    {text_id::remove_confirm, {"{0} en al zijn of haar antwoorden verwijderen?", "Remove {0} and all their answers?",
                               "Supprimer {0} et toutes ses r\xC3\xA9ponses ?"}},
    // Counts stand after a label, so that one answer or one child reads as well as many (and the
    // French needs no gender for the child).
    {text_id::removed_child, {"{0} is verwijderd (antwoorden: {1}).", "{0} was removed (answers: {1}).",
                              "{0} n\xE2\x80\x99""est plus dans la classe (r\xC3\xA9ponses : {1})."}},
    {text_id::no_children, {"Nog geen kinderen: zet er een bij met \"Kind erbij\".",
                            "No children yet: add one with \"Add a child\".",
                            "Pas encore d\xE2\x80\x99""enfants : ajoutez-en un avec \"Ajouter un enfant\"."}},
    {text_id::export_csv, {"Exporteren", "Export", "Exporter"}},
    {text_id::import_csv, {"Importeren", "Import", "Importer"}},
    {text_id::exported, {"Opgeslagen als {0}", "Saved as {0}", "Enregistr\xC3\xA9 sous {0}"}},
    {text_id::export_failed, {"Kon niet opslaan in {0}", "Could not save in {0}", "Impossible d\xE2\x80\x99""enregistrer dans {0}"}},
    {text_id::imported, {"Antwoorden erbij: {0}, kinderen erbij: {1}, antwoorden die er al waren: {2}.",
                         "Answers added: {0}, children added: {1}, answers already here: {2}.",
                         "R\xC3\xA9ponses ajout\xC3\xA9""es : {0}, enfants ajout\xC3\xA9s : {1}, r\xC3\xA9ponses d\xC3\xA9j\xC3\xA0 l\xC3\xA0 : {2}."}},
    {text_id::nothing_to_import, {"Geen export gevonden in {0} (centjes-*.csv)", "No export found in {0} (centjes-*.csv)",
                                  "Aucun export trouv\xC3\xA9 dans {0} (centjes-*.csv)"}},
    {text_id::column_week, {"Deze week", "This week", "Cette semaine"}},
    {text_id::column_all, {"In totaal", "In all", "Au total"}},
    {text_id::column_first_try, {"Meteen goed", "Right at once", "Juste du 1er coup"}},
    {text_id::column_trend, {"Per week", "Per week", "Par semaine"}},
    {text_id::often_wrong, {"Vaak fout:", "Often wrong:", "Souvent faux :"}},
    {text_id::wrong_line, {"{0} in spel {1}: {2} van {3} fout", "{0} in game {1}: {2} of {3} wrong",
                           "{0} au jeu {1} : {2} sur {3} faux"}},
    {text_id::game_number, {"Spel {0}", "Game {0}", "Jeu {0}"}},
    {text_id::legend_title, {"Meteen goed:", "Right at once:", "Juste du 1er coup :"}},
    {text_id::legend_high, {"80% of meer", "80% or more", "80 % ou plus"}},
    {text_id::legend_mid, {"50% tot 80%", "50% to 80%", "50 % \xC3\xA0 80 %"}},
    {text_id::legend_low, {"minder dan 50%", "under 50%", "moins de 50 %"}},
    {text_id::legend_none, {"nog niet gespeeld", "not played yet", "pas encore jou\xC3\xA9"}},
    {text_id::store_set_aside, {"Het voortgangsbestand was beschadigd; het is bewaard als {0} en er is een nieuw begonnen.",
                                "The progress file was damaged; it was kept as {0} and a new one was begun.",
                                "Le fichier de progr\xC3\xA8s \xC3\xA9tait endommag\xC3\xA9 ; il est gard\xC3\xA9 sous {0} et un nouveau est commenc\xC3\xA9."}},
    {text_id::store_newer, {"Het voortgangsbestand komt van een nieuwere Centjes en blijft zoals het is.",
                            "The progress file is from a newer Centjes and is left as it is.",
                            "Le fichier de progr\xC3\xA8s vient d\xE2\x80\x99un Centjes plus r\xC3\xA9""cent et reste tel quel."}},
    {text_id::store_failed, {"De voortgang kan op dit apparaat niet bewaard worden.", "Progress cannot be kept on this device.",
                             "Le progr\xC3\xA8s ne peut pas \xC3\xAAtre gard\xC3\xA9 sur cet appareil."}},
    {text_id::to_class, {"Naar de klas", "To the class", "Vers la classe"}},
    same(text_id::page_back, "<"),
    same(text_id::page_on, ">"),
    {text_id::class_full, {"Een klas heeft hoogstens 36 kinderen, elk met een eigen dier.",
                           "A class has at most 36 children, each with an animal of their own.",
                           "Une classe a au plus 36 enfants, chacun avec son propre animal."}},
    {text_id::record_not_kept,
     {"De browser bewaart deze voortgang niet (vol of niet toegestaan): exporteer haar voor het sluiten.",
      "The browser does not keep this progress (full or not allowed): export it before closing.",
      "Le navigateur ne garde pas ce progr\xC3\xA8s (plein ou refus\xC3\xA9) : exportez-le avant de fermer."}},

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

    {text_id::practice_mode, {"Op maat", "Just right", "\xC3\x80 ta mesure"}},
    {text_id::practice_course, {"Op maat, per week", "Just right, by week", "\xC3\x80 ta mesure, par semaine"}},
    {text_id::practice_mastered, {"Beheerst:", "Mastered:", "Ma\xC3\xAEtris\xC3\xA9 :"}},
    {text_id::practice_none_mastered, {"nog niets", "nothing yet", "rien encore"}},
    {text_id::class_up_to, {"tot {0}", "up to {0}", "jusqu\xE2\x80\x99\xC3\xA0 {0}"}},
    {text_id::class_over, {"boven {0}", "over {0}", "plus de {0}"}},
    {text_id::class_whole, {"hele euro\xE2\x80\x99s", "whole euros", "euros entiers"}},
    {text_id::class_cents, {"met centen", "with cents", "avec centimes"}},
    {text_id::class_pieces, {"5 of meer stukken", "5 or more pieces", "5 pi\xC3\xA8" "ces ou plus"}},
    {text_id::class_borrow, {"met lenen", "with borrowing", "avec retenue"}},
    {text_id::class_carry, {"met onthouden", "with carrying", "avec retenue"}},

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

// The same number that the assertion below proves to be the table's length, as a size_t so that
// word() can compare it with an index without mixing signed and unsigned.
constexpr std::size_t text_count = static_cast<std::size_t>(text_id::count);
// word() indexes the table on the strength of this. A new text_id needs its row at the same place
// in the table as in the enum; otherwise the build stops here rather than a wrong sentence being
// shown.
static_assert(well_formed(table, static_cast<int>(text_id::count)), "one row per text id, in their order");

// ------------------------------------------------------------------ products of games 3 and 4

// Five French names of game 4 end in a blank, which the question keeps.
constexpr product_words products[] = {
    {product_id::spijkerbroek, {"spijkerbroek", "Trousers", "Un pantalon"},
     {"spijkerbroek", "pair of trousers", "Un pantalon"}},
    {product_id::t_shirt, {"T-shirt", "A T-shirt", "Un tee-shirt"}, {"T-shirt", "T-shirt", "Un tee-shirt "}},
    {product_id::ijsje, {"ijsje", "An ice cream", "Une glace"}, {"ijsje", "ice cream", "Une glace"}},
    {product_id::tablet, {"tablet", "A tablet", "Une tablette"}, {"tablet", "tablet", "Une tablette"}},
    {product_id::bal, {"bal", "A ball", "Un ballon de foot"}, {"bal", "ball", "Un ballon de foot"}},
    {product_id::waterpistool, {"waterpistool", "A water gun", "Un pistolet à eau"},
     {"waterpistool", "watergun", "Un pistolet à eau "}},
    {product_id::game, {"game", "A game", "Un jeu"}, {"game", "game", "Un jeu "}},
    {product_id::paar_schoenen, {"paar schoenen", "A pair of shoes", "Une paire de chaussures"},
     {"paar schoenen", "pair of shoes", "Une paire de chaussures"}},
    {product_id::telefoon, {"telefoon", "A telephone", "Un téléphone mobile"},
     {"telefoon", "telephone", "Un téléphone mobile"}},
    {product_id::jurk, {"jurk", "A dress", "Une robe"}, {"jurk", "dress", "Une robe"}},
    {product_id::pop, {"pop", "A doll", "Une poupée"}, {"pop", "doll", "Une poupée "}},
    {product_id::rok, {"rok", "A skirt", "Une jupe"}, {"rok", "skirt", "Une jupe"}},
    {product_id::doosje_lego, {"doosje lego", "A box of Lego", "Une boîte de legos"},
     {"doosje lego", "box of Lego", "Une boîte de legos"}},
    {product_id::pet, {"pet", "A hat", "Une casquette"}, {"pet", "hat", "Une casquette "}},
    {product_id::eend, {"eend", "A rubber duck", "Un canard"}, {"eend", "duck", "Un canard"}},
};
// product_names reads its row without a check at run time and leans on this one. Through filled()
// it also holds the Dutch names to one spelling: changing "jurk" in one form and not in the other
// fails here.
static_assert(well_formed(products, product_count), "one row per product, in their order");

// ------------------------------------------------------------------ the shops of game 5

constexpr article_name by_cents(const char* whole, const char* with_cents) { return {whole, with_cents}; }
// The two names go in the first and third members, and the null keeps the second, where by_cents
// puts its name, unset. So by_pick("hamburger", "kroket") has "hamburger" as its usual name and
// "kroket" as the alternative, with nothing set for amounts with cents.
constexpr article_name by_pick(const char* first, const char* second) { return {first, nullptr, second}; }
// Fills the first and fourth members and leaves the two between them null. Mind the order of the
// arguments: the usual name comes first, so first_with_cents("un burger", "burger") keeps "un
// burger" as the name that filled() insists on.
constexpr article_name first_with_cents(const char* usual, const char* first) {
    // The initialisers go by position, here and in by_cents and by_pick. Reordering the members of
    // article_name would move names to another role without any error as long as the usual name
    // stays filled, so change these three helpers along with it.
    return {usual, nullptr, nullptr, first};
}

// Odd spellings and double blanks are the questions' own.
constexpr article_words articles[] = {
    {article_id::patatje, {by_cents("patatje", "patat"), {"fries"}, {"des frites"}}},
    {article_id::hamburger, {by_pick("hamburger", "kroket"), {"burger"}, first_with_cents("un burger", "burger")}},
    {article_id::broodje_kaas, {by_pick("broodje kaas", "frikandel"), {"cheese sandwich"}, {"un sandwich au fromage"}}},
    {article_id::broodje_ei, {{"broodje ei"}, {"egg sandwich"}, {"un sandwich à l'oeuf"}}},
    {article_id::ijsje, {{"ijsje"}, {"ice cream"}, {"une glace"}}},
    {article_id::milkshake, {{"milkshake"}, {"milkshake"}, {"un milkshake"}}},
    {article_id::cola, {{"cola"}, {"coke"}, {"un cola"}}},
    {article_id::sinas, {{"sinas"}, {"fanta"}, {"un fanta"}}},
    {article_id::brood, {{"brood"}, {"bread"}, {"un pain"}}},
    {article_id::krop_sla, {{"krop sla"}, {"lettuce"}, {"une laitue"}}},
    {article_id::wortel, {{"wortel"}, {"carrot"}, {"une carotte"}}},
    {article_id::pak_melk,
     {{"pak melk"}, {"bottle of milk"}, first_with_cents("une bouteille de lait", "une waterbouteille de lait")}},
    {article_id::pak_vla, {{"pak vla"}, {"bottle of water"}, by_pick("une bouteille d'eau", "une bouteille de eau")}},
    {article_id::blik_soep, {{"blik soep"}, {"can of soup"}, by_pick("une brique de soupe", "une soupe")}},
    {article_id::bak_ijs, {{"bak ijs"}, {"can of ice cream"}, {"une glace"}}},
    {article_id::pakje_kaas, {{"pakje kaas"}, {"cheese"}, {"un fromage"}}},

    {article_id::bal, {{"bal"}, {"ball"}, {"un ballon"}}},
    {article_id::springtouw, {{"springtouw"}, {"skipping rope"}, {"un corde à sauter"}}},
    {article_id::waterpistool, {{"waterpistool"}, {"watergun"}, {"un pistolet à eau"}}},
    {article_id::doosje_lego, {{"doosje lego"}, {"box of lego"}, {"une boîte de Legos"}}},
    {article_id::pop, {{"pop"}, {"doll"}, {"une poupée"}}},
    {article_id::wieg, {{"wieg"}, {"cradle"}, {"un berceau"}}},
    {article_id::hoelahoep, {{"hoelahoep"}, {"hoop"}, {"un cerceau"}}},
    {article_id::badeend, {{"badeend"}, {"rubber duck"}, {"un canard"}}},
    {article_id::broek_56, {{"broek"}, {"trousers"}, {"un pantalon"}}},
    {article_id::shirt_56, {{"shirt"}, {"T-shirt"}, {"un tee-shirt"}}},
    {article_id::rok_56, {{"rok"}, {"skirt"}, {"une jupe"}}},
    {article_id::paar_schoenen_56, {{"paar schoenen"}, {"pair of shoes"}, {"une paire de chaussures"}}},
    {article_id::paar_sokken_56,
     {{"paar sokken"}, by_cents("pair of socks", "pair of  socks"), by_pick("des chaussettes", "un chaussettes")}},
    {article_id::paar_handschoenen_56,
     {{"paar handschoenen"}, by_cents("pair of cloves", "pair of  cloves"), {"des gants"}}},
    {article_id::jurk_56, {{"jurk"}, {"dress"}, {"une robe"}}},
    {article_id::pet_56, {{"pet"}, {"hat"}, {"une casquette"}}},

    {article_id::voetbal, {{"voetbal"}, {"ball"}, {"un ballon"}}},
    {article_id::playstation, {{"playstation"}, {"playstation"}, {"une playstation"}}},
    {article_id::gameboy, {{"gameboy"}, {"gameboy"}, {"une gameboy"}}},
    {article_id::game, {{"game"}, {"game"}, {"un jeu"}}},
    {article_id::telefoon,
     {{"telefoon"}, {"telephone"}, first_with_cents("un téléphone mobile", "une téléphone mobile")}},
    {article_id::tablet, {{"tablet"}, {"tablet"}, {"une tablette"}}},
    {article_id::telefoon_hoesje, {{"telefoon hoesje"}, {"phone case"}, {"un étui de téléphone"}}},
    {article_id::tablet_hoesje, {{"tablet hoesje"}, by_cents("Tablet case", "tablet case"), {"un étui de tablette"}}},
    {article_id::broek_78, {{"broek"}, {"trousers"}, {"un pantalon"}}},
    {article_id::shirt_78, {{"shirt"}, {"T-shirt"}, {"un tee-shirt"}}},
    {article_id::rok_78, {{"rok"}, {"skirt"}, {"une jupe"}}},
    {article_id::paar_schoenen_78,
     {{"paar schoenen"}, by_cents("pair of shoes", "pair of  shoes"), {"une paire de chaussures"}}},
    {article_id::paar_sokken_78, {{"paar sokken"}, {"pair of  socks"}, {"des chaussettes"}}},
    {article_id::paar_handschoenen_78, {{"paar handschoenen"}, {"pair of  gloves"}, {"des gants"}}},
    {article_id::jurk_78, {{"jurk"}, {"dress"}, {"une robe"}}},
    {article_id::pet_78, {{"pet"}, {"hat"}, {"une casquette"}}},
};
// Guards the unchecked index in article_names. Articles that share a name, such as broek_56 and
// broek_78, are still separate ids with separate rows, so neither can be dropped as a duplicate.
static_assert(well_formed(articles, article_count), "one row per article, in their order");

// ------------------------------------------------------------------ the receipt of game 6

// [list - 1][entry]
constexpr const char* receipt[receipt_lists][receipt_list_size][word_columns] = {
    {
        {"Bal", "Ball", "Ballon de foot"},
        {"Schoenen", "Shoes", "Paire de chaussures"},
        {"Sneakers", "Sneakers", "Baskets"},
        {"Volleybal", "Volleyball", "Ballon de volley"},
        {"Basketbal", "Basketball", "Ballon de basket"},
        {"Handbal", "Handball", "Ballon de hand"},
        {"Voetbalschoenen", "Football shoes", "Chaussures de foot"},
        {"Hockeystick", "Hockey stick", "Crosse de hockey"},
        {"Korte broek", "Short trousers", "Pantalon"},
        {"Lange broek", "Long trousers", "Pantalon"},
    },
    {
        {"Shirt", "T-shirt", "Tee-shirt"},
        {"Jurk", "Dress", "Robe"},
        {"Bidon", "Bottle", "Gourde"},
        {"Fles", "Bottle", "Bouteille"},
        {"Sport-tape", "Sporttape", "Bande"},
        {"Brace", "Brace", "Chevillère"},
        {"Gymschoenen", "Gym shoes", "Chaussons"},
        {"Gymbroek", "Gym shorts", "Short"},
        {"Turnpakje", "Leotard", "Justaucorps"},
        {"Handschoenen", "Cloves", "Gants"},
    },
    {
        {"Boksbal", "Punching ball", "Puching ball"},
        {"Halter", "Dumbell ", "Haltères"},
        {"Dumbell", "Dumbell", "Haltères"},
        {"Yoga matje", "Yoga mat", "Tapis de yoga"},
        {"Broek", "Trousers", "Pantalon"},
        {"Jas", "Jacket", "Veste"},
        {"Joggingbroek", "Sweatpants", "Survêtement"},
        {"Teenslippers", "Slippers", "Pantoufles"},
        {"Badslippers", "Flipflops", "Tablette"},
        {"Rugbybal", "Rugby ball", "Ballon de rugby"},
    },
};
// The receipt has no ids, so well_formed cannot be used on it and the order of its names is not
// checked: a name is known by its list and place alone, and moving a row changes what receipt_name
// returns for that place. What can be checked is that nothing is missing. Since the array's sizes
// are fixed by constants, a row left out becomes null pointers and is found here, while a row too
// many does not compile.
constexpr bool receipt_filled() {
    // Both loops take references so that an element stays an array of word_columns pointers, which
    // is what filled() accepts. Taken by value with auto it would decay to a plain pointer and
    // match no overload.
    for (const auto& list : receipt)
        for (const auto& e : list)
            if (!filled(e)) return false;
    return true;
}
// receipt_name checks its numbers against the same size constants but does not look for null
// names; this assertion makes that unnecessary.
static_assert(receipt_filled(), "every receipt name in every language");

// ------------------------------------------------------------------ names respelled for the voice

// The Dutch and French voices read the English names by their own rules ("gaameboo-ie",
// "burjé"); respelled, they say them as the children do.
constexpr spoken_name lexicon[] = {
    {"gameboy", dutch, "geemboj"},
    {"gameboy", french, "gu\xC3\xA8mebo\xC3\xAF"},
    {"burger", french, "beurgueur"},
    // Dutch: the English loan words as Dutch children say them ("sniekers", a tape of "teep",
// "tiesjurt", "djokking"),
    // "volleybal" and "hockeystick" without the voice's extra e, and "badeend" as bad-eend, not
    // ba-deend.
    {"playstation", dutch, "pleesteesjun"},
    {"Sneakers", dutch, "Sniekers"},
    {"Volleybal", dutch, "Vollibal"},
    {"Hockeystick", dutch, "Hockiestick"},
    {"tape", dutch, "teep"},
    {"Brace", dutch, "Brees"},
    {"badeend", dutch, "batteend"},
    {"T-shirt", dutch, "Tiesjurt"},
    {"Joggingbroek", dutch, "Djokkingbroek"},
    // French: "playstation" in French mouths rather than read by French letters, and the d of
    // "hand" sounded.
    {"playstation", french, "pl\xC3\xA8st\xC3\xA9" "cheune"},
    {"hand", french, "hande"},
};

// The numbers as the voices say them: each voice's own digits are the measure, and where the
// written words make it say something else they are handed respelled. Dutch hears "veer-"
// with the f its speakers assimilate to and "duizend" with a clear e; English says "and" in a
// number as a light "'n" (the word itself comes after a pause), "forty" with the vowel of
// "four" and "eleven" with a clear i; French sounds the t of "vingt" in "quatre-vingt-cinq"
// and reads "quatre-vingt" as two words, and says "cinq" before "cent" and "mille" with its q.
constexpr spoken_name number_lexicon[] = {
    {"veertig", dutch, "feertig"},
    {"veertien", dutch, "feertien"},
    {"duizend", dutch, "duizent"},
    {" and ", english, " enn "},
    {"forty", english, "fourty"},
    {"eleven", english, "illeven"},
    {"quatre-vingts", french, "quatrevingts"},
    {"quatre-vingt-", french, "quatrevin-"},
    {"quatre-vingt", french, "quatrevingt"},
    {"cinq cent", french, "cinque cent"},
    {"cinq mille", french, "cinque mille"},
    {"huit cent", french, "huit-cent"},
};

// ------------------------------------------------------------------ numbers read aloud

// French from seventeen on in its own spelling ("dix-sept"); its numbers from seventy and
// ninety on count on from sixty and eighty.
constexpr number_entry numbers[] = {
    {number_word::zero, {"nul", "zero", "z\xC3\xA9ro"}},
    {number_word::one, {"een", "one", "un"}},
    {number_word::two, {"twee", "two", "deux"}},
    {number_word::three, {"drie", "three", "trois"}},
    {number_word::four, {"vier", "four", "quatre"}},
    {number_word::five, {"vijf", "five", "cinq"}},
    {number_word::six, {"zes", "six", "six"}},
    {number_word::seven, {"zeven", "seven", "sept"}},
    {number_word::eight, {"acht", "eight", "huit"}},
    {number_word::nine, {"negen", "nine", "neuf"}},
    {number_word::ten, {"tien", "ten", "dix"}},
    {number_word::eleven, {"elf", "eleven", "onze"}},
    {number_word::twelve, {"twaalf", "twelve", "douze"}},
    {number_word::thirteen, {"dertien", "thirteen", "treize"}},
    {number_word::fourteen, {"veertien", "fourteen", "quatorze"}},
    {number_word::fifteen, {"vijftien", "fifteen", "quinze"}},
    {number_word::sixteen, {"zestien", "sixteen", "seize"}},
    {number_word::seventeen, {"zeventien", "seventeen", "dix-sept"}},
    {number_word::eighteen, {"achttien", "eighteen", "dix-huit"}},
    {number_word::nineteen, {"negentien", "nineteen", "dix-neuf"}},
    {number_word::twenty, {"twintig", "twenty", "vingt"}},
    {number_word::thirty, {"dertig", "thirty", "trente"}},
    {number_word::forty, {"veertig", "forty", "quarante"}},
    {number_word::fifty, {"vijftig", "fifty", "cinquante"}},
    {number_word::sixty, {"zestig", "sixty", "soixante"}},
    {number_word::seventy, {"zeventig", "seventy", "soixante-dix"}},
    {number_word::eighty, {"tachtig", "eighty", "quatre-vingt"}},
    {number_word::ninety, {"negentig", "ninety", "quatre-vingt-dix"}},
    {number_word::hundred, {"honderd", "hundred", "cent"}},
    {number_word::thousand, {"duizend", "thousand", "mille"}},
    {number_word::million, {"miljoen", "million", "million"}},
    {number_word::millions, {"miljoen", "million", "millions"}},
    {number_word::one_alone, {"\xC3\xA9\xC3\xA9n", "one", "un"}},
    {number_word::joint, {"en", "and", "et"}},
    {number_word::joint_after_e, {"\xC3\xAB" "n", "and", "et"}},
    {number_word::minus, {"min", "minus", "moins"}},
    {number_word::euro, {"euro", "euro", "euro"}},
    {number_word::euros, {"euro", "euros", "euros"}},
    {number_word::cent, {"cent", "cent", "centime"}},
    {number_word::cents, {"cent", "cents", "centimes"}},
};
// number_word_in indexes by the word's value without a range check, so a number word added to the
// enum must get its row here in the same place. It covers the joining words and the coin names as
// well as the numerals.
static_assert(well_formed(numbers, static_cast<int>(number_word::count)), "one row per number word, in their order");

// The column a language reads.
std::size_t column(int language) { return static_cast<std::size_t>(languages[language].words); }

}  // namespace

// Worked out from the global setting at every call and not kept, so a change of language shows in
// the next text asked for. The result may be a number that is no language; the lookups below test
// it with is_language before using it as an index.
int current_language() { return language_of(g().taal); }

// Gives empty text, not null, for a number that is no language, so the result can go straight into
// a string. This differs from the word lookups below, which return null in that case.
const char* language_code(int language) { return is_language(language) ? languages[language].code : ""; }

// The last step of the lookups that return a single word or pattern. For an ordinary language it
// returns the pointer it was given. For a marked one it returns the text in brackets behind a
// language code. The map that keeps these is keyed by the address of the word and not by its
// letters, so pass text that lasts as long as the program, like the literals in the tables: a
// reused buffer would get back the marked form of whatever it held first.
const char* as_shown(const char* column_word, int language) {
    // Null and empty text come back as they are, without brackets, so a caller can still test for
    // them. The tests run from left to right: the pointer is checked before it is read, and the
    // language before it is used as an index.
    if (!column_word || !*column_word || !is_language(language) || !languages[language].marked) return column_word;
    // Made once per word and kept, so that the text lives as long as the table's own.
    static std::map<std::pair<int, const char*>, std::string> marked;
    // try_emplace leaves an existing entry alone and otherwise adds an empty string; `made` tells
    // which happened. The language is part of the key because two marked languages can share a
    // column and so hand in the same pointer.
    auto [at, made] = marked.try_emplace({language, column_word});
    // Filled in on the first request only, as assigning again could move the characters that
    // earlier callers still point at. The code comes from the language at the column's index, not
    // from `language` itself: a text read from column 1 is shown as "[", languages[1].code, ":",
    // the text and "]".
    if (made) at->second = std::string("[") + languages[column(language)].code + ":" + column_word + "]";
    // The pointer stays good after later calls, since a std::map does not move its elements when
    // others are added and nothing is erased from this one. A container that moves its strings as
    // it grows would break this.
    return at->second.c_str();
}

// The lookup behind both forms of text_of and behind text_in. It returns the pattern with its
// placeholders still in it, or null when the id is out of range or when there is no valid language
// and the text is not one for every language. The text belongs to the table or to the map in
// as_shown, so the caller must not free it.
const char* word(text_id id, int language) {
    const auto i = static_cast<std::size_t>(id);
    // Also turns away text_id::count itself, which is a value of the enum but has no row.
    if (i >= text_count) return nullptr;
    const entry& e = table[i];
    // This has to come before column(), which indexes the languages without a check. Reading
    // column 0 is enough here, because same() puts one pointer in all the columns and is what sets
    // every_language in this table. A row that set the flag by hand with differing words would
    // show its Dutch one.
    if (!is_language(language)) return e.every_language ? e.in[0] : nullptr;
    // The column picks the words, while the language itself goes along to as_shown, which needs it
    // to decide about the brackets.
    return as_shown(e.in[column(language)], language);
}

// Returns the raw pattern: a text with {0} in it still shows {0}, and the result can be null. The
// form with parts fills the placeholders and gives an empty string instead of null.
const char* text_of(text_id id) { return word(id, current_language()); }

// Puts the parts in the places of {0} to {9}. The number chooses the part, so a translation may
// use the parts in another order or one of them twice. The pattern is walked once and inserted
// text is not looked at again: a child's name that happens to contain "{1}" comes out as typed.
// For example, "{0}: {1}." with "Bal" and "3" gives "Bal: 3.".
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> parts) {
    std::string s;
    // Room for the pattern and some short parts, to save regrowing. It is no limit: longer parts
    // make the string grow as usual.
    s.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A placeholder is exactly three characters: brace, one digit, brace. The length test
        // comes before the two characters are read, and is written as i + 2 because size() - 2
        // would wrap round for a pattern shorter than two. A "{0" at the very end, or "{12}", is
        // no placeholder and is copied as ordinary text.
        if (c == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}') {
            const auto n = static_cast<std::size_t>(pattern[i + 1] - '0');
            // A placeholder without a part disappears and adds nothing: "Gedaan: {0} van de {1}."
            // with the single part "3" becomes "Gedaan: 3 van de .". Parts that the pattern does
            // not mention are ignored.
            if (n < parts.size()) s += *(parts.begin() + n);
            // Skips the digit and the closing brace; the loop's own ++i then steps past the
            // opening one, three characters in all.
            i += 2;
        } else {
            // Copies byte by byte, which keeps accented letters whole: in UTF-8 the bytes of a
            // longer character are all above the ASCII range, so none can be taken for a brace or
            // a digit.
            s += c;
        }
    }
    return s;
}

// Looks up the pattern in the given language, whatever the current one is, and fills it. In a
// marked language the brackets are put round the pattern before the parts go in, so the parts end
// up inside them; a part that came from a lookup here brings its own brackets along.
std::string text_in(int language, text_id id, std::initializer_list<std::string_view> parts) {
    const char* p = word(id, language);
    // A text that is not there becomes an empty string. The test is needed because fill takes a
    // string_view, which must not be made from a null pointer.
    return p ? fill(p, parts) : std::string();
}

// With an empty list the placeholders are dropped, so this is not the same as the form without a
// list, which leaves them standing.
std::string text_of(text_id id, std::initializer_list<std::string_view> parts) {
    return text_in(current_language(), id, parts);
}

// The id must be that of a real product, as nothing is checked here. The caller gets the whole row
// straight from the table, all columns and both forms, without the brackets that product_name adds
// for a marked language.
const product_words& product_names(product_id id) { return products[static_cast<std::size_t>(id)]; }

const char* product_name(product_id id, product_form form, int language) {
    // Checked before column() uses the number as an index. Unlike word(), there is no product name
    // to fall back on without a language.
    if (!is_language(language)) return nullptr;
    const product_words& p = product_names(id);
    // Any form other than for_article gives the with_article names. The two can differ by more
    // than the article: for spijkerbroek the English column has "Trousers" in one and "pair of
    // trousers" in the other. The blank at the end of some French names is passed on too.
    return as_shown((form == product_form::for_article ? p.for_article : p.with_article)[column(language)], language);
}

// Hands out the whole row because an article can have several names per column and this code does
// not choose between them. The caller picks the column and the member, skips null members, and
// passes the chosen name through as_shown itself if it wants the marking. As with product_names,
// the id is not checked.
const article_words& article_names(article_id id) { return articles[static_cast<std::size_t>(id)]; }

// The two numbers count differently: lists from 1, entries from 0. So list 1, entry 0 is "Bal" in
// the Dutch column, and list 3, entry 9 is "Rugbybal", the last of all. List 0 and entry 10 are
// out of range and give null.
const char* receipt_name(int list, int entry, int language) {
    // Here the numbers are plain ints without an enum behind them, so both ends are tested,
    // negative values included, before anything is indexed.
    if (list < 1 || list > receipt_lists || entry < 0 || entry >= receipt_list_size || !is_language(language))
        return nullptr;
    // The subtraction turns the list's number into its row; the check above has made sure that it
    // cannot go below 0.
    return as_shown(receipt[list - 1][entry][column(language)], language);
}

// A view of the table itself, nothing copied; it stays valid for the whole run. The rows name a
// language and not a column, and their order is that of the table.
spoken_names_view spoken_names() { return {lexicon, std::size(lexicon)}; }
// The order of these rows counts for anyone who replaces them one after another: "quatre-vingts"
// and "quatre-vingt-" stand before "quatre-vingt", which is the beginning of both. With the short
// one first, the longer two would find nothing left to match. Put a new row before any row whose
// text it contains.
spoken_names_view number_respellings() { return {number_lexicon, std::size(number_lexicon)}; }

// Gives one word, not a whole number: building "vijfentwintig" out of "vijf", "en" and "twintig"
// is left to the caller. The word must be below number_word::count, since just the language is
// checked. In a marked language each word comes back in its own brackets.
const char* number_word_in(number_word w, int language) {
    return is_language(language) ? as_shown(numbers[static_cast<std::size_t>(w)].in[column(language)], language)
                                 : nullptr;
}

}  // namespace game
