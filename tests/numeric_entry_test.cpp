// SPDX-License-Identifier: GPL-3.0-or-later
// The number fields of the settings popup and the dialogs they open: what counts as a
// number, what is stored, what is explained and asked again. Then the dialog itself: the
// runtime's modal rule and the in-game text entry and message box of the real window.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "app/install.h"
#include "platform/dialogs.h"
#include "menus/menus.h"
#include "settings/numeric_entry.h"
#include "settings/popup_instellingen.h"
#include "tests/game_fixture.h"

using namespace game;
using test::harness;

namespace {

// The main menu's settings button, which opens the popup.
const double settings_x = cx(menu_layout::column_dx[1]), settings_y = cy(menu_layout::row_dy);

// ------------------------------------------------------------------ numbers

TEST(IsValidReal, AnOptionalSignThenDigitsWithAtMostOnePoint) {
    struct k { const char* text; bool valid; };
    // The check looks at form, not at meaning: a lone sign or point passes although it holds no
    // digit. "19.000" has one point and is valid, but it will be read as 19, not as nineteen
    // thousand. Commas, blanks and exponents are refused.
    const k cases[] = {
        {"100", true},  {"0", true},     {"-5", true},    {"+7", true},   {"007", true},  {".5", true},
        {"5.", true},   {"19.000", true}, {"2.5", true},  {"-", true},    {"+", true},    {".", true},
        {"-.", true},   {"", false},      {"2,50", false}, {" 5", false}, {"5 ", false},  {"1e3", false},
        {"--5", false}, {"5-", false},    {"+-5", false},  {"1.2.3", false}, {"..", false}, {"12a", false},
        {"\xC2\xBD", false}, {"\xD9\xA3", false},  // ½ and an Arabic-Indic three: digits only from 0 to 9
    };
    for (const k& c : cases) EXPECT_EQ(is_valid_real(std::string(c.text)), c.valid) << '"' << c.text << '"';
    // A number needs no checking at all.
    EXPECT_TRUE(is_valid_real(2.5));
    EXPECT_TRUE(is_valid_real(std::numeric_limits<double>::quiet_NaN()));
}

TEST(RealValue, DecimalPointLeadingZerosAndTextsWithoutDigits) {
    struct k { const char* text; double value; };
    const k cases[] = {{"100", 100},  {"+7", 7},    {"007", 7},     {".5", 0.5},  {"5.", 5},
                       {"19.000", 19}, {"-5", -5},   {"2.5", 2.5},   {"0.10", 0.1}, {"-0", 0},
                       {"-", 0},      {"+", 0},     {".", 0},       {"-.", 0},    {"000.000", 0}};
    for (const k& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(real_value(c.text), c.value);
        // Comparing with == cannot tell -0.0 from 0, so the sign bit is looked at as well. "-0",
        // "-" and "-." must all come out as plain zero.
        EXPECT_FALSE(std::signbit(real_value(c.text)) && c.value == 0);  // no "-0" on the field
    }
    // Far more digits than a double holds: too large for any field, never a crash.
    EXPECT_EQ(real_value(std::string(400, '9')), std::numeric_limits<double>::infinity());
    EXPECT_EQ(real_value("-" + std::string(400, '9')), -std::numeric_limits<double>::infinity());
    // The opposite end: a 1 after 400 zeros is smaller than the smallest double and becomes 0.
    EXPECT_EQ(real_value("0." + std::string(400, '0') + "1"), 0);
}

TEST(SettingText, NoDecimalsWhenWholeElseTwo) {
    struct k { double value; const char* text; };
    // 2.5 gets two decimals and 5 gets none. Negative zero loses its sign, in line with what
    // real_value gives.
    const k cases[] = {{5, "5"},       {2.5, "2.50"},   {-5, "-5"},  {0, "0"},     {-0.0, "0"},
                       {19000, "19000"}, {12.3, "12.30"}, {-0.5, "-0.50"}, {100, "100"}};
    for (const k& c : cases) EXPECT_EQ(setting_text(c.value), c.text) << c.value;
    EXPECT_EQ(setting_text(std::numeric_limits<double>::quiet_NaN()), "nan");
    EXPECT_EQ(setting_text(-std::numeric_limits<double>::infinity()), "-inf");
    // One digit and 300 more: the number is written out in full, with no exponent and no cut at
    // some buffer length.
    EXPECT_EQ(setting_text(1e300).size(), 301u);
}

// ------------------------------------------------------------------ fields, scripted answers

struct entry : ::testing::Test {
    harness h{test::game_options(0, 5, "")};
    void SetUp() override {
        ASSERT_TRUE(h.until_screen(rm_menu1));
        open_popup();
    }
    // The popup slides in, and the tests click fields at their current position. It must therefore
    // have come to rest at x 960, the middle of the screen, before a test starts.
    void open_popup() {
        h.g().popup = 0;
        h.click(settings_x, settings_y);
        h.frames(123);
        ASSERT_EQ(h.first<popup_instellingen>()->x, 960);
    }
    // The cast is unchecked. It holds because the harness gives its runtime scripted dialogs,
    // which record what was opened and wait for the test to answer.
    plat::scripted_dialogs& dialogs() { return static_cast<plat::scripted_dialogs&>(h.runtime().dialogs()); }
    // Messages and prompts are counted alike. Ids run from 1 in the order of opening, so the
    // newest id equals this count, and the tests compare the two to prove that nothing more was
    // opened.
    std::size_t opened() { return dialogs().opened_dialogs().size(); }
    const plat::scripted_dialogs::opened& last() { return dialogs().opened_dialogs().back(); }
    template <class T> T& field() { return *h.first<T>(); }
    // Clicks the field and returns the id of the dialog it opened.
    template <class T> int click() {
        T& f = field<T>();
        const std::size_t before = opened();
        h.click(f.x, f.y);
        EXPECT_EQ(opened(), before + 1);
        return last().id;
    }
    // The answer arrives in the next frame.
    void answer(int id, const std::string& text, bool ok = true) {
        h.runtime().queue_dialog_answer({id, ok, text}, 1);
        h.frames(1);
    }
    // Finds the text drawn at exactly the field's own position, so it checks what a player sees
    // and not the stored setting.
    template <class T> std::string face() {
        T& f = field<T>();
        for (auto& t : h.texts())
            if (t.x == f.x && t.y == f.y) return t.text;
        return "(none)";
    }
};

TEST_F(entry, EachFieldOpensItsPromptWithTheCurrentValue) {
    struct k { double taal; const char *exercises, *amount; };
    const k cases[] = {
        {0, "Hoeveel opdrachten krijgt het kind? Kies een getal tussen de 1 en de 100",
         "Tot welk bedrag wordt er gerekend? Kiest iets tussen de 1 en de 10000."},
        {1, "How many assignments must be shown? Enter a number between 1 and 100.",
         "What's the maximal amount that should be used? Enter a number between 1 and 10000 please."},
        {2, "Combien de parties doivent elles \xC3\xAAtre propos\xC3\xA9" "es ?  Choisissez un nombre entre 1 et 100.",
         "Quel est le montant maximum \xC3\xA0 utiliser ? Entrez un nombre entre 1 et 10 000."},
    };
    // A value with decimals, to show that the prompt offers the same two-decimal text as the
    // field: "2.50".
    h.g().tot56 = 2.5;
    for (const k& c : cases) {
        SCOPED_TRACE(c.taal);
        h.g().taal = c.taal;
        const int a = click<aantal_opdrachten>();
        EXPECT_TRUE(last().text_entry);
        EXPECT_EQ(last().prompt, c.exercises);
        EXPECT_EQ(last().initial, "5");
        // msg holds the id of the dialog the field waits for; an answer is matched against it.
        EXPECT_EQ(field<aantal_opdrachten>().msg, a);
        click<vragen_34>();
        EXPECT_EQ(last().prompt, c.amount);
        EXPECT_EQ(last().initial, "100");
        click<vragen_56>();
        EXPECT_EQ(last().initial, "2.50");
        click<vragen_78>();
        EXPECT_EQ(last().prompt, c.amount);
        EXPECT_EQ(last().initial, "2500");
    }
    // Without a language nothing opens and the field keeps its last id.
    const int kept = field<vragen_78>().msg;
    // No prompt exists for this language number, so the click must leave both the dialogs and the
    // waiting id untouched.
    h.g().taal = 4;
    const std::size_t before = opened();
    h.click(field<vragen_78>().x, field<vragen_78>().y);
    EXPECT_EQ(opened(), before);
    EXPECT_EQ(field<vragen_78>().msg, kept);
}

TEST_F(entry, AnAcceptedAnswerIsStoredAtOnceAndShownOnTheField) {
    struct k { const char* text; double value; const char* shown; };
    // Just the upper limit is enforced: 0, -5 and 2.5 are stored as they are. 100 itself is still
    // accepted.
    const k exercises[] = {{"100", 100, "100"}, {"0", 0, "0"},    {"-5", -5, "-5"}, {"2.5", 2.5, "2.50"},
                           {"+7", 7, "7"},      {"007", 7, "7"},  {".5", 0.5, "0.50"}, {"1", 1, "1"}};
    for (const k& c : exercises) {
        SCOPED_TRACE(c.text);
        const int id = click<aantal_opdrachten>();
        answer(id, c.text);
        EXPECT_EQ(h.g().opdrachten, c.value);
        EXPECT_EQ(face<aantal_opdrachten>(), c.shown);
        EXPECT_EQ(opened(), static_cast<std::size_t>(id));  // no message, no new prompt
        h.frames(2);
        EXPECT_EQ(opened(), static_cast<std::size_t>(id));
    }
    // The limit of 19000 is itself allowed, and "19.000" is stored as 19 because the point is a
    // decimal point.
    const k amounts[] = {{"19000", 19000, "19000"}, {"19.000", 19, "19"}, {"18999.99", 18999.99, "18999.99"}};
    for (const k& c : amounts) {
        SCOPED_TRACE(c.text);
        answer(click<vragen_56>(), c.text);
        EXPECT_EQ(h.g().tot56, c.value);
        EXPECT_EQ(face<vragen_56>(), c.shown);
    }
    EXPECT_EQ(h.g().tot34, 100);  // the other fields heard the answers and let them be
    EXPECT_EQ(h.g().tot78, 2500);
}

TEST_F(entry, AWrongAnswerIsExplainedAndThePromptComesBackOneFrameLater) {
    struct k { double taal; bool amount; const char* text; const char* message; };
    const char* nan_nl = "U moet wel een getal invoeren.";
    // Two reasons to refuse: over the limit, which is 100 for exercises and 19000 for amounts, or
    // not a number at all. 100.5 and 19000.01 lie just past the limits. An empty text counts as no
    // number, unlike a lone sign.
    const k cases[] = {
        {0, false, "101", "Aantal is te groot.\nKies iets tussen de 1 en de 100."},
        {0, false, "100.5", "Aantal is te groot.\nKies iets tussen de 1 en de 100."},
        {0, true, "19000.01", "Het bedrag is te groot.\nKies iets tussen de 1 en de 19.000."},
        {1, true, "20000", "This number is too high. Please choose a number between 1 and 19.000."},
        {1, false, "500", "This number is too high. Please choose a number between 1 and 100."},
        {2, false, "101", "Le nombre est trop grand. Choisissez un nombre entre 1 et 100."},
        {2, true, "99999", "Le nombre est trop grand. Choisissez un nombre entre 1 et 19.000."},
        {0, true, "2,50", nan_nl},  {0, false, " 5", nan_nl}, {0, false, "5 ", nan_nl},
        {0, true, "1e3", nan_nl},   {0, true, "--5", nan_nl}, {0, true, "5-", nan_nl},
        {0, false, "", nan_nl},
        {1, true, "abc", "Enter a valid number please."},
        {2, false, "x", "Entrez un nombre valide s'il vous pla\xC3\xAEt."},
    };
    for (const k& c : cases) {
        SCOPED_TRACE(c.text);
        h.g().taal = c.taal;
        const int id = c.amount ? click<vragen_78>() : click<aantal_opdrachten>();
        const std::string shown = c.amount ? "2500" : "5";
        answer(id, c.text);
        EXPECT_EQ(h.g().tot78, 2500);
        EXPECT_EQ(h.g().opdrachten, 5);
        // The first case shows the order: the prompt has id 1, its answer opens message 2 in the
        // same frame, and one frame later prompt 3 appears. The value on offer is the stored one,
        // not the refused text.
        ASSERT_EQ(opened(), static_cast<std::size_t>(id + 1));
        EXPECT_FALSE(last().text_entry);
        EXPECT_EQ(last().prompt, c.message);
        h.frames(1);
        ASSERT_EQ(opened(), static_cast<std::size_t>(id + 2));
        EXPECT_TRUE(last().text_entry);
        EXPECT_EQ(last().initial, shown);
        const int again = last().id;
        // The field must now wait for the new prompt's id, or the next answer would be taken for a
        // stale one.
        EXPECT_EQ(c.amount ? field<vragen_78>().msg : field<aantal_opdrachten>().msg, again);
        // Cancelling the new prompt ends it: nothing changes, nothing more opens.
        answer(again, "7", false);
        h.frames(3);
        EXPECT_EQ(opened(), static_cast<std::size_t>(again));
        EXPECT_EQ(h.g().opdrachten, 5);
    }
}

// A sign or a point alone passes the check but holds no number: every field keeps its value
// and nothing is said or asked again, as after a cancel.
TEST_F(entry, ATextWithoutADigitChangesNothingAndSaysNothing) {
    // click and face are templates on the field's type, so a loop cannot pick the type at run
    // time. The table stores a pointer to the member function made for each field instead, and the
    // loop calls it through this.
    struct f { int (entry::*click_it)(); double* setting; std::string (entry::*shown)(); };
    const f fields[] = {
        {&entry::click<aantal_opdrachten>, &h.g().opdrachten, &entry::face<aantal_opdrachten>},
        {&entry::click<vragen_34>, &h.g().tot34, &entry::face<vragen_34>},
        {&entry::click<vragen_56>, &h.g().tot56, &entry::face<vragen_56>},
        {&entry::click<vragen_78>, &h.g().tot78, &entry::face<vragen_78>},
    };
    for (const f& fl : fields) {
        const double before = *fl.setting;
        const std::string face_before = (this->*fl.shown)();
        for (const char* text : {"-", ".", "+", "-.", "+."}) {
            SCOPED_TRACE(face_before + " " + text);
            h.clear_traces();
            const int id = (this->*fl.click_it)();
            answer(id, text);
            h.frames(3);
            EXPECT_EQ(*fl.setting, before);
            EXPECT_EQ((this->*fl.shown)(), face_before);
            EXPECT_EQ(opened(), static_cast<std::size_t>(id));  // no message, no new prompt
            // rfind with start 0 finds the prefix at the very beginning or not at all, so this
            // checks that no trace starts with "Dialog:". The field gives up before it traces.
            for (const std::string& t : h.traces()) EXPECT_NE(t.rfind("Dialog:", 0), 0u) << t;
        }
    }
    // Still a number field: the next answer with digits is stored.
    answer(click<aantal_opdrachten>(), "-.5");
    EXPECT_EQ(h.g().opdrachten, -0.5);
}

TEST_F(entry, TheNumberIsTracedAsTypedAndAsRead) {
    h.clear_traces();
    answer(click<vragen_34>(), "19.000");
    // The first line is the text as typed, the second the number read from it. A number over the
    // limit is traced too, as the next lines show, but a text that fails the check leaves no
    // trace.
    EXPECT_EQ(h.traces(), (std::vector<std::string>{"Dialog:19.000", "Dialog:19"}));
    h.clear_traces();
    answer(click<vragen_34>(), "20000");
    EXPECT_EQ(h.traces(), (std::vector<std::string>{"Dialog:20000", "Dialog:20000"}));
    h.frames(1);  // the prompt again
    h.clear_traces();
    answer(click<vragen_34>(), "x");
    EXPECT_TRUE(h.traces().empty());
}

TEST_F(entry, OnlyTheAnswerToTheFieldsLatestDialogCounts) {
    const int first = click<vragen_34>();
    // A second click opens a second dialog while the first has no answer yet. The field then waits
    // for id 2, and whatever comes for id 1 is dropped, be it good or wrong.
    const int second = click<vragen_34>();
    answer(first, "50");
    EXPECT_EQ(h.g().tot34, 100);
    answer(first, "abc");  // no message for a stale dialog either
    EXPECT_EQ(opened(), static_cast<std::size_t>(second));
    answer(second, "60");
    EXPECT_EQ(h.g().tot34, 60);
    // The message box's own answer matches no field.
    const int prompt = click<vragen_56>();
    answer(prompt, "abc");
    // The message has an id of its own, which the field does not keep in msg, so closing the
    // message cannot store anything.
    const int message = last().id;
    answer(message, "");
    EXPECT_EQ(h.g().tot56, 500);
}

TEST_F(entry, AFieldThatIsGoneDropsItsAnswerAndItsDuePrompt) {
    popup_instellingen& p = *h.first<popup_instellingen>();
    const int id = click<aantal_opdrachten>();
    h.click(p.x + 200, p.y - 160);  // the background: the popup starts leaving
    // move is 1 while the popup leaves and 0 while it stands.
    ASSERT_EQ(p.move, 1);
    // An answer while it slides out is still handled, a wrong one even asks again.
    answer(id, "abc");
    h.frames(1);
    EXPECT_TRUE(last().text_entry);
    const int again = last().id;
    answer(again, "8");
    EXPECT_EQ(h.g().opdrachten, 8);
    // A rejected answer just before the fields go: the prompt that was due never opens.
    const int late = click<aantal_opdrachten>();
    answer(late, "x");
    // Counted after the message has opened but before the frame in which the prompt would follow.
    // Destroying the popup in between takes away the field that would have opened it.
    const std::size_t before = opened();
    p.destroy();
    h.frames(2);
    EXPECT_EQ(opened(), before);
    // And an answer after they are gone finds nobody.
    answer(late, "9");
    EXPECT_EQ(h.g().opdrachten, 8);
    EXPECT_EQ(opened(), before);
}

TEST(EntryValuesFromAnEditedFile, OddValuesAreShownAndOfferedWithoutHarm) {
    harness::options o;
    // Values that a settings screen would not store but a hand-edited file can hold. They must
    // survive loading, be drawn on the fields and be offered as the prompt's initial text.
    o.settings = "[settings]\ntot34=nan\ntot56=inf\ntot78=1e300\ncenten34=1\ncenten56=1\ncenten78=1\n"
                 "muziek=0\npopup=0\nopdrachten=-inf\ntaal=1\n";
    harness h(o);
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.click(settings_x, settings_y);
    h.frames(130);
    ASSERT_TRUE(h.runtime().exists<popup_instellingen>());
    EXPECT_TRUE(h.shows_text("nan"));
    EXPECT_TRUE(h.shows_text("inf"));
    EXPECT_TRUE(h.shows_text("-inf"));
    EXPECT_TRUE(h.shows_text(setting_text(1e300)));
    auto& d = static_cast<plat::scripted_dialogs&>(h.runtime().dialogs());
    vragen_78& f = *h.first<vragen_78>();
    h.click(f.x, f.y);
    ASSERT_EQ(d.opened_dialogs().size(), 1u);
    EXPECT_EQ(d.opened_dialogs().back().initial, setting_text(1e300));
    // Confirming an unusable default asks again; a real number mends it.
    h.runtime().queue_dialog_answer({1, true, "nan"}, 1);
    h.frames(2);
    ASSERT_EQ(d.opened_dialogs().size(), 3u);
    h.runtime().queue_dialog_answer({3, true, "750"}, 1);
    h.frames(1);
    EXPECT_EQ(h.g().tot78, 750);
}

// ------------------------------------------------------------------ the runtime's modal rule

const plat::sprite_id box = [] {
    plat::sprite_def d;
    d.name = "test_modal_box";
    d.width = d.height = 100;
    // The origin in the middle makes a listener at 500,500 cover about 450 to 550 both ways, so
    // clicks at 510 or 520 still hit it.
    d.xorig = d.yorig = 50;
    return plat::define_sprite(d);
}();

// One log for all listeners, in the order of events. It outlives a test, so bare empties it, and
// tests empty it again before the part they count.
std::vector<std::string> heard;

// Writes every event it hears as "name:event", so that a test can count who heard what. Its sprite
// gives it an area the pointer can hit.
struct listener : plat::object {
    std::string name;
    explicit listener(std::string n) : name(std::move(n)) { sprite = box; }
    void update() override { heard.push_back(name + ":update"); }
    void timer(int) override { heard.push_back(name + ":timer"); }
    void pressed() override { heard.push_back(name + ":pressed"); }
    void released_over() override { heard.push_back(name + ":released"); }
    void released_anywhere() override { heard.push_back(name + ":anywhere"); }
    void entered() override { heard.push_back(name + ":entered"); }
    void left() override { heard.push_back(name + ":left"); }
    void key(int c) override { heard.push_back(name + ":key" + std::to_string(c)); }
    void typed(const std::string& s) override { heard.push_back(name + ":typed " + s); }
    void dialog(const plat::dialog_answer& a) override {
        heard.push_back(name + ":dialog " + std::to_string(a.id) + (a.ok ? " ok " : " cancel ") + a.text);
    }
};
// Opens a modal box of its own when released on, as an entry field opens its dialog.
struct opener : listener {
    using listener::listener;
    void released_over() override {
        listener::released_over();
        // Depth -50 puts the new box on top of its opener at the same place. It turns modal while
        // the release is still being handed out, which is the moment the test below looks at.
        auto& m = plat::rt().create<listener>(500, 500, -50, "modal");
        m.modal = true;
    }
};

int count(const std::string& e) {
    int n = 0;
    for (auto& s : heard) n += s == e;
    return n;
}

// A runtime with no game in it. Members are built in the order they are declared, so the display,
// sound and dialogs must stay above the runtime that is built with them.
struct bare {
    plat::recording_display display{1920, 1080};
    plat::recording_sound sound;
    plat::in_game_dialogs dialogs;
    plat::runtime r{display, sound, dialogs, "/tmp/", 3};
    explicit bare(plat::builder_fn b) {
        heard.clear();
        // Must come before start, because the builder creates its objects through plat::rt(). The
        // second screen is empty and serves the test that changes screens. The log is cleared
        // after the start so that tests see just their own events.
        plat::set_rt(&r);
        r.set_screens(2, {std::move(b), [] {}});
        r.start(0);
        heard.clear();
    }
    ~bare() { plat::set_rt(nullptr); }
    void click(double x, double y) {
        // Press and release are handled in the same step, so a click costs one frame.
        r.queue_press(x, y);
        r.queue_release(x, y);
        r.step();
    }
};

TEST(Modal, OnlyTheModalObjectHearsPointerAndKeysWhileTheRestGoesOnForAll) {
    bare w([] { plat::rt().create<opener>(500, 500, 0, "under"); });
    w.click(500, 500);
    // The release that opened the modal box still reached everyone it was meant for.
    EXPECT_EQ(count("under:released"), 1);
    EXPECT_EQ(count("under:anywhere"), 1);
    plat::object* m = w.r.modal_object();
    ASSERT_NE(m, nullptr);
    // Both objects get a timer, to show that timers beneath a modal object keep running while the
    // pointer and keys are kept from it.
    m->set_timer(0, 1);
    w.r.first<opener>()->set_timer(0, 1);
    heard.clear();
    // Away and back over the shared spot: the modal box hears one entered and no left. The object
    // beneath covers the same area and would hear it too, were it not shut out.
    w.r.queue_move(900, 900);
    w.r.queue_move(500, 500);
    w.click(520, 510);
    w.r.queue_key(plat::key_return);
    w.r.queue_text("7");
    w.r.queue_dialog_answer({4, true, "x"}, 1);
    w.r.step();
    struct k { const char* event; int modal; };
    const k events[] = {{"pressed", 1}, {"released", 1}, {"anywhere", 1}, {"entered", 1},
                        {"left", 0},    {"key13", 1},    {"typed 7", 1}};
    for (const k& e : events) {
        EXPECT_EQ(count(std::string("under:") + e.event), 0) << e.event;
        EXPECT_EQ(count(std::string("modal:") + e.event), e.modal) << e.event;
    }
    EXPECT_EQ(count("under:timer"), 1);
    // Dialog answers are not kept to the modal object. The field that asked lies beneath, and it
    // could not get its answer otherwise.
    EXPECT_EQ(count("under:dialog 4 ok x"), 1);
    EXPECT_EQ(count("modal:dialog 4 ok x"), 1);
    EXPECT_GE(count("under:update"), 2);
    // Once it is gone, everyone hears the pointer again.
    m->destroy();
    heard.clear();
    w.click(510, 510);
    EXPECT_EQ(count("under:pressed"), 1);
    EXPECT_EQ(count("under:released"), 1);
}

TEST(Modal, TheModalObjectOnTopTakesTheInput) {
    bare w([] {
        // Lower depths lie on top, so b and c at -20 are above a at -10. All three are modal, yet
        // one at a time gets the input. When c goes, b takes over.
        auto& a = plat::rt().create<listener>(500, 500, -10, "a");
        auto& b = plat::rt().create<listener>(500, 500, -20, "b");
        auto& c = plat::rt().create<listener>(500, 500, -20, "c");
        a.modal = b.modal = c.modal = true;
    });
    w.click(500, 500);
    EXPECT_EQ(count("c:pressed"), 1);  // of equal depths the later one, drawn over the other
    EXPECT_EQ(count("b:pressed") + count("a:pressed"), 0);
    w.r.first<listener>()->destroy();  // a, underneath: changes nothing
    for (plat::object* o : w.r.live_objects())
        if (static_cast<listener*>(o)->name == "c") o->destroy();
    heard.clear();
    w.click(500, 500);
    EXPECT_EQ(count("b:pressed"), 1);
}

// ------------------------------------------------------------------ the in-game dialog

plat::in_game_dialog* dialog() {
    // Returns the dialog that holds the input at this moment, the topmost one when several are
    // open, and null when no dialog holds it.
    plat::in_game_dialog* top = nullptr;
    plat::rt().each<plat::in_game_dialog>([&](plat::in_game_dialog& d) {
        if (&d == plat::rt().modal_object()) top = &d;
    });
    return top;
}
// Taps the dialog's button with this label, as a finger would.
void tap(bare& w, const std::string& label) {
    plat::in_game_dialog* d = dialog();
    ASSERT_NE(d, nullptr);
    for (auto& b : d->buttons())
        if (b.label == label) {
            // Returns right after the click, because tapping OK or Cancel closes the dialog and d
            // must not be used after that.
            w.click(b.x, b.y);
            return;
        }
    FAIL() << "no key " << label;
}

struct in_game : ::testing::Test {
    // The listener stands far off the screen, so the pointer cannot hit it. It is there to record
    // the answers, and to show that typed text does not reach what lies beneath.
    bare w{[] { plat::rt().create<listener>(-1000, -1000, 0, "game"); }};
    // The style is kept outside the fixture, so it is reset before and after a test. The taps look
    // for the labels "OK" and "Cancel".
    void SetUp() override { plat::set_dialog_style({}); }  // the plain look: "OK" and "Cancel"
    void TearDown() override { plat::set_dialog_style({}); }
    int open(const std::string& initial = "5") { return w.dialogs.open_text("How many?", initial); }
};

TEST_F(in_game, KeypadTapsReplaceTheSelectedTextThenBuildOnIt) {
    const int id = open("5");
    w.r.step();
    plat::in_game_dialog* d = dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->modal);
    EXPECT_TRUE(d->persistent);
    EXPECT_EQ(d->x, 960);
    EXPECT_EQ(d->y, 540);
    // Big enough for a finger, all inside the layout.
    const auto bs = d->buttons();
    EXPECT_EQ(bs.size(), 15u);
    for (auto& b : bs) {
        EXPECT_GE(b.w, 140) << b.label;
        EXPECT_GE(b.h, 110) << b.label;
        EXPECT_GE(b.x - b.w / 2, 0);
        EXPECT_LE(b.x + b.w / 2, 1920);
        EXPECT_GE(b.y - b.h / 2, 0);
        EXPECT_LE(b.y + b.h / 2, 1080);
    }
    // The initial "5" is selected, so the first key replaces it and the others are added behind:
    // "12.50". Backspace then leaves "12.5", and the minus key adds an ordinary hyphen at the end.
    // The dialog does not judge the text; that is left to whoever gets the answer.
    for (const char* k : {"1", "2", ".", "5", "0"}) tap(w, k);
    EXPECT_EQ(d->text, "12.50");
    tap(w, "\xE2\x86\x90");  // backspace
    tap(w, "\xE2\x88\x92");  // minus
    EXPECT_EQ(d->text, "12.5-");
    heard.clear();
    tap(w, "OK");
    EXPECT_FALSE(w.r.exists<plat::in_game_dialog>());
    EXPECT_EQ(count("game:dialog " + std::to_string(id) + " ok 12.5-"), 0);  // not in the same frame
    w.r.step();
    EXPECT_EQ(count("game:dialog " + std::to_string(id) + " ok 12.5-"), 1);
}

