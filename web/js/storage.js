// Linked into the module (--pre-js): the save folder lives in IndexedDB. It is read in before
// the game starts, and written out after every durable write; writes that arrive while one
// copy is on its way are gathered into the next.
Module.hopStorage = (function () {
  const kFolder = '/save';
  let busy = false, again = false, syncs = 0, lastError = null;
  let waiters = [];

  function finished(err) {
    busy = false;
    ++syncs;
    if (err) lastError = String(err);
    if (again) {
      again = false;
      sync();
      return;
    }
    const done = waiters;
    waiters = [];
    done.forEach((w) => w());
  }

  function sync() {
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    try {
      FS.syncfs(false, finished);
    } catch (e) {
      finished(e);
    }
  }

  return {
    // Mounts the folder and reads it in; `done` runs when the files are there (or the
    // browser's storage could not be had, and saves last only as long as the page).
    load(done) {
      try {
        FS.mkdir(kFolder);
        FS.mount(IDBFS, {}, kFolder);
        FS.syncfs(true, (err) => {
          if (err) lastError = String(err);
          done();
        });
      } catch (e) {
        lastError = String(e);
        done();
      }
    },
    sync,
    // Resolves once every write so far is in the browser's storage.
    idle() {
      return new Promise((resolve) => {
        if (!busy && !again) resolve();
        else waiters.push(resolve);
      });
    },
    info() {
      return { syncs, busy, lastError };
    },
  };
})();

Module.preRun = [].concat(Module.preRun || [], () => {
  addRunDependency('hop-saves');
  Module.hopStorage.load(() => removeRunDependency('hop-saves'));
});
