// SPDX-License-Identifier: GPL-3.0-or-later
// Every drawing depth of the game by name. Lower depths are drawn later, so on top; objects
// of equal depth are drawn in the order they were made.
#pragma once

namespace game::layer {

// Screens.
constexpr int backdrop = 100000;       // bg_1 takes it when made: the main menu's shop, under everything
constexpr int menu_background = 1000;  // the menus' backgrounds as they are placed
constexpr int sign_board = 500;      // the game's name on the main menu's sign
constexpr int table = 100;           // bg_spel: the game screens' and game choice's table
constexpr int question_band = 99;    // the light band behind a game's question, on the table
constexpr int cloth = 98;            // game 1's cloth, where the laid money goes
constexpr int shown_money = 1;       // game 2's money, just below the buttons
constexpr int controls = 0;          // buttons, tiles, answer buttons, game 1's controller
constexpr int laid_money = -2;       // game 1's pieces on the table, over the buttons
constexpr int game_control = -300;   // games 2 to 6: the question over the money
// Popups over the main menu, and their controls just above them.
constexpr int credits = -100;
constexpr int settings = -100;
constexpr int settings_controls = -101;
constexpr int gate = -300;
constexpr int gate_buttons = -320;
constexpr int end_popup = -900;
constexpr int end_popup_buttons = -910;
constexpr int language_popup = -1000;
constexpr int language_flags = -1002;
// The darkening between two exercises, over everything of the game.
constexpr int fade = -10000;
// The star over a solved exercise: over the fade, which darkens everything else.
constexpr int success_sign = -10500;

}  // namespace game::layer
