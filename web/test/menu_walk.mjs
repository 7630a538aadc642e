// From the title to the map by touch, as a player goes: start, select (the character), select
// (the map), begin. Each button is found in the game's state dump, where menu buttons stand in
// virtual-screen units, and tapped once it takes presses (goBtn 1, fully shown).

const kSteps = [
  { kind: 'startBtn', screen: 'the title' },
  { kind: 'select', screen: 'character select' },
  { kind: 'selectMap', screen: 'map select' },
  { kind: 'begin', screen: 'the power-up shop' },
];
const kWaitMs = 15000;

function dump(page) {
  return page.evaluate(() => window.hoplite.dump());
}

function entity(d, kind) {
  return (d.entities || []).find((e) => e.kind === kind && e.active !== false);
}

// Polls the dump until `test` holds; the dump that passed, or null after `ms`.
async function waitForDump(page, test, ms = kWaitMs) {
  const until = Date.now() + ms;
  for (;;) {
    const d = await dump(page);
    if (test(d)) return d;
    if (Date.now() > until) return null;
    await page.waitForTimeout(50);
  }
}

// The title on show: the start-up's white veil lifted and the start button taking presses.
// Resolves true, or false when it does not come.
export async function waitForTitle(page) {
  const d = await waitForDump(page, (x) => {
    const init = entity(x, 'menuInit');
    const start = entity(x, 'startBtn');
    return init && init.fields.whiteAlpha === 0 && start && start.fields.goBtn === 1;
  });
  return d !== null;
}

async function tap(page, cdp, at) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ ...at, id: 1 }] });
  await page.waitForTimeout(100);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// The launch a tap on begin started: the map's veil, or the tutorial's hand-over.
async function launchTaken(page) {
  const timers = (d) => (entity(d, 'begin') || {}).timers || {};
  const d = await waitForDump(page, (x) => {
    const t = timers(x);
    return /^map:/.test(x.scene) ||
      ['launchVeil', 'tutorialVeil', 'launchMap', 'startTutorial'].some((n) => n in t);
  });
  if (!d) return 'none';
  if (/^map:/.test(d.scene)) return 'over before it was seen';
  const t = timers(d);
  return 'launchVeil' in t || 'launchMap' in t ? 'map' : 'tutorial';
}

// Taps through the menu; returns the figures, or null when a screen did not come. `check`
// records each outcome.
export async function walkToMap(page, cdp, check) {
  const startedMs = Date.now();
  const taps = [];
  let launch = null;
  check('the title comes up from a fresh save', (await waitForTitle(page)) || 'not within 15 s');
  for (const step of kSteps) {
    const d = await waitForDump(page, (x) => {
      const e = entity(x, step.kind);
      return e && e.fields.goBtn === 1 && e.alpha >= 1;
    });
    if (!d) {
      const now = await dump(page);
      check(`${step.screen} shows ${step.kind}, ready for a tap`,
            `not within ${kWaitMs / 1000} s; scene ${now.scene}, ` +
            `buttons ${(now.entities || []).filter((e) => 'goBtn' in e.fields).map((e) => e.kind)}`);
      return null;
    }
    const e = entity(d, step.kind);
    const g = await page.evaluate(() => window.hoplite.geometry());
    taps.push({ kind: step.kind, frame: d.frame, ms: Date.now() });
    await tap(page, cdp, { x: g.x + e.x * g.scale, y: g.y + e.y * g.scale });
    if (step.kind === 'begin') launch = await launchTaken(page);
  }
  check('with the first play done, begin launches the map, not the tutorial',
        launch === 'map' || `launch: ${launch}`);
  const onMap = await waitForDump(page, (x) => /^map:/.test(x.scene) && !!entity(x, 'player'));
  if (!onMap) {
    check('tapping start, select, select and begin brings the map', `scene ${(await dump(page)).scene}`);
    return null;
  }
  const zones = await page.evaluate(() => window.hoplite.zones());
  check('tapping start, select, select and begin brings the map with its touch controls',
        zones.some((z) => z.key === 'right') || `zones ${zones.map((z) => z.key)}`);
  const mapFrame = onMap.frame - onMap.sceneFrame;
  const first = taps[0];
  return {
    scene: onMap.scene,
    mapFrame, // the global frame the map scene began in
    framesFromFirstTap: mapFrame - first.frame,
    msFromFirstTap: Date.now() - first.ms,
    msFromStart: Date.now() - startedMs,
    taps: taps.map((t) => `${t.kind}@${t.frame}`),
  };
}
