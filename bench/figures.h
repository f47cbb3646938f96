// SPDX-License-Identifier: GPL-3.0-or-later
// The lines `make bench` shows: each benchmark hands in its figure, and they are printed as
// `name: value` once the benchmarks are done, whoever owns main(). Google Benchmark runs a
// benchmark several times to choose its iteration count; the last run, the measured one,
// gives the value.
#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace bench {

class figure_board {
public:
    static figure_board& get() {
        static figure_board b;
        return b;
    }
    void set(const std::string& name, double value, int decimals) {
        for (auto& f : figures_)
            if (f.name == name) { f.value = value; f.decimals = decimals; return; }
        figures_.push_back({name, value, decimals});
    }
    ~figure_board() {
        for (auto& f : figures_) std::printf("%s: %.*f\n", f.name.c_str(), f.decimals, f.value);
        std::fflush(stdout);
    }

private:
    struct figure { std::string name; double value; int decimals; };
    std::vector<figure> figures_;
};

inline void figure(const std::string& name, double value, int decimals = 2) {
    figure_board::get().set(name, value, decimals);
}

}  // namespace bench
