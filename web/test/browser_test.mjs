// The browser test: serves the built page on loopback, opens it in headless Chromium as a
// phone held sideways, plays it with real multi-finger touches and checks what the game's
// state dump, a screenshot and the saved files say. What is played and expected lives in
// scenario.mjs. Prints one line per check and ends with "N passed, N failed".
//   node web/test/browser_test.mjs [--site DIR] [--out DIR] [--chromium PATH]
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';
import { check, option, results } from './checks.mjs';
import { checkPhonePage } from './phone_page.mjs';
import { pictureColours, looksPlayed } from './picture.mjs';
import { scenario } from './scenario.mjs';
import { playTouches, sampleFigure, touchPoint } from './touch.mjs';

const kPhone = {
  viewport: { width: 844, height: 390 },
  deviceScaleFactor: 3,
  hasTouch: true,
  isMobile: true,
};
const kChromiumFlags = [
  '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', '--disable-quic',
];
const kTimeLimitMs = 300000;


async function openGame(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  page.on('console', (m) => {
    // The audio node in use is deprecated but works everywhere; the browser says so once.
    if (/ScriptProcessorNode is deprecated/.test(m.text())) return;
    if (m.type() === 'error' || m.type() === 'warning') console.log(`page ${m.type()}: ${m.text()}`);
  });
  await page.goto(url);
  await page.evaluate(() => window.hoplite.ready);
  return page;
}

async function checkPage(page) {
  const look = await page.evaluate(() => ({
    loadingHidden: document.getElementById('loading').hidden,
    canvasTouch: getComputedStyle(document.getElementById('canvas')).touchAction,
    bodyTouch: getComputedStyle(document.body).touchAction,
    turnShown: getComputedStyle(document.getElementById('turn')).display !== 'none',
  }));
  check('the loading cover is gone once the game runs', look.loadingHidden || 'still shown');
  check('touches cannot scroll or zoom the page (touch-action: none)',
        (look.canvasTouch === 'none' && look.bodyTouch === 'none') ||
          `canvas ${look.canvasTouch}, body ${look.bodyTouch}`);
  check('no request to turn the phone while it is sideways', !look.turnShown || 'shown');
  const g = await page.evaluate(() => window.hoplite.geometry());
  check('the canvas has the phone\'s real pixels (CSS size x devicePixelRatio)',
        (g.pixelW === 844 * 3 && g.pixelH === 390 * 3) || `${g.pixelW}x${g.pixelH}`);
}

async function checkTouchPlay(page, cdp) {
  const zones = await page.evaluate(() => window.hoplite.zones());
  const geometry = await page.evaluate(() => window.hoplite.geometry());
  const zone = (key) => zones.find((z) => z.key === key);
  const missing = [scenario.hold, ...scenario.taps].filter((k) => !zone(k));
  check('the scene has the touch zones the scenario uses', missing.length === 0 ||
        `missing ${missing} among ${zones.map((z) => z.key)}`);
  if (missing.length) return;
  await page.waitForTimeout(scenario.settleMs || 0);
  const run = await sampleFigure(page, scenario.figure, () =>
    playTouches(page, cdp, {
      hold: touchPoint(zone(scenario.hold), geometry),
      taps: scenario.taps.map((k) => ({ name: k, at: touchPoint(zone(k), geometry) })),
      holdMs: scenario.holdMs,
    }));
  if (!run.start) {
    check(`the scene has a ${scenario.figure}`, 'not in the state dump');
    return;
  }
  for (const [name, test] of Object.entries(scenario.checks)) {
    let outcome;
    try {
      outcome = test(run);
    } catch (e) {
      outcome = `threw ${e}`;
    }
    check(name, outcome);
  }
  // Read back as the zones' key state: the figure may still slide after letting go, braking or
  // knocked back by an enemy.
  const stillHeld = (await page.evaluate(() => window.hoplite.zones())).filter((z) => z.held);
  check('lifting every finger lets go of the zones',
        stillHeld.length === 0 || `still held: ${stillHeld.map((z) => z.key)}`);
}