TEST_F(in_game, BackspaceFirstClearsTheSelectedTextAndCancelAnswersCancelled) {
    const int id = open("2500");
    w.r.step();
    // The first backspace removes the whole selection, not just the last digit: "2500" becomes
    // empty, not "250".
    tap(w, "\xE2\x86\x90");
    EXPECT_EQ(dialog()->text, "");
    tap(w, "\xE2\x86\x90");  // nothing left: no harm
    tap(w, "7");
    EXPECT_EQ(dialog()->text, "7");
    tap(w, "Cancel");
    w.r.step();
    // A cancelled answer still carries the text that stood there, so a receiver has to look at ok
    // before it uses the text.
    EXPECT_EQ(count("game:dialog " + std::to_string(id) + " cancel 7"), 1);
}

TEST_F(in_game, OkUnchangedGivesTheInitialText) {
    const int id = open("2.50");
    w.r.step();
    tap(w, "OK");
    w.r.step();
    EXPECT_EQ(count("game:dialog " + std::to_string(id) + " ok 2.50"), 1);
}

TEST_F(in_game, TypedKeysWorkAsTheKeypadDoes) {
    const int id = open("5");
    w.r.step();
    // All of this is handled in one step and in order: "1" replaces the selected "5", "9" makes
    // "19", the control character is dropped, backspace leaves "1", and "8,5" makes "18,5". The
    // comma is let in here; refusing it is the field's task.
    w.r.queue_text("1");
    w.r.queue_text("9");
    w.r.queue_text("\x01");  // no control characters in the text
    w.r.queue_key(plat::key_backspace);
    w.r.queue_text("8,5");
    w.r.step();
    EXPECT_EQ(dialog()->text, "18,5");
    EXPECT_EQ(count("game:typed 1"), 0);  // nothing beneath heard the keys
    w.r.queue_key(plat::key_return);
    // The first step handles the key and closes the dialog, the second delivers the answer.
    w.r.step();
    w.r.step();
    EXPECT_EQ(count("game:dialog " + std::to_string(id) + " ok 18,5"), 1);
    const int id2 = open("5");
    w.r.step();
    w.r.queue_key(plat::key_escape);
    w.r.step();
    w.r.step();
    EXPECT_EQ(count("game:dialog " + std::to_string(id2) + " cancel 5"), 1);
}

