// page.test.mjs -- the browser page in Chromium, held against kubra-headless
//   KUBRA_WEB_DIR=build/web KUBRA_HEADLESS=build/default/kubra-headless node --test tests/web
// Chromium is found on PATH, or given by KUBRA_CHROMIUM (scripts/lib/chromium.mjs).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { serve } from '../../scripts/serve-web.mjs';
import { canvasDigest, headless, headlessTrace, presented, presents, servedSite, settled, site,
         source, toLevelOne } from './page_checks.mjs';

const micros = (seconds) => Math.round(seconds * 1e6);
const script = (name) => readFileSync(join(source, 'tests/game/scripts', name), 'utf8');

const served = servedSite(before, after);
const { open, errors } = served;

test('the title menu on the canvas equals the headless frame, pixel for pixel', async () => {
  const title = presents(headlessTrace('', 0.5)).at(-1);
  const page = await open();
  await presented(page, 1);
  await settled(page);
  assert.equal(await page.evaluate(() => document.title), 'Kubra');
  assert.equal(await canvasDigest(page), title);
  await page.context().close();
});

test('the canvas follows its box: sized as first drawn, drawn again when the window resizes',
     async () => {
  const title = presents(headlessTrace('', 0.5)).at(-1);
  const page = await open();
  await presented(page, 1);
  await settled(page);
  const size = () => page.evaluate(() => [document.getElementById('screen').width,
                                          document.getElementById('screen').height]);
  assert.deepEqual(await size(), [640, 480]);
  // Wider than 4:3, with bars beside the frame; at least twice the page's size each way, so that
  // each page pixel's centre falls on a pixel of its own colour, not one blended with the next.
  await page.send('Emulation.setDeviceMetricsOverride',
                  { width: 1280, height: 720, deviceScaleFactor: 1, mobile: false });
  await page.waitForFunction(() => document.getElementById('screen').width === 1280);
  await settled(page);
  assert.deepEqual(await size(), [1280, 720]);
  assert.equal(await canvasDigest(page), title);
  await page.context().close();
});

test('keys take the page to level one and a move, as they take the headless game', async () => {
  const page = await open();
  await presented(page, 1);
  await toLevelOne(page);
  // The game's keys did not scroll or act on the page.
  assert.equal(await page.evaluate(() => window.scrollY + document.scrollingElement.scrollTop), 0);
  await page.context().close();
});

test('a lost focus pauses the game: "Paused" over the picture, keys dropped, until it is back',
     async () => {
  const page = await open();
  const shown = (await presented(page, 1)).length;
  await settled(page);
  const title = await canvasDigest(page);
  await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  await settled(page);
  assert.notEqual(await canvasDigest(page), title, 'the banner is drawn');
  await page.keyboard.press('ArrowDown');
  await page.waitForTimeout(200);
  await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  await settled(page);
  assert.equal(await canvasDigest(page), title, 'the banner is gone');
  await page.waitForTimeout(200);
  assert.equal((await page.evaluate(() => kubraPage.presents)).length, shown,
               'the Down pressed while paused never reached the game');
  await page.context().close();
});

test('quitting shows the end on the canvas, and a key starts a new run, each time', async () => {
  const title = presents(headlessTrace('', 0.5)).at(-1);
  const page = await open();
  await presented(page, 1);
  for (let run = 0; run < 2; run++) {
    await page.keyboard.press('Escape');  // the title menu's Esc: the quit screen
    await page.waitForTimeout(300);
    await page.keyboard.press('x');       // any key ends it
    await page.waitForFunction(() => document.body.dataset.run === 'ended');
    await settled(page);
    assert.notEqual(await canvasDigest(page), title);
    await page.keyboard.press('x');
    await page.waitForFunction(() => document.body.dataset.run === 'playing');
    await page.waitForFunction((d) => kubraPage.presents.at(-1) === d, title);
  }
  await page.context().close();
});

test('on a touch screen the pad appears and its buttons are keys', async () => {
  const briefing = presents(headlessTrace('1 enter\n', 1.5)).at(-1);
  const page = await open('', { hasTouch: true, isMobile: true });
  await presented(page, 1);
  assert.ok(await page.isVisible('#pad'));
  await page.tap('#pad .enter');
  await page.waitForFunction((d) => kubraPage.presents.at(-1) === d, briefing);
  await page.context().close();
});

// A key by where it is on the keyboard (`code`) and what the layout makes of it (`key`).
async function physicalKey(page, type, code, key) {
  const keyCode = key.length === 1 ? key.toUpperCase().charCodeAt(0) : 120;
  await page.send('Input.dispatchKeyEvent', { type, code, key, windowsVirtualKeyCode: keyCode,
                                              ...(type === 'keyDown' && key.length === 1
                                                ? { text: key } : {}) });
}