async function checkKeys(page) {
  const x = async () => {
    const d = await page.evaluate(() => window.hoplite.dump());
    return (d.entities.find((e) => e.kind === scenario.figure) || {}).x;
  };
  const before = await x();
  await page.keyboard.down('ArrowLeft');
  await page.waitForTimeout(400);
  await page.keyboard.up('ArrowLeft');
  const after = await x();
  check('the left arrow key moves the figure left', after < before - 20 || `x ${before} -> ${after}`);
}

// The screenshot decoded by the browser itself; blank means (nearly) one colour.
async function checkScreenshot(context, page, outDir) {
  const png = await page.screenshot({ path: join(outDir, 'screenshot.png') });
  const colours = await pictureColours(context, png);
  check('the screenshot is the phone\'s size',
        (colours.width === 2532 && colours.height === 1170) || `${colours.width}x${colours.height}`);
  check('the screenshot is not blank', looksPlayed(colours));
}

async function measureFrameRate(page) {
  const first = await page.evaluate(() => window.hoplite.stats());
  const firstCanvas = await page.evaluate(() => window.hoplite.canvas());
  const t0 = Date.now();
  await page.waitForTimeout(3000);
  const last = await page.evaluate(() => window.hoplite.stats());
  const lastCanvas = await page.evaluate(() => window.hoplite.canvas());
  const seconds = (Date.now() - t0) / 1000;
  const fps = (last.pictures - first.pictures) / seconds;
  const steps = (last.steps - first.steps) / seconds;
  const uploads = ((lastCanvas.uploads || 0) - (firstCanvas.uploads || 0)) / seconds;
  console.log(`frame rate: ${fps.toFixed(1)} pictures/s, ${steps.toFixed(1)} logic steps/s ` +
              `(${last.renderer} renderer; median draw ${last.drawMsMedian.toFixed(2)} ms, ` +
              `logic ${last.logicMsMedian.toFixed(2)} ms; ${uploads.toFixed(1)} pictures ` +
              `uploaded/s, ${lastCanvas.pictures} kept)`);
  check('the logic runs at 60 steps per second', (steps > 50 && steps < 70) || `${steps.toFixed(1)}`);
  check('the picture keeps up (at least 20 pictures per second)', fps >= 20 || `${fps.toFixed(1)}`);
  return fps;
}

function setPageHidden(page, hidden) {
  return page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible',
                                                         configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// A finger still down when the page is hidden no longer holds its zone when it comes back.
// The zone's key state is read back rather than the figure's motion, which enemies may move.
async function checkHidden(page, cdp) {
  const zones = await page.evaluate(() => window.hoplite.zones());
  const geometry = await page.evaluate(() => window.hoplite.geometry());
  const zone = zones.find((z) => z.key === scenario.hold);
  if (!zone) return;
  const held = async () =>
    (await page.evaluate(() => window.hoplite.zones())).find((z) => z.key === scenario.hold).held;
  const at = touchPoint(zone, geometry);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 7 }] });
  await page.waitForTimeout(300);
  const before = await held();
  await setPageHidden(page, true);
  const suspended = await page.evaluate(() => window.hoplite.stats().suspended);
  await page.waitForTimeout(200);
  await setPageHidden(page, false);
  await page.waitForTimeout(300);
  const after = await held();
  const kinds = (await page.evaluate(() => window.hoplite.dump())).entities.map((e) => e.kind);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  check('hidden, the game waits', suspended || 'still running');
  check('back from hidden, the run waits paused for Resume', kinds.includes('pauseResume') ||
        'no pause menu');
  check('back from hidden, a finger held through it holds nothing',
        (before === true && after === false) || `zone held before ${before}, after ${after}`);
}

