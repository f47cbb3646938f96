// SPDX-License-Identifier: GPL-3.0-or-later
// The progress store killed at every step of writing one answer: at each write, truncation,
// sync and lock of the file layer in turn, a forked game is killed (SIGKILL) just before that
// step. After every kill the file must pass SQLite's integrity check, open as sound, hold every
// answer written before, and at most lose the one being written, with its tallies agreeing.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

#include "progress/progress.h"
#include "tests/harness.h"

namespace {

// ------------------------------------------------------------------ a file layer that kills

int steps = 0;       // steps taken since counting began
int kill_at = 0;     // the step before which the process dies; 0 never
bool counting = false;

void step() {
    if (!counting) return;
    if (++steps == kill_at) ::kill(::getpid(), SIGKILL);
}

sqlite3_vfs* real_vfs = nullptr;
sqlite3_vfs killer_vfs;
sqlite3_io_methods killer_io;

struct killer_file {
    sqlite3_file base;
    sqlite3_file* real;
};
sqlite3_file* real_of(sqlite3_file* f) { return reinterpret_cast<killer_file*>(f)->real; }

int k_close(sqlite3_file* f) {
    const int r = real_of(f)->pMethods->xClose(real_of(f));
    return r;
}
int k_read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return real_of(f)->pMethods->xRead(real_of(f), b, n, o); }
int k_write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    step();
    return real_of(f)->pMethods->xWrite(real_of(f), b, n, o);
}
int k_truncate(sqlite3_file* f, sqlite3_int64 n) {
    step();
    return real_of(f)->pMethods->xTruncate(real_of(f), n);
}
int k_sync(sqlite3_file* f, int flags) {
    step();
    return real_of(f)->pMethods->xSync(real_of(f), flags);
}
int k_size(sqlite3_file* f, sqlite3_int64* n) { return real_of(f)->pMethods->xFileSize(real_of(f), n); }
int k_lock(sqlite3_file* f, int l) { return real_of(f)->pMethods->xLock(real_of(f), l); }
int k_unlock(sqlite3_file* f, int l) { return real_of(f)->pMethods->xUnlock(real_of(f), l); }
int k_reserved(sqlite3_file* f, int* r) { return real_of(f)->pMethods->xCheckReservedLock(real_of(f), r); }
int k_control(sqlite3_file* f, int op, void* a) { return real_of(f)->pMethods->xFileControl(real_of(f), op, a); }
int k_sector(sqlite3_file* f) { return real_of(f)->pMethods->xSectorSize(real_of(f)); }
int k_device(sqlite3_file* f) { return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f)); }
int k_shm_map(sqlite3_file* f, int pg, int sz, int ext, void volatile** p) {
    return real_of(f)->pMethods->xShmMap(real_of(f), pg, sz, ext, p);
}
int k_shm_lock(sqlite3_file* f, int off, int n, int flags) {
    // The shared index is written between these locks: dying there must be safe too.
    step();
    return real_of(f)->pMethods->xShmLock(real_of(f), off, n, flags);
}
void k_shm_barrier(sqlite3_file* f) { real_of(f)->pMethods->xShmBarrier(real_of(f)); }
int k_shm_unmap(sqlite3_file* f, int del) { return real_of(f)->pMethods->xShmUnmap(real_of(f), del); }
int k_fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return real_of(f)->pMethods->xFetch(real_of(f), o, n, p); }
int k_unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return real_of(f)->pMethods->xUnfetch(real_of(f), o, p); }

int k_open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* out) {
    auto* k = reinterpret_cast<killer_file*>(f);
    k->real = reinterpret_cast<sqlite3_file*>(k + 1);
    const int r = real_vfs->xOpen(real_vfs, name, k->real, flags, out);
    if (k->real->pMethods) {
        killer_io.iVersion = std::min(k->real->pMethods->iVersion, 3);
        f->pMethods = &killer_io;
    } else {
        f->pMethods = nullptr;
    }
    return r;
}
int k_delete(sqlite3_vfs*, const char* name, int sync) {
    step();
    return real_vfs->xDelete(real_vfs, name, sync);
}

