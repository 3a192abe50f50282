// Figures of the browser build in headless Chromium (after scripts/web --build-only):
// the download (wasm + js + data), the first frame in milliseconds after the page
// began to load (a fresh profile, then a reload with the profile and the raster cache
// kept in IndexedDB), and the CPU time of the whole browser per drawn frame over 10 s
// of layer 2 with only its tower bricks breathing, as bench/idle_cpu.sh "towers"
// measures the desktop window.
//   NODE_PATH=~/.cache/brickwave-web/node/node_modules node bench/web_figures.js [site] [width] [height]
'use strict';

const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const readline = require('node:readline');
const { chromium } = require('playwright-core');

const root = path.join(__dirname, '..');
const site = process.argv[2] || path.join(root, 'build', 'web', 'site');
const width = Number(process.argv[3] || 432);
const height = Number(process.argv[4] || 768);

function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', [path.join(root, 'tools', 'web_serve.py'), site, '--port', '0'],
                        { stdio: ['ignore', 'pipe', 'inherit'] });
    readline.createInterface({ input: child.stdout }).once('line', line => {
      const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
      match ? resolve({ child, url: match[1] }) : reject(new Error(line));
    });
  });
}

// CPU seconds (user + system) of a process and all its descendants, from /proc.
function cpuSeconds(pid) {
  const tick = 100;
  let total = 0;
  const children = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      children.set(Number(entry), { parent: Number(fields[1]), cpu: (Number(fields[11]) + Number(fields[12])) / tick });
    } catch {
      // gone meanwhile
    }
  }
  const add = id => {
    total += children.get(id) ? children.get(id).cpu : 0;
    for (const [child, info] of children) if (info.parent === id) add(child);
  };
  add(pid);
  return total;
}

async function drive(page, command) {
  const answer = JSON.parse(await page.evaluate(line => Module.drive(line), JSON.stringify(command)));
  if (!answer.ok) throw new Error(JSON.stringify(command) + ' -> ' + JSON.stringify(answer));
  return answer;
}

(async () => {
  const bytes = ['brickwave.wasm', 'brickwave.js', 'brickwave.worker.js', 'brickwave.data']
    .map(name => fs.statSync(path.join(site, name)).size);
  console.log(`download: ${(bytes.reduce((a, b) => a + b) / 1e6).toFixed(2)} MB ` +
              `(wasm ${(bytes[0] / 1e6).toFixed(2)}, js ${((bytes[1] + bytes[2]) / 1e6).toFixed(2)}, ` +
              `data ${(bytes[3] / 1e6).toFixed(2)})`);
  const { child: server, url } = await serve();
  process.on('exit', () => server.kill());
  const browser = await chromium.launch({
    executablePath: process.env.BW_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium']).toString().trim(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
           '--disable-quic'],
  });
  const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const firstFrame = async () => {
    await page.waitForFunction(() => window.Module && Module.drive && Module.firstFrameAt, null, { timeout: 30000 });
    return Math.round(await page.evaluate(() => Module.firstFrameAt));
  };
  await page.goto(url + '?seed=7');
  const fresh = await firstFrame();
  for (const path of ['Canvas/Pop/LoginPanel(Clone)/Toggle', 'Canvas/Pop/LoginPanel(Clone)/LoginBtn',
                      'SdkAccountSheet/Panel/LoginBtn']) {
    await drive(page, { cmd: 'click', path });
    await drive(page, { cmd: 'frames', n: 30 });
  }
  await drive(page, { cmd: 'prefs.flush' });
  await page.evaluate(() => Module.storageSynced());
  await page.waitForTimeout(3000);  // the raster cache's writes go out with the next copies
  await page.evaluate(() => Module.toBackground(1));
  await page.evaluate(() => Module.storageSynced());
  await page.goto(url + '?seed=7&layer=2');
  const warm = await firstFrame();
  console.log(`first frame: ${fresh} ms after the page began to load (fresh profile), ${warm} ms (reload)`);

  await page.waitForTimeout(8000);  // settled, as bench/idle_cpu.sh waits
  const pid = process.pid;  // the browser is this script's child (and the idle server)
  const counts = () => page.evaluate(() => [Module.framesDrawn, Module.passMs]);
  const [cpu0, [drawn0, pass0]] = [cpuSeconds(pid), await counts()];
  await page.waitForTimeout(10000);
  const [cpu1, [drawn1, pass1]] = [cpuSeconds(pid), await counts()];
  const frames = drawn1 - drawn0;
  console.log(`towers: ${(cpu1 - cpu0).toFixed(2)} CPU-s of the browser over 10 s, ${frames} frames drawn, ` +
              `${(((cpu1 - cpu0) / Math.max(1, frames)) * 1000).toFixed(2)} ms per drawn frame at ${width}x${height}; ` +
              `the game's passes ${((pass1 - pass0) / Math.max(1, frames)).toFixed(2)} ms of it`);
  await browser.close();
})().catch(error => {
  console.error(error);
  process.exit(1);
});
