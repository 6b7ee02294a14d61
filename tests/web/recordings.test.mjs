// recordings.test.mjs -- recordings in Chromium: the window's replayed and verified by the page, a
// game played in the page recorded and verified by the native kubra-headless, and replay links
// that play in real time, steered by the player's keys
//   KUBRA_WEB_DIR=build/web KUBRA_HEADLESS=build/default/kubra-headless node --test tests/web
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { presented, servedSite, site, source, toLevelOne } from './page_checks.mjs';

const headless = process.env.KUBRA_HEADLESS || join(source, 'build/default/kubra-headless');
const recordings = join(source, 'tests/recordings');
const recording = (name) => readFileSync(join(recordings, name), 'utf8');
const scratch = mkdtempSync(join(tmpdir(), 'kubra-recordings-'));

const served = servedSite(before, after);
const { open, errors } = served;
after(() => rmSync(scratch, { recursive: true, force: true }));

// What kubra-headless --verify says of a recording's text, and its status.
function verified(text) {
  const file = join(scratch, 'recording.keys');
  writeFileSync(file, text);
  try {
    return { status: 0, said: execFileSync(headless, ['--verify', file]).toString().trim() };
  } catch (error) {
    return { status: error.status, said: error.stdout.toString().trim() };
  }
}

// The page's verdict on a replay it was given, once it is over.
async function pageVerdict(address) {
  const page = await open(address);
  await page.waitForFunction(() => document.body.dataset.replay === 'done', null,
                             { timeout: 60000 });
  const got = await page.evaluate(() => ({ error: kubraPage.replayError,
                                           verdict: kubraPage.replayVerdict }));
  await page.context().close();
  return got;
}

test('every recording of tests/recordings replays verified in the page, to the native line',
     async () => {
  for (const name of readdirSync(recordings).filter((file) => file.endsWith('.keys'))) {
    const text = recording(name);
    const native = verified(text);
    assert.equal(native.status, 0, name);
    const got = await pageVerdict(served.base + '?instant&replay=' + encodeURIComponent(text));
    assert.deepEqual(got, { error: '', verdict: native.said }, name);
  }
});

test('a game played in the page is recorded, cut or whole, and verifies natively', async () => {
  const page = await open();
  await presented(page, 1);
  await toLevelOne(page);
  const cut = await page.evaluate(() => kubraPage.recording());
  assert.match(cut, /^# Recorded in the browser.*\nmade by kubra \d+\.\d+\.\d+ \(browser\)\nclock /);
  const whileGoing = verified(cut);
  assert.equal(whileGoing.status, 0, cut);
  assert.match(whileGoing.said, /^verified: made by kubra .* \(browser\); ended at .* \(taken while playing\)$/);

  // Out through the title menu and the quit screen: the game's own end.
  for (const key of ['Escape', 'Escape', 'Enter']) {
    await page.waitForTimeout(300);
    await page.keyboard.press(key);
  }
  await page.waitForFunction(() => document.body.dataset.run === 'ended');
  assert.ok(await page.isVisible('#download'), 'the end screen offers the recording');
  const whole = await page.evaluate(() => kubraPage.recording());
  assert.match(whole, /\nend [\d.]+ quit\n$/);
  const ended = verified(whole);
  assert.equal(ended.status, 0, whole);
  assert.match(ended.said, /ended at .* \(Quit\)$/);

  // The replay link it gives plays it in the page, verified as natively.
  const link = await page.evaluate(() => kubraPage.replayLink());
  assert.ok(link.startsWith(served.base + '?replay='), link);
  await page.context().close();
  assert.deepEqual(await pageVerdict(link + '&instant'), { error: '', verdict: ended.said });
});

test('a long recording goes in its link compressed, and the link replays it verified',
     async () => {
  const text = recording('both-levels-won.keys');
  const page = await open();
  await presented(page, 1);
  const link = await page.evaluate((t) => kubraPage.replayLink(t), text);
  await page.context().close();
  assert.ok(link.startsWith(served.base + '?replay=z:'), link);
  assert.ok(link.length < text.length, `${link.length} characters for ${text.length}`);
  assert.match(link, /^[^?]*\?replay=z:[A-Za-z0-9_-]+$/);
  assert.deepEqual(await pageVerdict(link + '&instant'), { error: '', verdict: verified(text).said });
});

// The line under the picture, as the replay shows it: its time in seconds and its speed.
async function line(page) {
  const text = await page.evaluate(() => document.getElementById('replay-line')?.textContent);
  const [, time, speed] = /^replay ([\d.]+) s {2}x(\d)/.exec(text ?? '') ?? [];
  return { text, time: Number(time), speed: Number(speed) };
}

test('a replay link plays in real time: Right doubles the speed, Left goes back, and the end ' +
     'says it verified', async () => {
  const text = recording('give-up.keys');
  const page = await open(served.base + '?replay=' + encodeURIComponent(text));
  await page.waitForFunction(() => /^replay [\d.]+ s {2}x1/.test(
    document.getElementById('replay-line')?.textContent ?? ''));
  await page.waitForFunction(() => Number(/replay ([\d.]+)/.exec(
    document.getElementById('replay-line').textContent)[1]) >= 2);
  const before = await line(page);
  assert.ok(before.time < 4, before.text);  // in real time, not at once
  await page.keyboard.press('ArrowLeft');
  await page.waitForFunction((t) => Number(/replay ([\d.]+)/.exec(
    document.getElementById('replay-line').textContent)[1]) < t, before.time);
  await page.keyboard.press('ArrowRight');
  await page.waitForFunction(() => / x2/.test(document.getElementById('replay-line').textContent));
  await page.waitForFunction(() => document.body.dataset.replay === 'done', null,
                             { timeout: 20000 });
  const verdict = await page.evaluate(() => kubraPage.replayVerdict);
  assert.equal(verdict, verified(text).said);
  assert.match((await line(page)).text, /x2 {2}verified: /);
  await page.context().close();
});

test('kubra.html records too, and downloads its recording as a key script', async () => {
  const page = await open('file://' + join(site, 'kubra.html'));
  await presented(page, 1);
  await page.keyboard.press('Enter');
  await page.waitForTimeout(200);
  const text = await page.evaluate(() => kubraPage.recording());
  assert.match(text, /\nmade by kubra .* \(browser\)\nclock [\d.]+\n[\d.]+ enter\n/);
  assert.match(await page.evaluate(() => kubraPage.download()),
               /^kubra-\d{4}-\d\d-\d\d-\d{6}\.keys$/);
  assert.match(await page.evaluate(() => kubraPage.replayLink()), /\/index\.html\?replay=/);
  await page.context().close();
});

test('no page logged an error', () => {
  assert.deepEqual(errors, []);
});
