#!/usr/bin/env node
// How long the demo's web page takes from loading to its first drawn frame in headless
// Chromium (SwiftShader's WebGL2), and how many bytes it downloads: ik_demo.wasm and ik_demo.js.
//
// Usage: bench/web_start.js [web folder, default build-web/web] [runs, default 5]
// Needs tests/web's node modules (npm ci there).
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const demo = require("../tests/web/demo_page.js");

async function main() {
  const webDir = path.resolve(process.argv[2] || path.join(__dirname, "..", "build-web", "web"));
  const runs = Number(process.argv[3] || 5);
  const bytes = ["ik_demo.wasm", "ik_demo.js"].map((file) => fs.statSync(path.join(webDir, file)).size);
  console.log(`ik_demo.wasm ${bytes[0]} B + ik_demo.js ${bytes[1]} B = ${((bytes[0] + bytes[1]) / 1e6).toFixed(2)} MB`);

  const server = await demo.serve(webDir);
  const browser = await demo.launchBrowser();
  const times = [];
  try {
    for (let i = 0; i < runs; ++i) {
      const { page } = await demo.openDemo(browser, server.url);
      // Both from the navigation's start, on the page's own clock.
      times.push(await page.evaluate(() => Number(document.body.dataset.firstFrame)));
      await page.close();
    }
  } finally {
    await browser.close();
    server.stop();
  }
  times.sort((a, b) => a - b);
  console.log(`page load to first frame over ${runs} runs: median ${times[Math.floor(runs / 2)].toFixed(0)} ms, ` +
    `least ${times[0].toFixed(0)} ms, most ${times[runs - 1].toFixed(0)} ms`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