test('the settings the page keeps bind keys by where they are, set the volume, and F9 mutes',
     async () => {
  const moved = presents(headlessTrace('1 enter\n2 space left\n', 2.1)).at(-1);
  const page = await open();
  await page.evaluate(() => localStorage.setItem('kubra-settings',
    '# mine\nkey e = enter\nkey KeyX = space\nvolume = 40\nkey 4 = left\nkey KeyW = jump\n'));
  await page.goto(served.base);
  await presented(page, 1);
  assert.deepEqual(await page.evaluate(() => kubraPage.loudness().level), 40);
  // As on an AZERTY keyboard, where the key of QWERTY's A gives q.
  await physicalKey(page, 'keyDown', 'KeyE', 'e');
  await physicalKey(page, 'keyUp', 'KeyE', 'e');
  await page.waitForTimeout(100);
  await physicalKey(page, 'keyDown', 'KeyX', 'x');
  await physicalKey(page, 'keyDown', 'KeyA', 'q');
  await physicalKey(page, 'keyUp', 'KeyX', 'x');
  await physicalKey(page, 'keyUp', 'KeyA', 'q');
  await page.waitForFunction((d) => kubraPage.presents.includes(d), moved, { timeout: 5000 });

  await physicalKey(page, 'keyDown', 'F9', 'F9');
  await physicalKey(page, 'keyUp', 'F9', 'F9');
  assert.deepEqual(await page.evaluate(() => kubraPage.loudness()),
                   { level: 40, muted: true, gain: 0 });
  // The recording holds the keys the game took, and no F9.
  const keys = (await page.evaluate(() => kubraPage.recording())).split('\n')
    .filter((line) => /^[0-9]/.test(line)).map((line) => line.slice(line.indexOf(' ') + 1));
  assert.equal(keys.join(' '), 'enter space left');

  // The control's volume goes into the kept text, in the place of its volume line.
  await page.evaluate(() => {
    const slider = document.getElementById('volume-level');
    slider.value = 25;
    slider.dispatchEvent(new Event('input'));
  });
  await physicalKey(page, 'keyDown', 'F9', 'F9');
  const loudness = await page.evaluate(() => kubraPage.loudness());
  assert.deepEqual({ level: loudness.level, muted: loudness.muted }, { level: 25, muted: false });
  assert.ok(Math.abs(loudness.gain - 0.03) < 1e-6, String(loudness.gain));
  assert.equal(await page.evaluate(() => localStorage.getItem('kubra-settings')),
               '# mine\nkey e = enter\nkey KeyX = space\nvolume = 25\nkey 4 = left\n' +
               'key KeyW = jump\n');
  await page.context().close();
});

// The controls (full screen and recording) against the picture, the frame the game draws
// centred in the canvas (by default the largest 4:3, else [width, height] in CSS pixels):
// whether their boxes overlap, and the controls' opacity.
function fullScreenControl(page, frame = null) {
  return page.evaluate((given) => {
    const box = document.getElementById('screen').getBoundingClientRect();
    const width = given ? given[0] : Math.min(box.width, Math.floor(box.height * 4 / 3));
    const height = given ? given[1]
                         : width === box.width ? Math.floor(box.width * 3 / 4) : box.height;
    const left = box.left + Math.floor((box.width - width) / 2);
    const top = box.top + Math.floor((box.height - height) / 2);
    const control = document.getElementById('controls');
    const c = control.getBoundingClientRect();
    return {
      overlaps: c.left < left + width && left < c.right && c.top < top + height && top < c.bottom,
      opacity: getComputedStyle(control).opacity,
    };
  }, frame);
}

test('the full-screen control stands beside or above the picture where there is room, and stays',
     async () => {
  // Wide bars, and bars a little wider than the control, beside the picture and above it.
  for (const viewport of [{ width: 1280, height: 720 }, { width: 1020, height: 720 },
                          { width: 960, height: 780 }]) {
    const page = await open('', { viewport });
    await presented(page, 1);
    await settled(page);
    assert.deepEqual(await fullScreenControl(page), { overlaps: false, opacity: '1' },
                     JSON.stringify(viewport));
    await page.waitForTimeout(2500);
    assert.equal((await fullScreenControl(page)).opacity, '1', JSON.stringify(viewport));
    await page.context().close();
  }
});

