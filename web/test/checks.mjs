// What every browser-test script shares: its command-line options and its tally of checks.

export function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}

export const results = [];

export function check(name, outcome) {
  const ok = outcome === true;
  results.push(ok);
  console.log(`${ok ? 'ok  ' : 'FAIL'} - ${name}${ok ? '' : `: ${outcome}`}`);
}
