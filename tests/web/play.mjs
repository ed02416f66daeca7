// The web build played in Debian's chromium, headless, as a player meets it: the page served on
// 127.0.0.1 with cross-origin isolation, the title (compared with the desktop build's headless
// frame of it), a tap on start, the tutorial's street and story, a reload that finds the saved
// game, the back key, and a version host that refuses the page's origin. No console error may
// appear but the one that refusal causes. Prints the page's load time and the street's frame rate.
//
//   node play.mjs --page out/web --mirel build/mirel [--shots DIR]
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, a, i, all) => (a.startsWith('--') ? [...pairs, [a.slice(2), all[i + 1]]] : pairs), []));
const pageDir = path.resolve(root, args.page ?? 'out/web');
const mirel = path.resolve(root, args.mirel ?? 'build/mirel');
const shots = path.resolve(root, args.shots ?? 'out/web-test');
fs.mkdirSync(shots, { recursive: true });

// The game's design frame and where its title puts the start button (y from the bottom).
const FRAME = { width: 1242, height: 2208 };
const START = { x: 621, y: 512 };
// A phone-shaped window, taller than the frame: the game sits between bars.
const VIEWPORT = { width: 390, height: 844 };
// Mean difference per channel (0..1) below which two frames show the same scene. The title's
// rays turn and its people bob, so frames of it taken apart in time differ by a few percent;
// the title against the tutorial's street differs by far more (checked below).
const SAME_SCENE = 0.06;

const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
}

function startServer(dir, ...flags) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', [path.join(root, 'scripts/web/serve.py'), dir, '0', '-q', ...flags], { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({ url: m[0], stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error(`the page server ended (${code})`)));
  });
}

// The version file, from a host of its own; `allowOrigin` decides whether the page may read it.
function startVersionHost(allowOrigin) {
  const server = http.createServer((req, res) => {
    const headers = { 'Content-Type': 'application/json', 'Cross-Origin-Resource-Policy': 'cross-origin' };
    if (allowOrigin) headers['Access-Control-Allow-Origin'] = '*';
    res.writeHead(req.url.startsWith('/mirel/version.json') ? 200 : 404, headers);
    res.end('[{"0.0.1": 1}]');  // no entry for this version: the defaults stand
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({ host: `127.0.0.1:${server.address().port}`, stop: () => server.close() })));
}

// The desktop build's headless frame of the title, as a PNG.
function headlessTitle() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'mirel-web-'));
  const png = path.join(dir, 'title.png');
  const run = spawnSync(mirel, ['--headless', '--seconds', '6', '--data-dir', path.join(dir, 'data'), '--screenshot', png,
                                '--version-host', '127.0.0.1:9'], { encoding: 'utf8' });
  if (run.status !== 0 || !fs.existsSync(png)) throw new Error(`headless run failed: ${run.stderr}`);
  return fs.readFileSync(png);
}

async function state(page) {
  return page.evaluate(() => (window.Module && Module._mirelWebState ? JSON.parse(UTF8ToString(Module._mirelWebState())) : null));
}

