// The phone page's figures, in the machine's Chromium (headless, WebGL2 in software), as a
// phone on its side (844 x 390 CSS pixels at pixel ratio 3):
// - a level's frame rate against a page that only clears a WebGL2 canvas of the same size,
//   the two alternated in the same browser run (median of the rounds), with the 3D view at
//   the scale the page chooses and at full size, and the floor: a page that draws the level's
//   triangles with the plainest shader at that scale and stretches them over the canvas;
// - the longest main-thread task (PerformanceObserver, "longtask"), from the navigation to the
//   tap screen, and from the tap to a level's first frame: a level opened from the page's
//   address, and the first level not yet won reached through the menus by the autoplayer; the start also
//   with the main thread slowed four times (Chromium's CPU throttling, a mid-range phone).
// Measured and printed, never judged.
//
//   node tools/web/bench.mjs build-web/site [--rounds N] [--seconds S]

import os from "node:os";

import { chromium } from "playwright-core";

import { findChromium, launchOptions, phone, serve } from "./browser.mjs";

const args = process.argv.slice(2);
const site = args[0];
const option = (name, fallback) => (args.includes(name) ? Number(args[args.indexOf(name) + 1]) : fallback);
const rounds = option("--rounds", 3);
const seconds = option("--seconds", 5);
const kWait = 90_000;
const level = "fase01_3";

const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// Every long task of the page from its start, on the clock of performance.now().
function watchLongTasks() {
  window.lanerunLongTasks = [];
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.lanerunLongTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: "longtask", buffered: true });
}
const longestIn = (tasks, from, to) =>
  tasks.filter((t) => t.start + t.duration > from && t.start < to).reduce((m, t) => Math.max(m, t.duration), 0);

// The CPU seconds every process of the browser has used so far (the page's, the GPU
// process's, where the software renderer draws, and the rest).
async function cpuSeconds(cdp) {
  const { processInfo } = await cdp.send("SystemInfo.getProcessInfo");
  return processInfo.reduce((sum, p) => sum + p.cpuTime, 0);
}

// Frames a second the page's own requestAnimationFrame loop reaches over the next seconds,
// and the browser's CPU milliseconds a frame meanwhile: on a busy machine the frame rate
// follows what the other work leaves, the CPU time much less.
async function frameRate(page, secs, cdp) {
  const cpu0 = await cpuSeconds(cdp);
  const frames = await page.evaluate(
    (ms) =>
      new Promise((resolve) => {
        let n = -1;
        let t0 = 0;
        const tick = (t) => {
          if (n < 0) t0 = t;
          ++n;
          if (t - t0 < ms) requestAnimationFrame(tick);
          else resolve((1000 * n) / (t - t0));
        };
        requestAnimationFrame(tick);
      }),
    secs * 1000,
  );
  const cpu = (await cpuSeconds(cdp)) - cpu0;
  return { fps: frames, cpuMs: (1000 * cpu) / Math.max(1, frames * secs) };
}

// A canvas over the whole page at the device's pixels, as the game's, drawing each frame
// with draw(gl, frame); the page counts on its own.
function canvasPage(body) {
  return `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<body style="margin:0;overflow:hidden;background:#000"><canvas id="c" style="position:fixed;inset:0;width:100%;height:100%"></canvas>
<script>
const c = document.getElementById("c");
c.width = Math.round(innerWidth * devicePixelRatio);
c.height = Math.round(innerHeight * devicePixelRatio);
const gl = c.getContext("webgl2", { alpha: false, antialias: false, depth: true, stencil: false });
${body}
</script>`;
}

// Only a clear, each frame, of a slowly changing colour.
const clearOnly = canvasPage(`
function frame(t) {
  gl.clearColor(0.3 + 0.2 * Math.sin(t / 500), 0.4, 0.6, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);`);