TEST_F(in_game, AKeyActsOnlyWhenReleasedOverTheKeyItWasPressedOn) {
    open("");
    w.r.step();
    const auto bs = dialog()->buttons();
    // Looks a key up by its label; an unknown label gives the first key.
    auto at = [&](const std::string& l) {
        for (auto& b : bs) if (b.label == l) return b;
        return bs.front();
    };
    w.r.queue_press(at("1").x, at("1").y);
    w.r.step();
    w.r.step();
    // Pressed and still over it: the pressed frame, the label lower.
    bool pressed = false;
    // A pressed key draws its label 6 pixels below the key's middle. The button is still held at
    // this point, so the last frame must show it.
    for (auto& c : w.display.last().cmds())
        if (c.kind == plat::draw_cmd::text && c.str == "1") pressed = c.y == at("1").y + 6;
    EXPECT_TRUE(pressed);
    // Pressed on "1" and released on OK: neither key acts, so the dialog stays open and its text
    // empty.
    w.r.queue_release(at("OK").x, at("OK").y);
    w.r.step();
    EXPECT_TRUE(w.r.exists<plat::in_game_dialog>());
    EXPECT_EQ(dialog()->text, "");
    w.r.queue_press(960, 100);  // on the dark area
    w.r.queue_release(at("2").x, at("2").y);
    w.r.step();
    EXPECT_EQ(dialog()->text, "");
}

