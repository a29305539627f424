// The web build's size and speed, measured in Debian's headless Chromium (software WebGL):
//   node web/tests/bench.mjs            (bench/web.sh builds the site first)
// - first visit: the bytes the browser received for the page and everything it loaded, as the
//   static server sends them (gzip where the browser accepts it), per file;
// - start: from the page's request to the home page answering touches (the Play button shown and
//   touchable, the daily gift closed by a touch: the first moment a child can play);
// - the play screen: frame times over 10 s of the spa's first step, with a finger rubbing.
// Prints one JSON object; the figures in docs/web.md come from it.
import { launch, phonePage, profileDir, serve, cleanup } from './browser.mjs';

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function probe(page, path) {
  return page.evaluate((p) => (window.Module && Module.calledRun
    ? JSON.parse(Module.ccall('velmora_probe', 'string', ['string'], [p])) : { found: false }), path);
}

async function waitShown(page, path, timeoutMs = 60000) {
  const start = Date.now();
  for (;;) {
    const p = await probe(page, path);
    if (p.found && p.shown && p.touchable) return p;
    if (Date.now() - start > timeoutMs) throw new Error(`${path} not shown in ${timeoutMs} ms`);
    await sleep(50);
  }
}

async function tapSettled(page, path) {
  let p = await waitShown(page, path);
  for (let same = 0; same < 2; ) {
    await sleep(100);
    const q = await waitShown(page, path);
    same = Math.abs(q.x - p.x) < 0.5 && Math.abs(q.y - p.y) < 0.5 ? same + 1 : 0;
    p = q;
  }
  await page.touchscreen.tap(p.x, p.y);
}

const { url, child } = await serve();
const dir = profileDir();
const browser = await launch(dir);
const result = {};
try {
  const page = await phonePage(browser, { width: 360, height: 640, ratio: 2 });
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const files = new Map();
  cdp.on('Network.responseReceived', (e) => files.set(e.requestId, { url: e.response.url, bytes: 0 }));
  cdp.on('Network.loadingFinished', (e) => {
    const f = files.get(e.requestId);
    if (f) f.bytes = e.encodedDataLength;
  });
  const t0 = Date.now();
  await page.goto(url);
  await waitShown(page, 'LAYOUT_SIGN/Img_Get');
  result.sign_in_shown_s = (Date.now() - t0) / 1000;
  // The first visit's bytes: everything the page fetched up to here (the service worker's own
  // copies come from its cache afterwards and are not counted twice).
  const perFile = {};
  let total = 0;
  for (const f of files.values()) {
    const name = new URL(f.url).pathname.replace(/^\//, '') || 'index.html';
    perFile[name] = (perFile[name] || 0) + f.bytes;
    total += f.bytes;
  }
  result.first_visit_bytes = total;
  result.first_visit_mb = +(total / 1e6).toFixed(2);
  result.files = perFile;
  await tapSettled(page, 'LAYOUT_SIGN/Btn_Close');
  await waitShown(page, 'LAYOUT_HOME_PAGE/Button_start');
  result.home_interactive_s = (Date.now() - t0) / 1000;

  // Into the spa, then frame times while a finger rubs the hair.
  await sleep(500);
  await tapSettled(page, 'LAYOUT_HOME_PAGE/Button_start');
  await tapSettled(page, 'LAYOUT_ROOM_SELECT/Panel_room/Image_spa');
  await tapSettled(page, 'LAYOUT_ROOM_SELECT/Panel_role/Image_role_1');
  await waitShown(page, 'LAYOUT_GAME_MENU/Panel_spa_items/Image_xiangbo');
  await sleep(1500);
  await page.evaluate(() => {
    window.velmoraFrames = [];
    let last = performance.now();
    const tick = (now) => { window.velmoraFrames.push(now - last); last = now; if (window.velmoraFrames.length < 100000) requestAnimationFrame(tick); };
    requestAnimationFrame(tick);
  });
  const hair = await probe(page, 'LAYOUT_GAME_CONTENT/Panel_spa/Image_role');
  await page.touchscreen.touchStart(hair.x, hair.y - 150);
  const end = Date.now() + 10000;
  for (let i = 0; Date.now() < end; i++) {
    await page.touchscreen.touchMove(hair.x + 80 * Math.sin(i / 5), hair.y - 150 + 40 * Math.cos(i / 7));
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
  const frames = (await page.evaluate(() => window.velmoraFrames)).slice(5).sort((a, b) => a - b);
  const at = (q) => frames[Math.min(frames.length - 1, Math.floor(q * frames.length))];
  result.play_frames = frames.length;
  result.play_frame_ms_p50 = +at(0.5).toFixed(1);
  result.play_frame_ms_p95 = +at(0.95).toFixed(1);
  result.play_frame_ms_max = +frames[frames.length - 1].toFixed(1);
} finally {
  await browser.close();
  child.kill();
  cleanup(dir);
}
console.log(JSON.stringify(result, null, 2));
process.exit(0);