// The floor of the level's drawing: its triangles as two layers of a grid over the whole
// canvas, lit by nothing, with depth, cleared each frame. TRIANGLES is filled in.
const floorPage = (triangles) =>
  canvasPage(`
const triangles = ${triangles};
const vs = "#version 300 es\\nin vec3 p; void main() { gl_Position = vec4(p, 1.0); }";
const fs = "#version 300 es\\nprecision mediump float; out vec4 o; void main() { o = vec4(0.5, 0.6, 0.4, 1.0); }";
const prog = gl.createProgram();
for (const [type, src] of [[gl.VERTEX_SHADER, vs], [gl.FRAGMENT_SHADER, fs]]) {
  const s = gl.createShader(type);
  gl.shaderSource(s, src);
  gl.compileShader(s);
  gl.attachShader(prog, s);
}
gl.linkProgram(prog);
// Two layers, each a grid of cells of two triangles over the whole canvas.
const side = Math.max(1, Math.round(Math.sqrt(triangles / 4)));
const verts = [];
for (const z of [0.2, 0.6])
  for (let i = 0; i < side; ++i)
    for (let j = 0; j < side; ++j) {
      const x0 = -1 + (2 * i) / side, x1 = -1 + (2 * (i + 1)) / side, y0 = -1 + (2 * j) / side, y1 = -1 + (2 * (j + 1)) / side;
      verts.push(x0, y0, z, x1, y0, z, x1, y1, z, x0, y0, z, x1, y1, z, x0, y1, z);
    }
const buf = gl.createBuffer();
gl.bindBuffer(gl.ARRAY_BUFFER, buf);
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(verts), gl.STATIC_DRAW);
const vao = gl.createVertexArray();
gl.bindVertexArray(vao);
gl.enableVertexAttribArray(0);
gl.vertexAttribPointer(0, 3, gl.FLOAT, false, 0, 0);
gl.useProgram(prog);
gl.enable(gl.DEPTH_TEST);
function frame() {
  gl.clearColor(0.5, 0.7, 0.9, 1);
  gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
  gl.drawArrays(gl.TRIANGLES, 0, verts.length / 3);
  requestAnimationFrame(frame);
}
requestAnimationFrame(frame);`);

// The floor of the page's own drawing: the level's draw calls left out by kind while
// window.lanerunLeftOut says so ({ view: true }: the 3D view, its shapes, dust and the sky's
// rows; { all: true }: every draw, only the frame's clears stay), so that the frame costs what
// the page, its UI and the browser's handling of a canvas cost without them.
function leaveOutDraws() {
  window.lanerunLeftOut = {};
  const gl = WebGL2RenderingContext.prototype;
  let scissored = false;
  const enable = gl.enable, disable = gl.disable, clear = gl.clear;
  gl.enable = function (cap) {
    if (cap === this.SCISSOR_TEST) scissored = true;
    return enable.call(this, cap);
  };
  gl.disable = function (cap) {
    if (cap === this.SCISSOR_TEST) scissored = false;
    return disable.call(this, cap);
  };
  gl.clear = function (mask) {
    if (scissored && (window.lanerunLeftOut.view || window.lanerunLeftOut.all)) return;
    return clear.call(this, mask);
  };
  for (const [name, kind] of [["drawElementsInstanced", "view"], ["drawArraysInstanced", "view"], ["drawArrays", "all"], ["blitFramebuffer", "all"]]) {
    const draw = gl[name];
    gl[name] = function (...args) {
      if (window.lanerunLeftOut.all || window.lanerunLeftOut[kind]) return;
      return draw.apply(this, args);
    };
  }
}

async function openGame(context, url, tap = true) {
  const page = await context.newPage();
  await page.addInitScript(watchLongTasks);
  await page.addInitScript(leaveOutDraws);
  await page.goto(url);
  await page.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
  if (tap) {
    await page.waitForTimeout(300);
    // When the tap went in (a page that does not say so itself: the bench's own clock).
    page.tapMs = await page.evaluate(() => performance.now());
    await page.touchscreen.tap(phone.viewport.width / 2, phone.viewport.height / 2);
  }
  return page;
}
const traceOf = async (page) => JSON.parse((await page.evaluate(() => window.lanerunTrace())) || "null");
async function waitForScene(page, test) {
  const end = Date.now() + kWait;
  let t = null;
  while (Date.now() < end) {
    t = await traceOf(page);
    if (t && test(t)) return t;
    await page.waitForTimeout(50);
  }
  throw new Error(`the game did not get there in time (${page.url()}: at ${t ? `${t.scene}, frame ${t.frame}` : "no frame"})`);
}