TEST_F(in_game, AMessageLiesOnTopOfTheEntryAndTakesTheTapsFirst) {
    const int entry_id = open("5");
    const int msg = w.dialogs.message("Enter a valid number please.");
    w.r.step();
    plat::in_game_dialog* top = dialog();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->id, msg);
    EXPECT_EQ(top->buttons().size(), 1u);
    // The message is drawn last, over the entry.
    const auto& cmds = w.display.last().cmds();
    // Places in the drawing order, where a later command covers an earlier one. Zero stands for
    // not found, which is why the entry's place must also be above zero.
    std::size_t msg_at = 0, entry_at = 0;
    for (std::size_t i = 0; i < cmds.size(); ++i) {
        if (cmds[i].kind != plat::draw_cmd::text) continue;
        if (cmds[i].str == "Enter a valid number please.") msg_at = i;
        if (cmds[i].str == "How many?") entry_at = i;
    }
    EXPECT_GT(msg_at, entry_at);
    EXPECT_GT(entry_at, 0u);
    // Keys go to the message: Escape closes it, the entry's text stays.
    w.r.queue_text("3");
    // Escape on a message answers ok with an empty text, whereas on a text entry it cancels.
    w.r.queue_key(plat::key_escape);
    w.r.step();
    w.r.step();
    EXPECT_EQ(count("game:dialog " + std::to_string(msg) + " ok "), 1);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->id, entry_id);
    EXPECT_EQ(dialog()->text, "5");
    // The entry's text was still selected beneath the message, so "4" replaces "5" and does not
    // make "54".
    tap(w, "4");
    EXPECT_EQ(dialog()->text, "4");
}

