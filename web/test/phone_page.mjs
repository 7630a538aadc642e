// The page as a phone installs it, on a browser profile and a save of its own:
//  - the safe area: Chromium's own emulation of a notched phone's insets
//    (Emulation.setSafeAreaInsetsOverride), so the page's env(safe-area-inset-*) rules are
//    what moves the picture; the canvas must fill the safe area, the game letterbox inside
//    it, and the screenshot stay black under the notch and the home bar;
//  - from a fresh save (its first play marked done), taps from the title to the map with
//    those insets on (menu_walk.mjs);
//  - the install criteria as Chromium judges them (Page.getInstallabilityErrors), the
//    manifest's fields and icons, and the service worker controlling the page with every
//    file in its cache, named by the hash of those files;
//  - a new build (a changed file, its worker made again by the build's own step) whose
//    worker replaces the old cache and serves the new file;
//  - an offline reload (the network really off) that still starts the game, from the newest
//    build kept.
// The site is served from a copy, so the new build never touches the real one. Screenshots:
// screenshot-insets.png (the title), screenshot-insets-map.png, screenshot-offline.png.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { appendFile, cp, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

import { serve } from '../serve.mjs';
import { waitForTitle, walkToMap } from './menu_walk.mjs';
import { looksPlayed, pictureColours } from './picture.mjs';

const kRoot = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
// A phone held sideways with its notch on the left and its home bar below, in CSS pixels.
const kInsets = { top: 0, left: 44, bottom: 21, right: 34 };
const kNoInsets = { top: 0, left: 0, bottom: 0, right: 0 };
const kWaitMs = 20000;

const near = (a, b) => Math.abs(a - b) < 0.51;

// Evaluates `fn` in the page until it gives something true (it may be async); true, or false
// after `ms`.
async function waitFor(page, fn, arg, ms = kWaitMs) {
  const until = Date.now() + ms;
  for (;;) {
    if (await page.evaluate(fn, arg).catch(() => false)) return true;
    if (Date.now() > until) return false;
    await page.waitForTimeout(100);
  }
}

function setInsets(cdp, insets) {
  return cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
}

// The files the worker keeps and its version, as the build wrote them into sw.js.
async function workerBuild(site) {
  const text = await readFile(join(site, 'sw.js'), 'utf8');
  const version = /const kVersion = '([0-9a-f]+)'/.exec(text);
  const files = /const kFiles = \[([^\]]*)\]/.exec(text);
  return {
    version: version && version[1],
    files: files ? [...files[1].matchAll(/"([^"]+)"/g)].map((m) => m[1]) : [],
  };
}

// The version the build must have given: the hash of "NAME SHA256" lines.
async function expectedVersion(site, files) {
  let listing = '';
  for (const name of files) {
    listing += `${name} ${createHash('sha256').update(await readFile(join(site, name))).digest('hex')}\n`;
  }
  return createHash('sha256').update(listing).digest('hex').slice(0, 16);
}

// --- the safe area ---

async function checkSafeArea(context, page, check, outDir, viewport, insets) {
  const safe = { x: insets.left, y: insets.top, w: viewport.width - insets.left - insets.right,
                 h: viewport.height - insets.top - insets.bottom };
  await waitFor(page, (s) => window.hoplite.geometry().cssX === s.x &&
                      window.hoplite.geometry().cssW === s.w, safe);
  await waitForTitle(page); // the screenshot below shows the title, not the start-up's white
  const g = await page.evaluate(() => window.hoplite.geometry());
  check('with a notch and a home bar, the canvas fills exactly the safe area',
        (near(g.cssX, safe.x) && near(g.cssY, safe.y) && near(g.cssW, safe.w) && near(g.cssH, safe.h)) ||
          `canvas ${g.cssX},${g.cssY} ${g.cssW}x${g.cssH}, safe area ${JSON.stringify(safe)}`);
  check('the canvas keeps the phone\'s real pixels for the safe area',
        (Math.abs(g.pixelW - safe.w * g.ratio) <= 1 && Math.abs(g.pixelH - safe.h * g.ratio) <= 1) ||
          `${g.pixelW}x${g.pixelH} at ratio ${g.ratio}`);
  const pic = { x: g.x, y: g.y, w: g.viewW * g.scale, h: g.viewH * g.scale };
  const inside = pic.x >= safe.x - 0.01 && pic.y >= safe.y - 0.01 &&
    pic.x + pic.w <= safe.x + safe.w + 0.01 && pic.y + pic.h <= safe.y + safe.h + 0.01;
  check('the game\'s picture is letterboxed into the safe area, as large as it fits',
        (inside && (near(pic.w, safe.w) || near(pic.h, safe.h))) ||
          `picture ${JSON.stringify(pic)}, safe area ${JSON.stringify(safe)}`);

  const png = await page.screenshot({ path: join(outDir, 'screenshot-insets.png') });
  const r = g.ratio;
  const bands = {
    'under the notch (left)': { x: 0, y: 0, w: insets.left * r, h: viewport.height * r },
    'beyond the right inset': { x: (viewport.width - insets.right) * r, y: 0,
                                w: insets.right * r, h: viewport.height * r },
    'over the home bar (bottom)': { x: 0, y: (viewport.height - insets.bottom) * r,
                                    w: viewport.width * r, h: insets.bottom * r },
  };
  for (const [name, box] of Object.entries(bands)) {
    const c = await pictureColours(context, png, box);
    check(`nothing is drawn ${name}`, c.brightest <= 8 || `brightest channel ${c.brightest}`);
  }
  const shown = await pictureColours(context, png, { x: pic.x * r, y: pic.y * r,
                                                     w: pic.w * r, h: pic.h * r });
  check('the safe area shows the game', looksPlayed(shown));
}

