#!/usr/bin/env node
// measure-memory.mjs -- peak memory. The desktop game's peak resident set (VmHWM) in a real
// window under Xvfb, after the title menu and some seconds of level one, side by side with the
// spinning baseline; and a whole game on the headless runner (both levels won, to the end of the
// demo) under /usr/bin/time -v.
//
//   scripts/measure-memory.mjs [RUNS] [SECONDS]   (default 3 runs, 5 s in level one)
import { spawnSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { buildBoth, die, finish, greenPercent, machineLine, medianText, peakRssKb, root, sleep,
         spinBuild, startGame, stopGame, typeKeys, waitBuild, work } from './lib/measure.mjs';

const runs = Number(process.argv[2] || 3);
const seconds = Number(process.argv[3] || 5);
buildBoth('kubra', 'kubra-headless');

machineLine();
console.log(`peak resident set (VmHWM) in kB, ${runs} runs`);
const peak = { wait: [], spin: [] };
for (let run = 1; run <= runs; run++) {
  const playing = [];
  for (const [build, dir] of [['wait', waitBuild], ['spin', spinBuild]]) {
    const one = await startGame(join(dir, 'kubra'));
    const { display, window } = one;
    await sleep(1);
    await typeKeys(display, window, 'Return', 'Return');
    if (greenPercent(display, window) < 20) die(`the ${build} build did not reach level one`);
    playing.push(one);
  }
  await sleep(seconds);
  peak.wait.push(peakRssKb(playing[0].game.pid));
  peak.spin.push(peakRssKb(playing[1].game.pid));
  console.log(`run ${run}: game ${peak.wait.at(-1)}  spinning baseline ${peak.spin.at(-1)}`);
  for (const game of playing) await stopGame(game);
}
console.log(`median desktop game: ${medianText(peak.wait, 0)} kB; ` +
            `spinning baseline: ${medianText(peak.spin, 0)} kB`);

// Level one and level two won along the scenario routes (which hold at this clock), then Space
// on the demo's last screen.
const scripts = join(root, 'tests/game/scripts');
const keys = ['level-one-won.keys', 'level-two-set-up.keys', 'level-two-won.keys']
  .map((file) => readFileSync(join(scripts, file), 'utf8')).join('') + '28 space\n';
const headless = [];
for (let run = 1; run <= runs; run++) {
  const report = join(work, 'time.txt');
  const ran = spawnSync('/usr/bin/time', ['-v', '-o', report, join(waitBuild, 'kubra-headless'),
                                          '--clock', '43200', '--keys', '-'],
                        { input: keys, stdio: ['pipe', 'inherit', 'ignore'] });
  if (ran.status !== 0) die('the headless playthrough did not end with status 0');
  headless.push(Number(/Maximum resident set size \(kbytes\): (\d+)/
    .exec(readFileSync(report, 'utf8'))[1]));
}
console.log(`headless playthrough of both levels: ${headless.join(' ')} kB; ` +
            `median ${medianText(headless, 0)} kB`);
await finish();
