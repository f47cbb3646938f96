// SPDX-License-Identifier: GPL-3.0-or-later
// The settings' lasting storage: one record in the browser's IndexedDB, read while the game's
// code is still being fetched and compiled, put into the game's file system before the game
// starts, and written back after every save. The record keeps the form Emscripten's IDBFS
// gave it (database "/libsdl", store FILE_DATA, the file's path as its key, {timestamp, mode,
// contents}), so the settings of earlier versions of the page are read as they are.
//
// A storage that fails costs only keeping the settings, never the game: no IndexedDB, one
// that refuses, one that does not answer within 3 s, a record that is not a settings file or
// is too large. The game then starts with its defaults in memory and says why on the console;
// a record that was unusable is replaced by the next save, a storage that was slow to answer
// is left alone (what it holds may be good).
(function () {
  var DB = '/libsdl', STORE = 'FILE_DATA', VERSION = 21;
  var PATH = '/libsdl/centjes/savevostrelin.ini';
  var LARGEST = 64 * 1024;   // as on the desktop: a settings file is a few hundred bytes
  var PATIENCE_MS = 3000;
  var FILE_MODE = 33206;     // a regular file, rw for all, as IDBFS wrote it

  var store = Module.centjesStore = {
    state: 'opening',        // opening, then kept (lasting) or memory (this page only)
    why: '',
    record: null,            // the settings file's bytes as stored, until the game takes them
    db: null,
    writing: false,
    again: false,
    writes: 0,               // writes finished (for the tests)
  };

  function say(line) { console.log('Centjes: ' + line); }

  function inMemory(why) {
    if (store.state !== 'opening') return;
    store.state = 'memory';
    store.why = why;
    say('settings are kept only until the page closes: ' + why);
    if (Module.centjesStorageNote) Module.centjesStorageNote(why);
  }

  function usable(v) {
    if (v === undefined) return {ok: true, bytes: null};   // first start: no settings yet
    var c = v && v.contents;
    if (!(c instanceof Uint8Array || c instanceof Int8Array || c instanceof ArrayBuffer))
      return {ok: false, why: 'the stored settings are not a settings file'};
    if (c.byteLength > LARGEST) return {ok: false, why: 'the stored settings are too large (' + c.byteLength + ' bytes)'};
    return {ok: true, bytes: new Uint8Array(c instanceof ArrayBuffer ? c : c.buffer, c.byteOffset || 0, c.byteLength)};
  }

  function open() {
    var timer = setTimeout(function () { inMemory('the browser storage did not answer within 3 s'); }, PATIENCE_MS);
    var done = function (why) { clearTimeout(timer); if (why) inMemory(why); };
    var idb;
    try { idb = window.indexedDB; } catch (e) { idb = null; }
    if (!idb) { done('this browser has no storage for pages (IndexedDB)'); return; }
    var req;
    try { req = idb.open(DB, VERSION); } catch (e) { done('the browser refused its storage: ' + e); return; }
    req.onupgradeneeded = function () {
      var db = req.result;
      var s = db.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : db.createObjectStore(STORE);
      if (!s.indexNames.contains('timestamp')) s.createIndex('timestamp', 'timestamp', {unique: false});
    };
    req.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); done('the browser refused its storage: ' + req.error); };
    req.onblocked = function () { done('the browser storage is held by an older copy of the page'); };
    req.onsuccess = function () {
      var db = req.result;
      if (store.state !== 'opening') { db.close(); return; }   // too late: this page stays in memory
      var get;
      try { get = db.transaction([STORE], 'readonly').objectStore(STORE).get(PATH); } catch (e) {
        db.close(); done('the browser storage cannot be read: ' + e); return;
      }
      get.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); db.close(); done('the stored settings cannot be read: ' + get.error); };
      get.onsuccess = function () {
        if (store.state !== 'opening') { db.close(); return; }
        clearTimeout(timer);
        var u = usable(get.result);
        store.db = db;
        store.state = 'kept';
        // A tablet short of room may clear a site's storage unless the site asked to keep it.
        try {
          if (navigator.storage && navigator.storage.persist) {
            navigator.storage.persisted().then(function (p) { return p || navigator.storage.persist(); }).catch(function () {});
          }
        } catch (e) {}
        db.onversionchange = function () { db.close(); store.db = null; };
        if (u.ok) { store.record = u.bytes; return; }
        // Unusable: the game starts with its defaults, and its first save replaces the record.
        store.why = u.why;
        say(u.why + '; the game starts with its defaults and replaces them at its next save');
      };
    };
  }

  // Called by the game each frame until it answers true: the settings are then in its file
  // system (or known not to be there), and it can start.
  store.ready = function () {
    if (store.state === 'opening') return false;
    if (store.record) {
      try {
        FS.mkdirTree(PATH.substring(0, PATH.lastIndexOf('/')));
        FS.writeFile(PATH, store.record);
      } catch (e) { say('the stored settings could not be read: ' + e); }
      store.record = null;
    }
    return true;
  };

  // After every save of the game (and when the page is hidden or closed): the file as it is
  // now into the record, one write at a time, the last one always written.
  store.write = function () {
    if (store.state !== 'kept' || !store.db) return;
    if (store.writing) { store.again = true; return; }
    var bytes;
    try { bytes = FS.readFile(PATH); } catch (e) { return; }
    store.writing = true;
    var finish = function (err) {
      store.writing = false;
      if (err) say('settings not kept in the browser: ' + err);
      store.writes++;
      if (store.again) { store.again = false; store.write(); }
    };
    try {
      var tx = store.db.transaction([STORE], 'readwrite');
      tx.objectStore(STORE).put({timestamp: new Date(), mode: FILE_MODE, contents: bytes}, PATH);
      tx.oncomplete = function () { finish(null); };
      tx.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); finish(tx.error); };
      tx.onabort = function () { finish(tx.error || 'the write was cut off'); };
      // Written now rather than when the browser gets round to it: the page may be going.
      if (tx.commit) tx.commit();
    } catch (e) { finish(e); }
  };

  // Opened while the page still loads: a browser's first open of its storage can take longer
  // than the rest of the start.
  open();
})();
