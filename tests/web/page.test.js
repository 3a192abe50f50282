// The browser build played in headless Chromium, as a player's browser runs it:
// the page served cross-origin isolated on 127.0.0.1, consent and login, layer 1,
// a swap made with the pointer on the canvas, the profile kept across a reload,
// a second tab refused, and the picture compared with the desktop's offscreen one.
// Run by scripts/test-web, which builds the page and the desktop game first:
//   BW_WEB_SITE=build/web/site BW_DESKTOP_GAME=build/dev/brickwave node --test tests/web/
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const readline = require('node:readline');
const { chromium } = require('playwright-core');

const root = path.join(__dirname, '..', '..');
const site = process.env.BW_WEB_SITE || path.join(root, 'build', 'web', 'site');
const desktopGame = process.env.BW_DESKTOP_GAME || path.join(root, 'build', 'dev', 'brickwave');
// A phone's shape at a size the desktop's offscreen picture can have too.
const width = 432;
const height = 768;
const seed = 7;
// The page speaks the browser's language; the desktop the same one through LANG.
const look = { viewport: { width, height }, deviceScaleFactor: 1, locale: 'zh-CN', hasTouch: true };
const desktopLanguage = 'zh_CN.UTF-8';

const LOGIN = 'Canvas/Pop/LoginPanel(Clone)/';
const MENU = 'Canvas/Dlg/OpenDlg(Clone)/';
const LEVELS = 'Canvas/Dlg/FirstLvSelectDlg(Clone)/';
// From a fresh profile to the main menu, then to layer 1's board past its two guides:
// the same lines for the page and the desktop.
const toMenu = [
  { cmd: 'click', path: LOGIN + 'Toggle' },
  { cmd: 'advance', seconds: 0.5 },
  { cmd: 'click', path: LOGIN + 'LoginBtn' },
  { cmd: 'advance', seconds: 0.5 },
  { cmd: 'click', path: 'SdkAccountSheet/Panel/LoginBtn' },
  { cmd: 'advance', seconds: 3 },
];
const toBoard = [
  { cmd: 'click', path: MENU + 'GameStart' },
  { cmd: 'advance', seconds: 0.5 },
  { cmd: 'click', path: LEVELS + 'Scroll View/Viewport/Content/FirstLvSlot(Clone)' },
  { cmd: 'advance', seconds: 0.5 },
  { cmd: 'click', path: 'Canvas/Pop/GuidePop(Clone)/Close' },
  { cmd: 'advance', seconds: 0.5 },
  { cmd: 'click', path: 'Canvas/Pop/DrawGuidePop(Clone)/Close' },
  { cmd: 'advance', seconds: 3 },
];

let server;
let address;
let plainServer;
let plainAddress;
let browser;
let context;
let page;
let scratch;

function serve(extra) {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'tools', 'web_serve.py'), site, '--port', '0', ...extra],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', line => {
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
      if (match) resolve({ child, url: match[1] });
      else reject(new Error('the server said: ' + line));
    });
    child.once('exit', code => reject(new Error('the server ended with ' + code)));
  });
}

// One driver line in the page; the answer must be ok.
async function drive(target, command) {
  const answer = JSON.parse(await target.evaluate(line => Module.drive(line), JSON.stringify(command)));
  assert.ok(answer.ok, JSON.stringify(command) + ' -> ' + JSON.stringify(answer));
  return answer;
}

async function open(target, url) {
  await target.goto(url);
  await target.waitForFunction(() => window.Module && Module.drive && Module.firstFrameAt, null,
                               { timeout: 30000 });
}

