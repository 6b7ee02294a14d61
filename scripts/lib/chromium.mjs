// chromium.mjs -- Chromium driven headless over its DevTools pipe, for the page's tests and figures
//
// The few calls the tests make (contexts, pages, keys, taps, evaluate and wait), spoken straight
// to the browser's own DevTools protocol on descriptors 3 and 4, so nothing beyond Debian's
// chromium and node is needed. Chromium is found on PATH, or given by KUBRA_CHROMIUM.
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export function findChromium() {
  if (process.env.KUBRA_CHROMIUM) return process.env.KUBRA_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch { /* not this one */ }
  }
  throw new Error('no chromium on PATH: set KUBRA_CHROMIUM');
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The keys the tests press, as a keyboard reports them to the page.
const namedKeys = {
  Enter: { code: 'Enter', keyCode: 13, text: '\r' },
  Escape: { code: 'Escape', keyCode: 27 },
  Space: { key: ' ', code: 'Space', keyCode: 32, text: ' ' },
  ArrowUp: { code: 'ArrowUp', keyCode: 38 },
  ArrowDown: { code: 'ArrowDown', keyCode: 40 },
  ArrowLeft: { code: 'ArrowLeft', keyCode: 37 },
  ArrowRight: { code: 'ArrowRight', keyCode: 39 },
};
function keyEvent(name) {
  const named = namedKeys[name];
  if (named) return { key: name, ...named, windowsVirtualKeyCode: named.keyCode };
  if (/^[a-z0-9]$/.test(name)) {
    const upper = name.toUpperCase();
    return { key: name, code: /\d/.test(name) ? 'Digit' + name : 'Key' + upper, text: name,
             windowsVirtualKeyCode: upper.charCodeAt(0) };
  }
  throw new Error(`no such key here: ${name}`);
}

