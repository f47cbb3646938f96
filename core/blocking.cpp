// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/blocking.h"

#include <array>
#include <vector>

namespace game {

namespace {
std::array<std::vector<std::function<bool()>>, 2>& rules() {
    // Built on the first call, so a rule can be registered even during static initialisation.
    static std::array<std::vector<std::function<bool()>>, 2> r;
    return r;
}
// The enum value is the index, so a third value in `blocks` needs a larger array.
auto& rules_for(blocks what) { return rules()[static_cast<std::size_t>(what)]; }
}  // namespace

void block_while(blocks what, std::function<bool()> open) { rules_for(what).push_back(std::move(open)); }

bool blocked(blocks what) {
    // An empty list blocks nothing.
    for (const auto& open : rules_for(what))
        if (open()) return true;
    return false;
}

void reset_blocks() {
    for (auto& r : rules()) r.clear();
}

}  // namespace game