TEST_F(in_game, ItStaysOpenAcrossAScreenChange) {
    open("5");
    w.r.step();
    w.r.goto_screen(1);
    w.r.step();
    EXPECT_TRUE(w.r.exists<plat::in_game_dialog>());
}

TEST(WrapText, BreaksBetweenWordsAndAtLineBreaks) {
    const plat::font_id f = plat::define_font({"test_wrap_font", "none.ttf", 20, 24});  // 10 px a letter
    // "aaa bbb" is 7 letters or 70 pixels and fits in 75; with " ccc" it would be 110, so the line
    // breaks there.
    EXPECT_EQ(plat::wrap_text("aaa bbb ccc", f, 75), (std::vector<std::string>{"aaa bbb", "ccc"}));
    EXPECT_EQ(plat::wrap_text("Het bedrag is te groot.\nKies iets", f, 1000),
              (std::vector<std::string>{"Het bedrag is te groot.", "Kies iets"}));
    EXPECT_EQ(plat::wrap_text("ab ?  cd", f, 1000), (std::vector<std::string>{"ab ?  cd"}));
    // A word wider than the line is kept whole: 21 letters take 210 pixels where 50 are allowed.
    EXPECT_EQ(plat::wrap_text("averyveryverylongword x", f, 50),
              (std::vector<std::string>{"averyveryverylongword", "x"}));
}

