#!/usr/bin/env node
// measure-sound.mjs -- the quiet sound device: the game idle at the title menu in a real window
// under Xvfb with SDL's dummy audio driver, side by side with the same game finding no sound
// device; how soon a tone sounds after its call when the device has to wake from its rest, beside
// a tone with the device awake (kubra-tone-latency on the dummy and the disk drivers); and the
// same on the sound server of Debian 12's desktops, a private PipeWire over a null sink, through
// SDL's pipewire and pulseaudio drivers: the first diamond's tone after a rest, from its key to
// the server, and what the game and the servers cost while the device rests.
//
//   scripts/measure-sound.mjs [RUNS] [SECONDS] [TONES]   (default 3 runs of 20 s, 5 tones a driver)
//
// Installs pipewire, wireplumber and pipewire-pulse if they are missing (scripts/lib/pipewire.mjs).
import { join } from 'node:path';
import { build, cpuPercent, cpuTicks, die, finish, gameOptions, key, machineLine, median,
         medianText, noteBuiltFrom, root, run, say, sleep, startGame, startOn, stop, stopGame,
         typeKeys, waitBuild, work } from './lib/measure.mjs';
import { captureSink, installPipewire, startPipewire } from './lib/pipewire.mjs';

const runs = Number(process.argv[2] || 3);
const seconds = Number(process.argv[3] || 20);
const tones = Number(process.argv[4] || 5);
const serverDrivers = ['pipewire', 'pulseaudio'];
const toneLatency = join(waitBuild, 'benchmarks/kubra-tone-latency');

noteBuiltFrom('src', 'benchmarks', 'CMakeLists.txt');
say(`building kubra, kubra-tone-latency and kubra-tone-arrival in ${waitBuild}`);
build(root, waitBuild, ['kubra', 'kubra-tone-latency', 'kubra-tone-arrival', '-j', '6'],
      gameOptions);
installPipewire();

// The game on a display of its own with an audio driver, once its window is up.
const startGameWith = (driver) =>
  startGame(join(waitBuild, 'kubra'), { env: { SDL_AUDIODRIVER: driver } });
const ticksOf = (children) => children.reduce((sum, { pid }) => sum + cpuTicks(pid), 0);
const listed = (xs) => xs.map((x) => x.toFixed(2)).join(' ');

machineLine();
console.log(`CPU at the title menu in percent of one core over ${seconds} s, ${runs} runs`);
const idle = { dummy: [], none: [] };
const idleLine = (what, dummy, none) =>
  `title menu ${what}: dummy audio driver ${dummy.padStart(5)}   ` +
  `no sound device ${none.padStart(5)}`;
for (let i = 1; i <= runs; i++) {
  // SDL knows no driver of that name: the game finds no sound device.
  const games = [await startGameWith('dummy'), await startGameWith('none')];
  await sleep(2);  // the title menu is up, and the device has gone to rest
  const first = games.map(({ game }) => cpuTicks(game.pid));
  await sleep(seconds);
  const last = games.map(({ game }) => cpuTicks(game.pid));
  for (const game of games) await stopGame(game);
  idle.dummy.push(cpuPercent(first[0], last[0], seconds));
  idle.none.push(cpuPercent(first[1], last[1], seconds));
  console.log(idleLine(`run ${i}`, idle.dummy.at(-1).toFixed(2), idle.none.at(-1).toFixed(2)));
}
console.log(idleLine('median', median(idle.dummy).toFixed(2), median(idle.none).toFixed(2)));

run(toneLatency, [], { env: { SDL_AUDIODRIVER: 'dummy' }, shown: true, quiet: false });
run(toneLatency, [], { env: { SDL_AUDIODRIVER: 'disk', SDL_DISKAUDIOFILE: join(work, 'sound.raw') },
                       shown: true });

const servers = await startPipewire();
const version = /Linked with libpipewire (\S+)/.exec(run('pipewire', ['--version']))?.[1];
console.log(`on a private PipeWire ${version} with WirePlumber and pipewire-pulse, over a ` +
            'null sink');
// With SDL_AUDIODRIVER unset, the driver the game takes where both servers answer.
const unset = run(toneLatency, ['1'], { env: { SDL_AUDIODRIVER: undefined }, quiet: false });
console.log(`unset SDL_AUDIODRIVER: ${unset.split('\n')[0].replace(/, .*/, '')}`);

console.log('CPU at the title menu, the device resting, in percent of one core over ' +
            `${seconds} s, ${runs} runs: the game, and pipewire + wireplumber + pipewire-pulse`);
for (const driver of serverDrivers) {
  const gameCpu = [];
  const serverCpu = [];
  for (let i = 1; i <= runs; i++) {
    const playing = await startGameWith(driver);
    await sleep(2);
    const [g0, s0] = [cpuTicks(playing.game.pid), ticksOf(servers)];
    await sleep(seconds);
    const [g1, s1] = [cpuTicks(playing.game.pid), ticksOf(servers)];
    await stopGame(playing);
    gameCpu.push(cpuPercent(g0, g1, seconds));
    serverCpu.push(cpuPercent(s0, s1, seconds));
  }
  console.log(`${driver.padEnd(10)} game ${listed(gameCpu)} (median ${medianText(gameCpu, 2)})   ` +
              `servers ${listed(serverCpu)} (median ${medianText(serverCpu, 2)})`);
}

// window-diamond.keys: "Play game", the briefing's key, and the route to the diamond at
// (70, 170), whose last step is held back until the device has rested.
console.log(`the first diamond's tone after a 2.5 s rest, from its key to the server, in ms, ` +
            `${tones} runs`);
const arrivals = Object.fromEntries(serverDrivers.map((driver) => [driver, []]));
for (let i = 1; i <= tones; i++) {
  for (const driver of serverDrivers) {
    const playing = await startGameWith(driver);
    await typeKeys(playing.display, playing.window, 'Return', 'space');
    await key(playing.display, playing.window, 'Left', 'Down', 'Down', 'Down', 'Down', 'Down',
              'Down', 'Down', 'Right', 'Right', 'Right', 'Right', 'Right');
    await sleep(2.5);
    // The capture ends once the probe has read the tone and gone.
    const capture = captureSink();
    const probe = startOn(playing.display, join(waitBuild, 'benchmarks/kubra-tone-arrival'),
                          [playing.window, 'Right'],
                          { stdin: capture.stdout, stdout: 'pipe', stderr: 'inherit' });
    let said = '';
    probe.stdout.on('data', (chunk) => { said += chunk; });
    const status = await new Promise((done) => probe.once('close', done));
    await stop(capture);
    await stopGame(playing);
    if (status !== 0) die(`no tone through ${driver}: ${said.trim()}`);
    arrivals[driver].push(said.trim());
  }
}
for (const driver of serverDrivers) {
  const ms = arrivals[driver];
  console.log(`${driver.padEnd(10)} ${ms.join(' ')} (median ${medianText(ms.map(Number), 2)})`);
}

for (const driver of serverDrivers) {
  run(toneLatency, [], { env: { SDL_AUDIODRIVER: driver }, shown: true, quiet: false });
}
await finish();
