// Real touches for the browser test (CDP Input.dispatchTouchEvent, fingers by id) and a
// recorder of the figure the fingers move, read from the game's state dump every frame.

// The middle of a touch zone (virtual-screen units) in the page's CSS pixels.
export function touchPoint(zone, geometry) {
  const u = (zone.x1 + zone.x2) / 2, v = zone.y1 + (zone.y2 - zone.y1) * 0.6;
  return { x: geometry.x + u * geometry.scale, y: geometry.y + v * geometry.scale };
}

function mark(page, name) {
  return page.evaluate((n) => {
    const run = window.__hopliteRun;
    run.marks.push({ name: n, frame: run.frame });
  }, name);
}

// One finger holds `hold`; a second taps each of `taps` in turn meanwhile; then both lift.
export async function playTouches(page, cdp, { hold, taps, holdMs }) {
  const send = (type, touchPoints) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
  const first = { x: hold.x, y: hold.y, id: 1 };
  const started = Date.now();
  await send('touchStart', [first]);
  await mark(page, 'hold');
  await page.waitForTimeout(300);
  for (const tap of taps) {
    await send('touchStart', [first, { x: tap.at.x, y: tap.at.y, id: 2 }]);
    await mark(page, `tap ${tap.name}`);
    await page.waitForTimeout(120);
    // A touchEnd lifts every finger; an event that lists only the first lifts the second.
    await send('touchMove', [first]);
    await mark(page, `tap end ${tap.name}`);
    await page.waitForTimeout(400);
  }
  await page.waitForTimeout(Math.max(0, holdMs - (Date.now() - started)));
  await send('touchEnd', []);
  await mark(page, 'release');
  await page.waitForTimeout(500);
}

// Records the first entity of `kind` at every animation frame while `act` runs. Returns
// { start, end, samples, after, marks, sounds }: samples from the first finger change to the
// release, after those from a few frames past the release on.
export async function sampleFigure(page, kind, act) {
  await page.evaluate((k) => {
    const run = { samples: [], marks: [], sounds: [], frame: 0, on: true };
    window.__hopliteRun = run;
    const take = () => {
      if (!run.on) return;
      const d = window.hoplite.dump();
      run.frame = d.frame;
      for (const call of d.sounds || []) if (call.op === 'play') run.sounds.push(call.name);
      const e = d.entities.find((x) => x.kind === k);
      if (e) {
        run.samples.push({ frame: d.frame, x: e.x, y: e.y, vspeed: e.vspeed,
                           sprite: e.sprite, pose: e.pose });
      }
      requestAnimationFrame(take);
    };
    take();
  }, kind);
  await act();
  const run = await page.evaluate(() => {
    window.__hopliteRun.on = false;
    return window.__hopliteRun;
  });
  const at = (name) => (run.marks.find((m) => m.name === name) || { frame: Infinity }).frame;
  const holdFrame = at('hold'), releaseFrame = at('release');
  return {
    start: run.samples.find((s) => s.frame <= holdFrame) || run.samples[0],
    end: run.samples[run.samples.length - 1],
    samples: run.samples.filter((s) => s.frame >= holdFrame && s.frame <= releaseFrame),
    // The lift reaches the game in the next step; a few frames later nothing may move.
    after: run.samples.filter((s) => s.frame >= releaseFrame + 3),
    marks: run.marks,
    sounds: run.sounds,
  };
}