async function main() {
  const executablePath = findChromium();
  if (!site || !executablePath) {
    console.log(site ? "web bench: skipped: no chromium on PATH" : "usage: node bench.mjs SITE [--rounds N] [--seconds S]");
    return site ? 0 : 2;
  }
  const server = await serve(site);
  const browser = await chromium.launch({ executablePath, ...launchOptions });
  const cdp = await browser.newBrowserCDPSession();
  const context = await browser.newContext(phone);
  const pixels = `${phone.viewport.width * phone.deviceScaleFactor} x ${phone.viewport.height * phone.deviceScaleFactor}`;
  try {
    // The level with the autoplayer, so that it runs on; its 3D view at the scale it settles at
    // and at full size; against the clear-only page, the rounds alternated.
    const game = await openGame(context, `${server.url}?scene=${level}&set=personagem=3&seed=3&autoplay`);
    await waitForScene(game, (t) => t.scene === level && t.frame > 10);
    // A page that chooses a scale for its 3D view (an older one does not): the scale settles,
    // unchanged for 10 s, or 60 s gone.
    const scaled = await game.evaluate(() => !!window.lanerunPage);
    const pageState = () => game.evaluate(() => window.lanerunPage());
    let chosen = scaled ? (await pageState()).sceneScale : null;
    for (let since = Date.now(), end = Date.now() + 60_000; scaled && Date.now() - since < 10_000 && Date.now() < end; ) {
      await game.waitForTimeout(1000);
      const now = (await pageState()).sceneScale;
      if (now !== chosen) [chosen, since] = [now, Date.now()];
    }
    if (!scaled) await game.waitForTimeout(5000);
    const stats = scaled ? (await pageState()).stats : { triangles: 13000, meshDraws: "?" };
    const clear = await context.newPage();
    await clear.setContent(clearOnly);
    const floor = await context.newPage();
    await floor.setContent(floorPage(stats.triangles));
    const runs = scaled
      ? [
          ["clear", "a page that only clears the canvas", clear, null],
          ["chosen", `the level, 3D view at ${chosen.toFixed(2)}, as the page chose`, game, chosen],
          ["full", "the level, 3D view at full size", game, 1],
          ["half", "the level, 3D view at half size", game, 0.5],
          ["floor", "floor: its triangles plainly, at full size", floor, null],
          ["ui", "floor: the level drawing only its UI", game, 1, { view: true }],
          ["nothing", "floor: the level drawing nothing (its clear)", game, 1, { all: true }],
        ]
      : [
          ["clear", "a page that only clears the canvas", clear, null],
          ["chosen", "the level", game, null],
          ["floor", `floor: ${stats.triangles} triangles plainly, at full size`, floor, null],
        ];
    const figures = Object.fromEntries(runs.map(([k]) => [k, []]));
    for (let r = 0; r < rounds; ++r)
      for (const [key, , page, scale, leftOut] of runs) {
        await page.bringToFront();
        if (scale !== null) await page.evaluate((s) => window.lanerunSetSceneScale(s), scale);
        if (page === game) await page.evaluate((o) => (window.lanerunLeftOut = o), leftOut || {});
        await page.waitForTimeout(300);
        figures[key].push(await frameRate(page, seconds, cdp));
      }
    if (scaled) await game.evaluate(() => window.lanerunSetSceneScale(-1));
    await game.evaluate(() => (window.lanerunLeftOut = {}));
    // A steady frame's task in the level: in a software renderer every frame is one long task.
    const steady = await game.evaluate(() => {
      const t = window.lanerunLongTasks.slice(-40).map((x) => x.duration).sort((a, b) => a - b);
      return t.length ? t[Math.floor(t.length / 2)] : 0;
    });
    const fps = (k) => median(figures[k].map((f) => f.fps));
    const cpu = (k) => median(figures[k].map((f) => f.cpuMs));
    console.log(`phone page: ${level} at ${pixels} pixels, ${stats.triangles} triangles in ${stats.meshDraws} draws; medians of ${rounds} rounds of ${seconds} s, alternated; load average ${os.loadavg()[0].toFixed(1)} on ${os.cpus().length} cores:`);
    for (const [key, what] of runs)
      console.log(
        `  ${what.padEnd(46)} ${fps(key).toFixed(1).padStart(5)} fps, ${(fps(key) / fps("clear")).toFixed(2)}x; ` +
          `browser CPU ${cpu(key).toFixed(1).padStart(5)} ms a frame, ${(cpu("clear") / cpu(key)).toFixed(2)}x` +
          (key === "chosen" ? " (goal: 0.8x)" : "") +
          `  [fps ${figures[key].map((f) => f.fps.toFixed(1)).join(" ")}]`,
      );
    console.log(`  a steady frame of the level is one task of ${Math.round(steady)} ms on the page's thread (the median of its last 40 long tasks)`);
    await Promise.all([game.close(), clear.close(), floor.close()]);

    // Longest main-thread tasks.
    const tasks = async (page) => page.evaluate(() => ({ tasks: window.lanerunLongTasks, timing: window.lanerunTiming }));
    const start = [];
    const direct = [];
    const played = [];
    const own = { start: [], play: [] };
    for (let r = 0; r < rounds; ++r) {
      const page = await openGame(context, `${server.url}?scene=fase09_3&set=personagem=3&seed=3`);
      await waitForScene(page, (t) => t.scene === "fase09_3" && t.frame >= 0);
      const work = await page.evaluate(() => (window.lanerunPage ? window.lanerunPage().longestWorkMs : null));
      // On through the level's loading cover and its fade, the first seconds of play.
      await page.waitForTimeout(3000);
      const { tasks: long, timing } = await tasks(page);
      start.push(longestIn(long, 0, timing.readyMs));
      direct.push(longestIn(long, timing.tapMs || page.tapMs, timing.firstFrameMs + 1));
      played.push(longestIn(long, timing.tapMs || page.tapMs, timing.firstFrameMs + 3000));
      if (work) own.start.push(work.start), own.play.push(work.play);
      await page.close();
    }
    // Through the menus: the autoplayer taps its way to the first level.
    const menus = await openGame(context, `${server.url}?autoplay&bot-character=3&seed=3`);
    // The first level not yet won in this browser's storage: the level played above may have
    // been won by its autoplayer meanwhile, and then the bot goes on to the second.
    const reached = await waitForScene(menus, (t) => /^fase\d+_/.test(t.scene));
    const seenAt = await menus.evaluate(() => performance.now());
    await menus.waitForTimeout(200);
    const { tasks: menuTasks, timing: menuTiming } = await tasks(menus);
    const menuState = await menus.evaluate(() => (window.lanerunPage ? window.lanerunPage() : null));
    // Where the page does not say when the level's first frame was, when the bench saw it.
    const firstOfLevel = menuState ? menuState.sceneFirstFrameMs : seenAt;
    const throughMenus = longestIn(menuTasks, menuTiming.tapMs || menus.tapMs, firstOfLevel + 1);
    await menus.close();
    // The start with the main thread slowed four times.
    const slow = await context.newPage();
    await slow.addInitScript(watchLongTasks);
    const throttle = await context.newCDPSession(slow);
    await throttle.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await slow.goto(`${server.url}?scene=fase09_3&set=personagem=3&seed=3`);
    await slow.waitForFunction(() => window.lanerunTiming && window.lanerunTiming.readyMs !== null, null, { timeout: kWait });
    const { tasks: slowTasks, timing: slowTiming } = await tasks(slow);
    await slow.close();

    const ms = (x) => `${Math.round(x)} ms`;
    console.log(`phone page: longest main-thread task (long tasks are those over 50 ms; 0: none), medians of ${rounds}:`);
    console.log(`  navigation to the tap screen (fase09_3):  ${ms(median(start))} (goal: 200 ms); rounds ${start.map(ms).join(", ")}`);
    console.log(`  tap to the level's first frame (fase09_3 from its address): ${ms(median(direct))} (goal: 50 ms); rounds ${direct.map(ms).join(", ")}`);
    console.log(`  tap to 3 s after that first frame (its loading cover, the cover's fade, play): ${ms(median(played))}; rounds ${played.map(ms).join(", ")}`);
    console.log(`  tap to the first level's first frame through the menus (${reached.scene}, autoplayer): ${ms(throughMenus)}`);
    if (menuState)
      console.log(`  of which the page's own work (the game's build, its steps and frames; the rest is the browser's GL): start ${ms(median(own.start))}, tap to fase09_3's first frame ${ms(median(own.play))}, through the menus to ${reached.scene} (its build within a frame) ${ms(menuState.longestWorkMs.play)}`);
    console.log(`  navigation to the tap screen, main thread slowed 4x: ${ms(longestIn(slowTasks, 0, slowTiming.readyMs))}, ready after ${ms(slowTiming.readyMs)}`);
  } finally {
    await browser.close();
    server.child.kill();
  }
  return 0;
}

main().then(
  (code) => process.exit(code),
  (e) => {
    console.log("web bench: " + e.message);
    process.exit(1);
  },
);
