// The web build's tests, in Debian's headless Chromium against the site served on 127.0.0.1.
//   node web/tests/run.mjs [NAME...]     (default: every case; ./test.sh web runs them)
// Each case starts its own browser on a fresh profile in its own folder under $TMPDIR and
// writes its screenshots to $VELMORA_WEB_SHOTS (default build-web/test-shots).
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { cleanup, launch, phonePage, probe, profileDir, repo, serve, sleep, tapNode, waitForLine, waitShown } from './browser.mjs';

const shots = process.env.VELMORA_WEB_SHOTS || join(repo, 'build-web', 'test-shots');
mkdirSync(shots, { recursive: true });

function check(ok, what) {
  if (!ok) throw new Error(what);
}

async function designToPage(page, x, y) {
  return page.evaluate((a, b) => JSON.parse(Module.ccall('velmora_design_to_page', 'string', ['number', 'number'], [a, b])), x, y);
}

// Pictures measured in the page (its canvas decodes PNGs): `colours`, how many colours one
// picture has (a blank one has one); `difference`, for two of the same size, the mean difference
// of a channel (0-255) and the share of pixels that differ clearly.
async function measurePictures(page, measure, pngs) {
  return page.evaluate(async (what, list) => {
    const pixels = await Promise.all(list.map(async (b64) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width; c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    }));
    const [A, B] = pixels;
    if (what === 'colours') {
      const colours = new Set();
      for (let i = 0; i < A.data.length; i += 4 * 97) colours.add((A.data[i] >> 3) << 10 | (A.data[i + 1] >> 3) << 5 | (A.data[i + 2] >> 3));
      return colours.size;
    }
    if (A.width !== B.width || A.height !== B.height) return { sizes: [A.width, A.height, B.width, B.height] };
    let sum = 0, clear = 0;
    for (let i = 0; i < A.data.length; i += 4) {
      const d = Math.abs(A.data[i] - B.data[i]) + Math.abs(A.data[i + 1] - B.data[i + 1]) + Math.abs(A.data[i + 2] - B.data[i + 2]);
      sum += d;
      if (d > 48) clear++;
    }
    const n = A.data.length / 4;
    return { mean: sum / n / 3, clearShare: clear / n };
  }, measure, pngs.map((png) => Buffer.from(png).toString('base64')));
}

// Many colours over the page, not one flat fill: the game drew.
async function canvasIsDrawn(page) {
  return measurePictures(page, 'colours', [await page.screenshot()]);
}

