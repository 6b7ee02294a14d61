#!/usr/bin/env node
// measure-startup.mjs -- start-up of the desktop game under Xvfb, side by side with the spinning
// baseline: from the moment the program is started to its window being mapped, and to the first
// picture (the title menu) in that window, read back from the X server by kubra-startup-probe.
//
//   scripts/measure-startup.mjs [RUNS]   (default 11 runs of each build, taken in turn)
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { ask, buildBoth, die, finish, fixed, machineLine, median, medianText, ratio, spinBuild,
         startDisplay, waitBuild } from './lib/measure.mjs';

const runs = Number(process.argv[2] || 11);
buildBoth('kubra', 'kubra-startup-probe');
const probe = join(waitBuild, 'benchmarks/kubra-startup-probe');
if (!existsSync(probe)) die(`no ${probe}: the probe needs Xlib (libx11-dev)`);

const { name } = await startDisplay();
const times = { wait: { mapped: [], picture: [] }, spin: { mapped: [], picture: [] } };
machineLine();
console.log(`start-up in ms, ${runs} runs of each build, one Xvfb`);
for (let run = 1; run <= runs; run++) {
  for (const [build, dir] of [['wait', waitBuild], ['spin', spinBuild]]) {
    const said = await ask(probe, [join(dir, 'kubra')], { env: { DISPLAY: name } });
    // The probe prints "mapped_ms=M picture_ms=P".
    const found = /mapped_ms=([\d.]+) picture_ms=([\d.]+)/.exec(said ?? '');
    if (!found) die(`run ${run} of the ${build} build: no picture (see the probe's message)`);
    const [mapped, picture] = [Number(found[1]), Number(found[2])];
    times[build].mapped.push(mapped);
    times[build].picture.push(picture);
    console.log(`run ${String(run).padStart(2)} ${build}: window mapped ${fixed(mapped, 6, 1)}  ` +
                `first picture ${fixed(picture, 6, 1)}`);
  }
}
const [pw, ps] = [median(times.wait.picture), median(times.spin.picture)];
const both = ({ mapped, picture }) =>
  `window mapped ${medianText(mapped, 1)} ms, first picture ${medianText(picture, 1)} ms`;
console.log(`median game:              ${both(times.wait)}`);
console.log(`median spinning baseline: ${both(times.spin)} (baseline / game: ${ratio(ps, pw)})`);
await finish();