// Rotating a phone changes its insets: the picture follows at once.
async function checkInsetsLifted(page, cdp, check, viewport) {
  await setInsets(cdp, kNoInsets);
  await waitFor(page, (w) => window.hoplite.geometry().cssW === w, viewport.width);
  const g = await page.evaluate(() => window.hoplite.geometry());
  check('without insets the canvas has the whole screen again',
        (g.cssX === 0 && g.cssY === 0 && g.cssW === viewport.width && g.cssH === viewport.height) ||
          `canvas ${g.cssX},${g.cssY} ${g.cssW}x${g.cssH}`);
}

// --- installing ---

async function checkInstallable(page, cdp, check, site) {
  const controlled = await waitFor(page, () => !!navigator.serviceWorker.controller);
  check('a service worker controls the page after its first visit', controlled || 'no controller');
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  check('Chromium finds the page installable',
        installabilityErrors.length === 0 || JSON.stringify(installabilityErrors));

  const { errors, data } = await cdp.send('Page.getAppManifest');
  check('the manifest parses without errors', (errors.length === 0 && !!data) || JSON.stringify(errors));
  const manifest = JSON.parse(data || '{}');
  const fields = ['name', 'short_name', 'start_url', 'display', 'icons'].filter((f) => !manifest[f]);
  check('the manifest names the game, its start, its display and its icons',
        (fields.length === 0 && ['fullscreen', 'standalone'].includes(manifest.display)) ||
          `missing ${fields}, display ${manifest.display}`);
  const icons = await page.evaluate(async (list) => Promise.all((list || []).map((icon) =>
    new Promise((resolve) => {
      const img = new Image();
      img.onload = () => resolve({ ...icon, w: img.naturalWidth, h: img.naturalHeight });
      img.onerror = () => resolve({ ...icon, w: 0, h: 0 });
      img.src = new URL(icon.src, document.baseURI).href;
    }))), manifest.icons);
  for (const size of [192, 512]) {
    const loaded = icons.filter((i) => i.sizes === `${size}x${size}` && i.w === size && i.h === size);
    const purposes = loaded.flatMap((i) => (i.purpose || 'any').split(/\s+/));
    check(`the ${size} px icon loads at its size, for any use and as maskable`,
          (purposes.includes('any') && purposes.includes('maskable')) ||
            JSON.stringify(icons.filter((i) => i.sizes === `${size}x${size}`)));
  }

  const build = await workerBuild(site);
  const want = await expectedVersion(site, build.files);
  check('the worker\'s cache version is the hash of the files it keeps',
        (build.files.length > 0 && build.version === want) || `${build.version}, files hash to ${want}`);
  const cached = await page.evaluate(async (files) => {
    const names = await caches.keys();
    const missing = [];
    if (names.length === 1) {
      const cache = await caches.open(names[0]);
      for (const f of files) if (!(await cache.match(f))) missing.push(f);
    }
    return { names, missing };
  }, build.files);
  check('one cache, this build\'s, holds the page, the module, its data and the icons',
        (cached.names.length === 1 && cached.names[0] === `hoplite-${build.version}` &&
         cached.missing.length === 0 && ['index.html', 'hoplite.wasm', 'hoplite.data']
           .every((f) => build.files.includes(f))) || JSON.stringify({ ...cached, files: build.files }));
  return build;
}

// --- offline ---

