#!/usr/bin/env node
// measure-faults.mjs -- both programs on their failure paths, each tried several times: no
// screen, signals in the window game, a full disk under --trace, endless key input. One line
// each: what was tried, how often, the exit statuses seen, the slowest end, and what it printed.
//
//   scripts/measure-faults.mjs [BUILD_DIR]     (build/default by default)
//
// The signals need Xvfb and xdotool (scripts/install-deps brings them), the full disk root (its
// device is made with mknod).
import { spawnSync } from 'node:child_process';
import { closeSync, existsSync, mkdirSync, openSync, readdirSync, readFileSync, rmSync,
         writeFileSync } from 'node:fs';
import { constants } from 'node:os';
import { join, resolve } from 'node:path';
import { ask, finish, gameWindow, run, sleep, start, startDisplay, stop, toPlaces,
         work } from './lib/measure.mjs';

const build = resolve(process.argv[2] || 'build/default');
const kubra = join(build, 'kubra');
const headless = join(build, 'kubra-headless');
const out = join(work, 'out');

const seconds = (from) => Number(process.hrtime.bigint() - from) / 1e9;
const statusOf = ({ status, signal }) => status ?? 128 + constants.signals[signal];
const row = (label, text) => console.log(`${label.padEnd(44)} ${text}`);
// The distinct figures of some runs, in the order sort -u gives, each followed by a blank.
const distinct = (xs) => [...new Set(xs.map(String))].sort().map((x) => `${x} `).join('');
// The files below a folder: { name, regular }.
const below = (dir) => readdirSync(dir, { withFileTypes: true }).flatMap((entry) =>
  (entry.isDirectory() ? below(join(dir, entry.name))
                       : [{ name: entry.name, regular: entry.isFile() }]));
const count = (test) => below(work).filter(test).length;
const firstWords = () => readFileSync(out).subarray(0, 100).toString().split('\n')[0];

// A command run under a 30 s limit, its output and errors in `out`: its status.
function once(command, args, env = {}) {
  const output = openSync(out, 'w');
  const ran = spawnSync('timeout', ['30', command, ...args],
                        { env: { ...process.env, ...env }, stdio: ['ignore', output, output] });
  closeSync(output);
  return statusOf(ran);
}

// Runs a command `times` times and reports the statuses, the slowest run and the first line of
// output of the last.
function tried(times, label, command, args, env) {
  const statuses = [];
  let slowest = 0;
  for (let i = 0; i < times; i++) {
    const from = process.hrtime.bigint();
    statuses.push(once(command, args, env));
    slowest = Math.max(slowest, seconds(from));
  }
  const counted = [...new Set(statuses.map(String))].sort()
    .map((s) => `${s} (x${statuses.filter((t) => String(t) === s).length}) `).join('');
  row(label, `${String(times).padStart(2)} runs, status ${counted} slowest ` +
             `${toPlaces(slowest, 2)} s, said: ${firstWords()}`);
}

// /usr/bin/time's report of a run: FORMAT's fields.
function timed(format, command, args) {
  const report = join(work, 'rss');
  const output = openSync(out, 'w');
  spawnSync('/usr/bin/time', ['-f', format, '-o', report, command, ...args],
            { stdio: ['ignore', output, output] });
  closeSync(output);
  return readFileSync(report, 'utf8').trim().split('\n').at(-1);
}

const noDisplay = { DISPLAY: undefined };
tried(5, 'no screen: DISPLAY unset', kubra, [], noDisplay);
// From :97 up, the first display that no X server holds (neither its socket nor its lock).
let absent = 97;
while (existsSync(`/tmp/.X11-unix/X${absent}`) || existsSync(`/tmp/.X${absent}-lock`)) absent++;
tried(5, 'no screen: DISPLAY names no X server', kubra, [], { DISPLAY: `:${absent}` });

