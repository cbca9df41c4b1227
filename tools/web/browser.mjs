// What the browser test and the web bench share: the machine's Chromium, how it is started
// (headless, WebGL2 on SwiftShader), the phone it plays, and our server on a free port.

import { spawn, execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));

// A phone on its side.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

export const launchOptions = {
  headless: true,
  args: [
    "--use-gl=swiftshader",
    "--enable-unsafe-swiftshader",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ],
};

// $LANERUN_CHROMIUM, else `chromium` on PATH; empty when there is none.
export function findChromium() {
  if (process.env.LANERUN_CHROMIUM) return process.env.LANERUN_CHROMIUM;
  try {
    return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  } catch {
    return "";
  }
}

// Our server for the site folder, on port (0: a free one); resolves to { child, url, port }
// once it listens.
export function serve(site, port = 0) {
  const child = spawn("python3", [path.join(here, "serve.py"), site, "--port", String(port)], { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (chunk) => {
      out += chunk;
      const m = out.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
      if (m) resolve({ child, url: m[0], port: Number(m[1]) });
    });
    child.on("exit", (code) => reject(new Error("the server stopped (" + code + "): " + out)));
  });
}
