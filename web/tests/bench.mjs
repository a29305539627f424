// The web build's size and speed, measured in Debian's headless Chromium (software WebGL):
//   node web/tests/bench.mjs            (bench/web.sh builds the site first)
// - first visit: the bytes the browser received for the page and everything it loaded, as the
//   static server sends them (gzip where the browser accepts it), per file;
// - start: from the page's request to the home page answering touches (its first touch target,
//   the daily gift that opens over it on a first visit, shown and touchable);
// - the play screen: frame times over 10 s of the spa's first step, with a finger rubbing, and
//   the program's own work and draw calls in those frames.
// Prints one JSON object; the figures in docs/web.md come from it.
import { cleanup, launch, phonePage, probe, profileDir, serve, sleep, tapNode, waitShown } from './browser.mjs';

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
  // Interactive: the home page's first touch target answers (on a first visit the daily gift
  // opens over it by itself; the probe polls every 0.2 s).
  await waitShown(page, 'LAYOUT_SIGN/Img_Get', 60000);
  result.home_interactive_s = (Date.now() - t0) / 1000;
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
  await tapNode(page, 'LAYOUT_SIGN/Btn_Close');
  await waitShown(page, 'LAYOUT_HOME_PAGE/Button_start');

  // Into the spa, then frame times while a finger rubs the hair.
  await sleep(1500);
  await tapNode(page, 'LAYOUT_HOME_PAGE/Button_start');
  await sleep(1500);
  await tapNode(page, 'LAYOUT_ROOM_SELECT/Panel_room/Image_spa');
  await sleep(1000);
  await tapNode(page, 'LAYOUT_ROOM_SELECT/Panel_role/Image_role_1');
  await waitShown(page, 'LAYOUT_GAME_MENU/Panel_spa_items/Image_xiangbo');
  await sleep(1500);
  await page.evaluate(() => {
    Module.velmoraWork = [];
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
  // The program's own work in those frames (logic + drawing on the CPU), as the desktop's frame
  // benchmark counts it, and their draw calls.
  const work = await page.evaluate(() => Module.velmoraWork.splice(5));
  const own = work.map(([update, render]) => update + render).sort((a, b) => a - b);
  const ownAt = (q) => own[Math.min(own.length - 1, Math.floor(q * own.length))];
  result.play_own_work_ms_p50 = +ownAt(0.5).toFixed(2);
  result.play_own_work_ms_p95 = +ownAt(0.95).toFixed(2);
  result.play_own_work_ms_max = +own[own.length - 1].toFixed(2);
  result.play_logic_ms_max = +Math.max(...work.map(([update]) => update)).toFixed(2);
  result.play_draw_calls_max = Math.max(...work.map(([, , calls]) => calls));
} finally {
  await browser.close();
  child.kill();
  cleanup(dir);
}
console.log(JSON.stringify(result, null, 2));
process.exit(0);