// The full disk: the trace written into a full device of our own (as /dev/full is, whose every
// write fails), made in the scratch folder: the system's /dev is never written to.
run('mknod', [join(work, 'full'), 'c', '1', '7']);
tried(3, 'full disk: --trace a full device, --until 600', headless,
      ['--until', '600', '--trace', join(work, 'full')]);
tried(3, 'endless input: --keys /dev/zero', headless, ['--keys', '/dev/zero']);
tried(3, 'endless input: --keys /dev/urandom', headless, ['--keys', '/dev/urandom']);
row('endless input: --keys /dev/zero, memory',
    `peak resident ${timed('%M', headless, ['--keys', '/dev/zero'])} kB`);

// Into level one, whose enemies keep a run going: 1000000 virtual seconds last minutes.
const levelKeys = join(work, 'level.keys');
writeFileSync(levelKeys, '0.5 enter\n1 space\n');

// The longest legal script: 16 MiB of 8,384,512 keys, all at time 0.
const longest = join(work, 'max16.keys');
writeFileSync(longest, ('0' + ' a'.repeat(2047) + '\n').repeat(4096));
const [longestStatus, longestKb] = timed('%x %M', headless, ['--keys', longest]).split(' ');
row('longest script: --keys max16.keys',
    `status ${longestStatus}, peak resident ${longestKb} kB`);
// Out of memory: a 10000x10000 picture is 300 MB, past a 200 MB address space.
const oom = join(work, 'oom');
tried(3, 'out of memory: ulimit -v 200000, --size 10000x10000', 'bash', ['-c',
      'ulimit -v 200000; exec "$0" --until 1 --size 10000x10000 --frames "$1" --trace "$1.jsonl"',
      headless, oom]);
row('out of memory: files left',
    `${count(({ name, regular }) => regular && name.startsWith('oom'))} ` +
    `(${count(({ name }) => name.endsWith('.part'))} .part)`);

// Devices of our own as outputs: written in place, never replaced.
const nullDevice = join(work, 'null');
run('mknod', [nullDevice, 'c', '1', '3']);
tried(3, 'device: --trace a null device, --until 60', headless,
      ['--until', '60', '--trace', nullDevice]);
row('device: the null device afterwards', run('stat', ['-c', '%F %t,%T', nullDevice]).trim());
const fifo = join(work, 'fifo');
run('mkfifo', [fifo]);
const plain = join(work, 'plain.jsonl');
spawnSync(headless, ['--until', '60', '--trace', plain], { stdio: 'inherit' });
const heard = join(work, 'heard');
const reader = start('sh', ['-c', 'cat "$0" >"$1"', fifo, heard]);
const readerGone = new Promise((done) => reader.once('exit', done));
spawnSync(headless, ['--until', '60', '--trace', fifo], { stdio: 'inherit' });
await readerGone;
const same = readFileSync(heard).equals(readFileSync(plain));
row('FIFO: --trace a FIFO with a reader, --until 60',
    same ? `the reader got the whole trace, ${readFileSync(heard).length} bytes`
         : 'the reader\'s trace differs');

// A recording that never starts: no screen, and the file it would replace.
const oldKeys = join(work, 'old.keys');
writeFileSync(oldKeys, '1 enter\n');
tried(5, 'recording, no screen: --record old.keys', kubra, ['--record', oldKeys], noDisplay);
row('recording, no screen: old.keys afterwards',
    `${readFileSync(oldKeys, 'utf8') === '1 enter\n' ? 'as it was' : 'changed'}, ` +
    `${count(({ name }) => name.startsWith('old.keys.'))} temporaries`);

// Signals: the game in a window on an X server of its own, at the title menu or in level one.
const { name: display } = await startDisplay('800x600x24');
const windowGame = { DISPLAY: display, SDL_AUDIODRIVER: 'dummy' };
const logged = () => openSync(out, 'w');

