// SPDX-License-Identifier: GPL-3.0-or-later
// A school's defaults.ini beside index.html presets the game for every tablet that loads the
// site: it is put where the desktop game looks for it (/etc/xdg/centjes/defaults.ini) before
// the game starts. The last one fetched is kept in the browser, so an offline tablet keeps
// the school's settings; a site without the file (404) has none.
// Asked for as soon as the game's script runs, so its round trip overlaps the game's own
// downloads; the game waits for the answer before it starts.
var centjesDefaults = fetch('defaults.ini', { cache: 'no-cache' }).then(function (r) {
  return r.ok ? r.text().then(function (t) { return {text: t}; }) : {status: r.status};
}).catch(function () { return {failed: true}; });
Module['preRun'] = [].concat(Module['preRun'] || [], [function () {
  var KEPT = 'centjes-defaults.ini';
  function put(text) {
    if (typeof text !== 'string') return;
    FS.mkdirTree('/etc/xdg/centjes');
    FS.writeFile('/etc/xdg/centjes/defaults.ini', text);
  }
  function kept() { try { return localStorage.getItem(KEPT); } catch (e) { return null; } }
  function keep(text) {
    try { if (text === null) localStorage.removeItem(KEPT); else localStorage.setItem(KEPT, text); } catch (e) {}
  }
  addRunDependency('defaults.ini');
  centjesDefaults
    .then(function (got) {
      if (typeof got.text === 'string') { keep(got.text); put(got.text); }
      else if (got.status === 404) keep(null);
      else put(kept());
    })
    .then(function () { removeRunDependency('defaults.ini'); },
          function () { removeRunDependency('defaults.ini'); });
}]);
