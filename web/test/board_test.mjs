// The browser's online board: starts its own Redis and hoplite-board on loopback (the page's
// origin its only CORS origin), points the page at it, posts a score through the game and
// checks that the board holds it, and that another origin gets no CORS header.
//   node web/test/board_test.mjs [--site DIR] [--chromium PATH] [--board PATH]
import { spawn } from 'node:child_process';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

import { serve } from '../serve.mjs';
import { check, option, results } from './checks.mjs';

const kChromiumFlags = ['--headless', '--disable-gpu', '--no-first-run',
                        '--disable-background-networking', '--disable-component-update'];
const kTimeLimitMs = 90000;


function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

// Starts a child and resolves once a line of its output matches `ready`.
function startChild(command, args, env, ready, stream = 'stdout') {
  const child = spawn(command, args, { env: { ...process.env, ...env },
                                       stdio: ['ignore', 'pipe', 'pipe'] });
  let log = '';
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`${command} did not start: ${log}`)), 10000);
    child.stderr.on('data', (d) => { log += d; });
    child[stream].on('data', (d) => {
      if (stream === 'stdout') log += d;
      const m = ready.exec(log);
      if (m) {
        clearTimeout(timer);
        resolve({ child, match: m });
      }
    });
    child.on('exit', (code) => reject(new Error(`${command} exited ${code}: ${log}`)));
  });
}

async function within(ms, probe) {
  const end = Date.now() + ms;
  for (;;) {
    const got = await probe();
    if (got || Date.now() > end) return got;
    await new Promise((r) => setTimeout(r, 100));
  }
}

async function main() {
  const site = option('--site', 'build/web/site');
  const executablePath = option('--chromium', process.env.CHROMIUM || '/usr/bin/chromium');
  const boardBinary = option('--board', 'build/release/server/hoplite-board');
  const dir = await mkdtemp(join(tmpdir(), 'hoplite-board-'));
  const children = [];
  const server = await serve({ dir: site, host: '127.0.0.1', port: 0 });
  const origin = `http://127.0.0.1:${server.address().port}`;
  let context;
  try {
    const redisPort = await freePort();
    children.push((await startChild('redis-server',
      ['--port', String(redisPort), '--bind', '127.0.0.1', '--save', '', '--dir', dir], {},
      /Ready to accept connections/)).child);
    const config = join(dir, 'board.json');
    await writeFile(config, JSON.stringify({ corsOrigins: [origin] }));
    const board = await startChild(boardBinary, ['--listen', '127.0.0.1:0', '--config', config],
      { HOPLITE_BOARD_REDIS: `127.0.0.1:${redisPort}` }, /listening on (127\.0\.0\.1:\d+)/);
    children.push(board.child);
    const boardUrl = `http://${board.match[1]}`;

    context = await chromium.launchPersistentContext(join(dir, 'profile'), {
      executablePath, args: kChromiumFlags, headless: true,
    });
    const page = await context.newPage();
    page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
    await page.goto(`${origin}/`);
    await page.evaluate(() => window.hoplite.ready);
    check('the page takes the board\'s address',
          (await page.evaluate((u) => window.hoplite.setBoardUrl(u), boardUrl)) || 'refused');
    await page.evaluate(() => window.hoplite.saved());
    await page.reload();
    await page.evaluate(() => window.hoplite.ready);

    // A run of a minute with three sword kills and their coins: 60 + 45 + 225.
    await page.evaluate(() => window.hoplite.boardPost('best', 330,
      'time 1:0 kills 3/0/0/0/0 bosses 0 coins 9'));
    const standing = await within(10000, async () => {
      const s = await page.evaluate(() => window.hoplite.boardStanding('best'));
      return s.place === 1 ? s : null;
    });
    check('the page\'s post reaches the board and comes back with its place',
          standing !== null || 'no place after 10 s');
    check('the service answers the page\'s health query',
          (await page.evaluate(() => window.hoplite.boardStanding('best'))).available === true ||
          'unavailable');
    const top = await (await fetch(`${boardUrl}/v1/boards/best/top`)).json();
    check('the board holds the score', (top.entries.length === 1 && top.entries[0].value === 330) ||
          JSON.stringify(top));

    const corsFor = async (from) =>
      (await fetch(`${boardUrl}/v1/health`, { headers: { Origin: from } }))
        .headers.get('access-control-allow-origin');
    check('the page\'s origin gets the CORS header', (await corsFor(origin)) === origin ||
          String(await corsFor(origin)));
    check('another origin gets none', (await corsFor('http://elsewhere.example')) === null ||
          String(await corsFor('http://elsewhere.example')));
  } finally {
    if (context) await context.close().catch(() => {});
    server.close();
    for (const c of children.reverse()) c.kill('SIGTERM');
    await new Promise((r) => setTimeout(r, 300));
    await rm(dir, { recursive: true, force: true });
  }
}

const timer = setTimeout(() => {
  check('the test finishes in time', `still running after ${kTimeLimitMs / 1000} s`);
  process.exit(1);
}, kTimeLimitMs);

try {
  await main();
} catch (e) {
  check('the test runs to its end', String(e.stack || e));
}
clearTimeout(timer);
const failed = results.filter((r) => !r).length;
console.log(`${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