// ------------------------------------------------------------------ the whole game, real dialog

// The game as the real window runs it, with the in-game dialogs instead of scripted answers.
struct real_dialogs : ::testing::Test {
    std::string dir = test::temp_dir();
    plat::recording_display display{1920, 1080};
    plat::recording_sound sound;
    plat::in_game_dialogs dialogs;
    std::unique_ptr<plat::runtime> r;
    void SetUp() override {
        plat::clear_trace_log();
        r = std::make_unique<plat::runtime>(display, sound, dialogs, dir, 1);
        r->set_clock_seed([] { return 1; });
        plat::set_rt(r.get());
        game::install(*r);
        // Written before the start, so that the game finds its settings as it boots. The 1 chooses
        // the language whose prompts the tests expect.
        std::ofstream(dir + "savevostrelin.ini") << *test::game_options(1).settings;
        r->start(rm_init);
        for (int i = 0; i < 600 && r->screen() != rm_menu1; ++i) r->step();
        ASSERT_EQ(r->screen(), rm_menu1);
        g().popup = 0;
        click(settings_x, settings_y);
        for (int i = 0; i < 123; ++i) r->step();
    }
    void TearDown() override {
        // The runtime goes first, while plat::rt() still points at it, and its directory last.
        r.reset();
        plat::set_rt(nullptr);
        test::remove_tree(dir);
    }
    void click(double x, double y) {
        r->queue_press(x, y);
        r->queue_release(x, y);
        r->step();
    }
    void tap(const std::string& label) {
        plat::in_game_dialog* d = dialog();
        ASSERT_NE(d, nullptr);
        for (auto& b : d->buttons())
            if (b.label == label) return click(b.x, b.y);
        FAIL() << "no key " << label;
    }
};

