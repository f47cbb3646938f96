// SPDX-License-Identifier: GPL-3.0-or-later
// Browser helpers the game's C++ side asks for by name, with the Emscripten helpers that
// SDL2's own inline scripts call (its audio resumes after the first tap; its callbacks).
mergeInto(LibraryManager.library, {
  centjes_link_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  centjes_link_helpers: function () {},
});