test('where the picture fills the page, the control fades once the pointer rests for 2 s',
     async () => {
  const page = await open('', { viewport: { width: 960, height: 720 } });
  await presented(page, 1);
  await settled(page);
  assert.deepEqual(await fullScreenControl(page), { overlaps: true, opacity: '1' });
  await page.waitForFunction(() =>
    getComputedStyle(document.getElementById('controls')).opacity === '0');
  await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: 480, y: 360 });
  await page.waitForFunction(() =>
    getComputedStyle(document.getElementById('controls')).opacity === '1');
  await page.context().close();
});

// The canvas's red, green and blue bytes, row by row, and its size.
async function canvasPixels(page) {
  const { width, height, base64 } = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let binary = '';
    for (let i = 0; i < data.length; i += 4) {
      binary += String.fromCharCode(data[i], data[i + 1], data[i + 2]);
    }
    return { width: canvas.width, height: canvas.height, base64: btoa(binary) };
  });
  return { width, height, rgb: Buffer.from(base64, 'base64') };
}

// kubra-headless's picture of the title at a size and mode, as red, green and blue bytes
// (ImageMagick reads its PNG back).
function headlessTitle(width, height, mode) {
  const scratch = mkdtempSync(join(tmpdir(), 'kubra-web-'));
  try {
    const png = join(scratch, 'title.png');
    try {
      execFileSync(headless, ['--until', '0.5', '--size', `${width}x${height}`, '--scale', mode,
                              '--shot', `0.5:${png}`]);
    } catch (error) {
      if (error.status !== 3) throw error;  // 3: stopped at --until
    }
    return execFileSync('convert', [png, '-depth', '8', 'rgb:-'], { maxBuffer: 1 << 26 });
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

// In each mode the address gives, the canvas holds what kubra-headless --size --scale draws,
// every pixel, and the controls stand beside or above that frame where its bars have room.
// 1100 x 860 is filled by none: sharp 1100 x 825, integer 3 x 4 steps (960 x 800), square
// 1100 x 687.
for (const [mode, frame, room] of [['sharp', [1100, 825], false], ['integer', [960, 800], true],
                                   ['square', [1100, 687], true]]) {
  test(`?scale=${mode}: the canvas is kubra-headless's --scale ${mode} frame, pixel for pixel`,
       async () => {
    const page = await open('?scale=' + mode, { viewport: { width: 1100, height: 860 } });
    await presented(page, 1);
    await settled(page);
    const canvas = await canvasPixels(page);
    assert.deepEqual([canvas.width, canvas.height], [1100, 860]);
    const drawn = headlessTitle(canvas.width, canvas.height, mode);
    let unlike = 0;
    for (let i = 0; i < drawn.length; i += 3) {
      if (drawn[i] !== canvas.rgb[i] || drawn[i + 1] !== canvas.rgb[i + 1] ||
          drawn[i + 2] !== canvas.rgb[i + 2]) unlike++;
    }
    assert.equal(unlike, 0, 'pixels unlike the headless frame');
    assert.equal((await fullScreenControl(page, frame)).overlaps, !room);
    await page.context().close();
  });
}

test('a scale the game does not know leaves the picture sharp', async () => {
  const title = presents(headlessTrace('', 0.5)).at(-1);
  const page = await open('?scale=crisp');
  await presented(page, 1);
  await settled(page);
  assert.equal(await canvasDigest(page), title);
  await page.context().close();
});

// A replay the page is given by its address, run to its end: what the page reports.
async function replayed(query) {
  const page = await open(query + '&instant');
  await page.waitForFunction(() => document.body.dataset.replay === 'done', null,
                             { timeout: 60000 });
  const got = await page.evaluate(() => ({
    error: kubraPage.replayError, presents: kubraPage.presents, tones: kubraPage.tones,
    run: document.body.dataset.run,
  }));
  await page.context().close();
  return got;
}

// Both levels won to the demo's end, which holds at noon and at other clocks as well.
const bothLevels = () => ['level-one-won', 'level-two-set-up', 'level-two-won', 'demo-end']
  .map((name) => script(name + '.keys')).join('');

test('a replay of both levels gives every page and tone of the headless trace', async () => {
  const keys = bothLevels();
  const events = headlessTrace(keys, 40);
  const got = await replayed('?clock=43200&replay=' + encodeURIComponent(keys));
  assert.equal(got.error, '');
  assert.equal(got.run, 'ended');
  assert.deepEqual(got.presents, presents(events));
  assert.deepEqual(got.tones, events.filter((e) => e.ev === 'tone')
                                    .map((e) => [e.hz, micros(e.start), micros(e.end)]));
});

test("a replay starts at its script's clock, as kubra-headless does, with clock= or without",
     async () => {
  // The clock seeds the hazard of level two: at 3600 it takes other spots than at noon.
  const keys = 'clock 3600\n' + bothLevels();
  const expected = presents(headlessTrace(keys, 40));
  assert.notDeepEqual(expected, presents(headlessTrace(bothLevels(), 40)));
  for (const query of ['?replay=', '?clock=3600&replay=']) {
    const got = await replayed(query + encodeURIComponent(keys));
    assert.equal(got.error, '', query);
    assert.deepEqual(got.presents, expected, query);
  }
});

const quit = encodeURIComponent(script('quit.keys'));

test('a replay refuses an address kubra-headless would refuse, and says why', async () => {
  const cases = [
    ['?clock=43200&replay=' + encodeURIComponent('clock 3600\n') + quit,
     "clock 43200.000000 and the key script's clock 3600.000000 differ"],
    ['?clock=noon&replay=' + quit, 'clock wants seconds since midnight, below 86400, not "noon"'],
    ['?clock=86400&replay=' + quit,
     'clock wants seconds since midnight, below 86400, not "86400"'],
    ['?clock=&replay=' + quit, 'clock wants seconds since midnight, below 86400, not ""'],
    ['?replay=' + quit + '&replay=' + quit, 'replay given twice'],
    ['?replay=' + quit + '&scale=integer&scale=square', 'scale given twice'],
    ['?replay=' + quit + '&clok=3600',
     'a replay takes replay, clock, instant and scale only, not "clok"'],
    ['?replay=' + encodeURIComponent('1 jump\n'), 'line 1: unknown key name "jump"'],
  ];
  for (const [query, error] of cases) {
    const got = await replayed(query);
    assert.deepEqual({ error: got.error, presents: got.presents }, { error, presents: [] },
                     query);
  }
});

test('a page played by hand refuses replay= and clock= on its canvas, and says why', async () => {
  // kubra.html has the game inside it, but not the replay module.
  const cannotReplay = 'This page cannot replay a key script. index.html can, from a web server.';
  const clockAlone = 'A clock is for a replay only: index.html?replay=KEYS&clock=SECONDS';
  const title = presents(headlessTrace('', 0.5)).at(-1);
  const cases = [
    ['kubra.html?replay=' + quit, cannotReplay],
    ['kubra.html?clock=3600&replay=' + quit, cannotReplay],
    ['kubra.html?clock=3600', clockAlone],
    ['?clock=3600', clockAlone],
  ];
  for (const [query, error] of cases) {
    const page = await open(query);
    await page.waitForFunction(() => document.body.dataset.replay === 'done');
    await settled(page);
    const got = await page.evaluate(() => ({ error: kubraPage.replayError,
                                             presents: kubraPage.presents }));
    assert.equal(got.error, error, query);
    assert.equal(got.presents.length, 1, query);
    assert.notEqual(got.presents[0], title, query);
    assert.equal(await canvasDigest(page), got.presents[0], query);
    await page.context().close();
  }
});

// The line the page shows where the game cannot start.
async function message(address) {
  const context = await served.browser.newContext({ viewport: { width: 640, height: 480 } });
  const page = await context.newPage();
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById('message'));
  const shown = await page.isVisible('#message') &&
    await page.evaluate(() => document.getElementById('message').textContent);
  await context.close();
  return shown;
}

test('index.html opened from disk says on the page to open kubra.html or serve the folder',
     async () => {
  assert.equal(await message('file://' + join(site, 'index.html')),
               'Browsers do not run this page from a file. Open kubra.html beside it, which has ' +
               'everything inside, or serve this folder from a web server (make serve).');
});

test('kubra.html opened from disk plays: its title menu equals the headless frame', async () => {
  const context = await served.browser.newContext({ viewport: { width: 640, height: 480 } });
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto('file://' + join(site, 'kubra.html'));
  await presented(page, 1);
  await settled(page);
  assert.equal(await canvasDigest(page), presents(headlessTrace('', 0.5)).at(-1));
  await context.close();
});

test('a page whose server lacks the wasm says on the page that the game could not be loaded',
     async () => {
  const scratch = mkdtempSync(join(tmpdir(), 'kubra-no-wasm-'));
  cpSync(join(site, 'index.html'), join(scratch, 'index.html'));
  const lacking = await serve(scratch);
  try {
    assert.match(await message(`http://127.0.0.1:${lacking.address().port}/`),
                 /^The game could not be loaded: /);
  } finally {
    lacking.close();
    rmSync(scratch, { recursive: true, force: true });
  }
});

test('no page logged an error', () => {
  assert.deepEqual(errors, []);
});
