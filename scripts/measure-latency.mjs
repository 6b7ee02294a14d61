#!/usr/bin/env node
// measure-latency.mjs -- key to picture: kubra-key-to-picture sends key presses to the real game
// on the desktop machine through the X server, at the title menu and in level one, and times each
// from its sending to the window handing the answering picture on to the display. The game with
// its wait point and the spinning baseline (--spin) take turns.
//
//   scripts/measure-latency.mjs [RUNS] [KEYS]   (default 3 runs of 400 keys per scene and build)
//   KUBRA_MEASURE_BEFORE=COMMIT scripts/measure-latency.mjs   (that commit's game takes turns too)
//
// With KUBRA_MEASURE_BEFORE, the desktop machine and the game of that commit are timed by this
// tree's benchmark, so that both are timed alike.
import { spawnSync } from 'node:child_process';
import { appendFileSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { buildBefore, buildBoth, die, finish, fixed, machineLine, median, startDisplay,
         waitBuild, work } from './lib/measure.mjs';

const runs = Number(process.argv[2] || 3);
const keys = Number(process.argv[3] || 400);
buildBoth('kubra-key-to-picture');
const before = buildBefore(['kubra-key-to-picture'], { ourBenchmarks: true });
const bench = (build) => join(build, 'benchmarks/kubra-key-to-picture');
const modes = [{ mode: 'wait', bench: bench(waitBuild), flag: [] }];
if (before) modes.push({ mode: 'before', bench: bench(before.build), flag: [] });
modes.push({ mode: 'spin', bench: bench(waitBuild), flag: ['--spin'] });

// Each benchmark's scene, and its counters median_us, p99_us and max_us, from the CSV's columns
// by their names.
function counters(csv) {
  const [header, ...rows] = csv.trim().split('\n').map((line) => line.split(','));
  const column = (name) => header.indexOf(`"${name}"`);
  return rows.map((row) => ({
    scene: row[0].replace(/^"key_to_picture\//, '').replace(/\/.*/, ''),
    median: Number(row[column('median_us')]),
    p99: Number(row[column('p99_us')]),
    max: Number(row[column('max_us')]),
  }));
}

const { name } = await startDisplay();
machineLine();
console.log(`key to picture in microseconds, ${runs} runs of ${keys} keys for each scene and ` +
            'build');
if (before) console.log(`before: the game of commit ${before.commit}`);
const medians = {};
const p99s = {};
for (let run = 1; run <= runs; run++) {
  for (const { mode, bench: program, flag } of modes) {
    const ran = spawnSync(program, [`--keys=${keys}`, ...flag, '--benchmark_format=csv'],
                          { env: { ...process.env, DISPLAY: name } });
    appendFileSync(join(work, 'stderr.log'), ran.stderr ?? '');
    if (ran.status !== 0) {
      const said = readFileSync(join(work, 'stderr.log'), 'utf8').split('\n')
        .filter((line) => line && !line.startsWith('ALSA')).slice(-3).join('\n');
      die(`run ${run} (${mode}) failed: ${said}`);
    }
    for (const { scene, median: m, p99, max } of counters(ran.stdout.toString())) {
      console.log(`run ${run} ${scene.padEnd(10)} ${mode.padEnd(6)}: median ${fixed(m, 8, 1)}  ` +
                  `p99 ${fixed(p99, 8, 1)}  max ${fixed(max, 8, 1)}`);
      (medians[`${scene}.${mode}`] ??= []).push(m);
      (p99s[`${scene}.${mode}`] ??= []).push(p99);
    }
  }
}
for (const scene of ['title_menu', 'level_one']) {
  for (const { mode } of modes) {
    console.log(`median of the runs, ${scene.padEnd(10)} ${mode.padEnd(6)}: median ` +
                `${fixed(median(medians[`${scene}.${mode}`]), 8, 1)}  ` +
                `p99 ${fixed(median(p99s[`${scene}.${mode}`]), 8, 1)}`);
  }
}
await finish();
