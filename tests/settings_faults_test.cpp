// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file under faults the game does not make itself: every system call of a save
// failing in turn, a file size limit, something put where the temporary file goes, two copies
// of the game saving at once, a file that is there but cannot be read, no folder at all.
// After each, the file on disk is the old one or the new one, whole, and nothing is left
// beside it.
#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "core/core.h"
#include "platform/ini.h"
#include "tests/harness.h"

using game::rm_menu1;
using game::rm_menu2;
using game::rm_splash;
using test::harness;

namespace {

namespace fs = std::filesystem;
using keys_t = std::vector<std::pair<std::string, double>>;

keys_t keys_with(double taal, double opdrachten) {
    return {{"tot34", 100}, {"tot56", 500}, {"tot78", 2500}, {"centen34", 1}, {"centen56", 0},
            {"centen78", 1}, {"muziek", 1},  {"popup", 0},     {"opdrachten", opdrachten}, {"taal", taal}};
}
std::string text_of(const keys_t& k) {
    std::string s = "[settings]\n";
    for (auto& [name, v] : k) s += name + "=" + plat::format_number(v) + "\n";
    return s;
}
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
std::set<std::string> names_in(const std::string& dir) {
    std::set<std::string> n;
    for (auto& e : fs::directory_iterator(dir)) n.insert(e.path().filename().string());
    return n;
}

// ------------------------------------------------------------------ faults put into the calls

enum class call { open, write, fsync, close, rename };
const char* name_of(call c) {
    switch (c) {
        case call::open: return "open";
        case call::write: return "write";
        case call::fsync: return "fsync";
        case call::close: return "close";
        case call::rename: return "rename";
    }
    return "?";
}

// One fault at a time: the call `failing` fails with `fault_errno`, once or every time.
struct fault_state {
    call failing = call::open;
    int fault_errno = 0;
    bool every_time = false;
    bool short_first = false;  // the first write puts down half the bytes before it fails
    int fired = 0;
    bool armed = false;
};
fault_state fault;
plat::file_calls real = plat::system_file_calls();

bool fire(call c) {
    if (!fault.armed || fault.failing != c) return false;
    if (!fault.every_time && fault.fired > 0) return false;
    ++fault.fired;
    return true;
}

plat::file_calls faulty() {
    plat::file_calls f = real;
    f.open = [](const char* p, int flags, mode_t m) -> int {
        // Only the save's own file: reading is not this table's business.
        if ((flags & O_CREAT) && fire(call::open)) { errno = fault.fault_errno; return -1; }
        return real.open(p, flags, m);
    };
    f.write = [](int fd, const void* b, std::size_t n) -> ssize_t {
        if (fault.short_first && fault.armed && fault.fired == 0 && n > 1) {
            fault.short_first = false;
            return real.write(fd, b, n / 2);
        }
        if (fire(call::write)) { errno = fault.fault_errno; return -1; }
        return real.write(fd, b, n);
    };
    f.fsync = [](int fd) -> int {
        if (fire(call::fsync)) { errno = fault.fault_errno; return -1; }
        return real.fsync(fd);
    };
    f.close = [](int fd) -> int {
        const int r = real.close(fd);  // as Linux does: the descriptor is gone either way
        if (r == 0 && fire(call::close)) { errno = fault.fault_errno; return -1; }
        return r;
    };
    f.rename = [](const char* a, const char* b) -> int {
        if (fire(call::rename)) { errno = fault.fault_errno; return -1; }
        return real.rename(a, b);
    };
    return f;
}

class save_faults : public ::testing::Test {
protected:
    void SetUp() override {
        dir = test::temp_dir();
        path = dir + "savevostrelin.ini";
        ASSERT_TRUE(plat::write_ini_atomic(path, "settings", old_keys));
    }
    void TearDown() override {
        plat::ini_file_calls() = real;
        test::remove_tree(dir);
    }
    std::string dir, path;
    const keys_t old_keys = keys_with(1, 7);
    const keys_t new_keys = keys_with(2, 12.5);
};

TEST_F(save_faults, EachCallOfTheSaveFailingLeavesTheOldFileOrTheNewOneWholeAndNothingBeside) {
    const call calls[] = {call::open, call::write, call::fsync, call::close, call::rename};
    const int errnos[] = {EACCES, ENOSPC, EIO, EINTR, EFBIG};
    for (call c : calls)
        for (int e : errnos)
            for (bool every_time : {false, true})
                for (bool short_first : {false, true}) {
                    if (short_first && c != call::write) continue;
                    SCOPED_TRACE(std::string(name_of(c)) + " fails with " + std::strerror(e) +
                                 (every_time ? ", every time" : ", once") + (short_first ? ", after a short write" : ""));
                    fault = {c, e, every_time, short_first, 0, true};
                    plat::ini_file_calls() = faulty();
                    std::string why;
                    const bool ok = plat::write_ini_atomic(path, "settings", new_keys, &why);
                    fault.armed = false;
                    plat::ini_file_calls() = real;
                    EXPECT_GT(fault.fired, 0);
                    // An interrupted call is only tried again; a real failure is reported as one.
                    const bool should_work = e == EINTR && !every_time;
                    EXPECT_EQ(ok, should_work || (e == EINTR && c == call::close));
                    if (!ok) { EXPECT_EQ(why, std::strerror(e)); }
                    EXPECT_EQ(read_all(path), text_of(ok ? new_keys : old_keys));
                    EXPECT_EQ(names_in(dir), std::set<std::string>{"savevostrelin.ini"});
                    // Nothing a failed save leaves is in the way of the next one.
                    ASSERT_TRUE(plat::write_ini_atomic(path, "settings", old_keys));
                    EXPECT_EQ(read_all(path), text_of(old_keys));
                }
}

TEST_F(save_faults, AFileSizeLimitIsAFailedSaveWithItsReasonNotTheEndOfTheGame) {
    // `ulimit -f`: the game ignores SIGXFSZ, so the write comes back with EFBIG.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit lim{16, 16};
        setrlimit(RLIMIT_FSIZE, &lim);
        std::string why;
        const bool ok = plat::write_ini_atomic(path, "settings", new_keys, &why);
        _exit(ok ? 1 : why == std::strerror(EFBIG) ? 0 : 2);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    ASSERT_TRUE(WIFEXITED(st)) << "ended by signal " << WTERMSIG(st);
    EXPECT_EQ(WEXITSTATUS(st), 0);
    EXPECT_EQ(read_all(path), text_of(old_keys));
    EXPECT_EQ(names_in(dir), std::set<std::string>{"savevostrelin.ini"});
}

// Something already where the save makes its temporary file: put there just before the save
// opens it, as a second user or a second copy of the game would. The save takes another name;
// a link's target is never written, a pipe never waited on.
std::string planted_kind;
std::string victim;
TEST_F(save_faults, SomethingPutWhereTheTemporaryFileGoesIsNeverOpenedAndNeverInTheWay) {
    victim = dir + "victim";
    for (const char* kind : {"link", "link to nothing", "pipe", "file"}) {
        SCOPED_TRACE(kind);
        planted_kind = kind;
        { std::ofstream(victim) << "not the settings\n"; }
        plat::file_calls f = real;
        f.open = [](const char* p, int flags, mode_t m) -> int {
            if ((flags & O_CREAT) && !planted_kind.empty()) {
                if (planted_kind == "link") (void)!symlink(victim.c_str(), p);
                else if (planted_kind == "link to nothing") (void)!symlink((victim + "-gone").c_str(), p);
                else if (planted_kind == "pipe") mkfifo(p, 0666);
                else { std::ofstream(p) << "someone else's\n"; chmod(p, 0444); }
                planted_kind.clear();
            }
            return real.open(p, flags, m);
        };
        plat::ini_file_calls() = f;
        const bool ok = plat::write_ini_atomic(path, "settings", new_keys);
        plat::ini_file_calls() = real;
        EXPECT_TRUE(ok);
        EXPECT_EQ(read_all(path), text_of(new_keys));
        EXPECT_EQ(read_all(victim), "not the settings\n");
        EXPECT_FALSE(fs::exists(victim + "-gone"));
        EXPECT_EQ(names_in(dir).size(), 3u);  // the settings, the victim and what was put there
        for (auto& n : names_in(dir))
            if (n != "savevostrelin.ini" && n != "victim") fs::remove(dir + n);
    }
    // A stale file at the name older versions used is no obstacle either.
    fs::create_directory(path + ".tmp");
    EXPECT_TRUE(plat::write_ini_atomic(path, "settings", old_keys));
    EXPECT_EQ(read_all(path), text_of(old_keys));
}

TEST_F(save_faults, TheSavedFileIsTheOwnersAlone) {
    struct stat st{};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Two copies of the game (a double click) saving over each other as fast as they can: every
// look at the file finds one copy's file, whole; each save works; nothing is left behind.
TEST_F(save_faults, TwoCopiesSavingAtOnceEachWriteWholeFilesAndTheLastOneWins) {
    const keys_t mine[2] = {keys_with(0, 5), keys_with(2, 100)};
    const std::string texts[2] = {text_of(mine[0]), text_of(mine[1])};
    pid_t copies[2];
    for (int c = 0; c < 2; ++c) {
        copies[c] = fork();
        ASSERT_GE(copies[c], 0);
        if (copies[c] == 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
            int failed = 0;
            while (std::chrono::steady_clock::now() < until) failed += !plat::write_ini_atomic(path, "settings", mine[c]);
            // The last save of the copy that ends second decides the file.
            _exit(failed == 0 ? 0 : 1);
        }
    }
    int looks = 0, broken = 0;
    for (int live = 2; live > 0;) {
        const std::string got = read_all(path);
        ++looks;
        if (got != texts[0] && got != texts[1] && got != text_of(old_keys)) {
            if (broken++ == 0) ADD_FAILURE() << "a file of neither copy:\n" << got;
        }
        live = 0;
        for (pid_t p : copies) live += waitpid(p, nullptr, WNOHANG) == 0;
    }
    for (pid_t p : copies) waitpid(p, nullptr, 0);
    EXPECT_EQ(broken, 0) << "of " << looks << " looks";
    EXPECT_GT(looks, 10);
    const std::string last = read_all(path);
    EXPECT_TRUE(last == texts[0] || last == texts[1]) << last;
    EXPECT_EQ(names_in(dir), std::set<std::string>{"savevostrelin.ini"});
}

// Temporary files left by saves that were cut off (a kill, a power cut) do not pile up: the
// game's own older ones go at start; a fresh one (another copy saving now) and whatever else
// is there stay.
TEST(LeftTemporaries, TheGamesOwnOldOnesGoAtStartAndNothingElse) {
    harness::options o;
    o.boot = false;
    o.settings = "[settings]\ntaal=1\nopdrachten=7\n";
    harness h(o);
    const std::string p = h.settings_path();
    const std::string dir = p.substr(0, p.size() - strlen(game::settings_file_name));
    auto plant = [&](const std::string& name, bool old, const char* kind = "file") {
        const std::string at = dir + name;
        if (std::string(kind) == "file") std::ofstream(at) << "[settings]\ntaal=";
        else if (std::string(kind) == "folder") fs::create_directory(at);
        else (void)!symlink(p.c_str(), at.c_str());
        if (old) {
            const timespec hour_ago[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
            utimensat(AT_FDCWD, at.c_str(), hour_ago, AT_SYMLINK_NOFOLLOW);
        }
    };
    plant("savevostrelin.ini.tmp-Ab3dEf9hIj2L", true);
    plant("savevostrelin.ini.tmp-zzzzzzzzzzzz", true);
    plant("savevostrelin.ini.tmp-Fresh0000000", false);      // a save of another copy, now
    plant("savevostrelin.ini.tmp-short", true);              // not a name the game makes
    plant("savevostrelin.ini.tmp-Folder000000", true, "folder");
    plant("savevostrelin.ini.tmp-Link00000000", true, "link");
    plant("other.ini.tmp-Ab3dEf9hIj2L", true);
    h.boot();
    EXPECT_EQ(h.g().opdrachten, 7);
    EXPECT_EQ(names_in(dir), (std::set<std::string>{"savevostrelin.ini", "savevostrelin.ini.tmp-Fresh0000000",
                                                    "savevostrelin.ini.tmp-short", "savevostrelin.ini.tmp-Folder000000",
                                                    "savevostrelin.ini.tmp-Link00000000", "other.ini.tmp-Ab3dEf9hIj2L"}));
}

// ------------------------------------------------------------------ a file that cannot be read

// The whole game with a file in place that it cannot use: it plays with the defaults (a series
// of 5, the language asked), says why once, and never writes over what is there.
struct unusable_file {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* why;
};

TEST(UnusableSettingsFile, TheGamePlaysWithTheDefaultsSaysWhyOnceAndNeverWritesOverIt) {
    const std::string chosen = "[settings]\ntaal=1\nopdrachten=7\ntot34=12.5\n";
    auto padded = [&](std::size_t size) {
        std::string s = chosen;
        while (s.size() < size) s += "; " + std::string(std::min<std::size_t>(78, size - s.size()), 'x') + "\n";
        s.resize(size);
        return s;
    };
    const unusable_file files[] = {
        {"over 64 KiB", [&](const std::string& p) { std::ofstream(p, std::ios::binary) << padded(64 * 1024 + 1); },
         "larger than 64 KiB"},
        {"1 GiB, never read whole",
         [&](const std::string& p) {
             { std::ofstream(p, std::ios::binary) << chosen; }
             fs::resize_file(p, std::uintmax_t{1} << 30);
         },
         "larger than 64 KiB"},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "a folder, not a file"},
        {"a pipe", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, "not a plain file"},
        {"no permission", [&](const std::string& p) { std::ofstream(p) << chosen; }, "Permission denied"},
        {"a broken disk", [&](const std::string& p) { std::ofstream(p) << chosen; }, "Input/output error"},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        harness::options o;
        o.boot = false;
        harness h(o);
        f.make(h.settings_path());
        // Permissions and disks that fail are played by the calls (the tests may run as root).
        static int read_errno;
        read_errno = std::string(f.name) == "no permission" ? EACCES : std::string(f.name) == "a broken disk" ? EIO : 0;
        plat::file_calls calls = real;
        calls.open = [](const char* p, int flags, mode_t m) -> int {
            if (read_errno == EACCES && !(flags & O_CREAT)) { errno = EACCES; return -1; }
            return real.open(p, flags, m);
        };
        calls.read = [](int fd, void* b, std::size_t n) -> ssize_t {
            if (read_errno == EIO) { errno = EIO; return -1; }
            return real.read(fd, b, n);
        };
        plat::ini_file_calls() = calls;
        struct stat before{};
        ASSERT_EQ(lstat(h.settings_path().c_str(), &before), 0);
        const std::string bytes = S_ISREG(before.st_mode) && before.st_size < 1 << 20 ? read_all(h.settings_path()) : "";
        h.boot();
        EXPECT_EQ(h.g().opdrachten, 5);
        EXPECT_EQ(h.g().taal, 4);
        EXPECT_EQ(h.g().tot34, 100);
        int said = 0;
        for (auto& t : h.traces())
            said += t == "Centjes: cannot read " + h.settings_path() + " (" + f.why +
                             "): playing with the default settings; the file is left as it is";
        // Screens end, a series is played, the game ends: each would save.
        ASSERT_TRUE(h.until_screen(rm_menu1));
        h.runtime().goto_screen(rm_menu2);
        h.frames(3);
        h.runtime().goto_screen(game::rm_spel2);
        h.frames(60);
        EXPECT_EQ(h.count_trace("Create popup end"), 0);  // a series of 5, not of 0
        h.runtime().quit();
        plat::ini_file_calls() = real;
        EXPECT_EQ(said, 1);
        for (auto& t : h.traces()) EXPECT_EQ(t.rfind("Centjes: cannot write", 0), std::string::npos) << t;
        struct stat after{};
        ASSERT_EQ(lstat(h.settings_path().c_str(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_size, before.st_size);
        EXPECT_EQ(after.st_mode, before.st_mode);
        if (!bytes.empty()) { EXPECT_EQ(read_all(h.settings_path()), bytes); }
        const std::string folder = h.settings_path().substr(0, h.settings_path().size() - strlen(game::settings_file_name));
        EXPECT_EQ(names_in(folder), std::set<std::string>{game::settings_file_name});
    }
}

TEST(UnusableSettingsFile, AFileOfExactly64KiBIsStillRead) {
    std::string s = "[settings]\ntaal=1\nopdrachten=7\n";
    while (s.size() < 64 * 1024) s += "; " + std::string(70, 'x') + "\n";
    s.resize(64 * 1024);
    harness::options o;
    o.settings = s;
    harness h(o);
    EXPECT_EQ(h.g().opdrachten, 7);
    EXPECT_EQ(h.g().taal, 1);
    ASSERT_TRUE(h.until_screen(rm_menu1));
    EXPECT_EQ(h.setting("opdrachten"), 7.0);  // and saved as ever
}

// No folder for the settings (no home, a file where the folder should be): the game plays
// with the defaults and keeps what is chosen for as long as it runs, writing nowhere.
TEST(NoSettingsFolder, TheGamePlaysOnWithItsSettingsInMemoryAndWritesNowhere) {
    // Started in a folder of its own: where the file used to land when there was no other.
    const std::string here = test::temp_dir();
    const fs::path was = fs::current_path();
    fs::current_path(here);
    harness::options o;
    o.no_storage = true;
    harness h(o);
    EXPECT_EQ(h.screen(), rm_splash);
    EXPECT_EQ(h.g().opdrachten, 5);
    EXPECT_EQ(h.g().taal, 4);
    ASSERT_TRUE(h.until_screen(rm_menu1));
    h.g().taal = 2;
    h.runtime().goto_screen(rm_menu2);
    h.frames(3);
    EXPECT_EQ(h.g().taal, 2);
    h.runtime().quit();
    EXPECT_EQ(h.settings_file(), "");
    EXPECT_TRUE(names_in(here).empty());
    for (auto& t : h.traces()) EXPECT_EQ(t.find("savevostrelin"), std::string::npos) << t;
    fs::current_path(was);
    test::remove_tree(here);
}

}  // namespace
