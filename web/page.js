// Starts the game in this page once the page may hold the player's profile: served
// cross-origin isolated (the game's threads need shared memory) and not already
// open in another tab (one profile, one game, as on the desktop).
'use strict';

const canvas = document.getElementById('canvas');
const message = document.getElementById('message');

function say(text) {
  message.textContent = text;
  message.classList.add('shown');
  canvas.style.visibility = 'hidden';
}

// The query may choose what a command line would: ?seed=7&layer=1.
function argumentsFromQuery() {
  const args = [];
  const query = new URLSearchParams(location.search);
  for (const name of ['seed', 'layer', 'scene']) {
    const value = query.get(name);
    if (value !== null && /^[A-Za-z0-9]{1,20}$/.test(value)) args.push('--' + name, value);
  }
  return args;
}

function startGame() {
  window.Module = {
    canvas,
    arguments: argumentsFromQuery(),
    print: text => console.log(text),
    printErr: text => console.warn(text),
    onGameEnd: code => {
      window.Module.gameEnded = code;
      say(code === 0 ? 'Brickwave has ended. Reload the page to play again.'
                     : 'Brickwave could not go on (exit code ' + code + '). Reload the page to try again.');
    },
    onAbort: reason => say('Brickwave stopped: ' + reason),
  };
  document.addEventListener('visibilitychange', () => {
    if (Module.toBackground) Module.toBackground(document.hidden ? 1 : 0);
  });
  window.addEventListener('pagehide', () => {
    if (Module.toBackground) Module.toBackground(1);
  });
  // F11 and Alt+Enter as on the desktop: the page, not the browser window, goes full screen.
  window.addEventListener('keydown', event => {
    if (event.key === 'F11' || (event.altKey && event.key === 'Enter')) {
      event.preventDefault();
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    }
  }, true);
  canvas.focus();
  const script = document.createElement('script');
  script.src = 'brickwave.js';
  script.onerror = () => say('The game could not be loaded.');
  document.body.appendChild(script);
}

if (!window.crossOriginIsolated) {
  say('Brickwave needs a page served cross-origin isolated (the headers Cross-Origin-Opener-Policy: ' +
      'same-origin and Cross-Origin-Embedder-Policy: require-corp), for its threads. scripts/web serves it so.');
} else if (!navigator.locks) {
  startGame();
} else {
  // A reload's page may ask while the page it replaces still holds the lock: it waits
  // a moment for it before it tells the player.
  navigator.locks.request('brickwave-profile', { signal: AbortSignal.timeout(3000) }, () => {
    startGame();
    return new Promise(() => {});  // held while this page lives
  }).catch(() => say('Brickwave is already open in another tab of this browser. Close it there to play here.'));
}
