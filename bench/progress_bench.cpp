// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store at a size no school reaches: 10,000 children with 1,000 answers each.
//   teacher_page_ms_10M_answers: from the tap that opens the teacher's page to its first frame
//     drawn (the class overview), headless, over that store; the same over a class of 36
//     children with 1,000 answers each is the baseline of the same run
//     (teacher_page_ms_36k_answers) and teacher_page_ratio_10M_to_36k their ratio.
//   teacher_child_page_ms_10M_answers: one child's own figures opened from there.
//   progress_check_at_start_ms_10M_answers: the game's start (its boot included, where the store
//     is opened) up to "Wie speelt er?" over that store, nearly all of it the check of the file
//     (at this size PRAGMA quick_check).
//   progress_bytes_per_answer: what the file grows by for each answer recorded the way the game
//     records it (one transaction an answer, random ids, the class's children in turn), over a
//     store that already holds 100,000 answers.
// The large store is made once, with SQL, into build/bench-progress/ and kept for later runs.
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "bench/figures.h"
#include "menus/leraar.h"
#include "menus/wie_speelt.h"
#include "progress/children.h"
#include "progress/progress.h"
#include "tests/harness.h"

namespace {

const std::string cache_dir = "build/bench-progress/";

std::int64_t file_size(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : -1;
}

bool sql(sqlite3* db, const std::string& s) {
    char* err = nullptr;
    if (sqlite3_exec(db, s.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
    std::fprintf(stderr, "progress bench: %s\n", err ? err : "?");
    sqlite3_free(err);
    return false;
}

// A store of `children` children with `each` answers apiece, the game's own schema, filled with
// SQL (the game's one-answer-at-a-time path would take hours at this size). Answers come as
// a class makes them: the children in turn, over 20 weeks, every game, a third of the first
// tries wrong and followed by the right one.
bool make_store(const std::string& path, int children, int each) {
    const std::string done_mark = path + ".complete";
    if (file_size(done_mark) >= 0 && file_size(path) > 0) return true;
    ::unlink(path.c_str());
    ::unlink((path + "-wal").c_str());
    {
        progress::store s;  // the schema, as the game makes it
        if (s.open(path, true) != progress::open_state::ready) return false;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
    const std::int64_t total = static_cast<std::int64_t>(children) * each;
    const std::int64_t start = 1'790'000'000, span = 20 * 7 * 86400;
    bool ok = sql(db, "PRAGMA cache_size=-524288; PRAGMA synchronous=OFF; BEGIN;") &&
              sql(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(children) +
                          ") INSERT INTO child(id, name, picture) SELECT i, 'Kind ' || i, (i - 1) % 36 FROM n;") &&
              sql(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                          std::to_string(total - 1) +
                          ") INSERT INTO answer(uid, child, time, game, level, exercise, products, right_cents,"
                          " given_cents, attempt, correct, ms, read_aloud)"
                          " SELECT randomblob(16), 1 + i % " + std::to_string(children) + ", " +
                          std::to_string(start) + " + i * " + std::to_string(span) + " / " + std::to_string(total) +
                          ", 1 + (i / 7) % 6, 56, '€' || (i % 40) || ',50 + €' || (i % 13),"
                          " CASE WHEN (i / 7) % 6 = 3 THEN 'ijsje, bal' ELSE '' END,"
                          " 50 + 100 * (i % 53), 50 + 100 * (i % 53) + CASE WHEN i % 3 = 0 THEN 100 ELSE 0 END,"
                          " 1 + (i % 3 = 1), i % 3 != 0, 1000 + i % 20000, i % 5 = 0 FROM n;") &&
              sql(db, "INSERT INTO tally_week SELECT child, game, ((time / 86400) + 3) / 7, SUM(correct),"
                      " SUM(correct AND attempt = 1) FROM answer GROUP BY 1, 2, 3 HAVING SUM(correct) > 0;") &&
              sql(db, "INSERT INTO tally_all SELECT child, game, SUM(done), SUM(first_right) FROM tally_week"
                      " GROUP BY 1, 2;") &&
              sql(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);");
    sqlite3_close(db);
    if (ok) std::fclose(std::fopen(done_mark.c_str(), "w"));
    return ok;
}

// The game over `store_path`, on the main menu with the first child playing.
struct game_over_store {
    test::harness h;
    explicit game_over_store(const std::string& store_path) : h(options()) {
        const std::string dir = h.settings_path().substr(0, h.settings_path().rfind('/') + 1);
        char* whole = ::realpath(store_path.c_str(), nullptr);
        const bool linked = whole && ::symlink(whole, (dir + progress::file_name).c_str()) == 0;
        std::free(whole);
        if (!linked) return;
        // The game's start opens the store, and checks it: timed from before it.
        const auto t0 = std::chrono::steady_clock::now();
        h.boot();
        h.until_screen(game::rm_kies, 2000);
        start_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        h.frames(2);
        const auto kids = progress::class_list();
        if (!kids.empty()) game::play_as(kids.front().id);
        h.frames(2);
    }
    double start_ms = 0;  // from the game's start to "Wie speelt er?"
    static test::harness::options options() {
        test::harness::options o;
        o.boot = false;
        o.settings = "[settings]\ntot34=100\ntot56=500\ntot78=2500\ncenten34=1\ncenten56=1\ncenten78=1\n"
                     "muziek=0\npopup=0\nopdrachten=5\ntaal=0\n";
        return o;
    }
    // From the request to open the page to the end of its first frame, in ms.
    double open_page() {
        h.runtime().goto_screen(game::rm_menu1);
        h.frames(2);
        const auto t0 = std::chrono::steady_clock::now();
        h.runtime().goto_screen(game::rm_leraar);
        h.frames(1);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
    double open_child() {
        game::child_row* r = h.first<game::child_row>();
        if (!r) return -1;
        const auto t0 = std::chrono::steady_clock::now();
        h.click_on(*r);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    }
};

double best_of(int n, const std::function<double()>& f) {
    double best = 1e300;
    for (int i = 0; i < n; ++i) best = std::min(best, f());
    return best;
}

void BM_teacher_page(benchmark::State& state) {
    ::mkdir("build", 0755);
    ::mkdir(cache_dir.c_str(), 0755);
    const std::string big = cache_dir + "class-10000x1000.db", small = cache_dir + "class-36x1000.db";
    if (!make_store(small, 36, 1000) || !make_store(big, 10000, 1000)) {
        state.SkipWithError("could not make the stores");
        return;
    }
    double big_ms = 0, small_ms = 0, child_ms = 0, check_ms = 0;
    for (auto _ : state) {
        {
            game_over_store g(small);
            small_ms = best_of(5, [&] { return g.open_page(); });
        }
        progress::reset();
        {
            game_over_store g(big);
            check_ms = g.start_ms;
            big_ms = best_of(5, [&] { return g.open_page(); });
            child_ms = best_of(5, [&] {
                g.open_page();
                return g.open_child();
            });
        }
        progress::reset();
    }
    bench::figure("teacher_page_ms_10M_answers", big_ms);
    bench::figure("teacher_page_ms_36k_answers", small_ms);
    bench::figure("teacher_page_ratio_10M_to_36k", small_ms > 0 ? big_ms / small_ms : 0);
    bench::figure("teacher_child_page_ms_10M_answers", child_ms);
    bench::figure("progress_check_at_start_ms_10M_answers", check_ms, 0);
    if (big_ms <= 0 || child_ms < 0) state.SkipWithError("the page did not open over the large store");
}
BENCHMARK(BM_teacher_page)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_bytes_per_answer(benchmark::State& state) {
    // tmpfs where there is one: the game's sync after every answer costs nothing there, and
    // the file's growth is the same.
    const std::string dir = file_size("/dev/shm") >= 0 ? "/dev/shm/" : cache_dir;
    const std::string path = dir + "centjes-bytes-" + std::to_string(::getpid()) + ".db";
    constexpr int base = 100'000, added = 20'000, kids = 36;
    double per_answer = 0;
    for (auto _ : state) {
        ::unlink(path.c_str());
        progress::store s;
        s.open(path, true);
        std::vector<progress::child_id> ids;
        for (int k = 0; k < kids; ++k) ids.push_back(s.add_child("Kind " + std::to_string(k), k));
        auto make = [&](int i) {
            const bool right = i % 3 != 0;
            return progress::answer{progress::new_uid(), ids[static_cast<std::size_t>(i % kids)], 1'790'000'000 + i * 20,
                                    1 + (i / 7) % 6, 56, "\xE2\x82\xAC" + std::to_string(i % 40) + ",50 + \xE2\x82\xAC" +
                                                             std::to_string(i % 13),
                                    (i / 7) % 6 == 3 ? "ijsje, bal" : "", 50 + 100 * (i % 53),
                                    50 + 100 * (i % 53) + (right ? 0 : 100), right ? 1 : 2, right, 1000 + i % 20000,
                                    i % 5 == 0};
        };
        std::vector<progress::answer> v;
        for (int i = 0; i < base; ++i) v.push_back(make(i));
        s.record_all(v);
        s.close();
        const std::int64_t before = file_size(path);
        s.open(path, false);
        for (int i = base; i < base + added; ++i) s.record(make(i));
        s.close();  // the checkpoint: the answers are in the file itself
        per_answer = static_cast<double>(file_size(path) - before) / added;
        ::unlink(path.c_str());
    }
    bench::figure("progress_bytes_per_answer", per_answer, 1);
}
BENCHMARK(BM_bytes_per_answer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
