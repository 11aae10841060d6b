// What the web checks share: the page served over loopback by Python's http.server, Debian's
// Chromium headless with WebGL2 on SwiftShader, and ways to look at the page as a user sees it
// (colours counted in a screenshot) until it shows an effect or a deadline passes.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const puppeteer = require("puppeteer-core");

// The machine may be loaded: every wait is for an effect, with this much time to show it.
const DEADLINE_MS = Number(process.env.IK_WEB_DEADLINE_MS || 60000);

// Serves dir at http://127.0.0.1:<free port>/; resolves to { url, stop }.
function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn("/usr/bin/python3", ["-u", "-m", "http.server", "0", "--bind", "127.0.0.1"], {
      cwd: dir,
      stdio: ["ignore", "pipe", "pipe"],
    });
    let output = "";
    const onData = (data) => {
      output += data;
      const port = /port (\d+)/.exec(output);
      if (port) {
        server.stdout.off("data", onData);
        resolve({ url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill() });
      }
    };
    server.stdout.on("data", onData);
    server.stderr.on("data", () => {});
    server.on("exit", (code) => reject(new Error(`http.server ended (${code}): ${output}`)));
  });
}

async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "ik-web-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: process.env.IK_CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir: profile,
    args: [
      "--no-sandbox",
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--no-first-run",
      "--disable-quic",
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
    ],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Polls check() until it returns a truthy value, which it resolves to; fails with what it
// waited for once the deadline passes.
async function waitUntil(what, check, deadlineMs = DEADLINE_MS) {
  const end = Date.now() + deadlineMs;
  let last;
  for (;;) {
    last = await check();
    if (last) {
      return last;
    }
    if (Date.now() > end) {
      throw new Error(`gave up waiting for ${what}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// Opens the demo's page; resolves once its first frame is drawn, with the page and the
// uncaught errors and console lines it gives from then on.
async function openDemo(browser, url, size = { width: 1024, height: 768 }) {
  const page = await browser.newPage();
  await page.setViewport(size);
  const errors = [];
  const lines = [];
  page.on("pageerror", (error) => errors.push(String(error)));
  page.on("console", (message) => lines.push(message.text()));
  await page.goto(url);
  await waitUntil("the first frame", () =>
    page.evaluate(() => document.body.dataset.firstFrame !== undefined || document.body.dataset.ended !== undefined));
  return { page, errors, lines };
}

// Resolves after the page has shown n more frames: a wait counted in the demo's frames, not in
// time.
function framesPass(page, n) {
  return page.evaluate(
    (count) =>
      new Promise((resolve) => {
        const step = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => step(left - 1)));
        step(count);
      }),
    n
  );
}

// For each named colour { r, g, b }, the pixels of a screenshot within tolerance of it: their
// count and their centroid (x, y from the top left), decoded by the page itself. A colour with
// near: { x, y, radius } counts only the pixels within that circle.
async function colourPixels(page, colours, tolerance = 24) {
  const png = await page.screenshot({ encoding: "base64" });
  return page.evaluate(
    async (data, wanted, limit) => {
      const image = new Image();
      image.src = "data:image/png;base64," + data;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const found = {};
      for (const name of Object.keys(wanted)) {
        found[name] = { count: 0, x: 0, y: 0 };
      }
      for (let i = 0; i < pixels.length; i += 4) {
        const p = i / 4;
        const x = p % image.width;
        const y = Math.floor(p / image.width);
        for (const [name, c] of Object.entries(wanted)) {
          if (c.near && Math.hypot(x - c.near.x, y - c.near.y) > c.near.radius) {
            continue;
          }
          if (
            Math.abs(pixels[i] - c.r) <= limit &&
            Math.abs(pixels[i + 1] - c.g) <= limit &&
            Math.abs(pixels[i + 2] - c.b) <= limit
          ) {
            const f = found[name];
            f.count += 1;
            f.x += x;
            f.y += y;
          }
        }
      }
      for (const f of Object.values(found)) {
        if (f.count > 0) {
          f.x /= f.count;
          f.y /= f.count;
        }
      }
      return found;
    },
    png,
    colours,
    tolerance
  );
}

module.exports = { DEADLINE_MS, serve, launchBrowser, waitUntil, openDemo, framesPass, colourPixels };
