// Runs before the game starts: where the game finds its assets and keeps its saves,
// the saves' persistent storage (IndexedDB), and where the game's log lines go.
var Module = typeof Module !== 'undefined' ? Module : {};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.BLOTBALL_ASSETS_DIR = '/assets';
  ENV.BLOTBALL_DATA_DIR = '/data';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // The saved files come back from IndexedDB before the game reads them.
  addRunDependency('blotball-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('blotball: the saved data could not be read (' + err + '); starting afresh');
    removeRunDependency('blotball-saves');
  });
});

// Copies the data folder to IndexedDB. The game asks after every frame that wrote; a
// request while a copy runs is kept and done right after it, so no write is left out.
(function () {
  var running = false;
  var again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('blotball: the saves could not be stored (' + err + ')');
      Module.blotballSyncs = (Module.blotballSyncs || 0) + 1;
      if (again) { again = false; sync(); }
    });
  }
  Module.blotballSyncSaves = sync;
  Module.blotballSyncPending = function () { return running || again; };
  function onHide() {
    if (typeof FS !== 'undefined' && Module.calledRun) sync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') onHide();
  });
  window.addEventListener('pagehide', onHide);
})();

// The game's log: its error lines are console errors, warnings console warnings.
Module.print = function (text) { console.log(text); };
Module.printErr = function (text) {
  if (text.indexOf('error: ') === 0) console.error(text);
  else if (text.indexOf('warning: ') === 0) console.warn(text);
  else console.log(text);
};
