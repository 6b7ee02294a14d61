// pipewire.mjs -- a private PipeWire sound server over a null sink, as Debian 12's desktops play
//
// pipewire, wireplumber and pipewire-pulse run with a runtime folder, a configuration and a D-Bus
// session of their own in the scratch folder, so nothing of the machine's own sound (if any) is
// touched, and they end with the script. The sink is a null sink: what is played into it is mixed
// and thrown away, as a sound card would play it.
import { execFileSync } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { ask, die, run, say, sleep, start, work } from './measure.mjs';

const packages = ['pipewire', 'wireplumber', 'pipewire-pulse'];
export const sink = 'kubra-null';

const installed = (name) => {
  try {
    return execFileSync('dpkg-query', ['-W', '-f=${Status}', name], { stdio: ['ignore', 'pipe',
      'ignore'] }).toString().includes('install ok installed');
  } catch {
    return false;
  }
};

// Installs what is missing, without the recommended packages: pipewire-alsa would take over ALSA,
// and pipewire-pulse stands in for pulseaudio, which it cannot be installed beside. Only this
// script installs them; scripts/install-deps, which players and CI run, never does.
export function installPipewire() {
  const missing = packages.filter((name) => !installed(name));
  if (!missing.length) return;
  if (installed('pulseaudio')) {
    die('pulseaudio is installed, which pipewire-pulse cannot stand beside; not measured');
  }
  let asRoot = [];
  if (process.getuid() !== 0) {
    if (!run('sh', ['-c', 'command -v sudo || true']).trim()) {
      die(`please run as root: apt-get install --no-install-recommends ${missing.join(' ')}`);
    }
    asRoot = ['sudo'];
  }
  say(`installing ${missing.join(' ')}`);
  const env = { DEBIAN_FRONTEND: 'noninteractive' };
  const [program, ...first] = [...asRoot, 'apt-get'];
  const apt = (...args) => run(program, [...first, ...args], { env });
  apt('update', '-q');
  apt('install', '-y', '-q', '--no-install-recommends', ...missing);
}

async function waitForFile(path) {
  for (let i = 0; i < 100 && !existsSync(path); i++) await sleep(0.05);
  if (!existsSync(path)) die(`${path} did not appear`);
}

// Starts the private D-Bus session, pipewire, wireplumber and pipewire-pulse, and waits for the
// null sink and the PulseAudio socket. Sets in this process's environment what their clients
// find them by, and returns the three servers, for their CPU readings.
export async function startPipewire() {
  const home = join(work, 'pipewire');
  for (const dir of ['run', 'config/pipewire/pipewire.conf.d', 'state', 'data']) {
    mkdirSync(join(home, dir), { recursive: true });
  }
  chmodSync(join(home, 'run'), 0o700);
  writeFileSync(join(home, 'config/pipewire/pipewire.conf.d/null-sink.conf'), `context.objects = [
    { factory = adapter
      args = {
          factory.name = support.null-audio-sink
          node.name = ${sink}
          node.description = "Kubra's null sink"
          media.class = Audio/Sink
          audio.position = [ FL FR ]
          object.linger = true
      }
    }
]
`);
  Object.assign(process.env, {
    XDG_RUNTIME_DIR: join(home, 'run'), XDG_CONFIG_HOME: join(home, 'config'),
    XDG_STATE_HOME: join(home, 'state'), XDG_DATA_HOME: join(home, 'data'),
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home, 'run/bus')}`,
  });
  start('dbus-daemon', ['--session', `--address=${process.env.DBUS_SESSION_BUS_ADDRESS}`,
                        '--nofork', '--nopidfile', '--syslog-only']);
  await waitForFile(join(home, 'run/bus'));
  const servers = [];
  for (const server of ['pipewire', 'wireplumber', 'pipewire-pulse']) {
    servers.push(start(server, [], { log: `${server}.log` }));
    if (server === 'pipewire') await waitForFile(join(home, 'run/pipewire-0'));
  }
  await waitForFile(join(home, 'run/pulse/native'));
  for (let i = 0; i < 100; i++) {
    const nodes = await ask('pw-cli', ['ls', 'Node'], { quiet: true });
    if (nodes?.includes(`node.name = "${sink}"`)) return servers;
    await sleep(0.05);
  }
  die(`PipeWire did not show its null sink (see ${work}/pipewire.log)`);
}

// The samples the server mixes into the null sink, 16-bit mono, raw on the child's standard
// output as each cycle of its graph hands them over (stdbuf: pw-record's own output would wait
// for 4 KiB). Its latency, 256 samples, is no shorter than the game's stream asks for, so that
// the game sets the pace of the graph, as it would with nothing else playing.
export const captureSink = () =>
  start('stdbuf', ['-o0', 'pw-record', '--target', sink, '-P', '{ stream.capture.sink = true }',
                   '--rate', '48000', '--channels', '1', '--format', 's16', '--latency', '256',
                   '-'], { log: 'capture.log', stdout: 'pipe' });