// The desktop's offscreen picture after the same lines, as a PNG's bytes.
function desktopPicture(lines) {
  const data = fs.mkdtempSync(path.join(scratch, 'desktop-'));
  const picture = path.join(scratch, 'desktop.png');
  const input = [{ cmd: 'frames', n: 5 }, ...lines, { cmd: 'screenshot', file: picture }, { cmd: 'quit' }]
    .map(c => JSON.stringify(c)).join('\n') + '\n';
  execFileSync(desktopGame, ['--headless', '--drive', '--seed', String(seed), '--data-dir', data,
                             '--width', String(width), '--height', String(height)],
               { input, stdio: ['pipe', 'ignore', 'ignore'], timeout: 60000,
                 env: { ...process.env, LC_ALL: '', LC_MESSAGES: '', LANG: desktopLanguage } });
  return fs.readFileSync(picture);
}

// Decodes both pictures in the browser and counts the pixels whose colour differs by
// more than `threshold` in any channel; also the mean difference per channel.
async function compare(target, a, b, threshold) {
  return target.evaluate(async ([a, b, threshold]) => {
    const decode = async base64 => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = [await decode(a), await decode(b)];
    if (x.width !== y.width || x.height !== y.height)
      return { sizes: [x.width, x.height, y.width, y.height] };
    let differing = 0;
    let sum = 0;
    for (let i = 0; i < x.data.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(x.data[i + c] - y.data[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > threshold) ++differing;
    }
    const pixels = x.width * x.height;
    return { share: differing / pixels, mean: sum / (pixels * 3) };
  }, [a.toString('base64'), b.toString('base64'), threshold]);
}

before(async () => {
  scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'brickwave-web-'));
  ({ child: server, url: address } = await serve([]));
  ({ child: plainServer, url: plainAddress } = await serve(['--not-isolated']));
  browser = await chromium.launch({
    executablePath: process.env.BW_CHROMIUM || 'chromium',
    // The machine has no network but the loopback: nothing of the browser's own may call out.
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run', '--disable-quic', '--autoplay-policy=user-gesture-required'],
  });
  context = await browser.newContext(look);
  page = await context.newPage();
  page.on('pageerror', error => console.log('page error:', error.message));
});

after(async () => {
  if (browser) await browser.close();
  for (const child of [server, plainServer]) if (child) child.kill();
  if (scratch) fs.rmSync(scratch, { recursive: true, force: true });
});

test('a fresh profile passes consent and login into layer 1, and the pointer swaps on the canvas', { timeout: 90000 }, async () => {
  await open(page, address + '?seed=' + seed);
  await drive(page, { cmd: 'time', scale: 1 });
  for (const command of toMenu) await drive(page, command);
  const menu = await drive(page, { cmd: 'find', path: MENU + 'GameStart' });
  assert.ok(menu.found && menu.active, 'the main menu after login');
  for (const command of toBoard) await drive(page, command);
  const before = await drive(page, { cmd: 'board.dump' });
  assert.strictEqual(before.state, 'PlayerRoundOperation');
  // Browsers let a page sound only after a press: until then the game plays silently.
  assert.strictEqual(await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext), undefined,
                     'no sound before the first press');

  // A finger's swipe from one brick to its right neighbour, in the middle of the board.
  const box = await page.locator('#canvas').boundingBox();
  const from = { x: box.x + box.width * 0.28, y: box.y + box.height * 0.535 };
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let i = 1; i <= 8; ++i) await page.mouse.move(from.x + (box.width * 0.14 * i) / 8, from.y);
  await page.mouse.up();
  let after = before;
  for (let i = 0; i < 50 && after.stepNum === before.stepNum; ++i) {
    await page.waitForTimeout(100);
    after = await drive(page, { cmd: 'board.dump' });
  }
  assert.strictEqual(after.stepNum, before.stepNum - 1, 'the swap took one step');
  assert.notDeepStrictEqual(after.grid, before.grid, 'the swap changed the board');
  assert.strictEqual(await page.evaluate(() => Module.SDL2.audioContext.state), 'running',
                     'the sound started with the press');
});

