// Plays the web page in headless Chromium on a phone-sized touch screen: loads it from
// a local server, waits for the menu, taps through to wood 1, launches the ball with a
// touch drag, holds a flipper, plays the round to its end, reloads and checks that the
// saves came back. Fails on any error the page or the game reports.
//
//   node tests/web/play.mjs [page folder (build/web)] [output folder (build/web-test)]
//
// Prints the figures it measured (download size, load time, frame time) and writes
// screenshots and figures.json into the output folder.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';

const pageDir = path.resolve(process.argv[2] || 'build/web');
const outDir = path.resolve(process.argv[3] || 'build/web-test');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
fs.mkdirSync(outDir, { recursive: true });

// The phone: 1080×1920 pixels at device scale 3, touch.
const PHONE = { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
// Places on the screen, as fractions of its width and height (the game lays out for portrait).
const WOOD_CARD = [0.5, 0.26];
const LEVEL_ONE = [0.153, 0.17];
const BALL = [0.5, 0.574];
const LEFT_HALF = [0.2, 0.75];
const RIGHT_HALF = [0.8, 0.75];
const REPLAY_BALL = [0.5, 0.041];  // the top bar's replay button
// Integer preferences a round on wood 1 may change (balance, progress, tutorial, score).
const STORED_INTS = ['qwertrewCoinSystem.Int320', 'qwertrewCrystalSystem.Int320', 'qwertrewTutorSystem.Boolean0',
  'qwertrewTutorSystem.Int320', 'qwertrewScoreSystem.Int320', 'qwertrewCounterBallSystem.Int320',
  'qwertrewAvailableReplaySystem.Boolean0'];

const errors = [];
const figures = {};
function fail(message) { throw new Error(message); }
const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// ---- a static server for the page on 127.0.0.1 ----
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname).replace(/^\/+/, '');
  const file = path.join(pageDir, name);
  if (!file.startsWith(pageDir + path.sep)) { res.writeHead(403); res.end(); return; }
  fs.readFile(file, (err, body) => {
    if (err) { res.writeHead(404); res.end(); return; }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Content-Length': body.length, 'Cache-Control': 'no-cache' });
    res.end(body);
  });
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const url = `http://127.0.0.1:${server.address().port}/blotball.html`;

// ---- what the page downloads, compressed as a web server would serve it ----
let raw = 0, gz = 0;
for (const f of ['blotball.wasm', 'blotball.data', 'blotball.js', 'blotball.html']) {
  const bytes = fs.readFileSync(path.join(pageDir, f));
  raw += bytes.length;
  gz += zlib.gzipSync(bytes, { level: 9 }).length;
}
figures.downloadBytes = raw;
figures.downloadBytesGzip = gz;

const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-gpu', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
  '--autoplay-policy=no-user-gesture-required'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args, protocolTimeout: 120000 });
