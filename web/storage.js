// SPDX-License-Identifier: GPL-3.0-or-later
// The settings' lasting storage (IndexedDB, which the game reads through Emscripten's IDBFS
// under /libsdl) is opened while the game's code is still being fetched and compiled: a
// browser's first open of it can take longer than the rest of the start. The open database
// is kept by IDBFS and used when the game mounts it; a refusal here is only met again there,
// where the game says so and runs on without lasting settings.
Module['preInit'] = [].concat(Module['preInit'] || [], [function () {
  try { IDBFS.getDB('/libsdl', function () {}); } catch (e) {}
}]);
