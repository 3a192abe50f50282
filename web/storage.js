// Runs inside the game's module, before main (emcc --pre-js). The game's home
// folder, which holds its data, cache and log folders, lives in the page's
// IndexedDB: it is read back before main starts and copied out again whenever the
// game asks (after every committed save), when the page is hidden and at the end.
if (typeof ENVIRONMENT_IS_PTHREAD === 'undefined' || !ENVIRONMENT_IS_PTHREAD) {
  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    const home = '/home/web_user';
    FS.mount(IDBFS, {}, home);
    addRunDependency('brickwave-storage');
    FS.syncfs(true, error => {
      if (error) Module.storageError = String(error);
      removeRunDependency('brickwave-storage');
    });
  });

  let running = false;
  let again = false;
  let waiting = [];
  Module.storageCopies = 0;
  Module.requestStorageSync = () => {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, error => {
      running = false;
      if (error) Module.storageError = String(error);
      else Module.storageCopies++;
      if (again) {
        again = false;
        Module.requestStorageSync();
      } else {
        waiting.splice(0).forEach(resolve => resolve());
      }
    });
  };
  // Resolves once every copy asked for so far has finished.
  Module.storageSynced = () => (running ? new Promise(resolve => waiting.push(resolve)) : Promise.resolve());
}
