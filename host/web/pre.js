// Runs inside the game's module before anything else: the saves' mount, read from IndexedDB
// before main starts, and its write-back.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  if (typeof indexedDB === 'undefined') {
    if (Module['mirelFailed']) Module['mirelFailed']('storage');
    throw new Error('IndexedDB is not available');
  }
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('mirel-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      if (Module['mirelFailed']) Module['mirelFailed']('storage');
      return;  // the game does not start without its saves
    }
    removeRunDependency('mirel-saves');
  });
});

var mirelPersisting = false;
var mirelPersistAgain = false;
Module['mirelPersist'] = function () {
  if (mirelPersisting) {
    mirelPersistAgain = true;
    return;
  }
  mirelPersisting = true;
  FS.syncfs(false, function (err) {
    mirelPersisting = false;
    if (err) console.warn('saves not written to IndexedDB: ' + err);
    if (mirelPersistAgain) {
      mirelPersistAgain = false;
      Module['mirelPersist']();
    }
  });
};