async function checkUpright(page) {
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(300);
  const upright = await page.evaluate(() => ({
    turn: getComputedStyle(document.getElementById('turn')).display !== 'none',
    suspended: window.hoplite.stats().suspended,
  }));
  check('held upright, the page asks to be turned and the game waits',
        (upright.turn && upright.suspended) || JSON.stringify(upright));
  await page.setViewportSize(kPhone.viewport);
  await page.waitForTimeout(300);
  const back = await page.evaluate(() => window.hoplite.stats().suspended);
  check('turned back, the game goes on', !back || 'still waiting');
}

async function checkAudio(page) {
  const audio = await page.evaluate(() => window.hoplite.audio());
  check('the mixer plays through WebAudio',
        (audio.state === 'running' && audio.blocks > 0) || JSON.stringify(audio));
  check('the sound goes through an AudioWorklet, not the deprecated ScriptProcessor',
        audio.path === 'worklet' || JSON.stringify(audio));
}

const kSaved = { file: 'browser_test.ini', section: 'test', key: 'value' };

async function writeSave(page, value) {
  const ok = await page.evaluate(({ file, section, key, v }) =>
    window.hoplite.writeSetting(file, section, key, v), { ...kSaved, v: value });
  await page.evaluate(() => window.hoplite.saved());
  return ok;
}

function readSave(page) {
  return page.evaluate(({ file, section, key }) =>
    window.hoplite.readSetting(file, section, key, -1), kSaved);
}

async function main() {
  const site = option('--site', 'build/web/site');
  const outDir = option('--out', 'build/web/test');
  const executablePath = option('--chromium', process.env.CHROMIUM || '/usr/bin/chromium');
  await mkdir(outDir, { recursive: true });
  const server = await serve({ dir: site, host: '127.0.0.1', port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/?scene=${encodeURIComponent(scenario.scene)}` +
              `&seed=${scenario.seed}`;
  console.log(`testing ${url}`);
  const profile = await mkdtemp(join(tmpdir(), 'hoplite-browser-'));
  const launchOn = (dir) => chromium.launchPersistentContext(dir, {
    executablePath, args: kChromiumFlags, headless: true, ...kPhone,
  });
  const launch = () => launchOn(profile);
  let context = await launch();
  const value = 1000 + (Date.now() % 100000) / 8;
  try {
    let page = await openGame(context, url);
    const cdp = await context.newCDPSession(page);
    await checkPage(page);
    await checkTouchPlay(page, cdp);
    await checkAudio(page);
    await checkKeys(page);
    await checkScreenshot(context, page, outDir);
    const fps = await measureFrameRate(page);
    await checkUpright(page);
    await checkHidden(page, cdp);

    check('a saved file is written through the game\'s storage', (await writeSave(page, value)) ||
          'the write failed');
    await page.reload();
    await page.evaluate(() => window.hoplite.ready);
    check('the saved file survives a reload', (await readSave(page)) === value ||
          `read ${await readSave(page)}, wrote ${value}`);
    await context.close();
    context = await launch();
    page = await openGame(context, url);
    check('the saved file survives a browser restart', (await readSave(page)) === value ||
          `read ${await readSave(page)}, wrote ${value}`);
    await writeFile(join(outDir, 'frame-rate.txt'), `${fps.toFixed(1)}\n`);
    await checkPhonePage({ launch: launchOn, site, outDir, viewport: kPhone.viewport, check });
  } finally {
    await context.close().catch(() => {});
    server.close();
    await rm(profile, { recursive: true, force: true });
  }
}

const timer = setTimeout(() => {
  check('the test finishes in time', `still running after ${kTimeLimitMs / 1000} s`);
  console.log(`${results.filter((r) => r).length} passed, ${results.filter((r) => !r).length} failed`);
  process.exit(1);
}, kTimeLimitMs);

try {
  await main();
} catch (e) {
  check('the test ran to the end', `${e.stack || e}`);
}
clearTimeout(timer);
const failed = results.filter((r) => !r).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