async function waitFor(page, what, test, seconds = 60) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const s = await state(page).catch(() => null);
    if (s && test(s)) return s;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what} (last state ${JSON.stringify(s)})`);
    await page.waitForTimeout(200);
  }
}

// Where the game's frame lies in the page, fitted into the canvas with bars as the window does.
async function frameBox(page) {
  const box = await page.locator('#canvas').boundingBox();
  const scale = Math.min(box.width / FRAME.width, box.height / FRAME.height);
  const width = FRAME.width * scale;
  const height = FRAME.height * scale;
  return { x: box.x + (box.width - width) / 2, y: box.y + (box.height - height) / 2, width, height, scale };
}

function designToPage(box, point) {
  return { x: box.x + point.x * box.scale, y: box.y + box.height - point.y * box.scale };
}

// Mean per-channel difference (0..1) of two PNGs, both drawn at one small size in the page.
async function difference(page, a, b) {
  return page.evaluate(async ([a, b]) => {
    const load = (b64) => new Promise((resolve, reject) => {
      const img = new Image();
      img.onload = () => resolve(img);
      img.onerror = reject;
      img.src = 'data:image/png;base64,' + b64;
    });
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = 138; c.height = 246;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0, c.width, c.height);
      return g.getImageData(0, 0, c.width, c.height).data;
    };
    const [pa, pb] = [pixels(await load(a)), pixels(await load(b))];
    let sum = 0;
    for (let i = 0; i < pa.length; i += 4) {
      sum += Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2]);
    }
    return sum / (pa.length / 4 * 3 * 255);
  }, [a.toString('base64'), b.toString('base64')]);
}

async function frameShot(page, name) {
  const box = await frameBox(page);
  const png = await page.screenshot({ clip: { x: box.x, y: box.y, width: box.width, height: box.height } });
  fs.writeFileSync(path.join(shots, name), png);
  return png;
}

async function main() {
  const server = await startServer(pageDir);
  const plainServer = await startServer(pageDir, '--plain');
  const versions = await startVersionHost(true);
  const refusing = await startVersionHost(false);
  const sandbox = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: [...sandbox, '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    const context = await browser.newContext({ viewport: VIEWPORT, hasTouch: true });
    const page = await context.newPage();
    const errors = [];
    const versionFailures = [];
    page.on('console', (m) => {
      if (m.type() === 'error') errors.push(m.text());
      if (m.text().includes('version.json') && m.text().includes('failed')) versionFailures.push(m.text());
    });
    page.on('pageerror', (e) => errors.push(String(e)));
    const address = `${server.url}?version-host=${versions.host}`;

    // The title, against the desktop build's headless frame of it.
    await page.goto(address);
    const title = await waitFor(page, 'the title', (s) => s.scene === 'TitleScene');
    const loadMs = await page.evaluate(() => window.mirelLoadedMs);
    check(await page.evaluate(() => crossOriginIsolated && window.mirelThreads), 'the page is cross-origin isolated and runs the threaded build');
    await page.waitForTimeout(2500);  // the title's fade-in
    const browserTitle = await frameShot(page, 'title.png');
    const reference = headlessTitle();
    await page.screenshot({ path: path.join(shots, 'page.png') });  // the whole window, bars and all
    const titleDifference = await difference(page, browserTitle, reference);
    check(titleDifference < SAME_SCENE, `the title matches the headless frame (difference ${titleDifference.toFixed(3)})`);

    // The back key: Escape asks whether to leave, and so does the browser's back button
    // (a reload drops the open question in between).
    check(versionFailures.length === 0, `the version file was read from a host that allows the page${versionFailures.length ? ': ' + versionFailures[0] : ''}`);
    await page.keyboard.press('Escape');
    check((await waitFor(page, 'the leave question', (s) => s.dialogs > 0, 5).catch(() => ({}))).dialogs === 1,
          'Escape on the title is the back key');
    await page.waitForTimeout(500);
    await frameShot(page, 'dialog.png');  // drawn by the engine, as on the desktop
    await page.reload();
    await waitFor(page, 'the title after a reload', (s) => s.scene === 'TitleScene' && s.dialogs === 0);
    await page.waitForTimeout(2500);
    await page.goBack({ waitUntil: 'commit' }).catch(() => null);
    check((await waitFor(page, 'the leave question', (s) => s.dialogs > 0, 5).catch(() => ({}))).dialogs === 1,
          'the browser\'s back button is the back key, and the page stays');
    check(new URL(page.url()).pathname === '/', 'the page stays where it is after the back button');
    await page.reload();
    await waitFor(page, 'the title after a reload', (s) => s.scene === 'TitleScene' && s.dialogs === 0);
    await page.waitForTimeout(2500);
    const box = await frameBox(page);

    // A phone's tap on start, then the tutorial's street with its story.
    const boots = (await state(page)).bootCount;
    const start = designToPage(box, START);
    await page.touchscreen.tap(start.x, start.y);
    await waitFor(page, 'the tutorial', (s) => s.scene === 'THomeScene', 20);
    check(true, 'a tap on start leads into the tutorial');
    await page.waitForTimeout(6000);
    const story = await frameShot(page, 'story.png');
    const storyDifference = await difference(page, story, browserTitle);
    check(storyDifference > 2 * SAME_SCENE, `the tutorial's frame is no title (difference ${storyDifference.toFixed(3)})`);
    for (let i = 0; i < 6; i++) {
      await page.mouse.click(box.x + box.width / 2, box.y + box.height * 0.7);
      await page.waitForTimeout(700);
    }
    await frameShot(page, 'street.png');
    // The street's frame rate, from the game's own frame count.
    const before = await state(page);
    const t0 = Date.now();
    await page.waitForTimeout(5000);
    const after = await state(page);
    const fps = (after.frames - before.frames) / ((Date.now() - t0) / 1000);

    // The page hidden is the game in the background: no frames until it is shown again.
    const setHidden = (hidden) => page.evaluate((hidden) => {
      Object.defineProperty(document, 'hidden', { value: hidden, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: hidden ? 'hidden' : 'visible', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const hidden = await state(page);
    await page.waitForTimeout(500);
    const stillHidden = await state(page);
    check(hidden.background && stillHidden.frames === hidden.frames, 'a hidden page sends the game to the background');
    await setHidden(false);
    await page.waitForTimeout(500);
    const shown = await state(page);
    check(!shown.background && shown.frames > hidden.frames, 'shown again, the game comes back');

    // The saved game continues after a reload: the launch was counted and kept.
    await page.reload();
    const resumed = await waitFor(page, 'the game after a reload', (s) => s.scene === 'TitleScene' || s.scene === 'THomeScene');
    check(resumed.bootCount === boots + 1, `the launch counter went on across the reload (${boots} → ${resumed.bootCount})`);

    // Leaving the game from the title ("はい", the question's first button, tapped where the
    // engine draws it): the page cannot close itself, so it says the game has ended.
    if (resumed.scene === 'TitleScene') {
      await page.waitForTimeout(2500);
      await page.keyboard.press('Escape');
      await waitFor(page, 'the leave question', (s) => s.dialogs > 0, 5);
      await page.waitForTimeout(300);
      await page.mouse.click(box.x + box.width * 0.30, box.y + box.height * 0.522);
      const ended = await page.locator('#cover.ended #status').waitFor({ timeout: 5000 })
        .then(() => page.locator('#status').textContent(), () => '');
      check(ended.includes('終了'), `leaving the game says so on the page (${ended.slice(0, 20)}…)`);
    }
    check(errors.length === 0, `no error reached the console${errors.length ? ': ' + errors.join(' | ') : ''}`);

    // A version host that does not allow the page's origin: a failed request, the game goes on.
    const refused = await context.newPage();
    const warnings = [];
    refused.on('console', (m) => warnings.push(m.text()));
    await refused.goto(`${server.url}?version-host=${refusing.host}`);
    await waitFor(refused, 'the title with a refusing version host', (s) => s.scene === 'TitleScene');
    check(warnings.some((w) => w.includes('version.json') && w.includes('failed')),
          'a version file the page may not read is a failed request, and the title still comes');

    // A host without the isolation headers gets the threadless build: the same title.
    const plain = await context.newPage();
    plain.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    await plain.goto(`${plainServer.url}?version-host=${versions.host}`);
    await waitFor(plain, 'the title without isolation', (s) => s.scene === 'TitleScene');
    check(await plain.evaluate(() => !crossOriginIsolated && window.mirelThreads === false), 'a page that is not isolated runs the threadless build');
    await plain.waitForTimeout(2500);
    const plainDifference = await difference(plain, await frameShot(plain, 'title-threadless.png'), reference);
    check(plainDifference < SAME_SCENE, `its title matches the headless frame too (difference ${plainDifference.toFixed(3)})`);
    check(errors.length === 0, `no error reached the console there${errors.length ? ': ' + errors.join(' | ') : ''}`);
    await plain.close();

    // A browser without WebAssembly, or without storage, is told so instead of a blank page.
    for (const [what, hide, words] of [['WebAssembly', 'WebAssembly', 'WebAssembly'], ['storage', 'indexedDB', 'IndexedDB']]) {
      const bare = await context.newPage();
      await bare.addInitScript((name) => { Object.defineProperty(window, name, { value: undefined, configurable: true }); }, hide);
      await bare.goto(server.url);
      const cover = bare.locator('#cover.failed #status');
      const shown = await cover.waitFor({ timeout: 10000 }).then(() => cover.textContent(), () => '');
      check(shown.includes(words), `without ${what} the page says so (${shown.slice(0, 40)}…)`);
      await bare.close();
    }

    console.log(`page load to the first frame: ${Math.round(loadMs)} ms; the title after ${title.frames} frames`);
    console.log(`street frame rate: ${fps.toFixed(1)} frames/s`);
  } finally {
    await browser.close();
    server.stop();
    plainServer.stop();
    versions.stop();
    refusing.stop();
  }
  if (failures.length) {
    console.error(`${failures.length} check(s) failed`);
    process.exit(1);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
