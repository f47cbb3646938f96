// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game: its loading picture with a progress bar, a plain message in the
// page's language when the game cannot start (naming what the school's technician should
// check), one tab of the game at a time, the offline copy and its updates. No inline script
// or style anywhere, so the page runs under a strict Content-Security-Policy.
(function () {
  'use strict';
  var GAME_FILES = ['centjes.js', 'centjes.wasm', 'centjes.data'];

  // The page's language: the browser's first of Dutch, English and French; Dutch otherwise.
  var lang = 'nl';
  var asked = (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'nl']);
  for (var i = 0; i < asked.length; i++) {
    var l = String(asked[i] || '').toLowerCase().slice(0, 2);
    if (l === 'nl' || l === 'en' || l === 'fr') { lang = l; break; }
  }
  document.documentElement.lang = lang;

  var WORDS = {
    nl: {
      turn: 'Draai je tablet een kwartslag.',
      title: 'Centjes kan niet starten',
      missing: 'Het bestand {f} kwam niet van de webserver. Controleer of alle bestanden van de map op de server staan en worden uitgeleverd, ook die op .wasm en .data (.wasm als application/wasm).',
      noWasm: 'Deze browser kan geen WebAssembly uitvoeren. Gebruik een recente versie van Chrome, Edge, Firefox of Safari, en controleer of WebAssembly niet is uitgeschakeld door een beheerinstelling.',
      failed: 'Het spel stopte tijdens het starten ({w}). Laad de pagina opnieuw; blijft dit gebeuren, controleer dan of alle bestanden van de map ongewijzigd op de server staan.',
      twice: 'Centjes is al open in een ander tabblad of venster. Speel daar verder, of sluit het andere tabblad: dan start het spel hier.',
      http: 'Offline spelen en op het beginscherm zetten werken alleen via HTTPS (of op localhost).',
      storage: 'Deze browser bewaart de instellingen niet ({w}); ze gelden tot de pagina sluit. Sta opslag voor deze site toe.',
    },
    en: {
      turn: 'Turn your tablet on its side.',
      title: 'Centjes cannot start',
      missing: 'The file {f} did not come from the web server. Check that every file of the folder is on the server and is served, including those ending in .wasm and .data (.wasm as application/wasm).',
      noWasm: 'This browser cannot run WebAssembly. Use a recent Chrome, Edge, Firefox or Safari, and check that WebAssembly is not switched off by a management policy.',
      failed: 'The game stopped while starting ({w}). Reload the page; if it happens again, check that every file of the folder is on the server unchanged.',
      twice: 'Centjes is already open in another tab or window. Play on there, or close the other tab: the game then starts here.',
      http: 'Offline play and adding to the home screen need HTTPS (or localhost).',
      storage: 'This browser does not keep the settings ({w}); they last until the page closes. Allow storage for this site.',
    },
    fr: {
      turn: 'Tourne ta tablette sur le côté.',
      title: 'Centjes ne peut pas démarrer',
      missing: 'Le fichier {f} n\u2019est pas venu du serveur web. Vérifiez que tous les fichiers du dossier sont sur le serveur et sont servis, y compris ceux en .wasm et .data (.wasm en application/wasm).',
      noWasm: 'Ce navigateur ne peut pas exécuter WebAssembly. Utilisez une version récente de Chrome, Edge, Firefox ou Safari, et vérifiez que WebAssembly n\u2019est pas désactivé par une règle d\u2019administration.',
      failed: 'Le jeu s\u2019est arrêté au démarrage ({w}). Rechargez la page ; si cela se reproduit, vérifiez que tous les fichiers du dossier sont intacts sur le serveur.',
      twice: 'Centjes est déjà ouvert dans un autre onglet ou une autre fenêtre. Continuez là-bas, ou fermez l\u2019autre onglet : le jeu démarre alors ici.',
      http: 'Le jeu hors ligne et l\u2019ajout à l\u2019écran d\u2019accueil demandent HTTPS (ou localhost).',
      storage: 'Ce navigateur ne garde pas les réglages ({w}) ; ils valent jusqu\u2019à la fermeture de la page. Autorisez le stockage pour ce site.',
    },
  };
  var words = WORDS[lang];
  var $ = function (id) { return document.getElementById(id); };
  $('turn-text').textContent = words.turn;

  var loading = $('loading'), fill = $('fill'), smallPrint = $('small-print');
  var notes = [];
  function note(text) {
    notes.push(text);
    smallPrint.textContent = notes.join(' ');
  }

  var stopped = false;
  // The game cannot start: the loading picture gives way to a plain message.
  function problem(text, why) {
    if (stopped) return;
    stopped = true;
    console.log('Centjes: cannot start: ' + (why || text));
    $('problem-title').textContent = words.title;
    $('problem-text').textContent = text;
    loading.classList.add('gone');
    $('problem').hidden = false;
  }
  function fill_to(part) { fill.style.width = Math.round(100 * Math.max(0, Math.min(1, part))) + '%'; }

  // Which of the game's files the server does not give: named on the message.
  function missingFile(fallbackWhy) {
    var checks = GAME_FILES.map(function (f) {
      return fetch(f, {method: 'HEAD', cache: 'no-store'}).then(function (r) { return r.ok ? null : f; }, function () { return f; });
    });
    Promise.all(checks).then(function (bad) {
      bad = bad.filter(Boolean);
      if (bad.length) problem(words.missing.replace('{f}', bad.join(', ')), 'missing ' + bad.join(', '));
      else problem(words.failed.replace('{w}', fallbackWhy), fallbackWhy);
    });
  }

  // Over plain HTTP there is no service worker (no offline copy, no home-screen install):
  // said once, on the console and in the small print.
  if (!window.isSecureContext) {
    console.log('Centjes: ' + WORDS.en.http + ' This page came over plain HTTP.');
    note(words.http);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    problem(words.noWasm, 'no WebAssembly');
    return;
  }

  var canvas = $('canvas');
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The game's code is asked for first, before its script: the largest file, it compiles as
  // it arrives, and the script finds it ready.
  var compiled = null;
  function compileEarly() {
    if (typeof fetch !== 'function') return;
    var get = function () {
      return fetch('centjes.wasm', {credentials: 'same-origin'}).then(function (r) {
        if (!r.ok) throw new Error('centjes.wasm: ' + r.status);
        return r;
      });
    };
    var fromBytes = function () {
      return get().then(function (r) { return r.arrayBuffer(); }).then(function (b) { return WebAssembly.compile(b); });
    };
    // A server that gives the code another type than application/wasm costs the compiling
    // while it arrives, not the game.
    compiled = typeof WebAssembly.compileStreaming === 'function'
      ? WebAssembly.compileStreaming(get()).catch(function (e) {
        console.log('Centjes: the code is compiled after its download (' + e + ')');
        return fromBytes();
      })
      : fromBytes();
    compiled.catch(function () {});  // said when the game asks for it
  }

  // The game itself, loaded at once whichever tab plays: its files arrive, its code compiles
  // and its storage opens while the page decides. It starts only when this tab may play
  // (mayStart below). Its trace lines go to the console one per line, as on a desktop's stderr.
  function loadGame() {
    var progressOf = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/;
    // storage.js, run before this page's script, has begun the object the game takes.
    var Module = window.Module = Object.assign(window.Module || {}, {
      canvas: canvas,
      print: function (line) { console.log(line); },
      printErr: function (line) { console.log(line); },
      // The data file's download, as Emscripten reports it: "Downloading data... (12/345)".
      setStatus: function (text) {
        var m = progressOf.exec(text || '');
        if (m && +m[2] > 0) fill_to(0.2 + 0.7 * (+m[1] / +m[2]));
      },
      monitorRunDependencies: function (left) {
        if (left !== 0) return;
        fill_to(0.95);
        // Everything the game waits for is here, its pictures included once they have been
        // asked for: nothing is left to report, and the game's main then runs in this task,
        // not a timer's turn later.
        if (Module.preloadResults) delete Module.setStatus;
      },
      onAbort: function (what) { missingFile(String(what)); },
      // The code compiled since the page began (above).
      instantiateWasm: compiled && function (imports, receive) {
        compiled.then(function (module) { return WebAssembly.instantiate(module, imports); })
          .then(function (instance) { receive(instance); }, function (e) { missingFile(String(e)); });
        return {};
      },
      centjesShown: function () {
        fill_to(1);
        loading.classList.add('gone');
        if (notes.length) setTimeout(function () { smallPrint.textContent = ''; }, 15000);
      },
      centjesStorageNote: function (why) { note(words.storage.replace('{w}', why)); },
      // The teacher's page's import: the browser's file picker, opened from the button's tap
      // (a moment after it, which the browser still counts as the user's), each chosen file
      // read whole; done([]) when none is chosen.
      centjesPickFiles: function (accept, done) {
        var input = document.createElement('input'), over = false;
        var end = function (files) { if (over) return; over = true; input.remove(); done(files); };
        input.type = 'file';
        input.accept = accept;
        input.multiple = true;
        input.hidden = true;
        input.addEventListener('change', function () {
          var chosen = Array.prototype.slice.call(input.files || []).filter(function (f) {
            if (f.size <= 64 * 1024 * 1024) return true;
            console.log('Centjes: ' + f.name + ' is too large to be an export (' + f.size + ' bytes)');
            return false;
          });
          Promise.all(chosen.map(function (f) {
            return f.arrayBuffer().then(function (b) { return {name: f.name, bytes: new Uint8Array(b)}; },
                                        function () { return null; });
          })).then(function (got) { end(got.filter(Boolean)); });
        });
        input.addEventListener('cancel', function () { end([]); });
        document.body.appendChild(input);
        input.click();
      },
      centjesMayStart: false,
    });
    window.addEventListener('error', function (e) {
      // A script error before the first picture is a start that failed (a file missing, or
      // one the server gave as something else).
      if (!Module.centjesFirstFrame) missingFile(String(e.message || e));
    });
    fill_to(0.05);
    var s = document.createElement('script');
    s.src = 'centjes.js';
    s.async = true;
    s.onload = function () { fill_to(0.2); };   // the game's script is here; its code and pictures follow
    s.onerror = function () { missingFile('centjes.js did not load'); };
    document.body.appendChild(s);
    registerWorker();
  }

  // The offline copy. A new version is fetched by the worker in the background; it takes over
  // only when the game starts (below), never in the middle of a series.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    var register = function () {
      window.centjesVersionCheck = navigator.serviceWorker.register('sw.js').then(function (reg) {
        // Asked for at every start: browsers may skip the check on a navigation.
        if (reg.active) return reg.update();
      }).catch(function (e) { console.log('Centjes: no offline copy: ' + e); });
    };
    // Under the worker (the files come from its cache) at once. On a first visit once the game
    // shows its first frame: the worker then takes the files the page has fetched, and its
    // own downloads (the home-screen icons) do not hold up the game's.
    if (navigator.serviceWorker.controller) return register();
    var shown = Module.centjesShown;
    Module.centjesShown = function () {
      shown.apply(this, arguments);
      register();
    };
  }

  // At the start of the game, a new version waiting in the background takes over first: the
  // page starts again once, on the new files.
  function newVersionFirst(then) {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || !navigator.serviceWorker.controller) return then();
    var going = false;
    navigator.serviceWorker.getRegistration().then(function (reg) {
      if (!reg || !reg.waiting) return then();
      going = true;
      console.log('Centjes: a new version takes over');
      navigator.serviceWorker.addEventListener('controllerchange', function () { window.location.reload(); });
      reg.waiting.postMessage('take-over');
      // A worker that does not answer keeps the page from nothing: the game starts anyway.
      setTimeout(function () { if (going) { going = false; then(); } }, 10000);
    }, function () { then(); });
  }

  // One tab plays: a second tab of the game waits, with a message, until the first closes, and
  // so never writes over the first one's settings.
  function oneTab(then) {
    // The game loads meanwhile (loadGame): a start that failed already keeps its message.
    var waiting = function () {
      note(words.twice);
      console.log('Centjes: already open in another tab; this one waits');
      if (stopped) return;
      $('problem-title').textContent = 'Centjes';
      $('problem-text').textContent = words.twice;
      loading.classList.add('gone');
      $('problem').hidden = false;
    };
    var go = function () {
      if (!stopped) {
        $('problem').hidden = true;
        loading.classList.remove('gone');
      }
      notes = notes.filter(function (n) { return n !== words.twice; });
      smallPrint.textContent = notes.join(' ');
      then();
    };
    // The Web Lock, asked for by storage.js as the page began.
    if (window.Module.centjesOneTab && window.Module.centjesOneTab(go, waiting)) return;
    // Without Web Locks (plain HTTP, older browsers): tabs ask each other on a channel.
    if (typeof BroadcastChannel !== 'function') return then();
    var ch = new BroadcastChannel('centjes-game');
    var playing = false, answered = false;
    ch.onmessage = function (e) {
      if (e.data === 'who-plays' && playing) ch.postMessage('i-play');
      else if (e.data === 'i-play') answered = true;
      else if (e.data === 'closed' && !playing && answered) { answered = false; ch.postMessage('who-plays'); setTimeout(decide, 300); }
    };
    window.addEventListener('pagehide', function () { if (playing) ch.postMessage('closed'); });
    var decide = function () {
      if (playing) return;
      if (answered) { waiting(); return; }
      playing = true;
      go();
    };
    ch.postMessage('who-plays');
    setTimeout(decide, 300);
  }

  // This tab plays: the game starts as soon as its settings have been read, or now.
  function mayStart() {
    var m = window.Module;
    m.centjesMayStart = true;
    if (m.calledRun && m._centjes_start_now) m._centjes_start_now();  // else main starts it
  }

  compileEarly();
  loadGame();
  oneTab(function () { newVersionFirst(mayStart); });
})();
