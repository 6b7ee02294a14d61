// measure.mjs -- what the scripts/measure-*.mjs share: both builds, private X displays, readings
//
// The game is measured side by side with the baseline that spins (built with KUBRA_SPIN=ON), so
// that a ratio between the two holds even under other load on the machine. KUBRA_MEASURE_BUILD
// and KUBRA_MEASURE_SPIN_BUILD choose the build directories. Every process started here is ended
// by its id when the script ends, however it ends, and the scratch folder goes with it.
import { execFile, execFileSync, spawn } from 'node:child_process';
import { closeSync, cpSync, mkdirSync, mkdtempSync, openSync, readFileSync,
         readdirSync, rmSync } from 'node:fs';
import { availableParallelism, constants, tmpdir } from 'node:os';
import { basename, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { round, statusField, ticksOfStat } from './figures.mjs';

export * from './figures.mjs';

export const root = resolve(fileURLToPath(new URL('../..', import.meta.url)));
export const waitBuild = process.env.KUBRA_MEASURE_BUILD || join(root, 'build/measure');
export const spinBuild = process.env.KUBRA_MEASURE_SPIN_BUILD || join(root, 'build/measure-spin');
export const work = mkdtempSync(join(process.env.TMPDIR || tmpdir(), 'kubra-measure.'));

const name = basename(process.argv[1] || 'measure').replace(/\.mjs$/, '');
const started = new Set();  // every child we start, ended by its id on the way out

process.on('exit', () => {
  for (const child of started) child.kill('SIGTERM');
  rmSync(work, { recursive: true, force: true });
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => process.exit(128 + constants.signals[signal]));
}

export const say = (message) => console.error(`${name}: ${message}`);
export function die(message) {
  say(message);
  process.exit(1);
}

export const sleep = (seconds) => new Promise((done) => setTimeout(done, seconds * 1000));

// A command run to its end, its output returned; a failure ends the script with `fails` (by
// default, what failed). Shown, its output goes to ours instead.
export function run(command, args, { env, quiet = true, shown = false, fails } = {}) {
  try {
    return String(execFileSync(command, args, {
      env: env && { ...process.env, ...env },
      stdio: ['ignore', shown ? 'inherit' : 'pipe', quiet ? 'ignore' : 'inherit'],
      maxBuffer: 1 << 28,
    }) ?? '');
  } catch (error) {
    const why = error.status ?? error.signal ?? error.code;
    die(fails ?? `${command} ${args.join(' ')} failed (${why})`);
  }
}

// The same, waited for without holding up the children's bookkeeping: its output, or null where
// it fails (what it said on its standard error passed on, unless quiet) or outlasts `seconds`.
export function ask(command, args, { env, seconds = 0, quiet = false } = {}) {
  return new Promise((done) => {
    execFile(command, args, { env: env && { ...process.env, ...env }, timeout: seconds * 1000 },
             (error, stdout, stderr) => {
               if (error && !quiet) process.stderr.write(stderr);
               done(error ? null : stdout);
             });
  });
}

// What is measured, for machineLine: the commit, and whether the sources built (the paths given)
// differ from it.
let builtFrom = '';
export function noteBuiltFrom(...paths) {
  builtFrom = `commit ${run('git', ['-C', root, 'rev-parse', '--short', 'HEAD']).trim()}`;
  if (run('git', ['-C', root, 'status', '--porcelain', '--', ...paths]).trim() !== '') {
    builtFrom += ' with uncommitted changes';
  }
}

// One tree configured and its targets built, as `make build` builds them (RelWithDebInfo).
export function build(source, dir, targets, options) {
  run('cmake', ['-S', source, '-B', dir, '-G', 'Ninja', '-DCMAKE_BUILD_TYPE=RelWithDebInfo',
                ...options], { quiet: false });
  run('cmake', ['--build', dir, '--target', ...targets], { quiet: false });
}

// The game's build, with the benchmarks beside it.
export const gameOptions = ['-DKUBRA_TESTS=OFF', '-DKUBRA_SPIN=OFF', '-DKUBRA_BENCHMARKS=ON'];

// The targets given in the game's build, and the spinning `kubra` beside it.
export function buildBoth(...targets) {
  noteBuiltFrom('src', 'benchmarks', 'CMakeLists.txt');
  say(`building ${targets.join(' ')} in ${waitBuild}, and the spinning kubra in ${spinBuild}`);
  build(root, waitBuild, targets, gameOptions);
  build(root, spinBuild, ['kubra'],
        ['-DKUBRA_TESTS=OFF', '-DKUBRA_SPIN=ON', '-DKUBRA_BENCHMARKS=OFF']);
}

// An earlier commit measured beside this tree, when KUBRA_MEASURE_BEFORE names one: its sources
// (git archive) in build/measure-before/COMMIT/src, built as the game is, in .../build. Returns
// { build, commit }, or null without one. With ourBenchmarks, this tree's benchmarks are built
// against that commit's game, so both are timed alike.
export function buildBefore(targets, { ourBenchmarks = false } = {}) {
  const wanted = process.env.KUBRA_MEASURE_BEFORE;
  if (!wanted) return null;
  const commit = run('git', ['-C', root, 'rev-parse', '--short', wanted],
                     { fails: `no commit ${wanted}` }).trim();
  const top = join(root, 'build/measure-before', commit);
  rmSync(join(top, 'src'), { recursive: true, force: true });
  mkdirSync(join(top, 'src'), { recursive: true });
  run('sh', ['-c', 'git -C "$0" archive "$1" | tar -x -C "$2"', root, commit, join(top, 'src')]);
  if (ourBenchmarks) {
    rmSync(join(top, 'src/benchmarks'), { recursive: true, force: true });
    cpSync(join(root, 'benchmarks'), join(top, 'src/benchmarks'), { recursive: true });
  }
  const dir = join(top, 'build');
  say(`building ${targets.join(' ')} of commit ${commit} in ${dir}`);
  build(join(top, 'src'), dir, targets, gameOptions);
  return { build: dir, commit };
}

// A program started in the background, its standard error added to the scratch folder's
// stderr.log (or to `log`, with its output unless `stdout` says where that goes): the child,
// whose pid its readings take.
export function start(program, args = [], { env = {}, log, stdin = 'ignore', stdout, stderr,
                                            fds = [] } = {}) {
  const out = openSync(join(work, log || 'stderr.log'), 'a');
  const child = spawn(program, args, {
    env: { ...process.env, ...env },
    stdio: [stdin, stdout ?? (log ? out : 'inherit'), stderr ?? out, ...fds],
  });
  closeSync(out);
  started.add(child);
  child.on('error', (error) => die(`cannot start ${program}: ${error.message}`));
  child.on('exit', () => started.delete(child));
  return child;
}

// A program on a display.
export const startOn = (display, program, args = [], { env = {}, ...rest } = {}) =>
  start(program, args, { env: { ...env, DISPLAY: display }, ...rest });

// Ends a process we started (a game ends as when its window is closed) and waits for it.
export async function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((done) => child.once('exit', done));
  child.kill('SIGTERM');
  await gone;
}

