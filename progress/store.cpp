// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store on SQLite: WAL, every answer in a transaction of its own, a schema
// version with migrations, and a check of the file when it is opened.
#include "progress/progress.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

#include "core/globals.h"
#include "platform/ini.h"
#include "platform/runtime.h"

namespace progress {

namespace {

// Each step takes the file from version i to i + 1, in a transaction of its own. A new game
// version adds a step at the end and never changes one that has shipped.
const char* const migrations[] = {
    // 1: children, their own values, answers, and the tallies the teacher's page reads.
    "CREATE TABLE child(id INTEGER PRIMARY KEY, name TEXT NOT NULL, picture INTEGER NOT NULL,"
    "  UNIQUE(name, picture));"
    "CREATE TABLE child_value(child INTEGER NOT NULL REFERENCES child(id), key TEXT NOT NULL,"
    "  value REAL NOT NULL, PRIMARY KEY(child, key)) WITHOUT ROWID;"
    "CREATE TABLE answer(id INTEGER PRIMARY KEY, uid BLOB NOT NULL UNIQUE,"
    "  child INTEGER NOT NULL REFERENCES child(id), time INTEGER NOT NULL, game INTEGER NOT NULL,"
    "  level INTEGER NOT NULL, exercise TEXT NOT NULL, products TEXT NOT NULL,"
    "  right_cents INTEGER NOT NULL, given_cents INTEGER NOT NULL, attempt INTEGER NOT NULL,"
    "  correct INTEGER NOT NULL, ms INTEGER NOT NULL, read_aloud INTEGER NOT NULL);"
    "CREATE INDEX answer_child ON answer(child, attempt);"
    // Exercises finished and right at the first try, per child, game and week, and in all:
    // the teacher's page reads these instead of every answer.
    "CREATE TABLE tally_week(child INTEGER NOT NULL, game INTEGER NOT NULL, week INTEGER NOT NULL,"
    "  done INTEGER NOT NULL, first_right INTEGER NOT NULL, PRIMARY KEY(child, game, week)) WITHOUT ROWID;"
    "CREATE TABLE tally_all(child INTEGER NOT NULL, game INTEGER NOT NULL, done INTEGER NOT NULL,"
    "  first_right INTEGER NOT NULL, PRIMARY KEY(child, game)) WITHOUT ROWID;",
};
constexpr int version_now = static_cast<int>(std::size(migrations));

// The whole check (every index against its table too) takes about 35 ms a megabyte and the
// store is opened before the splash's first picture; past a megabyte (a class's first months)
// only the quick one (every page and record, about 2 ms a megabyte) runs, so that a class's
// years of answers cost the first picture some 20 ms and even millions stay near two seconds.
constexpr std::int64_t full_check_largest = 1 << 20;

bool file_exists(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0;
}

std::int64_t size_of(const std::string& p) {
    struct stat st;
    return ::stat(p.c_str(), &st) == 0 ? static_cast<std::int64_t>(st.st_size) : 0;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// 32 hex digits to 16 bytes; empty when it is not one.
std::string uid_bytes(const std::string& hex) {
    if (hex.size() != 32) return {};
    std::string b(16, '\0');
    for (std::size_t i = 0; i < 16; ++i) {
        const int hi = hex_digit(hex[2 * i]), lo = hex_digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return {};
        b[i] = static_cast<char>(hi * 16 + lo);
    }
    return b;
}

std::string uid_hex(const void* p, int n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    const auto* b = static_cast<const unsigned char*>(p);
    for (int i = 0; i < n; ++i) {
        s += digits[b[i] >> 4];
        s += digits[b[i] & 15];
    }
    return s;
}

// A prepared statement that finalises itself.
class stmt {
public:
    stmt(sqlite3* db, const char* sql) {
        if (db) sqlite3_prepare_v2(db, sql, -1, &s_, nullptr);
    }
    ~stmt() { sqlite3_finalize(s_); }
    stmt(const stmt&) = delete;
    explicit operator bool() const { return s_ != nullptr; }
    stmt& bind(int i, std::int64_t v) { sqlite3_bind_int64(s_, i, v); return *this; }
    stmt& bind(int i, const std::string& v) {
        sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    stmt& bind_blob(int i, const std::string& v) {
        sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    stmt& bind(int i, double v) { sqlite3_bind_double(s_, i, v); return *this; }
    bool row() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
    bool done() { return s_ && sqlite3_step(s_) == SQLITE_DONE; }
    void reset() { sqlite3_reset(s_); sqlite3_clear_bindings(s_); }
    std::int64_t i64(int c) const { return sqlite3_column_int64(s_, c); }
    int i(int c) const { return sqlite3_column_int(s_, c); }
    double d(int c) const { return sqlite3_column_double(s_, c); }
    std::string text(int c) const {
        const unsigned char* t = sqlite3_column_text(s_, c);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    std::string blob_hex(int c) const { return uid_hex(sqlite3_column_blob(s_, c), sqlite3_column_bytes(s_, c)); }

private:
    sqlite3_stmt* s_ = nullptr;
};

bool exec(sqlite3* db, const char* sql) { return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

std::string aside_name(const std::string& path) {
    char stamp[32];
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".damaged-" + stamp;
    std::string name = base;
    for (int n = 2; file_exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

std::string new_uid() {
    unsigned char b[16];
    sqlite3_randomness(sizeof b, b);
    return uid_hex(b, sizeof b);
}

struct store::impl {
    sqlite3* db = nullptr;
    ~impl() { sqlite3_close_v2(db); }
};

store::store() : p_(std::make_unique<impl>()) {}
store::~store() = default;

int store::schema_version() { return version_now; }

bool store::kept(bool changed) const {
    // A target that keeps its files elsewhere (a browser) is told after every change.
    if (changed) plat::note_written(path_);
    return changed;
}
bool store::is_open() const { return p_->db != nullptr; }

void store::close() {
    sqlite3_close_v2(p_->db);
    p_->db = nullptr;
    state_ = open_state::absent;
}

open_state store::open(const std::string& path, bool create, const char* vfs) {
    close();
    path_ = path;
    aside_.clear();
    file_version_ = 0;
    if (path.empty()) return state_ = open_state::failed;  // nowhere to keep it
    if (!create && !file_exists(path)) return state_ = open_state::absent;

    auto connect = [&]() -> sqlite3* {
        sqlite3* db = nullptr;
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db, flags, vfs) != SQLITE_OK) {
            sqlite3_close_v2(db);
            return nullptr;
        }
        sqlite3_busy_timeout(db, 2000);
        return db;
    };
    sqlite3* db = connect();
    if (!db) {
        plat::trace("Centjes: cannot open " + path);
        return state_ = open_state::failed;
    }
    // A damaged file (or one that is no database at all) is put aside whole, with its journal,
    // and a new one begun: the game plays on and the old answers can still be rescued.
    std::string verdict;
    {
        const bool large = size_of(path) + size_of(path + "-wal") > full_check_largest;
        stmt s(db, large ? "PRAGMA quick_check" : "PRAGMA integrity_check");
        if (s.row()) verdict = s.text(0);
        if (!s) verdict = sqlite3_errmsg(db);
    }
    if (verdict != "ok") {
        sqlite3_close_v2(db);
        aside_ = aside_name(path);
        bool moved = std::rename(path.c_str(), aside_.c_str()) == 0;
        for (const char* j : {"-wal", "-shm", "-journal"})
            if (file_exists(path + j)) moved = std::rename((path + j).c_str(), (aside_ + j).c_str()) == 0 && moved;
        plat::trace("Centjes: " + path + " is damaged (" + verdict + "); kept as " + aside_ + ", a new one is begun");
        if (!moved || !(db = connect())) {
            plat::trace("Centjes: cannot begin a new " + path);
            return state_ = open_state::failed;
        }
        state_ = open_state::set_aside;
    }
    {
        stmt s(db, "PRAGMA user_version");
        file_version_ = s.row() ? s.i(0) : 0;
    }
    if (file_version_ > version_now) {
        // A newer game's file: its layout is unknown here, so it is not touched at all.
        sqlite3_close_v2(db);
        plat::trace("Centjes: " + path + " was written by a newer Centjes (version " + std::to_string(file_version_) +
                    "); it is left as it is and nothing is recorded");
        return state_ = open_state::newer;
    }
#ifdef __EMSCRIPTEN__
    // A browser's files have no shared memory for WAL's index: one connection holds the file
    // and keeps the index in its own memory; a short log keeps the file small to copy.
    exec(db, "PRAGMA locking_mode=EXCLUSIVE");
    exec(db, "PRAGMA wal_autocheckpoint=64");
#endif
    // WAL: a killed game loses at most the transaction it was in; FULL: also a power cut.
    exec(db, "PRAGMA journal_mode=WAL");
    exec(db, "PRAGMA synchronous=FULL");
    exec(db, "PRAGMA foreign_keys=ON");
    for (int v = file_version_; v < version_now; ++v) {
        const std::string sql = std::string("BEGIN IMMEDIATE;") + migrations[v] + "PRAGMA user_version=" +
                                std::to_string(v + 1) + ";COMMIT;";
        if (!exec(db, sql.c_str())) {
            plat::trace(std::string("Centjes: cannot bring ") + path + " to version " + std::to_string(v + 1) + ": " +
                        sqlite3_errmsg(db));
            exec(db, "ROLLBACK");
            sqlite3_close_v2(db);
            return state_ = open_state::failed;
        }
        file_version_ = v + 1;
    }
    p_->db = db;
    plat::note_written(path_);
    if (state_ != open_state::set_aside) state_ = open_state::ready;
    return state_;
}

std::string store::check() const {
    stmt s(p_->db, "PRAGMA integrity_check");
    return s.row() ? s.text(0) : "not open";
}

// ------------------------------------------------------------------ children

std::vector<child> store::children() const {
    std::vector<child> v;
    stmt s(p_->db, "SELECT id, name, picture FROM child ORDER BY name COLLATE NOCASE, picture, id");
    while (s.row()) v.push_back({s.i64(0), s.text(1), s.i(2)});
    return v;
}

std::int64_t store::child_count() const {
    stmt s(p_->db, "SELECT COUNT(*) FROM child");
    return s.row() ? s.i64(0) : 0;
}

std::optional<child> store::find_child(child_id id) const {
    stmt s(p_->db, "SELECT id, name, picture FROM child WHERE id=?");
    s.bind(1, id);
    if (s.row()) return child{s.i64(0), s.text(1), s.i(2)};
    return std::nullopt;
}

child_id store::add_child(const std::string& name, int picture) {
    if (name.empty() || !p_->db) return no_child;
    stmt s(p_->db, "INSERT OR IGNORE INTO child(name, picture) VALUES(?, ?)");
    s.bind(1, name).bind(2, std::int64_t{picture});
    if (!s.done() || sqlite3_changes(p_->db) != 1) return no_child;
    plat::note_written(path_);
    return sqlite3_last_insert_rowid(p_->db);
}

bool store::rename_child(child_id id, const std::string& name) {
    if (name.empty()) return false;
    stmt s(p_->db, "UPDATE OR IGNORE child SET name=? WHERE id=?");
    s.bind(1, name).bind(2, id);
    return kept(s.done() && sqlite3_changes(p_->db) == 1);
}

bool store::set_picture(child_id id, int picture) {
    stmt s(p_->db, "UPDATE OR IGNORE child SET picture=? WHERE id=?");
    s.bind(1, std::int64_t{picture}).bind(2, id);
    return kept(s.done() && sqlite3_changes(p_->db) == 1);
}

std::int64_t store::remove_child(child_id id) {
    sqlite3* db = p_->db;
    if (!db || !exec(db, "BEGIN IMMEDIATE")) return -1;
    std::int64_t removed = -1;
    bool ok = true;
    {
        stmt n(db, "SELECT COUNT(*) FROM answer WHERE child=?");
        n.bind(1, id);
        if (n.row()) removed = n.i64(0);
        for (const char* sql : {"DELETE FROM answer WHERE child=?", "DELETE FROM tally_week WHERE child=?",
                                "DELETE FROM tally_all WHERE child=?", "DELETE FROM child_value WHERE child=?",
                                "DELETE FROM child WHERE id=?"}) {
            stmt s(db, sql);
            s.bind(1, id);
            ok = s.done() && ok;
        }
    }
    if (!ok || removed < 0 || !exec(db, "COMMIT")) {
        exec(db, "ROLLBACK");
        return -1;
    }
    plat::note_written(path_);
    return removed;
}

std::optional<double> store::child_value(child_id id, const std::string& key) const {
    stmt s(p_->db, "SELECT value FROM child_value WHERE child=? AND key=?");
    s.bind(1, id).bind(2, key);
    if (s.row()) return s.d(0);
    return std::nullopt;
}

bool store::set_child_value(child_id id, const std::string& key, double value) {
    stmt s(p_->db, "INSERT INTO child_value(child, key, value) VALUES(?, ?, ?)"
                   " ON CONFLICT(child, key) DO UPDATE SET value=excluded.value");
    s.bind(1, id).bind(2, key).bind(3, value);
    return kept(s.done());
}

// ------------------------------------------------------------------ answers

namespace {
// One answer and its tallies, inside the caller's transaction: 1 new, 0 known, -1 failed.
int insert_answer(sqlite3* db, const answer& a) {
    const std::string uid = uid_bytes(a.uid);
    if (uid.empty() || a.game < 1 || a.game > game::game_count) return -1;
    stmt s(db, "INSERT OR IGNORE INTO answer(uid, child, time, game, level, exercise, products, right_cents,"
               " given_cents, attempt, correct, ms, read_aloud) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    s.bind_blob(1, uid).bind(2, a.child).bind(3, a.time).bind(4, std::int64_t{a.game}).bind(5, std::int64_t{a.level});
    s.bind(6, a.exercise).bind(7, a.products).bind(8, a.right).bind(9, a.given).bind(10, std::int64_t{a.attempt});
    s.bind(11, std::int64_t{a.correct}).bind(12, std::int64_t{a.ms}).bind(13, std::int64_t{a.read_aloud});
    if (!s.done()) return -1;
    if (sqlite3_changes(db) != 1) return 0;
    if (!a.correct) return 1;
    // An exercise is finished by its right answer; right at once when that was the first.
    const std::int64_t first = a.attempt == 1 ? 1 : 0;
    stmt w(db, "INSERT INTO tally_week VALUES(?, ?, ?, 1, ?) ON CONFLICT(child, game, week)"
               " DO UPDATE SET done=done+1, first_right=first_right+excluded.first_right");
    w.bind(1, a.child).bind(2, std::int64_t{a.game}).bind(3, week_of(a.time)).bind(4, first);
    stmt t(db, "INSERT INTO tally_all VALUES(?, ?, 1, ?) ON CONFLICT(child, game)"
               " DO UPDATE SET done=done+1, first_right=first_right+excluded.first_right");
    t.bind(1, a.child).bind(2, std::int64_t{a.game}).bind(3, first);
    return w.done() && t.done() ? 1 : -1;
}
}  // namespace

bool store::record(const answer& a) {
    sqlite3* db = p_->db;
    if (!db || !exec(db, "BEGIN IMMEDIATE")) return false;
    const int r = insert_answer(db, a);
    if (r < 0 || !exec(db, "COMMIT")) {
        exec(db, "ROLLBACK");
        static bool said = false;
        if (r < 0 && !said) plat::trace(std::string("Centjes: an answer was not recorded: ") + sqlite3_errmsg(db));
        said = true;
        return false;
    }
    return kept(r == 1);
}

int store::record_all(const std::vector<answer>& v) {
    sqlite3* db = p_->db;
    if (!db || !exec(db, "BEGIN IMMEDIATE")) return 0;
    int added = 0;
    // A failed statement takes back only itself: one bad answer leaves out only that one.
    for (const answer& a : v) added += std::max(insert_answer(db, a), 0);
    if (!exec(db, "COMMIT")) {
        exec(db, "ROLLBACK");
        return 0;
    }
    if (added > 0) plat::note_written(path_);
    return added;
}

std::int64_t store::answer_count() const {
    stmt s(p_->db, "SELECT COUNT(*) FROM answer");
    return s.row() ? s.i64(0) : 0;
}

std::vector<answer> store::answers(child_id id) const {
    std::vector<answer> v;
    stmt s(p_->db, id == no_child
                       ? "SELECT uid, child, time, game, level, exercise, products, right_cents, given_cents, attempt,"
                         " correct, ms, read_aloud FROM answer ORDER BY id"
                       : "SELECT uid, child, time, game, level, exercise, products, right_cents, given_cents, attempt,"
                         " correct, ms, read_aloud FROM answer WHERE child=? ORDER BY id");
    if (id != no_child) s.bind(1, id);
    while (s.row())
        v.push_back({s.blob_hex(0), s.i64(1), s.i64(2), s.i(3), s.i(4), s.text(5), s.text(6), s.i64(7), s.i64(8),
                     s.i(9), s.i(10) != 0, s.i(11), s.i(12) != 0});
    return v;
}

// ------------------------------------------------------------------ the teacher's figures

std::vector<game_figures> store::figures(child_id id, std::int64_t now) const {
    std::vector<game_figures> v(game::game_count);
    for (int g = 0; g < game::game_count; ++g) v[static_cast<std::size_t>(g)].game = g + 1;
    const std::int64_t this_week = week_of(now);
    stmt s(p_->db, "SELECT game, week, done, first_right FROM tally_week WHERE child=? ORDER BY game, week");
    s.bind(1, id);
    while (s.row()) {
        const int g = s.i(0);
        if (g < 1 || g > game::game_count) continue;
        game_figures& f = v[static_cast<std::size_t>(g - 1)];
        const week_figure w{s.i64(1), s.i(2), s.i(3)};
        f.weeks.push_back(w);
        f.done_all += w.done;
        f.first_right_all += w.first_right;
        if (w.week == this_week) {
            f.done_week += w.done;
            f.first_right_week += w.first_right;
        }
    }
    return v;
}

std::vector<wrong_exercise> store::most_wrong(child_id id, int limit) const {
    std::vector<wrong_exercise> v;
    stmt s(p_->db, "SELECT game, exercise, COUNT(*) AS asked, SUM(correct=0) AS wrong FROM answer"
                   " WHERE child=? AND attempt=1 GROUP BY game, exercise HAVING wrong > 0"
                   " ORDER BY wrong DESC, CAST(wrong AS REAL) / asked DESC, game, exercise LIMIT ?");
    s.bind(1, id).bind(2, std::int64_t{limit});
    while (s.row()) v.push_back({s.i(0), s.text(1), s.i(2), s.i(3)});
    return v;
}

std::vector<overview_cell> store::overview(const std::vector<child_id>& only) const {
    std::vector<overview_cell> v;
    if (only.empty()) {
        stmt s(p_->db, "SELECT child, game, done, first_right FROM tally_all ORDER BY child, game");
        while (s.row()) v.push_back({s.i64(0), s.i(1), s.i(2), s.i(3)});
        return v;
    }
    // A page of the overview reads its own rows only, however large the class.
    stmt s(p_->db, "SELECT child, game, done, first_right FROM tally_all WHERE child=? ORDER BY game");
    for (child_id id : only) {
        s.reset();
        s.bind(1, id);
        while (s.row()) v.push_back({s.i64(0), s.i(1), s.i(2), s.i(3)});
    }
    return v;
}

}  // namespace progress