async function checkOffline(context, page, check, outDir) {
  await context.setOffline(true);
  try {
    const reached = await page.evaluate(() =>
      fetch(`sw.js?offline-probe=${Date.now()}`, { cache: 'no-store' }).then(() => true, () => false));
    check('offline, the network is really out of reach', !reached || 'a request got through');
    await page.reload();
    const started = await page.evaluate(() => window.hoplite.ready.then(() => true, (e) => `${e}`));
    check('offline, a reload still starts the game', started);
    if (started !== true) return;
    const titled = await waitForTitle(page);
    check('offline, the game runs on to its title', titled ||
          `scene ${(await page.evaluate(() => window.hoplite.dump())).scene}`);
    const png = await page.screenshot({ path: join(outDir, 'screenshot-offline.png') });
    check('offline, the title is on show', looksPlayed(await pictureColours(context, png)));
    check('offline, the page is the newest build it kept',
          (await page.evaluate(() => window.hopliteNextBuild === true)) || 'an older one');
  } finally {
    await context.setOffline(false);
  }
}

// --- a new build ---

async function checkNewBuild(page, cdp, check, site, before) {
  await appendFile(join(site, 'hoplite-page.js'), '\nwindow.hopliteNextBuild = true;\n');
  execFileSync('cmake', [`-DSITE=${site}`, `-DTEMPLATE=${join(kRoot, 'web', 'sw.js')}`,
                         `-DFILES=${before.files.join(';')}`, '-P',
                         join(kRoot, 'cmake', 'web_service_worker.cmake')]);
  const next = await workerBuild(site);
  check('a changed file gives the worker a new cache version',
        (next.version && next.version !== before.version) || `still ${next.version}`);
  // A visit checks for a new worker, but Chromium may hold a busy page's check for up to a
  // minute; DevTools' "update on reload" makes this reload check before it loads.
  await cdp.send('ServiceWorker.enable');
  await cdp.send('ServiceWorker.setForceUpdateOnPageLoad', { forceUpdateOnPageLoad: true });
  await page.reload();
  await cdp.send('ServiceWorker.setForceUpdateOnPageLoad', { forceUpdateOnPageLoad: false });
  await page.evaluate(() => window.hoplite.ready);
  const swapped = await waitFor(page, async (want) => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === want;
  }, `hoplite-${next.version}`);
  check('the new build\'s worker replaces the old cache',
        swapped || JSON.stringify(await page.evaluate(() => caches.keys())));
  check('the page is the new build',
        (await page.evaluate(() => window.hopliteNextBuild === true)) || 'still the old page');
}

// Runs every check above; `launch(profile)` opens the phone's browser on a profile folder.
export async function checkPhonePage({ launch, site, outDir, viewport, check }) {
  const copy = await mkdtemp(join(tmpdir(), 'hoplite-site-'));
  const profile = await mkdtemp(join(tmpdir(), 'hoplite-phone-'));
  await cp(site, copy, { recursive: true });
  const server = await serve({ dir: copy, host: '127.0.0.1', port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/?seed=1`;
  const context = await launch(profile);
  try {
    const page = await context.newPage();
    page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    const cdp = await context.newCDPSession(page);
    await setInsets(cdp, kInsets);
    const openedMs = Date.now();
    await page.goto(url);
    await page.evaluate(() => window.hoplite.ready);
    const readyMs = Date.now() - openedMs;
    await checkSafeArea(context, page, check, outDir, viewport, kInsets);

    // The tutorial's hand-over is for a first play; this walk is a returning player's.
    const seeded = await page.evaluate(async () => {
      const ok = window.hoplite.writeSetting('firstPlay.ini', 'first', 'play', 0);
      await window.hoplite.saved();
      return ok;
    });
    check('the save says the first play is done', seeded || 'the write failed');
    const walk = await walkToMap(page, cdp, check);
    if (walk) {
      const stats = await page.evaluate(() => window.hoplite.stats());
      console.log(`menu walk: ${walk.taps.join(' ')}; ${walk.scene} from global frame ` +
                  `${walk.mapFrame}, ${walk.framesFromFirstTap} frames and ` +
                  `${(walk.msFromFirstTap / 1000).toFixed(2)} s after the first tap; ` +
                  `${((Date.now() - openedMs) / 1000).toFixed(2)} s from opening the page ` +
                  `(ready after ${(readyMs / 1000).toFixed(2)} s); ${stats.steps} logic steps, ` +
                  `${stats.pictures} pictures, median draw ${stats.drawMsMedian.toFixed(2)} ms, ` +
                  `logic ${stats.logicMsMedian.toFixed(2)} ms`);
      await page.waitForTimeout(4000); // the map's cover lifts
      await page.screenshot({ path: join(outDir, 'screenshot-insets-map.png') });
    }
    await checkInsetsLifted(page, cdp, check, viewport);

    const build = await checkInstallable(page, cdp, check, copy);
    // The new build first, so the offline reload also shows which build a phone keeps.
    await checkNewBuild(page, cdp, check, copy, build);
    await checkOffline(context, page, check, outDir);
  } finally {
    await context.close().catch(() => {});
    server.close();
    await rm(profile, { recursive: true, force: true });
    await rm(copy, { recursive: true, force: true });
  }
}
