// Helpers for the web build's tests: the site served on 127.0.0.1 (web/serve.mjs), Debian's
// Chromium started headless through puppeteer-core, a phone-like page, the game's console.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, dirname } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';

const here = dirname(fileURLToPath(import.meta.url));
export const repo = join(here, '..', '..');
export const site = process.env.VELMORA_WEB_SITE || join(repo, 'build-web', 'site');

// Serves the site until the process ends; resolves to the address.
export function serve() {
  return new Promise((resolve, reject) => {
    const child = spawn(process.execPath, [join(repo, 'web', 'serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    process.on('exit', () => child.kill());
    child.stdout.on('data', (d) => {
      const m = String(d).match(/http:\/\/127\.0\.0\.1:\d+\//);
      if (m) resolve({ url: m[0], child });
    });
    child.on('exit', (code) => reject(new Error(`the server ended (${code})`)));
  });
}

// A fresh browser profile in its own folder (kept across launches of one test when given).
export function profileDir() {
  return mkdtempSync(join(process.env.TMPDIR || tmpdir(), 'velmora-chromium-'));
}

export async function launch(userDataDir, extraArgs = []) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir,
    // Software WebGL (SwiftShader) on machines without a GPU; sound without a first gesture.
    args: ['--enable-unsafe-swiftshader', '--disable-background-networking', '--autoplay-policy=no-user-gesture-required',
           '--disable-renderer-backgrounding', '--disable-background-timer-throttling',
           // Chromium's sandbox cannot run as root (CI machines often are).
           ...(process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : []), ...extraArgs],
  });
}

// A phone's portrait screen: touch, and the given pixel ratio.
export async function phonePage(browser, { width = 384, height = 512, ratio = 1 } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push(`pageerror: ${e.message}`));
  return page;
}

// Waits until a console line matches (the lines so far count); returns it.
export async function waitForLine(page, re, timeoutMs = 60000) {
  const start = Date.now();
  for (;;) {
    const hit = page.lines.find((l) => re.test(l));
    if (hit) return hit;
    if (Date.now() - start > timeoutMs) throw new Error(`no console line ${re} in ${timeoutMs} ms; last lines:\n${page.lines.slice(-15).join('\n')}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// ---- The page's probes (host/web/WebMain.cpp) ------------------------------------------------
export async function probe(page, path) {
  return page.evaluate((p) => {
    if (!window.Module || !Module.calledRun) return { found: false };
    return JSON.parse(Module.ccall('velmora_probe', 'string', ['string'], [p]));
  }, path);
}

export async function waitShown(page, path, timeoutMs = 30000) {
  const start = Date.now();
  for (;;) {
    const p = await probe(page, path);
    if (p.found && p.shown && p.touchable) return p;
    if (Date.now() - start > timeoutMs) throw new Error(`${path} not shown and touchable in ${timeoutMs} ms (${JSON.stringify(p)})`);
    await sleep(200);
  }
}

// A real tap through the browser's touch input, at the node's place once it has stood still for
// a second (a pop-up grows into place and takes touches once it is open, as a child would wait).
export async function tapNode(page, path, timeoutMs) {
  let p = await waitShown(page, path, timeoutMs);
  for (let settled = 0; settled < 6; ) {
    await sleep(150);
    const q = await waitShown(page, path, timeoutMs);
    settled = Math.abs(q.x - p.x) < 0.5 && Math.abs(q.y - p.y) < 0.5 ? settled + 1 : 0;
    p = q;
  }
  await page.touchscreen.tap(p.x, p.y);
  return p;
}

export function cleanup(dir) { rmSync(dir, { recursive: true, force: true }); }
