#!/usr/bin/env node
// measure-cpu.mjs -- the desktop game's CPU in a real window under Xvfb, side by side with the
// spinning baseline: idle at the title menu; in level one with the player still and the enemies
// stepping; and in level one with the player stepping down and up four times a second
// (xdotool's keys).
//
//   scripts/measure-cpu.mjs [RUNS] [SECONDS]   (default 3 runs of 20 s for each scene)
//   KUBRA_MEASURE_BEFORE=COMMIT scripts/measure-cpu.mjs   (that commit's game beside them)
//
// In each run every program plays at once, each on an X server of its own, so that all see the
// same load. The figures are CPU time (user and system, all threads) over the window of SECONDS,
// in percent of one core, for the program and for its X server, and the times a second its
// threads went to sleep and woke again (voluntary context switches); the medians of the runs
// are printed last, with each program's ratio to the game. With Debian's dosbox installed
// (apt-get install dosbox), the title scene also runs an emulator at its prompt beside them, as
// a reference measured in the same window. With KUBRA_MEASURE_BEFORE, the game as it was at
// that commit plays beside this one in every scene.
import { execFileSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { buildBefore, buildBoth, cpuPercent, cpuTicks, die, finish, fixed, gameWindow,
         greenPercent, key, machineLine, median, medianText, peakRssKb, perSecond, ratio, say,
         sleep, spinBuild, startDisplay, startGame, startOn, stopGame, typeKeys, waitBuild,
         wakeCount, work } from './lib/measure.mjs';

const runs = Number(process.argv[2] || 3);
const seconds = Number(process.argv[3] || 20);
buildBoth('kubra');
const before = buildBefore(['kubra']);

let reference = null;
try {
  reference = execFileSync('sh', ['-c', 'command -v dosbox']).toString().trim();
} catch {
  say('no dosbox installed: the title scene runs without the emulator beside it');
}
const emulator = 'dosbox at its prompt';

// The games of every scene, by name, and their builds; dosbox joins the title scene.
const games = [{ name: 'game', build: waitBuild }];
if (before) games.push({ name: `before (${before.commit})`, build: before.build });
games.push({ name: 'spinning baseline', build: spinBuild });

const readings = {};  // by "scene/name": { cpu, wakes, xcpu }, each the runs' figures
const peakKb = [];
const referenceKb = [];

// One run of a scene: adds each program's readings to `readings`, and the game's peak resident
// set to peakKb (dosbox's to referenceKb).
async function runScene(where, run) {
  const playing = [];  // { name, game, server, display, window }
  for (const { name, build } of games) {
    playing.push({ name, ...(await startGame(join(build, 'kubra'))) });
  }
  if (where === 'title' && reference) {
    // At its Z:\> prompt, with a configuration of its defaults written in a home of its own.
    const { name: display, server } = await startDisplay();
    mkdirSync(join(work, 'dosbox-home'), { recursive: true });
    const game = startOn(display, reference, [], {
      env: { HOME: join(work, 'dosbox-home'), SDL_VIDEODRIVER: 'x11' }, log: 'dosbox.log' });
    if (!(await gameWindow(display, '^DOSBox'))) die(`no dosbox window on ${display}`);
    playing.push({ name: emulator, game, server, display });
  }
  await sleep(1);  // the title menu is up
  for (const { display, window } of playing.slice(0, games.length)) {
    if (where !== 'title') {
      // "Play game", then any key to end the briefing.
      await typeKeys(display, window, 'Return', 'Return');
      if (greenPercent(display, window) < 20) die(`the game on ${display} did not reach level one`);
    } else if (greenPercent(display, window) >= 5) {
      die(`the game on ${display} does not show the title menu`);
    }
  }
  const read = () => playing.map(({ game, server }) => ({
    ticks: cpuTicks(game.pid), x: cpuTicks(server.pid), wakes: wakeCount(game.pid) }));
  const first = read();
  let moving = false;
  const players = [];
  if (where === 'level-one-moving') {
    moving = true;
    for (const { display, window } of playing) {
      // From its start the player can step down and back; no enemy comes there.
      players.push((async () => {
        for (let k = 0; k < seconds * 2 && moving; k++) {
          await key(display, window, 'Down');
          await sleep(0.25);
          await key(display, window, 'Up');
          await sleep(0.25);
        }
      })());
    }
  }
  await sleep(seconds);
  const last = read();
  moving = false;
  await Promise.all(players);
  peakKb.push(peakRssKb(playing[0].game.pid));
  if (playing.length > games.length) referenceKb.push(peakRssKb(playing.at(-1).game.pid));
  playing.forEach(({ name }, i) => {
    const figures = (readings[`${where}/${name}`] ??= { cpu: [], wakes: [], xcpu: [] });
    figures.cpu.push(cpuPercent(first[i].ticks, last[i].ticks, seconds));
    figures.xcpu.push(cpuPercent(first[i].x, last[i].x, seconds));
    figures.wakes.push(perSecond(first[i].wakes, last[i].wakes, seconds));
    console.log(`${where.padEnd(16)} run ${run}  ${name.padEnd(22)} ` +
                `${fixed(figures.cpu.at(-1), 6, 2)} %  ${fixed(figures.wakes.at(-1), 6, 1)} ` +
                `wakes/s   its X ${fixed(figures.xcpu.at(-1), 5, 2)} %`);
  });
  for (const game of playing) await stopGame(game);
}

machineLine();
console.log(`CPU in percent of one core over ${seconds} s, ${runs} runs; wakes: voluntary ` +
            'context switches');
for (const where of ['title', 'level-one', 'level-one-moving']) {
  for (let run = 1; run <= runs; run++) await runScene(where, run);
  const names = games.map(({ name }) => name);
  if (where === 'title' && reference) names.push(emulator);
  const game = readings[`${where}/game`];
  for (const name of names) {
    const { cpu, wakes, xcpu } = readings[`${where}/${name}`];
    const [c, w] = [median(cpu), median(wakes)];
    let line = `${where.padEnd(16)} median ${name.padEnd(22)} ${fixed(c, 6, 2)} %  ` +
               `${fixed(w, 6, 1)} wakes/s   its X ${fixed(median(xcpu), 5, 2)} %`;
    if (name !== 'game') {
      line += `   | CPU / game's ${ratio(c, median(game.cpu))}, wakes / game's ` +
              ratio(w, median(game.wakes));
    }
    console.log(line);
  }
}
console.log(`peak resident set of the game (VmHWM): median ${medianText(peakKb, 0)} kB`);
if (referenceKb.length) {
  console.log('peak resident set of dosbox at its prompt (VmHWM): median ' +
              `${medianText(referenceKb, 0)} kB`);
}
await finish();