// Every process still running, ended and waited for.
export async function finish() {
  await Promise.all([...started].map(stop));
}

// An X server of our own on a free display: { name: ':N', server }, the server's own CPU read
// through its pid too.
export async function startDisplay(screen = '1280x1024x24') {
  const server = start('Xvfb', ['-displayfd', '3', '-screen', '0', screen, '-nolisten', 'tcp'],
                       { log: 'xvfb.log', fds: ['pipe'] });
  let said = '';
  server.stdio[3].on('data', (chunk) => { said += chunk; });
  for (let i = 0; i < 100 && !said.includes('\n'); i++) await sleep(0.05);
  if (!said.includes('\n')) die('Xvfb did not start');
  return { name: `:${said.split('\n')[0]}`, server };
}

// A game started on an X server of its own, once its window is mapped: { display, server, game,
// window }. The options are startOn's.
export async function startGame(program, options = {}) {
  const { name: display, server } = await startDisplay();
  const game = startOn(display, program, [], options);
  const window = await gameWindow(display);
  if (!window) die(`no window on ${display}`);
  return { display, server, game, window };
}

// A game and its X server ended, the game first.
export async function stopGame({ game, server }) {
  await stop(game);
  await stop(server);
}

// CPU time a process has used so far, user and system, all its threads, in clock ticks.
export function cpuTicks(pid) {
  let stat;
  try {
    stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  } catch {
    die(`process ${pid} is gone`);
  }
  return ticksOfStat(stat);
}

let clockTicks = 0;
// The share of one core, in percent to two places, between two cpuTicks readings `seconds` apart.
export function cpuPercent(before, after, seconds) {
  clockTicks ||= Number(run('getconf', ['CLK_TCK']));
  return round((after - before) * 100 / clockTicks / seconds, 2);
}

// The times a process has gone to sleep so far (voluntary context switches), all its threads
// alive now: each is a wake-up to come.
export function wakeCount(pid) {
  let count = 0;
  for (const task of readdirSync(`/proc/${pid}/task`)) {
    try {
      count += statusField(readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8'),
                           'voluntary_ctxt_switches');
    } catch { /* a thread that ended between the listing and its reading */ }
  }
  return count;
}

// A count's growth a second, to one place, between two readings `seconds` apart.
export const perSecond = (before, after, seconds) => round((after - before) / seconds, 1);

// Peak resident set so far, in kB.
export const peakRssKb = (pid) => statusField(readFileSync(`/proc/${pid}/status`, 'utf8'), 'VmHWM');

// The game's window on a display, once it is mapped (at most `seconds`), or null.
export async function gameWindow(display, title = '^Kubra$', seconds = 10) {
  const found = await ask('xdotool', ['search', '--sync', '--onlyvisible', '--name', title],
                          { env: { DISPLAY: display }, seconds });
  return found?.split('\n')[0] || null;
}

// A key sent to a window, as a player would press it.
export const key = (display, window, ...keys) =>
  ask('xdotool', ['key', '--window', window, ...keys], { env: { DISPLAY: display } });

// Keys typed into the game's window a second apart, with the keyboard focus there.
export async function typeKeys(display, window, ...keys) {
  await ask('xdotool', ['windowfocus', '--sync', window], { env: { DISPLAY: display } });
  for (const name of keys) {
    await key(display, window, name);
    await sleep(1);
  }
}

// Share of the window's pixels that are the walls' green (0, 170, 0), in percent: about a third
// of the picture in level one, nearly none on the title menu and its screens.
export function greenPercent(display, window) {
  const shot = join(work, 'shot.png');
  run('import', ['-window', window, shot], { env: { DISPLAY: display },
                                            fails: 'cannot capture the window' });
  return Number(run('convert', [shot, '-alpha', 'off', '-fill', 'black', '+opaque', '#00AA00',
                                '-fill', 'white', '-opaque', '#00AA00', '-colorspace', 'Gray',
                                '-format', '%[fx:round(mean*100)]', 'info:']));
}

export function machineLine() {
  const model = /^model name\s*:\s*(.*)$/m.exec(readFileSync('/proc/cpuinfo', 'utf8'))?.[1] ?? '';
  const now = new Date().toISOString().replace('T', ' ').slice(0, 16);
  console.log(`machine: ${availableParallelism()} cores, ${model}; ${now} UTC; ` +
              `built from ${builtFrom}`);
}
