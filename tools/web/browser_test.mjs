// The web build in a real browser: the machine's Chromium, headless, driven by Playwright as a
// phone held on its side (844 x 390 CSS pixels at pixel ratio 3, touch). It loads the page
// from our loopback server, taps to start (and the page asks for the whole screen, on its
// side), sees a first frame drawn, goes to the first level through the menus with taps, swipes
// the runner from lane to lane, hides the page, turns the phone upright and loses the WebGL
// context, each time seeing the game stop and go on, draws the 3D view at half size, lets the
// autoplayer win the first level at the page's own (software-drawn, slow) frame rate, reloads
// and finds the stored settings kept, finds a damaged stored document set aside with one
// warning (and left where it is when the storage is full), one bad value refused alone, two
// tabs that write at once keeping every win, plays levels further on, and plays a second visit
// with the server gone and picks up a new version at the visit after it was published. Sizes
// and times (the longest tasks of the page's thread among them) are measured and printed, not
// judged.
//
//   node tools/web/browser_test.mjs build-web/site [--shots DIR]
//
// Chromium is $LANERUN_CHROMIUM, else `chromium` on PATH.

import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromium } from "playwright-core";

import { findChromium, launchOptions, phone, serve } from "./browser.mjs";

const args = process.argv.slice(2);
const site = args[0];
const shots = args.includes("--shots") ? args[args.indexOf("--shots") + 1] : path.join(path.dirname(site || "."), "browser-test");
if (!site || !fs.existsSync(path.join(site, "index.html"))) {
  console.error("usage: node browser_test.mjs SITE [--shots DIR] [--only TEXT] (SITE: the built site, build-web/site)");
  process.exit(2);
}
fs.mkdirSync(shots, { recursive: true });

// Every wait is for the game to reach a state, bounded so that a broken build fails, not hangs.
const kWait = 90_000;

// Every long task of a page (over 50 ms on its main thread), on the clock of performance.now().
function watchLongTasks() {
  window.lanerunLongTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.lanerunLongTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: "longtask", buffered: true });
}
// The longest of them between two moments; 0 when none was long.
async function longestTask(page, from, to) {
  const tasks = await page.evaluate(() => window.lanerunLongTasks || []);
  return tasks.filter((t) => t.start + t.duration > from && t.start < to).reduce((m, t) => Math.max(m, t.duration), 0);
}
const longTasks = [];  // what to print at the end: [what, ms]

// --only TEXT runs the checks whose names hold TEXT (a check that needs an earlier one's state
// may then fail on its own): for looking at one check again and again.
const only = args.includes("--only") ? args[args.indexOf("--only") + 1] : null;

