// What the browser test plays, and what it expects to see, in one place. The default is the
// first map with the Spartan; HOPLITE_SCENARIO=test picks the runner's own test scene.
const testScene = {
  scene: 'test', // the page's ?scene=
  seed: 1, // the page's ?seed=, so every run sees the same game
  figure: 'testMover', // the kind the fingers move, as the state dump names it
  hold: 'right', // the touch zone (by its key) held by the first finger throughout
  taps: ['space', 'up'], // zones tapped by a second finger while the first holds: attack, jump
  settleMs: 800, // the figure lands on the ground first
  holdMs: 1800,

  // Each check gets the run: { start, end, samples, marks, sounds } where samples are the
  // figure's { frame, x, y, vspeed, sprite, pose } at every frame of the hold, start and end
  // the figure before and after it, marks the frame at each finger change, sounds the names
  // played meanwhile. A check returns true, or a string saying what went wrong.
  checks: {
    'moved right while the zone was held': (run) =>
      Math.max(...run.samples.map((s) => s.x)) - run.start.x > 60 ||
      `x went from ${run.start.x} to at most ${Math.max(...run.samples.map((s) => s.x))}`,
    'jumped when the jump zone was tapped': (run) =>
      run.start.y - Math.min(...run.samples.map((s) => s.y)) > 20 ||
      `y started at ${run.start.y}, lowest ${Math.min(...run.samples.map((s) => s.y))}`,
    'kept running while the second finger tapped': (run) => keptMoving(run),
    'the jump sound played': (run) => run.sounds.includes('snd_jump') || `sounds: ${run.sounds}`,
  },
};

const firstMap = {
  scene: 'map:1',
  seed: 1,
  figure: 'player',
  // The cover lifts at about frame 214; the hold then ends before the first soldier (spawned
  // at frame 300, 600 or more away) can reach him, so no blow moves him during the checks.
  settleMs: 4000,
  hold: 'right',
  taps: ['space', 'up'],
  holdMs: 1800,
  checks: {
    'the Spartan moved right while the zone was held': (run) =>
      Math.max(...run.samples.map((s) => s.x)) - run.start.x > 60 ||
      `x went from ${run.start.x} to at most ${Math.max(...run.samples.map((s) => s.x))}`,
    'the Spartan jumped when the jump zone was tapped': (run) =>
      run.start.y - Math.min(...run.samples.map((s) => s.y)) > 20 ||
      `y started at ${run.start.y}, lowest ${Math.min(...run.samples.map((s) => s.y))}`,
    'the Spartan swung when the attack zone was tapped': (run) =>
      run.samples.some((s) => /att/i.test(s.pose || '')) ||
      `poses: ${[...new Set(run.samples.map((s) => s.pose))]}`,
    'kept running while the second finger tapped': (run) => keptMoving(run),
  },
};

const scenarios = { test: testScene, map: firstMap };
export const scenario = scenarios[process.env.HOPLITE_SCENARIO || 'map'];
if (!scenario) throw new Error(`no scenario ${process.env.HOPLITE_SCENARIO}`);

// The held finger still moves the figure in the frames after each tap ends.
function keptMoving(run) {
  for (const mark of run.marks.filter((m) => m.name.startsWith('tap end'))) {
    const after = run.samples.filter((s) => s.frame >= mark.frame && s.frame <= mark.frame + 12);
    if (after.length < 2 || !(after[after.length - 1].x > after[0].x)) {
      return `no movement in the frames after ${mark.name} (frame ${mark.frame})`;
    }
  }
  return true;
}
