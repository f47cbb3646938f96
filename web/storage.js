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
//
// The children's record (progress.db with its log, and a damaged file kept aside) lives beside
// it in the same store, each file as a list of pieces with a note of its size: after every
// answer only the pieces that changed are written, the files together in one transaction, so
// the stored record is always one the game wrote whole.
//
// Its own script, run before page.js: the storage opens while the game's files are still on
// their way (in a browser's fresh profile its first open is slower than the rest of the start).
var Module = window.Module = window.Module || {};
(function () {
  var DB = '/libsdl', STORE = 'FILE_DATA', VERSION = 21;
  var PATH = '/libsdl/centjes/savevostrelin.ini';
  var LARGEST = 64 * 1024;   // as on the desktop: a settings file is a few hundred bytes
  var PATIENCE_MS = 3000;
  var FILE_MODE = 33206;     // a regular file, rw for all, as IDBFS wrote it
  var DIR = '/libsdl/centjes/';
  var PIECE = 16384;         // four of SQLite's pages: an answer changes a few of them
  var RECORD_LARGEST = 1 << 30;

  var store = Module.centjesStore = {
    state: 'opening',        // opening, then kept (lasting) or memory (this page only)
    why: '',
    record: null,            // the settings file's bytes as stored, until the game takes them
    empty: false,            // made just now (a first visit): nothing to read, the game may start
    db: null,
    writing: false,
    again: false,
    writes: 0,               // writes finished (for the tests)
    progress: {
      restored: {},          // the record's files as stored, until the game takes them
      stored: {},            // each file's size and pieces as the store holds them now
      known: {},             // every file the store may hold
      inFlight: 0,
      again: false,
      kept: true,            // false from a write that failed until one succeeds
      why: '',
      writes: 0,             // writes finished (for the tests)
      last: null,            // the last write: {captureMs, totalMs, bytes, pieces}
    },
  };

  function say(line) { console.log('Centjes: ' + line); }

  // The game's code does not wait for the answer: its main opens the window meanwhile, and the
  // game starts and draws its first frame the moment the answer is here (or at once, when the
  // answer came first).
  function answered() {
    if (Module.calledRun && Module._centjes_start_now) Module._centjes_start_now();
  }

  function inMemory(why) {
    if (store.state !== 'opening') return;
    store.state = 'memory';
    store.why = why;
    say('settings are kept only until the page closes: ' + why);
    if (Module.centjesStorageNote) Module.centjesStorageNote(why);
    answered();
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
    req.onupgradeneeded = function (e) {
      var db = req.result;
      var s = db.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : db.createObjectStore(STORE);
      if (!s.indexNames.contains('timestamp')) s.createIndex('timestamp', 'timestamp', {unique: false});
      // A store made just now (a first visit) holds nothing to read: the game starts without
      // waiting for the rest of the opening, and what it saves meanwhile is written once it is done.
      if (e.oldVersion === 0 && store.state === 'opening') {
        store.empty = true;
        answered();
      }
    };
    req.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); done('the browser refused its storage: ' + req.error); };
    req.onblocked = function () { done('the browser storage is held by an older copy of the page'); };
    req.onsuccess = function () {
      var db = req.result;
      if (store.state !== 'opening') { db.close(); return; }   // too late: this page stays in memory
      var get, keys, values;
      try {
        var os = db.transaction([STORE], 'readonly').objectStore(STORE);
        get = os.get(PATH);
        keys = os.getAllKeys(recordRange());
        values = os.getAll(recordRange());
      } catch (e) {
        db.close(); done('the browser storage cannot be read: ' + e); return;
      }
      var failed = function (e) {
        if (e && e.preventDefault) e.preventDefault();
        db.close();
        done('the stored settings cannot be read: ' + (e && e.target && e.target.error));
      };
      get.onerror = keys.onerror = values.onerror = failed;
      // The requests of one transaction answer in order: the last one has them all.
      values.onsuccess = function () {
        if (store.state !== 'opening') { db.close(); return; }
        clearTimeout(timer);
        restoreRecord(keys.result, values.result);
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
        if (u.ok) store.record = store.empty ? null : u.bytes;
        else {
          // Unusable: the game starts with its defaults, and its first save replaces the record.
          store.why = u.why;
          say(u.why + '; the game starts with its defaults and replaces them at its next save');
        }
        answered();
        // Saved while the store was still opening.
        if (store.again) { store.again = false; store.write(); }
        if (store.progress.again) writeRecord();
      };
    };
  }

  // ---------------------------------------------------------------- the children's record

  // Only the record's own files, by a name that stays in the folder.
  function isRecordFile(name) { return /^progress\.db([-.][A-Za-z0-9_.-]*)?$/.test(name) && !/-shm$/.test(name); }
  function recordRange() { return IDBKeyRange.bound(DIR + 'progress.db', DIR + 'progress.db\uffff'); }
  function pieceKey(name, i) { return DIR + name + '#' + ('00000' + i).slice(-6); }
  function piecesFrom(name, i) { return IDBKeyRange.bound(pieceKey(name, i), DIR + name + '#\uffff'); }
  function bytesOf(v) {
    if (v instanceof Uint8Array) return v;
    if (v instanceof ArrayBuffer) return new Uint8Array(v);
    if (v instanceof Int8Array) return new Uint8Array(v.buffer, v.byteOffset, v.byteLength);
    return null;
  }

  // The stored pieces put together again. A file with a piece missing or of the wrong size is
  // still given to the game as far as it goes (the game's check finds it damaged and keeps it
  // aside), and is written whole at the next answer.
  function restoreRecord(keys, values) {
    var notes = {}, pieces = {};
    for (var k = 0; k < keys.length; ++k) {
      var key = String(keys[k]).substring(DIR.length), hash = key.indexOf('#');
      var name = hash < 0 ? key : key.substring(0, hash);
      if (!isRecordFile(name)) continue;
      if (hash < 0) notes[name] = values[k];
      else (pieces[name] = pieces[name] || {})[+key.substring(hash + 1)] = bytesOf(values[k]);
    }
    var r = store.progress;
    Object.keys(notes).concat(Object.keys(pieces)).forEach(function (name) {
      if (name in r.restored) return;
      var note = notes[name], own = pieces[name] || {};
      var size = note && typeof note.size === 'number' && note.size >= 0 && note.size <= RECORD_LARGEST &&
          note.piece === PIECE ? Math.floor(note.size) : -1;
      var whole = size >= 0;
      if (!whole) {   // no usable note: as far as the pieces go
        size = 0;
        for (var i in own) if (own[i]) size = Math.max(size, +i * PIECE + own[i].length);
        size = Math.min(size, RECORD_LARGEST);
      }
      var bytes, list = [];
      try { bytes = new Uint8Array(size); } catch (e) { bytes = new Uint8Array(0); size = 0; whole = false; }
      for (var n = 0; n * PIECE < size; ++n) {
        var p = own[n], want = Math.min(PIECE, size - n * PIECE);
        if (p && p.length === want) bytes.set(p, n * PIECE);
        else whole = false;
        list.push(p);
      }
      r.restored[name] = bytes;
      r.stored[name] = whole ? {size: size, pieces: list} : null;
      r.known[name] = true;
      if (!whole) say('the stored record ' + name + ' is incomplete; the game checks it as it starts');
    });
  }

  // A file's bytes as the game's file system holds them: its own memory where it can, read
  // and not kept (the pieces that changed are copied).
  function contentsOf(path) {
    try {
      var node = FS.lookupPath(path).node;
      if (node.contents instanceof Uint8Array && typeof node.usedBytes === 'number')
        return node.contents.subarray(0, node.usedBytes);
    } catch (e) {}
    return FS.readFile(path);
  }

  // Whether `piece` (as stored) holds b[from, to): four bytes at a time where both allow it.
  function samePiece(piece, b, from, to) {
    var n = to - from, i = 0;
    if (!piece || piece.length !== n) return false;
    if (!((b.byteOffset + from) & 3) && !(piece.byteOffset & 3)) {
      var q = n >> 2, x = new Int32Array(b.buffer, b.byteOffset + from, q), y = new Int32Array(piece.buffer, piece.byteOffset, q);
      for (; i < q; ++i) if (x[i] !== y[i]) return false;
      i = q << 2;
    }
    for (; i < n; ++i) if (b[from + i] !== piece[i]) return false;
    return true;
  }

  // After every change of the record: each file's changed pieces, the files as they are now
  // (read at once, between two of the game's transactions), in one transaction. A write while
  // another is on its way is of whole files, so the store never holds pieces of a write that
  // failed under one that did not; more than one waiting are one write after them.
  function writeRecord(atOnce) {
    var r = store.progress;
    if (store.state !== 'kept' || !store.db) {
      if (store.empty && store.state === 'opening') r.again = true;   // written once it is open
      return;
    }
    if (r.inFlight > 1 && !atOnce) { r.again = true; return; }
    r.again = false;
    var t0 = performance.now(), now = {}, names;
    try {
      names = FS.readdir(DIR).filter(isRecordFile);
      names.forEach(function (name) { now[name] = contentsOf(DIR + name); });
    } catch (e) { return; }   // no folder yet: nothing recorded
    var base = r.inFlight === 0 ? r.stored : {};
    var tx, bytes = 0, pieces = 0, written = {};
    try {
      tx = store.db.transaction([STORE], 'readwrite');
      var os = tx.objectStore(STORE);
      names.forEach(function (name) {
        var b = now[name], old = base[name], count = Math.ceil(b.length / PIECE), list = [];
        for (var i = 0; i < count; ++i) {
          var from = i * PIECE, to = Math.min(b.length, from + PIECE), was = old && old.pieces[i];
          if (samePiece(was, b, from, to)) { list.push(was); continue; }
          var piece = b.slice(from, to);
          os.put(piece, pieceKey(name, i));
          list.push(piece);
          bytes += to - from;
          ++pieces;
        }
        if (!old || old.size !== b.length) os.put({timestamp: new Date(), mode: FILE_MODE, size: b.length, piece: PIECE}, DIR + name);
        if (!old || old.pieces.length > count) os.delete(piecesFrom(name, count));
        written[name] = {size: b.length, pieces: list};
      });
      names.forEach(function (name) { r.known[name] = true; });
      for (var gone in r.known) {
        if (gone in now) continue;
        os.delete(DIR + gone);
        os.delete(piecesFrom(gone, 0));
      }
    } catch (e) {
      // Nothing of a write cut short is kept.
      try { if (tx) tx.abort(); } catch (e2) {}
      recordFailed(e);
      return;
    }
    var captured = performance.now() - t0;
    r.inFlight++;
    var finish = function (err) {
      r.inFlight--;
      r.writes++;
      if (err) recordFailed(err);
      else {
        r.stored = written;
        r.last = {captureMs: captured, totalMs: performance.now() - t0, bytes: bytes, pieces: pieces};
        if (!r.kept) say('the children\'s record is kept in the browser again');
        r.kept = true;
        r.why = '';
      }
      if (r.again && r.inFlight <= 1) writeRecord();
    };
    tx.oncomplete = function () { finish(null); };
    tx.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); };
    tx.onabort = function () { finish(tx.error || 'the write was cut off'); };
    if (tx.commit) tx.commit();
  }

  // A full store or one that refuses: the game plays on with the record in its memory, and
  // the teacher's page says so; the next answer tries again.
  function recordFailed(err) {
    var r = store.progress, why = String(err && err.name ? err.name + ': ' + err.message : err);
    if (r.kept || r.why !== why) say('the children\'s record could not be kept in the browser: ' + why);
    r.kept = false;
    r.why = why;
  }

  // Whether the last change of the record is (or is on its way to being) in lasting storage.
  store.recordKept = function () { return store.state === 'kept' && !!store.db && store.progress.kept; };

  // Called by the game each frame until it answers true: the settings and the record are then
  // in its file system (or known not to be there), and it can start.
  store.ready = function () {
    if (store.state === 'opening' && !store.empty) return false;
    if (store.record) {
      try {
        FS.mkdirTree(PATH.substring(0, PATH.lastIndexOf('/')));
        FS.writeFile(PATH, store.record);
      } catch (e) { say('the stored settings could not be read: ' + e); }
      store.record = null;
    }
    var restored = store.progress.restored;
    store.progress.restored = {};
    for (var name in restored) {
      try {
        FS.mkdirTree(DIR.substring(0, DIR.length - 1));
        FS.writeFile(DIR + name, restored[name]);
      } catch (e) { say('the stored record ' + name + ' could not be read: ' + e); }
    }
    return true;
  };

  // After every save of the game (and when the page is hidden or closed): the file as it is
  // now into the record, one write at a time, the last one always written. `path` names the
  // file the game wrote; the settings file when none is named.
  store.write = function (path) {
    if (path && path.indexOf(DIR) === 0 && isRecordFile(path.substring(DIR.length))) { writeRecord(); return; }
    if (store.state !== 'kept' || !store.db) {
      if (store.empty && store.state === 'opening') store.again = true;   // written once it is open
      return;
    }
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

  // A page hidden, frozen or closed may not run again: a change still waiting goes now.
  var flush = function () { if (store.progress.again) writeRecord(true); };
  document.addEventListener('visibilitychange', function () { if (document.visibilityState === 'hidden') flush(); });
  window.addEventListener('pagehide', flush);
  document.addEventListener('freeze', flush);

  // One tab of the game plays (page.js decides what the page shows): the Web Lock is asked for
  // here, with the storage, as its first answer on a first visit takes as long.
  var tab = {asked: false, held: null, go: null, waiting: null};   // held: this tab plays (true), another (false)
  var forever = new Promise(function () {});
  function tell() {
    var f = tab.held === true ? tab.go : tab.held === false ? tab.waiting : null;
    if (!f) return;
    if (tab.held) tab.go = tab.waiting = null;
    else tab.waiting = null;
    f();
  }
  function play() { tab.held = true; tell(); return forever; }
  if (navigator.locks && navigator.locks.request) {
    try {
      navigator.locks.request('centjes-game', {ifAvailable: true}, function (lock) {
        if (lock) return play();
        tab.held = false;
        tell();
        navigator.locks.request('centjes-game', play);   // until the other tab closes
        return null;
      }).catch(function (e) {
        // A lock refused (a sandboxed frame): the game plays rather than wait for ever.
        if (tab.held !== null) return;
        say('no lock for one tab: ' + e);
        play();
      });
      tab.asked = true;
    } catch (e) {}
  }
  // page.js: go() once this tab plays; waiting() first while another tab plays. False without
  // Web Locks.
  Module.centjesOneTab = function (go, waiting) {
    if (!tab.asked) return false;
    tab.go = go;
    tab.waiting = waiting;
    tell();
    return true;
  };

  // Opened while the page still loads: a browser's first open of its storage can take longer
  // than the rest of the start.
  open();
})();