const results = [];
async function check(name, body) {
  if (only !== null && !name.includes(only)) return true;
  const t0 = Date.now();
  try {
    const note = await body();
    results.push({ name, ok: true });
    console.log(`ok - ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)${note ? ": " + note : ""}`);
    return true;
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL - ${name}: ${e.message.split("\n")[0]}`);
    return false;
  }
}
function expect(cond, what) {
  if (!cond) throw new Error(what);
}

// What the page is doing (paused and why, the 3D view's scale, what its worker made).
const pageState = (page) => page.evaluate(() => window.lanerunPage());

// The run state after the last frame, as a line of the game's trace.
async function trace(page) {
  const line = await page.evaluate(() => (window.lanerunTrace ? window.lanerunTrace() : ""));
  return line ? JSON.parse(line) : null;
}
async function waitFor(page, what, test, timeout = kWait) {
  const end = Date.now() + timeout;
  let last = null;
  while (Date.now() < end) {
    last = await trace(page);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`waited ${timeout / 1000} s for ${what}; the last frame: ${last ? "scene " + last.scene + ", frame " + last.frame : "none"}`);
}

// Taps the UI object at path, again every so often as a person would while the screen is
// still opening, until the scene moves on. With shot, the screen as it was at the first tap
// is kept there.
async function tapUntilSceneLeaves(page, objectPath, scene, shot) {
  const end = Date.now() + kWait;
  while (Date.now() < end) {
    const t = await trace(page);
    if (t && t.scene !== scene) return t.scene;
    const r = await page.evaluate((p) => window.lanerunRect(p), objectPath);
    if (r) {
      if (shot) await page.screenshot({ path: shot });
      shot = null;
      await page.touchscreen.tap(r.x + r.width / 2, r.y + r.height / 2);
    }
    await page.waitForTimeout(700);
  }
  throw new Error(`tapped ${objectPath} on ${scene} for ${kWait / 1000} s and the scene stayed`);
}

// The number of distinct colours in a PNG, counted by a blank page of the same browser.
async function coloursIn(context, png) {
  const probe = await context.newPage();
  try {
    return await probe.evaluate(async (b64) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < px.length && seen.size < 1000; i += 4 * 97) seen.add((px[i] << 16) | (px[i + 1] << 8) | px[i + 2]);
      return seen.size;
    }, png.toString("base64"));
  } finally {
    await probe.close();
  }
}

// How far two screenshots of the same size are apart: the mean absolute difference a channel
// (0..255) over the whole, and over the middle of a rectangle (CSS pixels, as lanerunRect gives
// it).
async function differenceOf(context, a, b, rect) {
  const probe = await context.newPage();
  try {
    return await probe.evaluate(
      async ([a64, b64, r, cssWidth]) => {
        const pixels = async (b) => {
          const img = new Image();
          img.src = "data:image/png;base64," + b;
          await img.decode();
          const c = document.createElement("canvas");
          c.width = img.width;
          c.height = img.height;
          const g = c.getContext("2d");
          g.drawImage(img, 0, 0);
          return g.getImageData(0, 0, c.width, c.height);
        };
        const [pa, pb] = [await pixels(a64), await pixels(b64)];
        const w = pa.width, h = pa.height;
        const mean = (x0, y0, x1, y1) => {
          let sum = 0, n = 0;
          for (let y = y0; y < y1; ++y)
            for (let x = x0; x < x1; ++x) {
              const i = 4 * (y * w + x);
              for (let k = 0; k < 3; ++k) sum += Math.abs(pa.data[i + k] - pb.data[i + k]);
              n += 3;
            }
          return sum / Math.max(1, n);
        };
        const k = w / cssWidth;
        const middle = [r.x + r.width * 0.3, r.y + r.height * 0.35, r.x + r.width * 0.7, r.y + r.height * 0.65].map((v) => Math.round(v * k));
        return { mean: mean(0, 0, w, h), rect: mean(...middle) };
      },
      [a.toString("base64"), b.toString("base64"), rect, phone.viewport.width],
    );
  } finally {
    await probe.close();
  }
}

// One finger across the canvas, from x0 to x1 at height y (CSS pixels), over a few frames.
async function swipe(page, cdp, x0, x1, y) {
  const touch = (type, x) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: x === null ? [] : [{ x, y, id: 7 }] });
  await touch("touchStart", x0);
  for (let i = 1; i <= 8; ++i) {
    await touch("touchMove", x0 + ((x1 - x0) * i) / 8);
    await page.waitForTimeout(30);
  }
  await page.waitForTimeout(200);
  await touch("touchEnd", null);
}

// Swipes the runner one lane to the left (to -1) or right (+1); returns its lane after.
async function swipeLane(page, cdp, to) {
  const dir = to < 0 ? "left" : "right";
  const y = phone.viewport.height * 0.55;
  const mid = phone.viewport.width / 2;
  const from = (await trace(page))["player.posicao"];
  let now = from;
  // A swipe can land in the moment of a jump or a knock, when lanes do not change.
  for (let attempt = 0; attempt < 4 && now === from; ++attempt) {
    await swipe(page, cdp, mid, mid + to * 220, y);
    const t = await waitFor(page, `a lane change to the ${dir}`, (t) => t["player.posicao"] !== from, 2500).catch(() => null);
    if (t) now = t["player.posicao"];
  }
  const last = await trace(page);
  expect(now === from + to, `after swiping ${dir} the runner is in lane ${now}, from ${from}${last["player.parede"] ? " (stopped at a wall)" : ""}`);
  // The next swipe counts once the runner has seen the finger lifted: at a slow page's pace a
  // lift and the next press can otherwise fall in one frame, which is one long press.
  await waitFor(page, "the finger seen lifted", (t) => t["player.atvTOQUE"], 2500);
  return now;
}

async function main() {
  const executablePath = findChromium();
  if (!executablePath) {
    console.log("browser: skipped: no chromium on PATH (install Debian's chromium, or set LANERUN_CHROMIUM)");
    return 0;
  }
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "lanerun-chromium-"));
  const context = await chromium.launchPersistentContext(profile, { executablePath, ...launchOptions, ...phone });
  await context.addInitScript(watchLongTasks);
  const page = context.pages()[0] || (await context.newPage());
  const warnings = [];
  page.on("console", (m) => {
    if (m.type() === "warning" && m.text().startsWith("lanerun:")) warnings.push(m.text());
    if (m.type() === "error" || m.text().startsWith("lanerun:")) console.log(`  console.${m.type()}: ${m.text()}`);
  });
  page.on("pageerror", (e) => console.log(`  page error: ${e.message}`));
  const sent = new Map();
  page.on("requestfinished", async (req) => {
    const sizes = await req.sizes().catch(() => null);
    const res = await req.response().catch(() => null);
    const name = new URL(req.url()).pathname;
    // The first visit's, from the server: later ones come from the offline cache.
    if (!sizes || !res || res.fromServiceWorker() || sent.has(name)) return;
    sent.set(name, { bytes: sizes.responseBodySize, encoding: res.headers()["content-encoding"] || "none" });
  });

  let timing = null;
  let rate = null;  // frames a second in the level
  try {
    await check("the page downloads the game with a progress bar and asks for a tap", async () => {
      await page.goto(server.url);
      await page.waitForSelector("#bar", { state: "attached" });
      await page.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
      const tap = (await page.textContent("#tap")).trim();
      expect(tap === "toque para começar", `the start screen says "${tap}"`);
      expect(await page.isVisible("#start"), "the start screen is not shown");
      expect(!(await page.isVisible("#loading")), "the progress bar still shows");
      expect((await page.evaluate(() => window.lanerunFrames())) === 0, "a frame ran before the tap");
    });

    const started = await check("a tap starts the game and its sound, and the first frame is drawn", async () => {
      await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
      await page.waitForFunction(() => window.lanerunFrames() >= 3, null, { timeout: kWait });
      timing = await page.evaluate(() => window.lanerunTiming);
      const png = await page.screenshot({ path: path.join(shots, "first-frame.png") });
      const colours = await coloursIn(context, png);
      expect(colours > 1, "the first screenshot is of one colour");
      const sound = await page.evaluate(() => window.lanerunAudio());
      expect(sound === "running", `the page's sound is "${sound}", not running`);
      return `${colours} colours or more in the screenshot, sound ${sound}`;
    });

    if (started) {
      await check("the first tap asks for the whole screen, on its side, where the browser allows it", async () => {
        await page.waitForFunction(() => !/^asked$/.test(window.lanerunScreen.fullscreen), null, { timeout: 10_000 }).catch(() => {});
        const asked = await page.evaluate(() => ({ ...window.lanerunScreen, element: !!document.fullscreenElement }));
        // A phone (a touch screen) is asked; what the browser answers is its own to say.
        expect(/^(on|refused: .+)$/.test(asked.fullscreen), `full screen: ${asked.fullscreen}`);
        expect(/^(locked|refused: .+|cannot: .+)$/.test(asked.orientation), `orientation: ${asked.orientation}`);
        expect((asked.fullscreen === "on") === asked.element, `full screen "${asked.fullscreen}", the document's element ${asked.element}`);
        if (asked.element) await page.evaluate(() => document.exitFullscreen());
        return `full screen ${asked.fullscreen}, orientation ${asked.orientation}`;
      });

      await check("the page does not block: the code compiles as it streams, the worker makes the music and the pictures", async () => {
        const how = await page.evaluate(() => ({
          streamed: window.lanerunTiming.wasmStreamed,
          viewport: document.querySelector('meta[name="viewport"]').content,
          description: (document.querySelector('meta[name="description"]') || {}).content || "",
          canvas: getComputedStyle(document.getElementById("canvas")).touchAction,
          body: getComputedStyle(document.body).touchAction,
        }));
        expect(how.streamed, "the wasm was not compiled while it streamed");
        expect(!/user-scalable\s*=\s*no|maximum-scale\s*=\s*1(\.0*)?(,|$)/.test(how.viewport), `zoom is switched off: ${how.viewport}`);
        expect(how.canvas === "none" && how.body !== "none", `touch-action: canvas ${how.canvas}, page ${how.body}`);
        expect(how.description.length > 40, `the description: "${how.description}"`);
        // The first scene's music and pictures came from the worker, and nothing was made here.
        const state = await pageState(page);
        expect(state.madeByWorker.includes("logo_estudio"), "the worker painted " + state.madeByWorker.join(", "));
        expect(state.madeByWorker.filter((n) => n.startsWith("musica_")).length >= 2, "the worker made " + state.madeByWorker.join(", "));
        expect(state.madeOnPage.length === 0, "made on the page's thread: " + state.madeOnPage.join(", "));
        const t = await page.evaluate(() => window.lanerunTiming);
        longTasks.push(["navigation to the tap screen", await longestTask(page, 0, t.readyMs)]);
        longTasks.push(["the tap to the first frame", await longestTask(page, t.tapMs, t.firstFrameMs + 1)]);
        return `${state.madeByWorker.length} pictures and musics from the worker; longest tasks ${longTasks.map(([w, ms]) => `${w} ${Math.round(ms)} ms`).join(", ")}`;
      });
    }

    let inLevel = false;
    if (started) {
      inLevel = await check("taps on the menus lead to the first level", async () => {
        await waitFor(page, "the main menu", (t) => t.scene === "inicioINTRO");
        // The menu opens from behind a black cover: a person taps once it has gone.
        const end = Date.now() + kWait;
        for (let cover = null; Date.now() < end; await page.waitForTimeout(200)) {
          cover = await page.evaluate(() => window.lanerunRect("Canvas/preto"));
          if (cover && cover.alpha <= 0) break;
        }
        let scene = await tapUntilSceneLeaves(page, "Canvas/comecar", "inicioINTRO", path.join(shots, "menu.png"));
        expect(scene === "selectPERSON", `the start button led to ${scene}`);
        await page.waitForTimeout(1500);
        scene = await tapUntilSceneLeaves(page, "Canvas/select", "selectPERSON", path.join(shots, "character.png"));
        expect(scene === "selectFASE", `the character's select led to ${scene}`);
        await page.waitForTimeout(1500);
        scene = await tapUntilSceneLeaves(page, "Canvas/fases/fase01", "selectFASE", path.join(shots, "levels.png"));
        expect(/^fase01_[1-4]$/.test(scene), `the first level's card led to ${scene}`);
        return scene;
      });
    }

    if (inLevel) {
      await check("swipes on the canvas move the runner a lane left and back right", async () => {
        // Both swipes as soon as the start gate opens: the street's first walls come a few
        // seconds later, and a runner stopped at one changes lane no more, so at a slow page's
        // pace a later pair of swipes could find the runner stopped in the left lane.
        await waitFor(page, "the start gate open", (t) => t.scene === "fase01_1" && t["fase.tempo"] >= 1.1);
        await page.screenshot({ path: path.join(shots, "level.png") });
        const cdp = await context.newCDPSession(page);
        const lanes = [(await trace(page))["player.posicao"]];
        for (const to of [-1, 1]) lanes.push(await swipeLane(page, cdp, to));
        const a = { t: Date.now(), frame: (await trace(page)).frame };
        await page.waitForTimeout(2500);
        const b = { t: Date.now(), frame: (await trace(page)).frame };
        rate = ((b.frame - a.frame) * 1000) / (b.t - a.t);
        await page.screenshot({ path: path.join(shots, "level-after-swipes.png") });
        return "lanes " + lanes.join(" -> ");
      });
    }

    if (inLevel) {
      await check("a hidden page pauses the game and writes its settings; shown again, it goes on", async () => {
        // As when the player turns to another tab or app: the page says it is hidden.
        const setHidden = (hidden) =>
          page.evaluate((h) => {
            Object.defineProperty(document, "hidden", { value: h, configurable: true });
            Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
            document.dispatchEvent(new Event("visibilitychange"));
          }, hidden);
        await setHidden(true);
        const stopped = (await trace(page)).frame;
        await page.waitForTimeout(1500);
        const still = (await trace(page)).frame;
        const stored = await page.evaluate(() => JSON.parse(window.localStorage.getItem("lanerun.settings") || "{}"));
        const held = await page.evaluate(() => window.lanerunSettings());
        await setHidden(false);
        expect(still === stopped, `frames ran while hidden: ${stopped} -> ${still}`);
        expect(JSON.stringify(stored) === JSON.stringify(held), `stored ${JSON.stringify(stored)}, the game holds ${JSON.stringify(held)}`);
        const t = await waitFor(page, "frames after the page shows again", (t) => t.frame > still + 10, 20_000);
        return `held at frame ${still} for 1.5 s, going on at ${t.frame}`;
      });
    }

    if (inLevel) {
      await check("a phone turned upright pauses the level under the cover; turned back, it goes on", async () => {
        await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
        await page.waitForFunction(() => window.lanerunPage().paused, null, { timeout: 10_000 }).catch(() => {});
        const stopped = (await trace(page)).frame;
        await page.waitForTimeout(1500);
        const still = (await trace(page)).frame;
        const state = await pageState(page);
        const cover = await page.isVisible("#rotate");
        await page.screenshot({ path: path.join(shots, "upright-level.png") });
        const stored = await page.evaluate(() => JSON.parse(window.localStorage.getItem("lanerun.settings") || "{}"));
        const held = await page.evaluate(() => window.lanerunSettings());
        await page.setViewportSize(phone.viewport);
        expect(cover, "no cover with the phone upright");
        expect(still === stopped, `frames ran under the cover: ${stopped} -> ${still}`);
        expect(state.paused && state.upright, `the page says paused ${state.paused}, upright ${state.upright}`);
        expect(JSON.stringify(stored) === JSON.stringify(held), "the settings were not written when it paused");
        const t = await waitFor(page, "frames after the phone is turned back", (t) => t.frame > still + 10, 20_000);
        expect(!(await page.isVisible("#rotate")), "the cover stays with the phone on its side");
        return `held at frame ${still} for 1.5 s under "${(await page.textContent("#rotate")).trim()}", going on at ${t.frame}`;
      });

      await check("a lost WebGL context is restored: the game draws again, paused, and goes on", async () => {
        // As a phone that takes the GPU back; the extension is kept, for a lost context has none.
        const lose = (how) =>
          page.evaluate((h) => {
            if (!window.lanerunLoseContext)
              window.lanerunLoseContext = document.getElementById("canvas").getContext("webgl2").getExtension("WEBGL_lose_context");
            if (h === "lose") window.lanerunLoseContext.loseContext();
            else window.lanerunLoseContext.restoreContext();
          }, how);
        await lose("lose");
        await page.waitForFunction(() => window.lanerunPage().contextLost, null, { timeout: 10_000 });
        const lostAt = (await trace(page)).frame;
        await page.waitForTimeout(1000);
        const still = (await trace(page)).frame;
        expect(still === lostAt, `frames ran without a context: ${lostAt} -> ${still}`);
        await lose("restore");
        await page.waitForFunction(() => window.lanerunPage().restored >= 1, null, { timeout: 10_000 });
        await page.waitForTimeout(1500);  // the scene's pictures come again from the worker
        const state = await pageState(page);
        expect(state.pauseShown && !state.contextLost, `after the restore: ${JSON.stringify(state)}`);
        const png = await page.screenshot({ path: path.join(shots, "context-restored.png") });
        const colours = await coloursIn(context, png);
        // The level under the pause has a thousand colours; a frame that only clears has its sky's.
        expect(colours > 300, `the restored frame has ${colours} colours`);
        await page.keyboard.press("p");
        const t = await waitFor(page, "frames after the pause is left", (t) => t.frame > still + 10, 20_000);
        return `held at frame ${still}; restored and paused with ${colours} colours or more; going on at ${t.frame}`;
      });

      await check("the 3D view drawn at half size under a sharp UI looks as the full size does", async () => {
        await page.keyboard.press("p");  // the same picture twice: paused
        await page.waitForFunction(() => window.lanerunPage().pauseShown, null, { timeout: 10_000 });
        const grab = async (scale, name) => {
          await page.evaluate((s) => window.lanerunSetSceneScale(s), scale);
          await page.waitForTimeout(800);
          return { png: await page.screenshot({ path: path.join(shots, name) }), state: await pageState(page) };
        };
        const full = await grab(1, "scale-full.png");
        const half = await grab(0.5, "scale-half.png");
        // The pause screen's title: a picture of the UI, over the view.
        const banner = await page.evaluate(() => window.lanerunRect("pausa/tela/titulo"));
        await page.evaluate(() => window.lanerunSetSceneScale(-1));
        await page.keyboard.press("p");
        expect(banner, "no pause screen's title to compare");
        expect(half.state.view[0] === Math.round(half.state.canvas[0] / 2), `the view is ${half.state.view} of ${half.state.canvas}`);
        const diff = await differenceOf(context, full.png, half.png, banner);
        // The same picture otherwise: a view not drawn, or drawn wrong, is far off.
        expect(half.state.draws > full.state.draws, "the half-size frame was not drawn");
        // Softer edges than the full size's, never the very same picture (a frame not drawn again).
        expect(diff.mean > 0.02, `the half-size frame is the full-size one (${diff.mean.toFixed(3)} a channel apart)`);
        expect(diff.mean < 8, `the half-size frame differs from the full by ${diff.mean.toFixed(1)} a channel`);
        expect(diff.rect < 1, `the pause screen's title (UI) differs by ${diff.rect.toFixed(2)} a channel: not drawn at full size`);
        return `mean difference ${diff.mean.toFixed(2)} a channel, ${diff.rect.toFixed(2)} in the pause screen's title`;
      });
    }

    await check("the autoplayer wins ICOARACI in the phone page at the page's own frame rate", async () => {
      // The same game at a slow phone's rate as at a desktop's: the level played through on
      // the page's real clock, frames as this software-drawn Chromium runs them. At pixel ratio
      // 1: at 3 a two-core machine draws 9-11 frames a second, slower than any phone's GPU, and
      // near those rates the autoplayer loses this level (headless it wins at 10 frames a second
      // and loses at 6.7).
      const bot = await context.newPage();
      const cdp = await context.newCDPSession(bot);
      await cdp.send("Emulation.setDeviceMetricsOverride", { ...phone.viewport, deviceScaleFactor: 1, mobile: true });
      try {
        await bot.goto(`${server.url}?scene=fase01_1&set=personagem=1&seed=1&autoplay`);
        await bot.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
        await bot.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
        const start = await waitFor(bot, "the first level", (t) => t.scene === "fase01_1" && t.frame > 2);
        const t0 = Date.now();
        const end = await waitFor(bot, "the first level's result", (t) => t.scene !== "fase01_1" || t["fase.atvVITORIA"] || t["fase.atvDERROTA"], 240_000);
        const fps = ((end.frame - start.frame) * 1000) / (Date.now() - t0);
        expect(end["fase.atvVITORIA"], `the level was not won (scene ${end.scene}, lives ${end["player.vida"]}, frame ${end.frame})`);
        return `won with ${end["player.pontuacao"]} stars and ${end["player.vida"]} lives at ${fps.toFixed(1)} frames a second`;
      } finally {
        await bot.close();
      }
    });

    await check("a reload finds the settings kept, and the notice is not shown again", async () => {
      const before = await page.evaluate(() => window.lanerunSettings());
      expect(Object.keys(before).length > 0, "no settings to keep");
      await page.reload();
      await page.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
      const after = await page.evaluate(() => window.lanerunSettings());
      for (const [k, v] of Object.entries(before)) expect(after[k] === v, `"${k}" was ${JSON.stringify(v)} and reads ${JSON.stringify(after[k])}`);
      await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
      const t = await waitFor(page, "the scene after the opening", (t) => t.scene !== "slogan");
      expect(before.aviso !== 2 || t.scene !== "aviso", "the notice shows again after the reload");
      return `${Object.keys(before).length} settings (${Object.keys(before).join(", ")}); after the opening: ${t.scene}`;
    });

    await check("a phone held upright is asked to turn it on its side", async () => {
      await page.setViewportSize({ width: phone.viewport.height, height: phone.viewport.width });
      await page.waitForTimeout(300);
      const upright = await page.isVisible("#rotate");
      await page.screenshot({ path: path.join(shots, "upright.png") });
      await page.setViewportSize(phone.viewport);
      await page.waitForTimeout(300);
      const onItsSide = await page.isVisible("#rotate");
      expect(upright, "no hint with the phone upright");
      expect(!onItsSide, "the hint stays with the phone on its side");
      return (await page.textContent("#rotate")).trim();
    });

    await check("a damaged stored document is set aside with one warning and the game starts from defaults", async () => {
      const damaged = '{"personagem": 3, "som';
      // Away from the game first, which writes its settings as it goes, then damaged.
      await page.goto(server.url + "lanerun.files.json");
      await page.evaluate((d) => window.localStorage.setItem("lanerun.settings", d), damaged);
      warnings.length = 0;
      await page.goto(server.url);
      await page.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
      const now = await page.evaluate(() => window.lanerunSettings());
      expect(Object.keys(now).length === 0, "settings read from a damaged document: " + JSON.stringify(now));
      expect(warnings.length === 1, `${warnings.length} warnings: ${warnings.join(" | ")}`);
      expect(/damaged.*started from defaults/.test(warnings[0]), "the warning says: " + warnings[0]);
      const kept = await page.evaluate(() => Object.keys(window.localStorage).filter((k) => k.startsWith("lanerun.settings.damaged-")).map((k) => window.localStorage.getItem(k)));
      expect(kept.includes(damaged), "the damaged document was not kept aside");
      return warnings[0];
    });
    // The page's storage as a test sets it, away from the game (which writes its settings as
    // it goes): on the size file of the same site.
    const setStorage = async (items) => {
      await page.goto(server.url + "lanerun.files.json");
      await page.evaluate((all) => {
        window.localStorage.clear();
        for (const [k, v] of Object.entries(all)) window.localStorage.setItem(k, v);
      }, items);
    };
    const startGame = async (p, query = "") => {
      await p.goto(server.url + query);
      await p.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
      await p.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
      await p.waitForFunction(() => window.lanerunFrames() >= 5, null, { timeout: kWait });
    };
    const stored = (p) => p.evaluate(() => JSON.parse(window.localStorage.getItem("lanerun.settings") || "{}"));
    const asideCopies = (p) => p.evaluate(() => Object.keys(window.localStorage).filter((k) => k.startsWith("lanerun.settings.damaged-")));

    await check("one value of the wrong kind reads as absent with one warning, the rest of the document kept", async () => {
      await setStorage({ "lanerun.settings": '{"ICOARACI": 4, "aviso": 2, "musica": 4.0, "FASEescolhida": "DOCA"}' });
      warnings.length = 0;
      await startGame(page);
      const held = await page.evaluate(() => window.lanerunSettings());
      expect(warnings.length === 1, `${warnings.length} warnings: ${warnings.join(" | ")}`);
      expect(/the value of "musica" is 4\.0/.test(warnings[0]), "the warning says: " + warnings[0]);
      expect(held.ICOARACI === 4 && held.aviso === 2 && held.FASEescolhida === "DOCA", "the game holds " + JSON.stringify(held));
      expect((await asideCopies(page)).length === 0, "the document was set aside for one value");
      await page.waitForTimeout(1500);  // a flush or two
      const now = await stored(page);
      expect(now.ICOARACI === 4, "the stored document now holds " + JSON.stringify(now));
      return warnings[0];
    });

    await check("a damaged document in a full storage stays where it is; the game plays on defaults with one warning", async () => {
      const damaged = '{"ICOARACI": 4, "som';
      await setStorage({ "lanerun.settings": damaged });
      // Filled to the last character the browser takes, in halving pieces.
      const fillers = await page.evaluate(() => {
        let n = 0;
        for (let size = 1 << 21; size >= 1; size >>= 1) {
          for (;;) {
            try {
              window.localStorage.setItem("filler" + n, "x".repeat(size));
              ++n;
            } catch (e) {
              break;
            }
          }
        }
        return n;
      });
      warnings.length = 0;
      try {
        await startGame(page);
        await waitFor(page, "the opening to run on", (t) => t.frame >= 60);
        expect(warnings.length === 1, `${warnings.length} warnings: ${warnings.join(" | ")}`);
        expect(/damaged \(not JSON\) and cannot be kept aside .*it is left as it is/.test(warnings[0]), "the warning says: " + warnings[0]);
        const now = await page.evaluate(() => window.localStorage.getItem("lanerun.settings"));
        expect(now === damaged, "the damaged document became " + now);
        expect((await asideCopies(page)).length === 0, "a copy was kept in a full storage");
      } finally {
        await page.evaluate(() => {
          for (const k of Object.keys(window.localStorage)) if (k.startsWith("filler")) window.localStorage.removeItem(k);
        });
      }
      return `${fillers} fillers; ${warnings[0]}`;
    });

    await check("two tabs on one storage: no win lost in 20 rounds, and the other tab's level select shows them", async () => {
      const table = new URL("../../data/levels.json", import.meta.url);
      const levels = JSON.parse(fs.readFileSync(table, "utf8")).levels.map((l) => l.key);
      await setStorage({ "lanerun.settings": '{"aviso": 2}' });
      // Tab a wins levels; tab b, opened on the character select, toggles the music and never
      // sees a win of its own.
      const b = await context.newPage();
      const said = [];
      b.on("console", (m) => {
        if (m.type() === "warning" && m.text().startsWith("lanerun:")) said.push(m.text());
      });
      try {
        await startGame(page, "?scene=inicioINTRO");
        await startGame(b, "?scene=selectPERSON&set=personagem=1");
        const best = {};
        // As when the player turns away: the page writes its settings at once.
        const flush = (p) =>
          p.evaluate(() => {
            Object.defineProperty(document, "hidden", { value: true, configurable: true });
            document.dispatchEvent(new Event("visibilitychange"));
            Object.defineProperty(document, "hidden", { value: false, configurable: true });
            document.dispatchEvent(new Event("visibilitychange"));
          });
        // Each tab's storage reaches the other a moment after a write.
        const settled = async () => {
          let last = null;
          for (let same = 0, end = Date.now() + 10_000; Date.now() < end; await page.waitForTimeout(100)) {
            const [x, y] = await Promise.all([page, b].map((p) => p.evaluate(() => window.localStorage.getItem("lanerun.settings"))));
            same = x === y && x === last ? same + 1 : 0;
            last = x;
            if (same >= 5) return JSON.parse(x);
          }
          throw new Error("the two tabs never saw the same settings for half a second");
        };
        let lost = [];
        for (let round = 0; round < 20; ++round) {
          const key = levels[round % levels.length];
          const value = 2 + (round % 3);
          best[key] = Math.max(best[key] || 0, value);
          const musica = round % 2 ? 1 : 2;
          // Each tab's change is made just before its write: a change left waiting would be
          // written by the tab's own once-a-second save at any moment, which would make every
          // round one of writes at the same moment.
          const change = (p) =>
            p === page ? page.evaluate(([k, v]) => window.lanerunSet(k, v), [key, value]) : b.evaluate((m) => window.lanerunSet("musica", m), musica);
          // Both tabs at the same moment, each reading the document before the other's write
          // reaches it; or one after the other (once the first write has reached the second
          // tab), in either order.
          const together = round % 2 === 0;
          if (together) {
            await Promise.all([page, b].map(async (p) => (await change(p), await flush(p))));
          } else {
            const [first, second] = round % 4 === 1 ? [page, b] : [b, page];
            await change(first);
            await flush(first);
            await settled();  // the first write has reached the second tab
            await change(second);
            await flush(second);
          }
          // A tab whose win another overwrote from an old view hears of it and writes it again;
          // the round is over once both tabs see one document for a while.
          const now = await settled();
          lost = Object.entries(best).filter(([k, v]) => !(now[k] >= v));
          expect(!lost.length, `round ${round + 1}: ${lost.map(([k, v]) => `${k} (${v}) stored as ${now[k]}`).join(", ")}`);
          // Only what a tab changed is written: a win in one does not undo the other's switch.
          if (!together) expect(now.musica === musica, `round ${round + 1}: tab b's music switch is stored as ${now.musica}, not ${musica}`);
        }
        // Tab b goes on to its level select: every level tab a won is shown won there, and the
        // levels they open are open.
        await page.waitForTimeout(1500);
        const scene = await tapUntilSceneLeaves(b, "Canvas/select", "selectPERSON");
        expect(scene === "selectFASE", `the character's select led to ${scene}`);
        await waitFor(b, "the level select's first frames", (t) => t.scene === "selectFASE" && t.frame > 0);
        await b.waitForTimeout(500);
        const seen = await b.evaluate(() => window.lanerunSettings());
        const unseen = Object.entries(best).filter(([k, v]) => !(seen[k] >= v));
        expect(!unseen.length, "tab b's level select does not show " + unseen.map(([k]) => k).join(", "));
        expect(said.length === 0, "tab b warned: " + said.join(" | "));
        const final = await stored(page);
        return `${Object.keys(best).length} levels won in tab a, all stored (${levels.map((k) => final[k] || 0).join(" ")}), music by tab b`;
      } finally {
        await b.close();
      }
    });

    await check("a storage switched off leaves the game on defaults with one warning, the stored document untouched", async () => {
      // As a browser that blocks the site's storage with its cookies: reading it throws.
      const blocked = await context.newPage();
      const said = [];
      blocked.on("console", (m) => {
        if (m.text().startsWith("lanerun:")) said.push(m.text());
      });
      try {
        await blocked.addInitScript(() => {
          Object.defineProperty(window, "localStorage", {
            get() {
              throw new DOMException("Access is denied for this document.", "SecurityError");
            },
          });
        });
        await blocked.goto(server.url);
        await blocked.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
        await blocked.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
        await waitFor(blocked, "the opening to run on", (t) => t.frame >= 30);
        expect(said.length === 1, `${said.length} lines: ${said.join(" | ")}`);
        expect(/cannot be used \(localStorage cannot be reached: .*nothing will be saved/.test(said[0]), "the line says: " + said[0]);
      } finally {
        await blocked.close();
      }
      const stored = await page.evaluate(() => window.localStorage.getItem("lanerun.settings"));
      expect(stored !== null && stored.startsWith("{"), "the stored document changed to " + stored);
      return said[0];
    });

    // Further on in the story, each from the page's address as a link to it would open it: a
    // district with three lanes, the two chases (the snake behind) and the last level, one
    // character each. Each must build its street, draw, run on and take a swipe.
    const further = [
      ["fase06_4", "BOSQUE, three lanes"],
      ["fase09_3", "VER O PESO, the first chase"],
      ["fase11_2", "CREMAÇÃO, the chase into an ending"],
      ["fase12_1", "JURUNAS, the last level"],
    ];
    for (const [scene, what] of further) {
      await check(`${what} loads from the page's address and plays (${scene})`, async () => {
        warnings.length = 0;
        await page.goto(`${server.url}?scene=${scene}&set=personagem=${scene.slice(-1)}&seed=3`);
        await page.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
        await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
        const first = await waitFor(page, `${scene} under way`, (t) => t.scene === scene && t["fase.tempo"] >= 1.6);
        const t = await page.evaluate(() => window.lanerunTiming);
        longTasks.push([`the tap to ${scene}'s first frame`, await longestTask(page, t.tapMs, t.firstFrameMs + 1)]);
        const png = await page.screenshot({ path: path.join(shots, `${scene}.png`) });
        const colours = await coloursIn(context, png);
        expect(colours > 1, "the screenshot is of one colour");
        const cdp = await context.newCDPSession(page);
        const lane = await swipeLane(page, cdp, -1);
        const z0 = first["player.posicao_player"][2];
        const later = await waitFor(page, "the runner running on", (t) => t["player.posicao_player"][2] > z0 + 5, 20_000);
        expect(later.scene === scene, `the level gave way to ${later.scene}`);
        expect(warnings.length === 0, "the game warned: " + warnings.join(" | "));
        return `${colours} colours or more, lane ${lane} after a swipe left, ran from z ${z0.toFixed(0)} to ${later["player.posicao_player"][2].toFixed(0)}`;
      });
    }

    await check("a second visit plays with the server gone, and a new version comes at the visit after it was published", async () => {
      // A site of its own (a copy, on its own address), so that nothing else shares its cache.
      const copy = fs.mkdtempSync(path.join(os.tmpdir(), "lanerun-site-"));
      fs.cpSync(site, copy, { recursive: true });
      let away = await serve(copy);
      const port = away.port;
      const visit = await context.newPage();
      // What the page and its worker said: a stuck page's last words are in the failure.
      const heard = [];
      visit.on("console", (m) => m.text().includes("GPU stall") || heard.push(`${m.type()}: ${m.text()}`));
      visit.on("pageerror", (e) => heard.push(`error: ${e.message}`));
      visit.on("worker", (w) => {
        heard.push(`worker started: ${w.url()}`);
        w.on("console", (m) => heard.push(`worker ${m.type()}: ${m.text()}`));
        w.on("close", () => heard.push("worker closed"));
      });
      // Where the page stands with its service worker, for a failure's message.
      const siteState = () =>
        visit
          .evaluate(async () => {
                const c = navigator.serviceWorker.controller;
                const out = [`controller ${c ? c.scriptURL + " " + c.state : "none"}`];
                const reg = await navigator.serviceWorker.getRegistration();
                if (reg) out.push(`waiting ${!!reg.waiting}, installing ${!!reg.installing}`);
                for (const k of await caches.keys()) out.push(`cache ${k}: ${(await (await caches.open(k)).keys()).length} files`);
                const r = await fetch("lanerun_worker.wasm").catch((e) => ({ status: e.message }));
                out.push(`lanerun_worker.wasm ${r.status}`);
                out.push("fetched " + performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname + (e.responseEnd ? "" : " (unfinished)")).join(" "));
                out.push("navigation " + performance.getEntriesByType("navigation").map((e) => e.type).join(" "));
                out.push(`session ${sessionStorage.getItem("lanerun.updated")}, now ${Date.now()}`);
                return out.join(", ");
              })
          .catch((e) => "unknown: " + e.message.split("\n")[0]);
      const ready = async (which) => {
        // A page that takes a new version over starts again: wait through the reload.
        const end = Date.now() + kWait;
        for (;;) {
          const t = await visit.evaluate(() => window.lanerunTiming && window.lanerunTiming.readyMs).catch(() => null);
          if (t) return heard.push(`ready at ${which}`);
          if (Date.now() > end) {
            const shown = await visit
              .evaluate(() => (document.getElementById("failure") || document.getElementById("status") || {}).textContent)
              .catch((e) => "nothing: " + e.message.split("\n")[0]);
            const state = await siteState();
            for (const w of visit.workers())
              heard.push(
                "worker " +
                  (await w
                    .evaluate(() => `runtime ${typeof runtimeInitialized}/${self.runtimeInitialized}, abort ${self.ABORT}, buffered ${self.messageBuffer ? self.messageBuffer.length : "none"}`)
                    .catch((e) => "cannot be asked: " + e.message.split("\n")[0])),
              );
            heard.push(state);
            throw new Error(
              `the page did not get ready at ${which} in ${kWait / 1000} s; it shows ${JSON.stringify(shown)}; it said: ${heard.slice(-12).join(" | ")}`,
            );
          }
          await visit.waitForTimeout(200);
        }
      };
      const stop = async (s) => {
        const gone = new Promise((resolve) => s.child.once("exit", resolve));
        s.child.kill();
        await gone;
      };
      const marked = () => visit.evaluate(() => !!document.querySelector('meta[name="lanerun-build"]'));
      try {
        await visit.goto(away.url);
        await ready("the first visit");
        // Kept: every file of the site in the service worker's cache.
        const kept = await visit.evaluate(async () => {
          await navigator.serviceWorker.ready;
          const name = (await caches.keys()).find((k) => k.startsWith("lanerun-"));
          return name ? (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname) : [];
        });
        for (const f of ["/", "/lanerun.wasm", "/lanerun.data", "/lanerun.js", "/lanerun_worker.wasm", "/manifest.webmanifest", "/icon-512.png"])
          expect(kept.includes(f), `${f} is not kept for offline play (${kept.join(", ")})`);

        // The network gone: the server stops, and the page plays from what was kept.
        await stop(away);
        await visit.reload();
        await ready("the visit with the server gone");
        await visit.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
        await waitFor(visit, "frames with the server gone", (t) => t.frame >= 20);
        // Frames pass at the software renderer's pace, so a frame may fall in a scene's fade
        // from black: the game drawing its screens is what counts, looked at for a while.
        let colours = 0;
        for (let look = 0; look < 20 && colours <= 100; ++look) {
          if (look > 0) await visit.waitForTimeout(500);
          colours = await coloursIn(context, await visit.screenshot({ path: path.join(shots, "offline.png") }));
        }
        expect(colours > 100, `every offline frame looked at has ${colours} colours or fewer`);
        const offline = await pageState(visit);
        expect(offline.madeOnPage.length === 0 && offline.madeByWorker.length > 0, "the worker did not start offline");

        // A new version published: the page marked, the service worker's version changed, as a
        // new build writes them.
        const index = path.join(copy, "index.html"), sw = path.join(copy, "sw.js");
        fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<head>", '<head>\n<meta name="lanerun-build" content="next">'));
        fs.writeFileSync(sw, fs.readFileSync(sw, "utf8").replace(/const VERSION = "([^"]*)"/, 'const VERSION = "$1-next"'));
        away = await serve(copy, port);
        await visit.reload();
        await ready("the visit after the new version was published");
        const atOnce = await marked();
        // The browser fetches the new version in the background and keeps it waiting (unless
        // it was fetched in time for this visit to take it over already).
        if (!atOnce)
          for (const end = Date.now() + kWait; Date.now() < end; await visit.waitForTimeout(200))
            if (await visit.evaluate(async () => !!(await navigator.serviceWorker.getRegistration()).waiting)) break;
        await visit.reload();
        await ready("the visit after the new version was fetched");
        const next = await marked();
        if (!next) heard.push(await siteState());
        expect(next, "the new version is not shown at the visit after it was published; it said: " + heard.slice(-12).join(" | "));
        const names = await visit.evaluate(async () => (await caches.keys()).filter((k) => k.startsWith("lanerun-")));
        expect(names.length === 1 && names[0].endsWith("-next"), "the caches kept: " + names.join(", "));
        return `${kept.length} files kept; offline: ${colours} colours or more, the worker's ${offline.madeByWorker.length} pictures and musics; the new version ${atOnce ? "at once" : "at the next visit"}`;
      } finally {
        await visit.close();
        away.child.kill();
        fs.rmSync(copy, { recursive: true, force: true });
      }
    });
  } finally {
    await context.close();
    server.child.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }

  // What a phone downloads, as the server sent it.
  let total = 0;
  const lines = [];
  for (const name of ["/", "/lanerun.files.json", "/lanerun.wasm", "/lanerun.data", "/lanerun.js"]) {
    const s = sent.get(name);
    if (!s) continue;
    const file = name === "/" ? "index.html" : name.slice(1);
    const raw = fs.statSync(path.join(site, file)).size;
    total += s.bytes;
    lines.push(`${file} ${(s.bytes / 1024).toFixed(0)} KiB sent (${s.encoding}) of ${(raw / 1024).toFixed(0)} KiB`);
  }
  console.log("download: " + lines.join("; "));
  console.log(`download: ${(total / 1024 / 1024).toFixed(2)} MiB in all (${total} bytes), as sent`);
  if (timing) console.log(`time: ready for the tap ${timing.readyMs.toFixed(0)} ms after navigation; first frame drawn ${timing.firstFrameMs.toFixed(0)} ms after navigation (the test taps as soon as it may)`);
  if (longTasks.length)
    console.log("time: longest task of the page's thread (over 50 ms; 0: none): " + longTasks.map(([w, ms]) => `${w} ${Math.round(ms)} ms`).join("; "));
  if (rate !== null) console.log(`time: ${rate.toFixed(1)} frames a second in the first level at ${phone.viewport.width * phone.deviceScaleFactor} x ${phone.viewport.height * phone.deviceScaleFactor} pixels (this Chromium's WebGL, software-drawn when headless)`);
  console.log(`screenshots: ${shots}`);
  const failed = results.filter((r) => !r.ok).length;
  console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
  return failed ? 1 : 0;
}

main().then(
  (code) => process.exit(code),
  (e) => {
    console.log("browser: " + e.message);
    process.exit(1);
  },
);