// One connection to the browser; messages for a page carry its session.
class Connection {
  constructor(child) {
    this.child = child;
    this.next = 1;
    this.waiting = new Map();
    this.listeners = new Map();  // sessionId -> (method, params) => void
    let pending = '';
    child.stdio[4].on('data', (chunk) => {
      pending += chunk.toString();
      for (let end = pending.indexOf('\0'); end >= 0; end = pending.indexOf('\0')) {
        this.receive(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.waiting.get(message.id);
      this.waiting.delete(message.id);
      if (message.error) call.fail(new Error(`${call.method}: ${message.error.message}`));
      else call.done(message.result);
    } else {
      this.listeners.get(message.sessionId)?.(message.method, message.params);
    }
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.next++;
    this.child.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
    return new Promise((done, fail) => this.waiting.set(id, { method, done, fail }));
  }
}

class Page {
  constructor(connection, sessionId, context) {
    this.connection = connection;
    this.sessionId = sessionId;
    this.pageContext = context;
    this.handlers = { console: [], pageerror: [] };
    this.loaded = null;
    connection.listeners.set(sessionId, (method, params) => this.event(method, params));
    this.keyboard = {
      down: (key) => this.send('Input.dispatchKeyEvent', { type: 'keyDown', ...keyEvent(key) }),
      up: (key) => {
        const { text, ...up } = keyEvent(key);
        return this.send('Input.dispatchKeyEvent', { type: 'keyUp', ...up });
      },
      press: async (key) => {
        await this.keyboard.down(key);
        await this.keyboard.up(key);
      },
    };
  }

  send(method, params) {
    return this.connection.send(method, params, this.sessionId);
  }

  event(method, params) {
    if (method === 'Page.loadEventFired') {
      this.loaded?.();
    } else if (method === 'Runtime.exceptionThrown') {
      const details = params.exceptionDetails;
      const message = details.exception?.description ?? details.text;
      for (const handler of this.handlers.pageerror) handler({ message });
    } else if (method === 'Runtime.consoleAPICalled') {
      const text = params.args.map((arg) => arg.value ?? arg.description ?? '').join(' ');
      for (const handler of this.handlers.console) {
        handler({ type: () => params.type, text: () => text });
      }
    }
  }

  on(name, handler) {
    this.handlers[name].push(handler);
  }

  context() {
    return this.pageContext;
  }

  async goto(url) {
    const loaded = new Promise((done) => { this.loaded = done; });
    const { errorText } = await this.send('Page.navigate', { url });
    if (errorText) throw new Error(`cannot open ${url}: ${errorText}`);
    await loaded;
  }

  async setContent(html) {
    const { frameTree } = await this.send('Page.getFrameTree');
    await this.send('Page.setDocumentContent', { frameId: frameTree.frame.id, html });
  }

  // A function (with its argument) or an expression, evaluated in the page; promises awaited.
  async evaluate(code, arg) {
    const expression = typeof code === 'function'
      ? `(${code})(${arg === undefined ? '' : JSON.stringify(arg)})` : code;
    const { result, exceptionDetails } = await this.send('Runtime.evaluate',
        { expression, awaitPromise: true, returnByValue: true });
    if (exceptionDetails) {
      throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
    }
    return result.value;
  }

  async waitForFunction(code, arg = undefined, { timeout = 30000 } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      const value = await this.evaluate(code, arg);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out after ${timeout} ms waiting for ${code}`);
      await sleep(10);
    }
  }

  waitForTimeout(ms) {
    return sleep(ms);
  }

  isVisible(selector) {
    return this.evaluate((s) => {
      const element = document.querySelector(s);
      if (!element) return false;
      const box = element.getBoundingClientRect();
      return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    }, selector);
  }

  // A touch at the middle of the element, scrolled into view first.
  async tap(selector) {
    const point = await this.evaluate((s) => {
      const element = document.querySelector(s);
      element.scrollIntoView({ block: 'center', inline: 'center' });
      const box = element.getBoundingClientRect();
      return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
    }, selector);
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
}

// A browser context: a fresh one of its own (as a private window), or the profile's own, null.
class Context {
  constructor(connection, id, options) {
    this.connection = connection;
    this.id = id;
    this.options = options;
    this.targets = [];
  }

  // A page of the context's size, acting as if it had the focus (headless pages have none).
  async newPage() {
    const { viewport = { width: 1280, height: 720 }, hasTouch = false, isMobile = false } =
      this.options;
    const { targetId } = await this.connection.send('Target.createTarget',
        { url: 'about:blank', ...(this.id !== null && { browserContextId: this.id }) });
    this.targets.push(targetId);
    const { sessionId } = await this.connection.send('Target.attachToTarget',
        { targetId, flatten: true });
    const page = new Page(this.connection, sessionId, this);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setFocusEmulationEnabled', { enabled: true });
    await page.send('Emulation.setDeviceMetricsOverride',
        { ...viewport, deviceScaleFactor: 1, mobile: isMobile });
    if (hasTouch) {
      await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 1 });
    }
    return page;
  }

  // Ends the context, or in the profile's own the pages it opened.
  async close() {
    if (this.id !== null) {
      await this.connection.send('Target.disposeBrowserContext', { browserContextId: this.id });
      return;
    }
    for (const targetId of this.targets) {
      await this.connection.send('Target.closeTarget', { targetId });
    }
  }
}

class Browser {
  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.connection = new Connection(child);
  }

  async newContext(options = {}) {
    const { browserContextId } = await this.connection.send('Target.createBrowserContext');
    return new Context(this.connection, browserContextId, options);
  }

  // The profile's own context, where what a private window may not do can be done (install an
  // app): one for the whole browser, whose state its pages share.
  profileContext(options = {}) {
    return new Context(this.connection, null, options);
  }

  // A call to the browser itself (SystemInfo and the like).
  send(method, params) {
    return this.connection.send(method, params);
  }

  async close() {
    const ended = new Promise((done) => this.child.once('exit', done));
    await this.connection.send('Browser.close').catch(() => {});
    await Promise.race([ended, sleep(5000)]);
    this.child.kill('SIGKILL');
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// Starts a headless Chromium of its own profile. As root it cannot sandbox itself, and is
// told so; users' runs keep the sandbox.
export async function launch({ executablePath = findChromium(), args = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'kubra-chromium-'));
  const flags = ['--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
                 '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--disable-quic', ...args];
  if (process.getuid?.() === 0) flags.push('--no-sandbox');
  const child = spawn(executablePath, [...flags, 'about:blank'],
                      { stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'] });
  const browser = new Browser(child, profile);
  await browser.send('Browser.getVersion');
  return browser;
}