TEST_F(real_dialogs, AParentTypesANewAmountOnTheKeypad) {
    vragen_34& f = *r->first<vragen_34>();
    click(f.x, f.y);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->prompt, "What's the maximal amount that should be used? Enter a number between 1 and 10000 please.");
    EXPECT_EQ(dialog()->text, "100");
    // The offered "100" is selected, so "2" replaces it and the result is 250, not 100250.
    for (const char* k : {"2", "5", "0"}) tap(k);
    tap("OK");
    EXPECT_EQ(g().tot34, 100);  // the answer comes in the next frame
    r->step();
    EXPECT_EQ(g().tot34, 250);
}

// The caret after the typed text: shown from the key on for half a second, then on and off
// every half second; each key shows it again at once. A still dialog changes only at a blink.
TEST_F(real_dialogs, TheCaretBlinksEveryHalfSecondFromTheLastKey) {
    vragen_34& f = *r->first<vragen_34>();
    click(f.x, f.y);
    ASSERT_NE(dialog(), nullptr);
    auto caret = [&] {
        for (const plat::draw_cmd& c : display.last().cmds())
            if (c.kind == plat::draw_cmd::text && c.str == dialog()->text + "|") return true;
        return false;
    };
    EXPECT_FALSE(caret());  // the initial text stands selected, without a caret
    tap("2");
    std::string seen(1, caret() ? '|' : '.');
    for (int i = 0; i < 100; ++i) {
        if (i == 70) tap("5");
        else r->step();
        seen += caret() ? '|' : '.';
    }
    // On in the key's frame and 28 more, then off and on every 30 frames; a key starts it over.
    EXPECT_EQ(seen, std::string(29, '|') + std::string(30, '.') + std::string(41, '|') + ".");
    r->step();
    EXPECT_EQ(r->still_frames(), 28u);  // asleep until the caret comes back
}