let page;
try {
  page = await browser.newPage();
  await page.setViewport(PHONE);
  const logLines = [];
  page.on('console', (m) => {
    const line = `[${m.type()}] ${m.text()}`;
    logLines.push(line);
    if (m.type() === 'error') errors.push(line);
  });
  page.on('pageerror', (e) => errors.push(`[page] ${e.message || e}`));
  page.on('requestfailed', (r) => errors.push(`[request] ${r.url()} ${r.failure()?.errorText}`));
  page.on('response', (r) => { if (r.status() >= 400) errors.push(`[http ${r.status()}] ${r.url()}`); });
  const checkErrors = (where) => { if (errors.length) fail(`${where}: the page reported errors:\n  ${errors.join('\n  ')}`); };

  const call = (fn, ret, types = [], values = []) =>
    page.evaluate((fn, ret, types, values) => Module.ccall(fn, ret, types, values), fn, ret, types, values);
  const at = ([fx, fy]) => [PHONE.width * fx, PHONE.height * fy];
  const tap = async (where) => { const [x, y] = at(where); await page.touchscreen.tap(x, y); };
  const shot = (name) => page.screenshot({ path: path.join(outDir, name) });
  const waitFor = async (what, test, seconds) => {
    const until = Date.now() + seconds * 1000;
    while (Date.now() < until) {
      checkErrors(what);
      if (await test()) return;
      await sleep(250);
    }
    fail(`timed out after ${seconds} s waiting for ${what}`);
  };
  // Stored values: the coin balance, today's daily set, progress flags, the data files.
  const stored = async () => ({
    coins: await call('blotball_pref_int', 'number', ['string', 'number'], ['qwertrewCoinSystem.Int320', -1]),
    daily: await call('blotball_pref_string', 'string', ['string'], ['qwertrewDailyAchievement0']),
    ints: Object.fromEntries(await Promise.all(STORED_INTS.map(async (k) =>
      [k, await call('blotball_pref_int', 'number', ['string', 'number'], [k, -1])]))),
    files: await page.evaluate(() => Object.fromEntries(FS.readdir('/data').filter((n) => n[0] !== '.')
      .map((n) => [n, FS.stat('/data/' + n).size]))),
  });
  const menuShown = () => logLines.some((l) => l.includes('gui_Loader.IsShow = false'));

  // ---- load to the menu ----
  const t0 = Date.now();
  await page.goto(url, { waitUntil: 'load' });
  await waitFor('the menu', async () => menuShown(), 120);
  figures.loadToMenuSeconds = (Date.now() - t0) / 1000;
  await sleep(500);
  await shot('1-menu.png');
  const fresh = await stored();
  if ((await call('blotball_scene', 'string')) !== 'Menu') fail('the menu is not the active scene');

  // ---- to wood 1 ----
  await tap(WOOD_CARD);
  await sleep(1500);
  await shot('2-levels.png');
  await tap(LEVEL_ONE);
  await waitFor('the table', async () => (await call('blotball_scene', 'string')) !== 'Menu', 30);
  const tableScene = await call('blotball_scene', 'string');
  await sleep(2500);
  await shot('3-table.png');

  // ---- frame time during play ----
  const frameStats = async (ms) => page.evaluate((ms) => new Promise((ok) => {
    const f0 = Module.ccall('blotball_frames', 'number', [], []);
    const t0 = performance.now();
    setTimeout(() => ok({ frames: Module.ccall('blotball_frames', 'number', [], []) - f0, ms: performance.now() - t0 }), ms);
  }), ms);

  // ---- launch by a touch drag from the ball downwards, then play ----
  const launch = async () => {
    const [x, y] = at(BALL);
    await page.touchscreen.touchStart(x, y);
    for (let i = 1; i <= 10; ++i) { await page.touchscreen.touchMove(x, y + 12 * i); await sleep(30); }
    await page.touchscreen.touchEnd();
  };
  const roundOver = async () => (await call('blotball_node_active', 'number', ['string'], ['YouLose'])) === 1 ||
    (await call('blotball_node_active', 'number', ['string'], ['YouWin'])) === 1;
  const beforeLaunch = await page.screenshot({ encoding: 'base64' });
  await launch();
  await sleep(700);
  await shot('4-launched.png');
  const afterLaunch = await page.screenshot({ encoding: 'base64' });
  figures.dragLaunched = beforeLaunch !== afterLaunch;
  const play = await frameStats(3000);
  figures.frameMs = +(play.ms / Math.max(1, play.frames)).toFixed(2);
  figures.framesPerSecond = +(1000 * play.frames / play.ms).toFixed(1);

  // Holds a flipper, then keeps flipping and relaunching until the round ends.
  const [lx, ly] = at(LEFT_HALF);
  await page.touchscreen.touchStart(lx, ly);
  await sleep(400);
  await shot('5-flipper-held.png');
  await page.touchscreen.touchEnd();
  const started = Date.now();
  const until = started + 480000;
  let launches = 1;
  while (!(await roundOver())) {
    checkErrors('the round');
    if (Date.now() > until) fail('the round did not end within 480 s');
    if (Date.now() - started > 120000) {
      // A ball that has come to rest somewhere no flipper reaches: as a player would, leave
      // the table alone until the replay button is offered, then replay the ball.
      await sleep(6000);
      await tap(REPLAY_BALL);
      await sleep(1000);
    }
    await launch();
    ++launches;
    await sleep(1500);
    await tap(launches % 2 ? LEFT_HALF : RIGHT_HALF);
    await sleep(1500);
  }
  figures.launches = launches;
  await sleep(1500);
  await shot('6-round-over.png');

  // ---- what must survive a reload ----
  const before = await stored();
  // Playing changed some of them (a fresh start would bring the old values back).
  const changed = STORED_INTS.filter((k) => before.ints[k] !== fresh.ints[k]);
  if (!changed.length) fail('playing the round changed none of the stored values: ' + JSON.stringify(before.ints));
  figures.changedByPlay = changed;
  if (before.coins < 0) fail('no coin balance is stored');
  if (!before.files['preferences.sqlite']) fail('no preferences file in the data folder');
  await page.waitForFunction(() => !Module.blotballSyncPending(), { timeout: 30000 });
  await page.reload({ waitUntil: 'load' });
  logLines.length = 0;
  await waitFor('the menu after the reload', async () => menuShown(), 120);
  const after = await stored();
  await shot('7-after-reload.png');
  if (after.coins !== before.coins) fail(`the coin balance was ${before.coins} and is ${after.coins} after the reload`);
  if (after.daily !== before.daily) fail(`the daily set was "${before.daily}" and is "${after.daily}" after the reload`);
  for (const k of STORED_INTS)
    if (after.ints[k] !== before.ints[k]) fail(`${k} was ${before.ints[k]} and is ${after.ints[k]} after the reload`);
  // Pictures are written once; the analytics log only grows: a fresh folder would lose both.
  for (const [name, size] of Object.entries(before.files)) {
    if (name.endsWith('.png') && after.files[name] !== size) fail(`${name} did not survive the reload`);
    if (name.endsWith('.jsonl') && !(after.files[name] >= size)) fail(`${name} did not survive the reload`);
  }
  if (!after.files['preferences.sqlite']) fail('the preferences file did not survive the reload');
  figures.coins = after.coins;
  figures.tableScene = tableScene;
  figures.savedFiles = Object.keys(after.files);
  checkErrors('the end');
  fs.writeFileSync(path.join(outDir, 'console.log'), logLines.join('\n') + '\n');
  fs.writeFileSync(path.join(outDir, 'figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('web test: passed');
  console.log(JSON.stringify(figures, null, 2));
} catch (e) {
  if (page) await page.screenshot({ path: path.join(outDir, 'failure.png') }).catch(() => {});
  console.error('web test: FAILED: ' + (e.message || e));
  process.exitCode = 1;
} finally {
  await browser.close();
  server.close();
}
