// SPDX-License-Identifier: GPL-3.0-or-later
// Elo-type ratings on the log-odds scale: a child of ability a answers an exercise of
// difficulty d right with chance 1 / (1 + e^(d - a)). After every answer both move by the
// difference between the score and that chance, the child's ability up and the class's
// difficulty down when the answer beat the prediction; the step shrinks as the rating's
// answers grow, so early answers place a rating fast and later ones only fine-tune it.
//
// The score counts speed as well as being right (the timing rule). The time is taken from
// the moment the exercise stands on the screen to its first answer (a wrong one, or the
// right one, which settles it):
//  - wrong at the first answer: 0;
//  - right within the game's quick time: 1;
//  - right later: falling in a straight line to 0.6 at three times the quick time, and 0.6
//    for anything slower. A slow right answer still counts far more than a wrong one.
// The quick time is 15 s in game 1, where pieces are laid one by one and the match waits two
// seconds before it counts, and 8 s in games 2 to 6, which are answered with one tap.
#pragma once

namespace adaptive {

struct rating {
    double value = 0;
    int answers = 0;  // answers the rating rests on
};

double chance(double ability, double difficulty);
// The log-odds of a chance p: the ability over difficulty at which p is the chance.
double log_odds(double p);

// The step after `answers` earlier answers: a child's ability, and a class's difficulty
// for that child, which starts from a sound value and so moves less.
double child_step(int answers);
double class_step(int answers);

// The game's quick time, as its row in the registry gives it.
double quick_seconds(int game);
// The score of an answer: 0 wrong, 0.6 to 1 right, by the timing rule above.
double score(int game, bool right, double seconds);

// Both ratings after an answer scored `s`; returns the chance predicted before it.
double update(rating& child, rating& item, double s);

}  // namespace adaptive
