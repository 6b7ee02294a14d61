#!/usr/bin/env node
// measure-seek.mjs -- seeking back in a replay: a game of some eleven minutes (both briefings,
// level one won, level two's time let run out six times with Continue, the last life lost),
// replayed at x8 in the real window under Xvfb and in the page in headless Chromium, sent ten
// seconds back with Left past its tenth minute; each time from the key to the picture there,
// which the whole re-simulation from the start comes before. Then --verify of each of
// tests/recordings and of the game: the time it takes per virtual hour.
//
//   scripts/measure-seek.mjs [SAMPLES]   (default 5 per target; the page wants make web first)
import { spawnSync } from 'node:child_process';
import { appendFileSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { buildBoth, die, finish, fixed, machineLine, root, say, startDisplay, waitBuild,
         work } from './lib/measure.mjs';
import { seekInPage } from './lib/page-seek.mjs';

const samples = Number(process.argv[2] || 5);
buildBoth('kubra-seek-back', 'kubra-headless');
const headless = join(waitBuild, 'kubra-headless');

// The game: each time up is followed by Continue a second after the lives menu shows.
const scripts = join(root, 'tests/game/scripts');
const game = join(work, 'eleven-minutes.keys');
const trace = join(work, 'trace.jsonl');
const keys = ['level-one-won.keys', 'level-two-set-up.keys']
  .flatMap((file) => readFileSync(join(scripts, file), 'utf8').split('\n'))
  .filter((line) => /^[0-9]/.test(line));
// The time of a trace event (its "t", as written) of the last run, the first or the last found.
const eventTime = (pattern, which) => {
  const found = readFileSync(trace, 'utf8').split('\n').filter((line) => line.includes(pattern));
  return /"t":([0-9.]*)/.exec(which === 'last' ? found.at(-1) : found[0])?.[1] ?? '';
};
for (let i = 0; i < 10; i++) {
  writeFileSync(game, keys.join('\n') + '\n');
  spawnSync(headless, ['--keys', game, '--until', '900', '--trace', trace], { stdio: 'ignore' });
  const menu = eventTime('"Lives left', 'last');
  if (!(Number(menu) > Number(keys.at(-1).split(' ')[0]))) break;
  // A second later, to the digit as the trace wrote it.
  keys.push(`${menu.replace(/^\d+/, (whole) => String(Number(whole) + 1))} enter`);
}
// Its end line, so that the replay runs to it (a key script without one stops at 600 s).
keys.push(`end ${eventTime('"ev":"end"')} out-of-lives level-1 ${eventTime('beat this level')}`);
writeFileSync(game, keys.join('\n') + '\n');
say(`the game: ${keys.at(-1)}`);

const { name } = await startDisplay();
machineLine();
console.log(`seek back 10 s past the tenth minute, key to picture, ${samples} times`);
console.log('window:');
const window = spawnSync(join(waitBuild, 'benchmarks/kubra-seek-back'), [game, String(samples)],
                         { env: { ...process.env, DISPLAY: name } });
appendFileSync(join(work, 'stderr.log'), window.stderr ?? '');
if (window.status !== 0) die('kubra-seek-back failed');
const indented = (line) => console.log(`  ${line}`);
window.stdout.toString().split('\n').filter(Boolean).forEach(indented);
console.log('page:');
await seekInPage(readFileSync(game, 'utf8'), samples, indented);

console.log('--verify per virtual hour, each the mean of 20 runs, the program\'s start-up ' +
            'included');
const recordings = join(root, 'tests/recordings');
for (const recording of [...readdirSync(recordings).filter((file) => file.endsWith('.keys')).sort()
                           .map((file) => join(recordings, file)), game]) {
  const end = Number(/^end (\S+)/m.exec(readFileSync(recording, 'utf8'))[1]);
  // The runs from a shell's loop, as a player's shell starts the program: their time is the
  // program's and its start's, not node's spawning.
  const start = process.hrtime.bigint();
  const verified = spawnSync('sh', ['-c', 'for _ in $(seq 20); do "$0" --verify "$1" || exit; done',
                                    headless, recording], { stdio: 'ignore' });
  if (verified.status !== 0) die(`${recording} did not verify`);
  const ms = Number((process.hrtime.bigint() - start) / 20n) / 1e6;
  console.log(`  ${basename(recording).padEnd(30)} ${fixed(end, 8, 3)} s of play in ` +
              `${fixed(ms, 6, 2)} ms: ${fixed(ms * 3600 / end, 7, 1)} ms per virtual hour`);
}
await finish();