TEST_F(real_dialogs, NoTapReachesThePopupOrItsControlsWhileTheDialogIsOpen) {
    popup_instellingen& p = *r->first<popup_instellingen>();
    aantal_opdrachten& f = *r->first<aantal_opdrachten>();
    click(f.x, f.y);
    ASSERT_NE(dialog(), nullptr);
    // The controls beneath the dialog (where no key of it lies), the popup's background, the
    // dark area.
    int tried = 0;
    for (plat::object* o : r->live_objects()) {
        // Controls under a dialog key are left out, since a tap there would press that key and
        // change the dialog's text.
        if (!dynamic_cast<settings_control*>(o) || dialog()->button_at(o->x, o->y) >= 0) continue;
        click(o->x, o->y);
        ++tried;
    }
    // Guards the test itself: if nearly all controls were skipped, the checks below would prove
    // nothing.
    EXPECT_GE(tried, 4);
    click(p.x + 200, p.y - 160);
    click(50, 50);
    // The tap on the background would have set move to 1, as the same tap does at the end once the
    // dialogs are gone.
    EXPECT_EQ(p.move, 0);
    EXPECT_EQ(g().centen34, 1);
    EXPECT_EQ(g().muziek, 1);
    EXPECT_EQ(g().taal, 1);
    EXPECT_EQ(r->count<plat::in_game_dialog>(), 1);
    // A rejected answer: the message on top, the prompt again beneath it a frame later.
    tap("1");
    tap("0");
    tap("1");
    tap("OK");
    // The keys made "101", over the limit of 100. This step delivers the answer and opens the
    // message; the next one opens the prompt. Although the prompt is the later of the two, it lies
    // beneath, so the message has to be closed first.
    r->step();
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->prompt, "This number is too high. Please choose a number between 1 and 100.");
    r->step();
    EXPECT_EQ(r->count<plat::in_game_dialog>(), 2);
    EXPECT_FALSE(dialog()->entry);
    tap("OK");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(dialog()->entry);
    // The stored value is offered again, not the refused "101", and it is selected, so "4" and "0"
    // give 40.
    EXPECT_EQ(dialog()->text, "5");
    tap("4");
    tap("0");
    tap("OK");
    r->step();
    EXPECT_EQ(g().opdrachten, 40);
    EXPECT_EQ(r->count<plat::in_game_dialog>(), 0);
    // The popup hears taps again.
    click(p.x + 200, p.y - 160);
    EXPECT_EQ(p.move, 1);
}

}  // namespace
