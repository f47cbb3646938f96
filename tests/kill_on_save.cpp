// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the game and kills it (SIGKILL) just as it writes its settings: when the temporary
// file of a save (a name of its own beside the settings file) appears, after a random delay of up to `spread` microseconds, so that kills
// land before, during and after the write, the flush and the rename.
//   kill_on_save <settings folder> <nth save to hit, 1 = the first> <spread us> <seed> -- game ...
// Exit: 0 killed during or after a save, 3 the game ended before that save, 2 usage or set-up.
// Prints "mid-save" when that save's temporary file was still there after the kill.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <poll.h>

int main(int argc, char** argv) {
    if (argc < 7 || std::string(argv[5]) != "--") {
        std::fprintf(stderr, "usage: kill_on_save DIR NTH SPREAD_US SEED -- GAME...\n");
        return 2;
    }
    const std::string dir = argv[1];
    const int nth = std::atoi(argv[2]);
    const long spread = std::atol(argv[3]);
    std::mt19937_64 rng(std::strtoull(argv[4], nullptr, 10));
    const std::string tmp_prefix = "savevostrelin.ini.tmp-";

    const int in = inotify_init1(IN_CLOEXEC);
    if (in < 0 || inotify_add_watch(in, dir.c_str(), IN_CREATE | IN_OPEN | IN_MODIFY) < 0) {
        std::perror("inotify");
        return 2;
    }
    const pid_t game = fork();
    if (game == 0) {
        execvp(argv[6], argv + 6);
        std::_Exit(127);
    }
    int seen = 0;
    alignas(inotify_event) char buf[4096];
    for (;;) {
        pollfd p{in, POLLIN, 0};
        if (poll(&p, 1, 100) == 0) {
            int st;
            if (waitpid(game, &st, WNOHANG) == game) return 3;  // ended on its own
            continue;
        }
        const ssize_t n = read(in, buf, sizeof buf);
        bool hit = false;
        std::string tmp_name;
        for (ssize_t off = 0; off < n;) {
            auto* e = reinterpret_cast<inotify_event*>(buf + off);
            // A save opens its temporary file once, as it makes it.
            if ((e->mask & IN_OPEN) && e->len && std::string(e->name).rfind(tmp_prefix, 0) == 0 && !hit &&
                ++seen == nth) {
                hit = true;
                tmp_name = e->name;
            }
            off += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
        if (!hit) continue;
        const long wait = spread > 0 ? static_cast<long>(rng() % static_cast<unsigned long>(spread + 1)) : 0;
        if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(wait));
        kill(game, SIGKILL);
        waitpid(game, nullptr, 0);
        struct stat st{};
        if (stat((dir + "/" + tmp_name).c_str(), &st) == 0) std::puts("mid-save");
        return 0;
    }
}
