// SPDX-License-Identifier: GPL-3.0-or-later
// Random numbers: seeded from the clock in the game, from a fixed seed in tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace plat {

class rng {
public:
    explicit rng(std::uint64_t seed = 1) : eng_(seed) {}
    void seed(std::uint64_t s) { eng_.seed(s); }
    // Uniform real in [0, x); 0 when x is not a positive finite number.
    double real(double x);
    // Uniform real in [a, b).
    double real_range(double a, double b);
    // Whole number in [a, b], both included; bounds are rounded to whole numbers and
    // swapped when b < a, as a game-style "irandom_range" does.
    std::int64_t whole_range(std::int64_t a, std::int64_t b);
    template <class T> T choose(std::initializer_list<T> v) {
        auto i = whole_range(0, static_cast<std::int64_t>(v.size()) - 1);
        return *(v.begin() + i);
    }
    template <class T> void shuffle(std::vector<T>& v) {
        for (std::size_t i = v.size(); i > 1; --i) {
            auto j = static_cast<std::size_t>(whole_range(0, static_cast<std::int64_t>(i) - 1));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    std::mt19937_64 eng_;
};

std::uint64_t clock_seed();

}  // namespace plat