// A replay in the window: its peak once the window shows.
async function replayPeak(keys) {
  const output = logged();
  const game = start(kubra, ['--replay', keys], { env: windowGame, stdout: output,
                                                  stderr: output });
  closeSync(output);
  await gameWindow(display, '^Kubra$', 20);
  await sleep(1);
  const peak = /^VmHWM:\s*(\d+ kB)/m.exec(readFileSync(`/proc/${game.pid}/status`, 'utf8'))[1];
  await stop(game);
  return peak;
}
row('longest script: kubra --replay max16.keys', `peak resident ${await replayPeak(longest)}`);
row('a two-key script: kubra --replay, for scale', `peak resident ${await replayPeak(levelKeys)}`);

// Signals to kubra-headless in the middle of a long run in level one, once its trace's
// temporary is there: it ends by the signal and takes the temporary with it. (A child of node
// keeps SIGINT as it should be, as a desktop's launcher leaves it; a shell's background job
// would ignore it.)
const ended = (child) => new Promise((done) => child.once('exit', (status, signal) =>
  done(statusOf({ status, signal }))));
for (const signal of ['INT', 'TERM', 'HUP', 'PIPE']) {
  const statuses = [];
  const left = [];
  for (let i = 0; i < 3; i++) {
    const dir = join(work, 'run');
    rmSync(dir, { recursive: true, force: true });
    mkdirSync(dir);
    const runner = start(headless, ['--keys', levelKeys, '--until', '1000000', '--trace',
                                    join(dir, 't.jsonl')]);
    const status = ended(runner);
    while (!readdirSync(dir).some((name) => name.endsWith('.part'))) await sleep(0.01);
    runner.kill(`SIG${signal}`);
    statuses.push(await status);
    left.push(readdirSync(dir).length);
  }
  console.log(`${`kubra-headless: SIG${signal} in a run`.padEnd(44)}  3 runs, status ` +
              `${distinct(statuses)} files left ${distinct(left)}`);
}

// The window game recording, sent a signal at the title or in level one: its status, how soon
// it ended, what it printed and the recording's lines.
async function signalled(signal, where) {
  const recording = join(work, 'rec.keys');
  writeFileSync(recording, 'the last recording\n');
  const output = logged();
  const game = start(kubra, ['--record', recording], { env: windowGame, stdout: output,
                                                      stderr: output });
  closeSync(output);
  const status = ended(game);
  await gameWindow(display);
  await sleep(0.5);
  if (where === 'level') {
    await ask('xdotool', ['key', 'Return'], { env: { DISPLAY: display } });
    await sleep(0.3);
    await ask('xdotool', ['key', 'space'], { env: { DISPLAY: display } });
    await sleep(0.5);
  }
  const from = process.hrtime.bigint();
  game.kill(`SIG${signal}`);
  const end = await new Promise((done) => {
    const timer = setTimeout(() => done(null), 10000);
    status.then((code) => {
      clearTimeout(timer);
      done(code);
    });
  });
  const bytes = readFileSync(out).length;
  if (end === null) {
    game.kill('SIGKILL');
    await status;
    return { status: 'running', took: '10+', bytes, lines: '' };
  }
  const lines = readFileSync(recording, 'utf8').split('\n').length - 1;
  return { status: end, took: toPlaces(seconds(from), 2), bytes, lines };
}
for (const signal of ['INT', 'TERM']) {
  for (const where of ['title', 'level']) {
    const results = [];
    for (let i = 0; i < 5; i++) results.push(await signalled(signal, where));
    const slowest = results.map(({ took }) => took)
      .sort((a, b) => parseFloat(a) - parseFloat(b)).at(-1);
    console.log(`${`SIG${signal} at the ${where}, recording`.padEnd(44)}  5 runs, status ` +
                `${distinct(results.map(({ status }) => status))} slowest ${slowest} s, ` +
                `bytes printed ${distinct(results.map(({ bytes }) => bytes))} recording lines ` +
                distinct(results.map(({ lines }) => lines).filter((n) => n !== '')));
  }
}
await finish();
