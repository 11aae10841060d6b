#!/usr/bin/env node
// The demo's web page in Debian's Chromium, used as a user would: each check opens the page,
// acts with the mouse, the keyboard or the file input, and looks at screenshots again until
// they show the effect (or the deadline passes).
//
// Usage: web_checks.js <web folder> <check>; checks: loads, drag, pause, panel, picture,
// robot-file, bad-robot-file.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const demo = require("./demo_page.js");

// The scene's colours (tests/support/scene_colours.h) and the panel's.
const CYAN = { r: 0, g: 255, b: 255 }; // bones
const RED = { r: 255, g: 0, b: 0 }; // joints
const YELLOW = { r: 255, g: 255, b: 0 }; // the effector
const ORANGE = { r: 255, g: 128, b: 0 }; // the goal
const GRID_GREY = { r: 51, g: 51, b: 51 };
const PANEL_BACKGROUND = { r: 15, g: 15, b: 15 }; // ImGui's dark window
const JOINT_BAR_BLUE = { r: 66, g: 150, b: 250 }; // a robot joint's bar
const ERROR_RED = { r: 255, g: 89, b: 77 }; // "Not loaded: ..."

const ROBOTS = path.join(__dirname, "..", "app", "robots");

// The bytes of a PNG's image data, inflated, that are not zero.
function nonZeroImageBytes(png) {
  const parts = [];
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    if (png.toString("latin1", at + 4, at + 8) === "IDAT") {
      parts.push(png.subarray(at + 8, at + 8 + length));
    }
    at += 12 + length;
  }
  return zlib.inflateSync(Buffer.concat(parts)).filter((byte) => byte !== 0).length;
}

function distance(a, b) {
  return Math.hypot(a.x - b.x, a.y - b.y);
}

async function effectorAndGoal(page) {
  return demo.colourPixels(page, { effector: YELLOW, goal: ORANGE });
}

// Drags with the left button from one point to another in steps, as a hand does.
async function leftDrag(page, from, to) {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await demo.framesPass(page, 1);
  }
  await page.mouse.up();
}

// The effector as the page shows it at the start, where the goal sits too.
async function startingEffector(page) {
  const seen = await demo.waitUntil("the effector", async () => {
    const found = await effectorAndGoal(page);
    return found.effector.count > 20 ? found.effector : null;
  });
  return { x: seen.x, y: seen.y };
}

async function panelBars(page) {
  return (await demo.colourPixels(page, { bars: JOINT_BAR_BLUE }, 6)).bars.count;
}

async function giveFile(page, file) {
  const input = await page.$("#robot-file");
  await input.uploadFile(file);
}

