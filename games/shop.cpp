#include "games/shop.h"

#include <cmath>

#include "core/globals.h"
#include "core/levels.h"
#include "core/words.h"

namespace game {

namespace {

// Names as the questions write them, odd spellings and double blanks included.
shop_name all(const char* n) { return {{{n, n}, {n, n}}}; }
shop_name by_cents(const char* whole, const char* with_cents) { return {{{whole, whole}, {with_cents, with_cents}}}; }
shop_name by_pick(const char* first, const char* second) { return {{{first, second}, {first, second}}}; }
shop_name first_with_cents(const char* usual, const char* first) { return {{{usual, usual}, {first, usual}}}; }

shop_article row(cents whole, cents with_cents, shop_name nl, shop_name en, shop_name fr) {
    return {whole, with_cents, {std::move(nl), std::move(en), std::move(fr)}};
}

using shop_table = std::array<std::array<shop_article, shop_articles>, 2>;

// Groups 3 and 4: a snack bar and a grocer's.
const shop_table& level34() {
    static const shop_table t = {{
        {{
            row(100, 150, by_cents("patatje", "patat"), all("fries"), all("des frites")),
            row(200, 180, by_pick("hamburger", "kroket"), all("burger"), first_with_cents("un burger", "burger")),
            row(200, 180, by_pick("broodje kaas", "frikandel"), all("cheese sandwich"), all("un sandwich au fromage")),
            row(300, 220, all("broodje ei"), all("egg sandwich"), all("un sandwich à l'oeuf")),
            row(200, 190, all("ijsje"), all("ice cream"), all("une glace")),
            row(300, 240, all("milkshake"), all("milkshake"), all("un milkshake")),
            row(200, 190, all("cola"), all("coke"), all("un cola")),
            row(200, 190, all("sinas"), all("fanta"), all("un fanta")),
        }},
        {{
            row(100, 120, all("brood"), all("bread"), all("un pain")),
            row(200, 140, all("krop sla"), all("lettuce"), all("une laitue")),
            row(100, 70, all("wortel"), all("carrot"), all("une carotte")),
            row(200, 160, all("pak melk"), all("bottle of milk"),
                first_with_cents("une bouteille de lait", "une waterbouteille de lait")),
            row(200, 180, all("pak vla"), all("bottle of water"), by_pick("une bouteille d'eau", "une bouteille de eau")),
            row(300, 280, all("blik soep"), all("can of soup"), by_pick("une brique de soupe", "une soupe")),
            row(300, 320, all("bak ijs"), all("can of ice cream"), all("une glace")),
            row(200, 230, all("pakje kaas"), all("cheese"), all("un fromage")),
        }},
    }};
    return t;
}

// Groups 5 and 6: toys and clothes.
const shop_table& level56() {
    static const shop_table t = {{
        {{
            row(400, 450, all("bal"), all("ball"), all("un ballon")),
            row(300, 330, all("springtouw"), all("skipping rope"), all("un corde à sauter")),
            row(600, 670, all("waterpistool"), all("watergun"), all("un pistolet à eau")),
            row(800, 820, all("doosje lego"), all("box of lego"), all("une boîte de Legos")),
            row(700, 710, all("pop"), all("doll"), all("une poupée")),
            row(1200, 1230, all("wieg"), all("cradle"), all("un berceau")),
            row(500, 550, all("hoelahoep"), all("hoop"), all("un cerceau")),
            row(300, 390, all("badeend"), all("rubber duck"), all("un canard")),
        }},
        {{
            row(2000, 2070, all("broek"), all("trousers"), all("un pantalon")),
            row(1700, 1730, all("shirt"), all("T-shirt"), all("un tee-shirt")),
            row(1200, 1260, all("rok"), all("skirt"), all("une jupe")),
            row(3500, 3590, all("paar schoenen"), all("pair of shoes"), all("une paire de chaussures")),
            row(400, 420, all("paar sokken"), by_cents("pair of socks", "pair of  socks"),
                by_pick("des chaussettes", "un chaussettes")),
            row(800, 860, all("paar handschoenen"), by_cents("pair of cloves", "pair of  cloves"), all("des gants")),
            row(2400, 2450, all("jurk"), all("dress"), all("une robe")),
            row(1500, 1540, all("pet"), all("hat"), all("une casquette")),
        }},
    }};
    return t;
}

// Groups 7 and 8: electronics (and a football), and clothes.
const shop_table& level78() {
    static const shop_table t = {{
        {{
            row(900, 960, all("voetbal"), all("ball"), all("un ballon")),
            row(12000, 12030, all("playstation"), all("playstation"), all("une playstation")),
            row(6000, 6090, all("gameboy"), all("gameboy"), all("une gameboy")),
            row(4000, 4040, all("game"), all("game"), all("un jeu")),
            row(7000, 7080, all("telefoon"), all("telephone"), first_with_cents("un téléphone mobile", "une téléphone mobile")),
            row(10500, 10520, all("tablet"), all("tablet"), all("une tablette")),
            row(1200, 1250, all("telefoon hoesje"), all("phone case"), all("un étui de téléphone")),
            row(1500, 1550, all("tablet hoesje"), by_cents("Tablet case", "tablet case"), all("un étui de tablette")),
        }},
        {{
            row(4000, 4040, all("broek"), all("trousers"), all("un pantalon")),
            row(2500, 2570, all("shirt"), all("T-shirt"), all("un tee-shirt")),
            row(2300, 2360, all("rok"), all("skirt"), all("une jupe")),
            row(6500, 6510, all("paar schoenen"), by_cents("pair of shoes", "pair of  shoes"), all("une paire de chaussures")),
            row(300, 320, all("paar sokken"), all("pair of  socks"), all("des chaussettes")),
            row(1200, 1250, all("paar handschoenen"), all("pair of  gloves"), all("des gants")),
            row(4800, 4880, all("jurk"), all("dress"), all("une robe")),
            row(1300, 1320, all("pet"), all("hat"), all("une casquette")),
        }},
    }};
    return t;
}

// In the order of the level table.
const shop_table& table(double niveau) {
    static const shop_table* const tables[] = {&level34(), &level56(), &level78()};
    static_assert(std::size(tables) == level_count);
    return *tables[level_index(niveau)];
}

constexpr shop_routine routines[] = {
    {"winkel134", 34, 1, 1, dutch},        {"winkel134_eng", 34, 1, 1, english},
    {"winkel134_fr", 34, 1, 1, french},    {"winkel134_2", 34, 1, 2, dutch},
    {"winkel134_2_eng", 34, 1, 2, english}, {"winkel134_2_fr", 34, 1, 2, french},
    {"winkel234", 34, 2, 1, dutch},        {"winkel234_eng", 34, 2, 1, english},
    {"winkel234_fr", 34, 2, 1, french},    {"winkel234_2", 34, 2, 2, dutch},
    {"winkel_234_2_eng", 34, 2, 2, english}, {"winkel_234_2_fr", 34, 2, 2, french},
    {"winkel156", 56, 1, 1, dutch},        {"winkel156_eng", 56, 1, 1, english},
    {"winkel156_fr", 56, 1, 1, french},    {"winkel156_2", 56, 1, 2, dutch},
    {"winkel156_2_eng", 56, 1, 2, english}, {"winkel156_2_fr", 56, 1, 2, french},
    {"winkel256", 56, 2, 1, dutch},        {"winkel256_eng", 56, 2, 1, english},
    {"winkel256_fr", 56, 2, 1, french},    {"winkel256_2", 56, 2, 2, dutch},
    {"winkel256_2_eng", 56, 2, 2, english}, {"winkel256_2_fr", 56, 2, 2, french},
    {"winkel178", 78, 1, 1, dutch},        {"winkel178_eng", 78, 1, 1, english},
    {"winkel178_fr", 78, 1, 1, french},    {"winkel178_2", 78, 1, 2, dutch},
    {"winkel178_2_eng", 78, 1, 2, english}, {"winkel178_2_fr", 78, 1, 2, french},
    {"winkel278", 78, 2, 1, dutch},        {"winkel278_eng", 78, 2, 1, english},
    {"winkel278_fr", 78, 2, 1, french},    {"winkel278_2", 78, 2, 2, dutch},
    {"winkel278_2_eng", 78, 2, 2, english}, {"winkel278_2_fr", 78, 2, 2, french},
};
static_assert(std::size(routines) == shop_routine_count);

// A routine's place: so many per level, per shop, per pick.
constexpr int per_pick = language_count, per_shop = 2 * per_pick, per_level = 2 * per_shop;
constexpr int place(int level, int winkel, int pick, int language) {
    return level * per_level + (winkel - 1) * per_shop + (pick - 1) * per_pick + language;
}
constexpr bool in_place_order() {
    for (int i = 0; i < shop_routine_count; ++i) {
        const shop_routine& r = routines[i];
        const int level = r.niveau == 34 ? 0 : r.niveau == 56 ? 1 : 2;
        if (place(level, r.winkel, r.pick, r.language) != i) return false;
    }
    return true;
}
static_assert(in_place_order(), "the routines stand in the order of level, shop, pick and language");


}  // namespace

const shop_article& shop_row(double niveau, int winkel, int artikel) {
    if (winkel != 2) winkel = 1;
    if (artikel < 1 || artikel > shop_articles) artikel = 1;
    return table(niveau)[static_cast<std::size_t>(winkel - 1)][static_cast<std::size_t>(artikel - 1)];
}

double shop_cents_flag(double niveau) { return g().*level_for(niveau).centen; }

const std::array<shop_routine, shop_routine_count>& shop_routines() {
    static const std::array<shop_routine, shop_routine_count> a = std::to_array(routines);
    return a;
}

void shop_lookup::operator()(shop_picks& p, double artikel) const {
    if (!r_) return;
    if (!(artikel >= 1 && artikel <= shop_articles) || artikel != std::floor(artikel)) return;
    const bool c = shop_with_cents(shop_cents_flag(r_->niveau));
    const shop_article& a = shop_row(r_->niveau, r_->winkel, static_cast<int>(artikel));
    std::string& naam = r_->pick == 1 ? p.itemnaam : p.itemnaam1;
    cents& prijs = r_->pick == 1 ? p.prijs : p.prijs1;
    naam = a.naam[static_cast<std::size_t>(r_->language)].get(c, r_->pick);
    prijs = a.price(c);
}

shop_lookup winkel_routine(double niveau, int winkel, int pick, double taal) {
    const int t = language_of(taal);
    if (t < 0 || (winkel != 1 && winkel != 2) || (pick != 1 && pick != 2)) return nullptr;
    return shop_lookup(&shop_routines()[static_cast<std::size_t>(place(level_index(niveau), winkel, pick, t))]);
}

shop_lookup shop_routine_named(std::string_view name) {
    for (const shop_routine& r : shop_routines())
        if (name == r.name) return shop_lookup(&r);
    return nullptr;
}

}  // namespace game
