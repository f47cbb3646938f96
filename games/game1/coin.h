// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/runtime.h"

namespace game {

// A piece laid on the table; it flies to its grid slot.
class coin : public plat::object {
public:
    explicit coin(int s);
    void created() override;
    void update() override;
    bool settled() const override { return moveback == 0; }  // no return flight to report
    void timer(int n) override;
    void released_over() override;
    plat::kind_id overlap_kind() const override;
    void overlap(plat::object& other) override;
    // Whether a tap on the piece takes it back (its tap bounds, see coin.cpp).
    bool tappable() const;

    int soort;
    int idd = 0;
    double xx = 0, yy = 0;
    int moveback = 0;

    // Five frames after it is laid a piece checks that it made the amount no larger than asked;
    // the last piece laid flies into the gap a taken-back piece left a frame later.
    static constexpr int check_timer = 0, fill_gap_timer = 1;
};

}  // namespace game
