// Starts the game on the page and offers a small API on window.hoplite for the browser test
// and for anyone curious in the console:
//   hoplite.ready        resolves once the first picture is on show
//   hoplite.dump()       the headless runner's state dump of the last frame, parsed
//   hoplite.zones()      the scene's touch zones in virtual-screen units
//   hoplite.geometry()   where the virtual screen sits on the page, in CSS pixels
//   hoplite.stats()      frame counters and costs; hoplite.audio(): the sound's state;
//   hoplite.canvas()     the pictures the canvas keeps and how many were ever uploaded
//   hoplite.writeSetting(file, section, key, value) / readSetting(file, section, key, fallback)
//   hoplite.saved()      resolves once every write so far is in the browser's storage
//   hoplite.setBoardUrl(url), boardPost(board, value, detail), boardStanding(board)
// The address picks the start: ?scene=NAME&seed=N&renderer=canvas|soft.
(function () {
  'use strict';
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const status = document.getElementById('status');
  const upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  const params = new URLSearchParams(window.location.search);
  const args = [];
  for (const name of ['scene', 'seed', 'renderer']) {
    if (params.has(name)) args.push('--' + name, params.get(name));
  }

  let markFailed, parts = 0, markReady;
  const ready = new Promise((resolve, reject) => {
    markReady = resolve;
    markFailed = reject;
  });
  // Ready once the module is ours and its first picture is on show, in either order.
  const partDone = () => {
    if (++parts === 2) markReady();
  };
  ready.catch(() => {}); // a failure is shown on the page; callers may still await it
  let game = null;

  function fail(message) {
    loading.hidden = false;
    loading.classList.add('failed');
    status.textContent = message;
    markFailed(new Error(message));
  }

  function call(name, returns, types, values) {
    if (!game) throw new Error('hoplite is not running yet');
    return game.ccall(name, returns, types || [], values || []);
  }

  // Nothing on the page moves, zooms or pops up a menu under a finger.
  const stop = (e) => e.preventDefault();
  document.addEventListener('touchmove', stop, { passive: false });
  document.addEventListener('gesturestart', stop);
  document.addEventListener('contextmenu', stop);
  document.addEventListener('dblclick', stop);

  window.hoplite = {
    ready,
    dump: () => JSON.parse(call('hoplite_dump', 'string')),
    zones: () => JSON.parse(call('hoplite_zones', 'string')),
    geometry: () => JSON.parse(call('hoplite_geometry', 'string')),
    stats: () => JSON.parse(call('hoplite_stats', 'string')),
    audio: () => (game ? game.hopAudio.info() : { state: 'none' }),
    canvas: () => (game ? game.hopCanvas.counts() : {}),
    storage: () => (game ? game.hopStorage.info() : {}),
    writeSetting: (file, section, key, value) =>
      call('hoplite_write_setting', 'number', ['string', 'string', 'string', 'number'],
           [file, section, key, value]) === 1,
    readSetting: (file, section, key, fallback) =>
      call('hoplite_read_setting', 'number', ['string', 'string', 'string', 'number'],
           [file, section, key, fallback]),
    saved: () => (game ? game.hopStorage.idle() : Promise.resolve()),
    // The online board: its address for the next launch, a post as the game makes one, and
    // what the board said last.
    setBoardUrl: (url) => call('hoplite_set_board_url', 'number', ['string'], [url]) === 1,
    boardPost: (board, value, detail) =>
      call('hoplite_board_post', null, ['string', 'number', 'string'], [board, value, detail]),
    boardStanding: (board) =>
      JSON.parse(call('hoplite_board_standing', 'string', ['string'], [board])),
  };

  // Once the game runs, the service worker keeps this build for playing offline (browsers
  // offer it only on https or this machine's own address). Every visit asks for a newer build
  // at once, which the next visit plays; offline that asking fails quietly.
  ready.then(() => {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').then(
      (registration) => registration.update().catch(() => {}),
      (e) => console.warn(`no offline copy: ${e}`));
  }, () => {});

  if (typeof WebAssembly !== 'object' || typeof createHoplite !== 'function') {
    fail('This browser cannot run Hoplite (it needs WebAssembly).');
    return;
  }

  createHoplite({
    canvas,
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      if (!loading.hidden) status.textContent = text;
    },
    setStatus: (text) => {
      if (!text || loading.classList.contains('failed')) return;
      const progress = /\((\d+)\/(\d+)\)/.exec(text);
      status.textContent = progress && +progress[2] > 0
        ? `Loading\u2026 ${Math.floor((100 * progress[1]) / progress[2])}%`
        : 'Loading\u2026';
    },
    onAbort: (what) => fail('Hoplite stopped: ' + what),
    hopPage: {
      blocked: () => upright.matches,
      started: () => {
        loading.hidden = true;
        partDone();
      },
      failed: (message) => fail(message),
    },
  }).then((module) => {
    game = module;
    // Leaving the page (back-forward cache, closing) pauses a live run and saves at once.
    window.addEventListener('pagehide', () => module._hoplite_page_shown(0));
    window.addEventListener('pageshow', () => module._hoplite_page_shown(1));
    module.hopAudio.start();
    partDone();
  }, (err) => fail('Hoplite could not start: ' + err));
})();