test('the profile is kept across a reload', { timeout: 90000 }, async () => {
  await drive(page, { cmd: 'prefs.set', key: 'PlayerCoin', value: 1234 });
  await drive(page, { cmd: 'prefs.flush' });
  await page.evaluate(() => Module.storageSynced());
  await open(page, address);
  const coins = await drive(page, { cmd: 'prefs.get', key: 'PlayerCoin' });
  assert.strictEqual(coins.value, 1234);
  const consent = await drive(page, { cmd: 'prefs.get', key: 'SetPrivacy' });
  assert.strictEqual(consent.value, 1, 'the consent is remembered');
});

test('a finger presses a button of the menu', { timeout: 90000 }, async () => {
  const play = await drive(page, { cmd: 'find', path: MENU + 'GameStart' });
  assert.ok(play.found && play.active, 'the menu, without consent or login again');
  // The remembered login brings the day's reward first.
  const daily = 'Canvas/Pop/DailyRewardPop(Clone)/';
  await drive(page, { cmd: 'advance', seconds: 1 });
  await drive(page, { cmd: 'click', path: daily + 'Box3' });
  await drive(page, { cmd: 'click', path: daily + 'Close' });
  await drive(page, { cmd: 'advance', seconds: 1 });
  // The button's middle; the driver's points have their origin at the bottom-left.
  const box = await page.locator('#canvas').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height * (1 - 212 / 768));
  let levels = { found: false };
  for (let i = 0; i < 30 && !(levels.found && levels.active); ++i) {
    await page.waitForTimeout(100);
    levels = await drive(page, { cmd: 'find', path: LEVELS + 'ReturnBtn' });
  }
  assert.ok(levels.found && levels.active, 'the level selection opened; under the finger: ' +
            JSON.stringify(await drive(page, { cmd: 'raycast', x: 216, y: 212 })));
});

test('a second tab on the same profile is refused with a message', { timeout: 90000 }, async () => {
  const second = await context.newPage();
  await second.goto(address);
  await second.locator('#message.shown').waitFor({ timeout: 10000 });
  assert.match(await second.locator('#message').textContent(), /already open in another tab/);
  assert.strictEqual(await second.evaluate(() => typeof window.Module), 'undefined', 'no game started');
  await second.close();
});

test('a page served without cross-origin isolation says why it cannot start', { timeout: 90000 }, async () => {
  const plain = await context.newPage();
  await plain.goto(plainAddress);
  await plain.locator('#message.shown').waitFor({ timeout: 10000 });
  assert.match(await plain.locator('#message').textContent(), /cross-origin isolated/);
  await plain.close();
});

test('the page draws the menu as the desktop draws it offscreen', { timeout: 90000 }, async () => {
  // A fresh profile in a fresh browser context, so that both start alike.
  const fresh = await browser.newContext(look);
  const shown = await fresh.newPage();
  await open(shown, address + '?seed=' + seed);
  for (const command of toMenu) await drive(shown, command);
  await shown.waitForTimeout(500);
  const browserPicture = await shown.locator('#canvas').screenshot();
  const desktop = desktopPicture(toMenu);
  // BW_WEB_PICTURES keeps both for a look.
  if (process.env.BW_WEB_PICTURES) {
    fs.writeFileSync(path.join(process.env.BW_WEB_PICTURES, 'menu-browser.png'), browserPicture);
    fs.writeFileSync(path.join(process.env.BW_WEB_PICTURES, 'menu-desktop.png'), desktop);
  }
  // WebGL samples scaled pictures and blends edges a little differently from SDL's
  // software renderer, and the page lays text out without the desktop's HarfBuzz
  // (a title a pixel or two wider): edges and letters may differ, the picture may not.
  const difference = await compare(shown, browserPicture, desktop, 48);
  console.log('picture difference:', JSON.stringify(difference));
  assert.ok(difference.share !== undefined, 'sizes differ: ' + JSON.stringify(difference.sizes));
  assert.ok(difference.share < 0.03, 'more than 3 % of the pixels differ by more than 48 of 255');
  assert.ok(difference.mean < 4, 'the mean difference is over 4 of 255');
  await fresh.close();
});
