#include "games/shop.h"

#include <cmath>

#include "core/globals.h"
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

const shop_table& table(double niveau) {
    if (niveau == 56) return level56();
    if (niveau == 78) return level78();
    return level34();
}

// Fills the fields of one pick from row (V, S, A), with the cents flag as it is at the call.
template <int V, int S, int K, int T>
void lookup(shop_picks& p, double artikel) {
    if (!(artikel >= 1 && artikel <= shop_articles) || artikel != std::floor(artikel)) return;
    const bool c = shop_with_cents(shop_cents_flag(V));
    const shop_article& a = shop_row(V, S, static_cast<int>(artikel));
    std::string& naam = K == 1 ? p.itemnaam : p.itemnaam1;
    cents& prijs = K == 1 ? p.prijs : p.prijs1;
    naam = a.naam[T].get(c, K);
    prijs = a.price(c);
}

}  // namespace

const shop_article& shop_row(double niveau, int winkel, int artikel) {
    if (winkel != 2) winkel = 1;
    if (artikel < 1 || artikel > shop_articles) artikel = 1;
    return table(niveau)[static_cast<std::size_t>(winkel - 1)][static_cast<std::size_t>(artikel - 1)];
}

double shop_cents_flag(double niveau) {
    if (niveau == 56) return g().centen56;
    if (niveau == 78) return g().centen78;
    return g().centen34;
}

#define CENTJES_SHOP_LEVEL(V)                                                                        \
    void winkel1##V(shop_picks& p, double a) { lookup<V, 1, 1, 0>(p, a); }                           \
    void winkel1##V##_eng(shop_picks& p, double a) { lookup<V, 1, 1, 1>(p, a); }                     \
    void winkel1##V##_fr(shop_picks& p, double a) { lookup<V, 1, 1, 2>(p, a); }                      \
    void winkel1##V##_2(shop_picks& p, double a) { lookup<V, 1, 2, 0>(p, a); }                       \
    void winkel1##V##_2_eng(shop_picks& p, double a) { lookup<V, 1, 2, 1>(p, a); }                   \
    void winkel1##V##_2_fr(shop_picks& p, double a) { lookup<V, 1, 2, 2>(p, a); }                    \
    void winkel2##V(shop_picks& p, double a) { lookup<V, 2, 1, 0>(p, a); }                           \
    void winkel2##V##_eng(shop_picks& p, double a) { lookup<V, 2, 1, 1>(p, a); }                     \
    void winkel2##V##_fr(shop_picks& p, double a) { lookup<V, 2, 1, 2>(p, a); }                      \
    void winkel2##V##_2(shop_picks& p, double a) { lookup<V, 2, 2, 0>(p, a); }
CENTJES_SHOP_LEVEL(34)
CENTJES_SHOP_LEVEL(56)
CENTJES_SHOP_LEVEL(78)
#undef CENTJES_SHOP_LEVEL
void winkel_234_2_eng(shop_picks& p, double a) { lookup<34, 2, 2, 1>(p, a); }
void winkel_234_2_fr(shop_picks& p, double a) { lookup<34, 2, 2, 2>(p, a); }
void winkel256_2_eng(shop_picks& p, double a) { lookup<56, 2, 2, 1>(p, a); }
void winkel256_2_fr(shop_picks& p, double a) { lookup<56, 2, 2, 2>(p, a); }
void winkel278_2_eng(shop_picks& p, double a) { lookup<78, 2, 2, 1>(p, a); }
void winkel278_2_fr(shop_picks& p, double a) { lookup<78, 2, 2, 2>(p, a); }

shop_lookup winkel_routine(double niveau, int winkel, int pick, double taal) {
    const int t = language_of(taal);
    if (t < 0 || (winkel != 1 && winkel != 2) || (pick != 1 && pick != 2)) return nullptr;
    // [level][shop][pick][language]
    static const shop_lookup routines[3][2][2][3] = {
        {{{winkel134, winkel134_eng, winkel134_fr}, {winkel134_2, winkel134_2_eng, winkel134_2_fr}},
         {{winkel234, winkel234_eng, winkel234_fr}, {winkel234_2, winkel_234_2_eng, winkel_234_2_fr}}},
        {{{winkel156, winkel156_eng, winkel156_fr}, {winkel156_2, winkel156_2_eng, winkel156_2_fr}},
         {{winkel256, winkel256_eng, winkel256_fr}, {winkel256_2, winkel256_2_eng, winkel256_2_fr}}},
        {{{winkel178, winkel178_eng, winkel178_fr}, {winkel178_2, winkel178_2_eng, winkel178_2_fr}},
         {{winkel278, winkel278_eng, winkel278_fr}, {winkel278_2, winkel278_2_eng, winkel278_2_fr}}},
    };
    const int v = niveau == 56 ? 1 : niveau == 78 ? 2 : 0;
    return routines[v][winkel - 1][pick - 1][t];
}

}  // namespace game