void register_killer() {
    if (real_vfs) return;
    real_vfs = sqlite3_vfs_find(nullptr);
    killer_vfs = *real_vfs;
    killer_vfs.zName = "centjes-killer";
    killer_vfs.szOsFile = static_cast<int>(sizeof(killer_file)) + real_vfs->szOsFile;
    killer_vfs.xOpen = k_open;
    killer_vfs.xDelete = k_delete;
    killer_vfs.pNext = nullptr;
    killer_io = {3,       k_close,     k_read,      k_write,    k_truncate,   k_sync,       k_size,
                 k_lock,  k_unlock,    k_reserved,  k_control,  k_sector,     k_device,     k_shm_map,
                 k_shm_lock, k_shm_barrier, k_shm_unmap, k_fetch, k_unfetch};
    sqlite3_vfs_register(&killer_vfs, 0);
}

// ------------------------------------------------------------------ the test

std::string read_file(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void write_file(const std::string& p, const std::string& t) { std::ofstream(p, std::ios::binary) << t; }

progress::answer answer_for(progress::child_id c, int n) {
    // Every third one wrong, so both tallied and untallied answers are written.
    const bool right = n % 3 != 0;
    return {progress::new_uid(), c, 1'800'000'000 + n, 1 + n % 6, 56, "\xE2\x82\xAC" + std::to_string(n), "", 100 * n,
            right ? 100 * n : 100 * n + 50, right ? 1 : 2, right, 1000 + n, false};
}

// In a forked process: opens the store through the killing layer, writes one answer, closes.
// Exits with the number of steps taken when nothing killed it.
[[noreturn]] void write_one(const std::string& path, const progress::answer& a, int at) {
    register_killer();
    {
        progress::store s;
        if (s.open(path, false, "centjes-killer") != progress::open_state::ready) std::_Exit(200);
        steps = 0;
        kill_at = at;
        counting = true;
        if (!s.record(a)) std::_Exit(201);
        s.close();  // the last connection's checkpoint, too
    }
    std::_Exit(steps > 199 ? 199 : steps);
}

}  // namespace

TEST(progress_kill, AKillAtEveryStepOfAWriteLosesAtMostThatAnswer) {
    const std::string dir = test::temp_dir(), path = dir + "progress.db";
    std::vector<progress::answer> before;
    progress::child_id child = progress::no_child;
    {
        progress::store s;
        ASSERT_EQ(s.open(path, true), progress::open_state::ready);
        child = s.add_child("Ann", 0);
        for (int n = 1; n <= 5; ++n) {
            before.push_back(answer_for(child, n));
            ASSERT_TRUE(s.record(before.back()));
        }
    }
    const std::string pristine = read_file(path);
    ASSERT_FALSE(pristine.empty());
    const progress::answer extra = answer_for(child, 6);

    auto run = [&](int at) {
        write_file(path, pristine);
        ::unlink((path + "-wal").c_str());
        ::unlink((path + "-shm").c_str());
        const pid_t p = ::fork();
        if (p == 0) write_one(path, extra, at);
        int st = 0;
        ::waitpid(p, &st, 0);
        return st;
    };
    // A run without a kill counts the steps of one answer.
    const int st = run(0);
    ASSERT_TRUE(WIFEXITED(st));
    const int total = WEXITSTATUS(st);
    ASSERT_GT(total, 3);
    ASSERT_LT(total, 199);

    int lost = 0;
    for (int at = 1; at <= total; ++at) {
        const int s = run(at);
        ASSERT_TRUE(WIFSIGNALED(s) && WTERMSIG(s) == SIGKILL) << "step " << at;
        progress::store after;
        ASSERT_EQ(after.open(path, false), progress::open_state::ready) << "step " << at;
        EXPECT_EQ(after.check(), "ok") << "step " << at;
        const std::vector<progress::answer> got = after.answers();
        ASSERT_GE(got.size(), before.size()) << "step " << at;
        ASSERT_LE(got.size(), before.size() + 1) << "step " << at;
        for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(got[i], before[i]) << "step " << at;
        if (got.size() == before.size()) ++lost;
        else EXPECT_EQ(got.back(), extra) << "step " << at;
        // The tallies hold exactly the finished exercises among the answers kept.
        int done = 0, first = 0;
        for (const progress::answer& a : got)
            if (a.correct) {
                ++done;
                first += a.attempt == 1;
            }
        int tallied = 0, tallied_first = 0;
        for (const progress::game_figures& f : after.figures(child, 0)) {
            tallied += f.done_all;
            tallied_first += f.first_right_all;
        }
        EXPECT_EQ(tallied, done) << "step " << at;
        EXPECT_EQ(tallied_first, first) << "step " << at;
    }
    // Killed before its commit reached the file the answer is lost; after it, it is kept.
    EXPECT_GT(lost, 0);
    EXPECT_LT(lost, total);
    test::remove_tree(dir);
}
