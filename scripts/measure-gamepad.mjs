#!/usr/bin/env node
// measure-gamepad.mjs -- the desktop game's CPU idle at the title menu in a real window under
// Xvfb with a game controller plugged in (kubra-gamepad-game: the game with one of SDL's virtual
// controllers), side by side with the game without one: CPU in percent of one core and wakes a
// second (the voluntary context switches of all its threads).
//
//   scripts/measure-gamepad.mjs [RUNS] [SECONDS]   (default 3 runs of 20 s)
//
// KUBRA_MEASURE_GAMEPAD_BUILD chooses the build directory (build/measure-gamepad).
import { constants, openSync } from 'node:fs';
import { join } from 'node:path';
import { build, cpuPercent, cpuTicks, finish, fixed, machineLine, median, noteBuiltFrom,
         perSecond, root, run, say, sleep, startGame, stopGame, wakeCount,
         work } from './lib/measure.mjs';

const runs = Number(process.argv[2] || 3);
const seconds = Number(process.argv[3] || 20);
const padBuild = process.env.KUBRA_MEASURE_GAMEPAD_BUILD || join(root, 'build/measure-gamepad');

noteBuiltFrom('src', 'tests', 'CMakeLists.txt');
say(`building kubra and kubra-gamepad-game in ${padBuild}`);
build(root, padBuild, ['kubra', 'kubra-gamepad-game', '-j', '6'],
      ['-DKUBRA_TESTS=ON', '-DKUBRA_BENCHMARKS=OFF']);

machineLine();
console.log(`CPU at the title menu in percent of one core over ${seconds} s, ${runs} runs`);
// The controller's commands come on descriptor 3; none are sent, it is only plugged in. Opened
// for writing too, so that it never reaches its end while the game reads it.
run('mkfifo', [join(work, 'commands')]);
const commands = openSync(join(work, 'commands'), constants.O_RDWR);
const figures = { without: [], with: [], withoutWakes: [], withWakes: [] };
const line = (what, cpu, wakes) =>
  `${what}: no controller ${fixed(cpu[0], 5, 2)} % ${fixed(wakes[0], 6, 1)} wakes/s   ` +
  `one controller ${fixed(cpu[1], 5, 2)} % ${fixed(wakes[1], 6, 1)} wakes/s`;
for (let i = 1; i <= runs; i++) {
  const games = [];
  for (const program of [join(padBuild, 'kubra'), join(padBuild, 'tests/kubra-gamepad-game')]) {
    games.push(await startGame(program, { env: { SDL_AUDIODRIVER: 'dummy' }, fds: [commands] }));
  }
  await sleep(2);
  const read = () => games.map(({ game }) => [cpuTicks(game.pid), wakeCount(game.pid)]);
  const first = read();
  await sleep(seconds);
  const last = read();
  for (const game of games) await stopGame(game);
  const cpu = [0, 1].map((g) => cpuPercent(first[g][0], last[g][0], seconds));
  const wakes = [0, 1].map((g) => perSecond(first[g][1], last[g][1], seconds));
  figures.without.push(cpu[0]);
  figures.with.push(cpu[1]);
  figures.withoutWakes.push(wakes[0]);
  figures.withWakes.push(wakes[1]);
  console.log(line(`title menu run ${i}`, cpu, wakes));
}
console.log(line('title menu median', [median(figures.without), median(figures.with)],
                 [median(figures.withoutWakes), median(figures.withWakes)]));
await finish();