async function saveShot(page, name) {
  const file = join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

async function storeValue(page, key) {
  return page.evaluate((k) => {
    try {
      const store = JSON.parse(new TextDecoder().decode(FS.readFile('/data/UserDefault.json')));
      const v = store.values[k];
      return v ? Object.values(v)[0] : null;
    } catch (e) { return null; }
  }, key);
}

// A browser on a fresh profile of its own for `play(browser)`, closed and removed afterwards.
async function withBrowser(play) {
  const dir = profileDir();
  const browser = await launch(dir);
  try {
    return await play(browser);
  } finally {
    await browser.close();
    cleanup(dir);
  }
}

// ---- The cases ---------------------------------------------------------------------------------
const cases = {};

// The home page on a phone-shaped screen at pixel ratio 2, then the child's way into the spa by
// real touches: the daily gift taken and closed, Play, the spa, a princess, the shampoo rubbed
// into foam.
cases.touch = async ({ url }) => {
  await withBrowser(async (browser) => {
    const page = await phonePage(browser, { width: 360, height: 640, ratio: 2 });
    await page.goto(url);
    await waitShown(page, 'LAYOUT_SIGN/Img_Get', 40000);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(size[0] === 720 && size[1] === 1280, `the canvas has ${size} pixels, not 720x1280 (the page at pixel ratio 2)`);
    await sleep(1000);
    check(await canvasIsDrawn(page) > 20, 'the home page is blank');
    await saveShot(page, 'web_daily_gift');
    await tapNode(page, 'LAYOUT_SIGN/Img_Get');
    await tapNode(page, 'LAYOUT_BUY_SUCCESS/Panel_overlay', 10000);
    await sleep(800);
    await saveShot(page, 'web_home_page');
    check(!(await probe(page, 'LAYOUT_SIGN/Img_Get')).shown, 'the daily gift is still open');
    check(await storeValue(page, 'Enum_SaveID_LoginDay') === 1, 'the gift was not recorded in the store');
    await sleep(500);
    await tapNode(page, 'LAYOUT_HOME_PAGE/Button_start');
    await sleep(1500);
    await tapNode(page, 'LAYOUT_ROOM_SELECT/Panel_room/Image_spa');
    await sleep(1000);
    await tapNode(page, 'LAYOUT_ROOM_SELECT/Panel_role/Image_role_1');
    await waitShown(page, 'LAYOUT_GAME_MENU/Panel_spa_items/Image_xiangbo', 30000);
    await sleep(2000);
    await saveShot(page, 'web_spa_start');
    // The shampoo rubbed over the hair by a real finger.
    await tapNode(page, 'LAYOUT_MENU_FRAME/Image_arrow_right');
    await sleep(1000);
    await tapNode(page, 'LAYOUT_GAME_MENU/Panel_spa_items/Image_huasa');
    await sleep(1000);
    // The shampoo taken from the tool bar and rubbed over the hair where the foam grows: through
    // the places of the foam's bubbles, in order, wherever this screen's shape put the princess.
    const bottle = await waitShown(page, 'LAYOUT_GAME_MENU/Panel_spa_items/Image_xiangbo');
    const pts = [[bottle.x, bottle.y]];
    for (let n = 1; n <= 60; n++) {
      const b = await probe(page, `LAYOUT_GAME_CONTENT/Panel_spa/Image_role/Image_xiangbo${n}`);
      if (!b.found) break;
      pts.push([b.x, b.y]);
    }
    check(pts.length > 10, `only ${pts.length - 1} foam places found on the hair`);
    await page.touchscreen.touchStart(pts[0][0], pts[0][1]);
    for (const [x, y] of pts.slice(1)) {
      await page.touchscreen.touchMove(x, y);
      await sleep(16);
    }
    await page.touchscreen.touchEnd();
    await sleep(1000);
    await saveShot(page, 'web_spa_foam');
    check((await probe(page, 'LAYOUT_GAME_MENU/Panel_spa_items/Image_xiangbo/Image_pass')).shown,
      'the shampoo step did not pass: no foam');
    check((await probe(page, 'LAYOUT_GAME_CONTENT/Panel_spa/Image_role/Image_xiangbo7')).shown, 'no foam on the hair');
  });
};

// The automation runner inside the page: ?script=NAME plays the integration script and says how
// it went on the console, as the desktop program does on its output.
async function playScript({ url }, name, extra = {}) {
  await withBrowser(async (browser) => {
    const page = await phonePage(browser, { width: 384, height: 512, ratio: 1 });
    await page.goto(`${url}?script=${name}`);
    const verdict = await waitForLine(page, /^velmora: exit \d+/, extra.timeoutMs || 240000);
    const failure = page.lines.filter((l) => /error|failed|expected/i.test(l)).slice(-5).join('\n');
    check(verdict === 'velmora: exit 0', `${name}.script in the page: ${verdict}\n${failure}`);
    check(page.lines.some((l) => l.startsWith(`/scripts/${name}.script: passed`)), `${name}.script did not say it passed`);
    if (extra.after) await extra.after(page);
  });
}

cases.script_home_page = (ctx) => playScript(ctx, 'home_page');
cases.script_spa = (ctx) => playScript(ctx, 'spa', {
  after: async (page) => {
    // The end of the playthrough as the page drew it, beside the desktop's when a desktop run
    // (./test.sh) left one: the same picture but for the sparkles.
    const png = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/shots/spa_pass_1.png'))));
    writeFileSync(join(shots, 'web_script_spa_pass.png'), png);
    const desktop = join(repo, 'build', 'tests', 'integration', 'spa', 'shots', 'spa_pass_1.png');
    if (!existsSync(desktop)) {
      console.log(`web: script_spa: no desktop picture at ${desktop} to compare with`);
      return;
    }
    const d = await measurePictures(page, 'difference', [png, readFileSync(desktop)]);
    check(!d.sizes, `the web and desktop pictures differ in size: ${d.sizes}`);
    check(d.mean < 3 && d.clearShare < 0.05, `the web's spa end differs from the desktop's: ${JSON.stringify(d)}`);
  },
});
cases.script_sign_in = (ctx) => playScript(ctx, 'sign_in');
cases.script_photo = (ctx) => playScript(ctx, 'photo', {
  after: async (page) => {
    // Saved and then shared: each time the page got the photo, a 720 x 960 PNG (the game's
    // picture at the 384 x 512 frame), under Velmora-DATE-TIME.png.
    const offered = await page.evaluate(() => Module.velmoraOffered);
    check(offered.length >= 1, 'no photo was offered by the page');
    for (const o of offered) {
      check(/^Velmora-\d{8}-\d{6}(-\d+)?\.png$/.test(o.name), `photo name ${o.name}`);
      check(o.width === 720 && o.height === 960, `photo of ${o.width}x${o.height}`);
      check(o.how === 'share' || o.how === 'download', `photo offered how? ${o.how}`);
    }
  },
});

// Progress kept in the browser's database: across a reload, and across a browser killed
// outright (no chance to save on the way out).
cases.progress = async ({ url }) => {
  const dir = profileDir();
  try {
    let browser = await launch(dir);
    let page = await phonePage(browser);
    await page.goto(url);
    await tapNode(page, 'LAYOUT_SIGN/Img_Get', 40000);
    await waitShown(page, 'LAYOUT_BUY_SUCCESS/Panel_overlay', 10000);
    // The store's write has reached the database once the page's sync finished.
    await page.waitForFunction(() => Module.velmoraSyncState.done > 0 && !Module.velmoraSyncState.busy, { timeout: 10000 });
    await page.reload();
    await waitShown(page, 'LAYOUT_HOME_PAGE/Button_start', 40000);
    await sleep(2000);
    check(await storeValue(page, 'Enum_SaveID_LoginDay') === 1, 'the gift was lost across a reload');
    check(!(await probe(page, 'LAYOUT_SIGN/Img_Get')).shown, 'the daily gift opened again after a reload');
    // Killed: the browser's process ends at once, as a phone kills a background tab.
    browser.process().kill('SIGKILL');
    await sleep(500);
    browser = await launch(dir);
    page = await phonePage(browser);
    await page.goto(url);
    await waitShown(page, 'LAYOUT_HOME_PAGE/Button_start', 40000);
    await sleep(2000);
    check(await storeValue(page, 'Enum_SaveID_LoginDay') === 1, 'the gift was lost with the killed browser');
    await browser.close();
  } finally {
    cleanup(dir);
  }
};

// Offline after one visit: the service worker serves every file once the server is gone.
cases.offline = async ({ url }) => {
  await withBrowser(async (browser) => {
    let page = await phonePage(browser);
    await page.goto(url);
    await waitShown(page, 'LAYOUT_SIGN/Img_Get', 40000);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The worker's install has every file in its cache.
    await page.waitForFunction(async () => {
      const keys = await caches.keys();
      if (!keys.length) return false;
      const cache = await caches.open(keys[0]);
      return (await cache.keys()).length >= 9;
    }, { timeout: 30000, polling: 500 });
    await page.close();
    page = await phonePage(browser);
    await page.setOfflineMode(true);
    await page.goto(url);
    await waitShown(page, 'LAYOUT_SIGN/Img_Get', 40000);
    await sleep(1500);
    check(await canvasIsDrawn(page) > 20, 'the offline start is blank');
    await saveShot(page, 'web_offline');
  });
};

// A phone turned: the canvas takes the new shape at the same pixel ratio; the screen on show is
// kept whole on the page (the game adopts the new shape at its next world switch) and still
// takes a touch where it is drawn.
cases.rotate = async ({ url }) => {
  await withBrowser(async (browser) => {
    const page = await phonePage(browser, { width: 360, height: 640, ratio: 2 });
    await page.goto(url);
    await waitShown(page, 'LAYOUT_SIGN/Img_Get', 40000);
    await sleep(1000);
    await page.setViewport({ width: 640, height: 360, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    await sleep(1500);
    const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    check(size[0] === 1280 && size[1] === 720, `the turned canvas has ${size} pixels, not 1280x720`);
    check(await canvasIsDrawn(page) > 20, 'the turned page is blank');
    await saveShot(page, 'web_rotated');
    const get = await waitShown(page, 'LAYOUT_SIGN/Img_Get');
    check(get.x > 0 && get.x < 640 && get.y > 0 && get.y < 360, `the gift's button is off the turned page at ${get.x},${get.y}`);
    await tapNode(page, 'LAYOUT_SIGN/Img_Get');
    await waitShown(page, 'LAYOUT_BUY_SUCCESS/Panel_overlay', 10000);
  });
};

// The browser's back button is the game's back key: from the room choice back to the home page,
// and the page is not left.
cases.back = async ({ url }) => {
  await withBrowser(async (browser) => {
    const page = await phonePage(browser);
    await page.goto(url);
    await tapNode(page, 'LAYOUT_SIGN/Btn_Close', 40000);
    await sleep(1500);
    check(!(await probe(page, 'LAYOUT_SIGN/Btn_Close')).shown, 'the daily gift did not close');
    await tapNode(page, 'LAYOUT_HOME_PAGE/Button_start');
    await waitShown(page, 'LAYOUT_ROOM_SELECT/Panel_room/Image_spa', 10000);
    await sleep(1000);
    await page.evaluate(() => history.back());
    await waitShown(page, 'LAYOUT_HOME_PAGE/Button_start', 10000);
    check(page.url().startsWith(url), `the back button left the page for ${page.url()}`);
  });
};

// ---- Running -------------------------------------------------------------------------------------
const wanted = process.argv.slice(2);
const names = wanted.length ? wanted : Object.keys(cases);
const unknown = names.filter((n) => !cases[n]);
if (unknown.length) {
  console.error(`unknown case(s): ${unknown.join(', ')}; there are ${Object.keys(cases).join(', ')}`);
  process.exit(2);
}
const server = await serve();
let failed = 0;
for (const name of names) {
  const start = Date.now();
  try {
    await cases[name]({ url: server.url });
    console.log(`web: ${name}: passed (${((Date.now() - start) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`web: ${name}: FAILED (${((Date.now() - start) / 1000).toFixed(1)} s)\n${e.stack || e}`);
  }
}
server.child.kill();
console.log(failed ? `web: ${failed} of ${names.length} failed` : `web: all ${names.length} passed; screenshots in ${shots}`);
process.exit(failed ? 1 : 0);