const checks = {
  // No uncaught error, and the arm's bones and joints over the grid.
  async loads(page, errors) {
    const seen = await demo.waitUntil("the arm and the grid", async () => {
      const found = await demo.colourPixels(page, { bones: CYAN, joints: RED, effector: YELLOW, grid: GRID_GREY });
      return found.bones.count > 50 && found.joints.count > 200 && found.effector.count > 50 && found.grid.count > 2000
        ? found
        : null;
    });
    assert.ok(seen);
    await demo.framesPass(page, 30);
    assert.deepEqual(errors, []);
  },

  // The goal follows a left drag along the ground, and the arm's tool follows the goal.
  async drag(page) {
    const start = await startingEffector(page);
    const target = { x: start.x + 110, y: start.y - 10 };
    await leftDrag(page, start, target);
    await demo.waitUntil("the goal under the cursor", async () => {
      const found = await effectorAndGoal(page);
      return found.goal.count > 20 && distance(found.goal, target) < 30;
    });
    // The goal's disc is drawn over the tool: the tool has left its start, and the last bone
    // reaches the goal.
    await demo.waitUntil("the tool on the goal", async () => {
      const found = await demo.colourPixels(page, {
        left: { ...YELLOW, near: { ...start, radius: 12 } },
        bone: { ...CYAN, near: { ...target, radius: 40 } },
      });
      return found.left.count === 0 && found.bone.count > 5;
    });
  },

  // With Space the arm stays while the goal moves; Space again and it follows.
  async pause(page) {
    const start = await startingEffector(page);
    await page.keyboard.press("Space");
    const target = { x: start.x + 110, y: start.y - 10 };
    await leftDrag(page, start, target);
    await demo.waitUntil("the goal under the cursor", async () => {
      const found = await effectorAndGoal(page);
      return found.goal.count > 20 && distance(found.goal, target) < 30;
    });
    await demo.framesPass(page, 60);
    const paused = (await effectorAndGoal(page)).effector;
    assert.ok(distance(paused, start) < 3, `the paused tool moved from ${JSON.stringify(start)} to ${JSON.stringify(paused)}`);
    await page.keyboard.press("Space");
    await demo.waitUntil("the tool moving again", async () => {
      const found = await effectorAndGoal(page);
      return found.effector.count > 20 && distance(found.effector, start) > 30;
    });
  },

  // H shows the panel over the left of the page.
  async panel(page) {
    const before = (await demo.colourPixels(page, { panel: PANEL_BACKGROUND }, 3)).panel.count;
    await page.keyboard.press("KeyH");
    await demo.waitUntil("the panel", async () => {
      const found = (await demo.colourPixels(page, { panel: PANEL_BACKGROUND }, 3)).panel;
      return found.count > before + 50000;
    });
  },

  // F12 downloads the picture: a PNG of the page's size.
  async picture(page, errors) {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "ik-web-downloads-"));
    const session = await page.createCDPSession();
    await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
    await page.keyboard.press("F12");
    const name = await demo.waitUntil("the downloaded picture", () =>
      fs.readdirSync(folder).find((file) => /^ik_demo-.*\.png$/.test(file)));
    const png = fs.readFileSync(path.join(folder, name));
    assert.equal(png.subarray(1, 4).toString(), "PNG");
    assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [1024, 768]);
    // The scene, not a black read-back: more bytes than one filter byte a row are not zero.
    assert.ok(nonZeroImageBytes(png) > 768 * 4);
    fs.rmSync(folder, { recursive: true, force: true });
    assert.deepEqual(errors, []);
  },

  // A robot file given to the file input shows the robot, with its joints' bars in the panel.
  async "robot-file"(page, errors) {
    await giveFile(page, path.join(ROBOTS, "ur5.urdf"));
    await demo.waitUntil("the robot's joint bars", async () => (await panelBars(page)) > 3000);
    const seen = await demo.colourPixels(page, { bones: CYAN, joints: RED });
    assert.ok(seen.bones.count > 20 && seen.joints.count > 50, JSON.stringify(seen));
    assert.deepEqual(errors, []);
  },

  // A malformed robot file keeps the demo arm, and the panel says why in red.
  async "bad-robot-file"(page, errors, lines) {
    const bad = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "ik-web-")), "broken.urdf");
    fs.writeFileSync(bad, '<?xml version="1.0"?>\n<robot name="broken"><link name="a"></robot>\n');
    await giveFile(page, bad);
    await demo.waitUntil("the panel's reason", async () => {
      const found = await demo.colourPixels(page, { reason: ERROR_RED }, 6);
      return found.reason.count > 100;
    });
    await demo.waitUntil("the reason on the console", () => lines.some((line) => line.startsWith("ik_demo: ")));
    // Only the method's choice and the sliders' handles are of the bars' blue.
    assert.ok((await panelBars(page)) < 1000);
    const arm = await demo.colourPixels(page, { effector: YELLOW, bones: CYAN });
    assert.ok(arm.effector.count > 20 && arm.bones.count > 50, JSON.stringify(arm));
    fs.rmSync(path.dirname(bad), { recursive: true, force: true });
    assert.deepEqual(errors, []);
  },
};

async function main() {
  const [webDir, name] = process.argv.slice(2);
  if (!webDir || !checks[name]) {
    console.error(`usage: web_checks.js <web folder> <${Object.keys(checks).join("|")}>`);
    process.exit(2);
  }
  const server = await demo.serve(webDir);
  const browser = await demo.launchBrowser();
  let page;
  try {
    const opened = await demo.openDemo(browser, server.url);
    page = opened.page;
    await checks[name](page, opened.errors, opened.lines);
    console.log(`${name}: passed`);
  } catch (error) {
    // What the page showed when the check failed, beside the test's output.
    if (page) {
      const shot = path.resolve(`web-${name}-failed.png`);
      await page.screenshot({ path: shot });
      console.error(`the page at the failure: ${shot}`);
    }
    throw error;
  } finally {
    await browser.close();
    server.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
