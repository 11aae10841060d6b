#!/usr/bin/env node
// The demo's web page in Debian's Chromium, used as a user would: each check opens the page,
// acts with the mouse, the keyboard or the file input, and looks at screenshots again until
// they show the effect (or the deadline passes).
//
// Usage: web_checks.js <web folder> <check>; the checks are the names in `checks` below.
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

// The tool (the effector's disc) as the page shows it once it is there: its pixel count and
// centre. At the start and whenever the arm has reached it, the goal is under it.
async function toolOnScreen(page) {
  return demo.waitUntil("the effector", async () => {
    const found = await effectorAndGoal(page);
    return found.effector.count > 20 ? found.effector : null;
  });
}

async function panelBars(page) {
  return (await demo.colourPixels(page, { bars: JOINT_BAR_BLUE }, 6)).bars.count;
}

// Presses P and resolves to the numbers of the goal line the page prints on its console: a
// goal's position (x, y up, z for the demo arm; a robot's file frame), then its roll, pitch and
// yaw when it has an orientation.
async function goalNumbers(page, lines) {
  const seen = lines.length;
  await page.keyboard.press("KeyP");
  const line = await demo.waitUntil("the goal line on the console", () =>
    lines.slice(seen).find((text) => /^-?\d[-\d.e ]*$/.test(text)));
  return line.split(" ").map(Number);
}

// Drags with a button from one point to another in steps, as a hand does.
async function drag(page, from, to, button = "left") {
  await page.mouse.move(from.x, from.y);
  await page.mouse.down({ button });
  const steps = 12;
  for (let i = 1; i <= steps; ++i) {
    await page.mouse.move(from.x + ((to.x - from.x) * i) / steps, from.y + ((to.y - from.y) * i) / steps);
    await demo.framesPass(page, 1);
  }
  await page.mouse.up({ button });
}

// Presses ("+Shift") and lets go ("-Shift") keys in turn, by puppeteer's names, a few frames
// apart; holds those left down through act(), then lets them go.
async function holding(page, keys, act) {
  const held = [];
  for (const key of keys) {
    const name = key.slice(1);
    if (key[0] === "+") {
      await page.keyboard.down(name);
      held.push(name);
    } else {
      await page.keyboard.up(name);
      held.splice(held.indexOf(name), 1);
    }
    await demo.framesPass(page, 2);
  }
  await act();
  for (const name of held.reverse()) {
    await page.keyboard.up(name);
  }
}

// Gives the page a file as its file input does when the user chooses one.
async function chooseFile(page, file) {
  const input = await page.$("#robot-file");
  await input.uploadFile(file);
}

// Drops a file onto the middle of the page as the browser does when the user drags one there
// from a file manager: the browser itself makes the drag's DataTransfer with the File in it.
async function dropFile(page, file) {
  const session = await page.createCDPSession();
  const data = { items: [], files: [file], dragOperationsMask: 1 };
  const { width, height } = page.viewport();
  for (const type of ["dragEnter", "dragOver", "drop"]) {
    await session.send("Input.dispatchDragEvent", { type, x: width / 2, y: height / 2, data });
  }
  await session.detach();
}

async function loadRobot(page, file) {
  await chooseFile(page, file);
  await demo.waitUntil("the robot's joint bars", async () => (await panelBars(page)) > 3000);
}

// F12's download: the PNG file the browser saves.
async function downloadPicture(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "ik-web-downloads-"));
  const session = await page.createCDPSession();
  await session.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: folder });
  await page.keyboard.press("F12");
  const name = await demo.waitUntil("the downloaded picture", () =>
    fs.readdirSync(folder).find((file) => /^ik_demo-.*\.png$/.test(file)));
  const png = fs.readFileSync(path.join(folder, name));
  await session.detach();
  fs.rmSync(folder, { recursive: true, force: true });
  assert.equal(png.subarray(1, 4).toString(), "PNG");
  return png;
}

function pngSize(png) {
  return [png.readUInt32BE(16), png.readUInt32BE(20)];
}

// The scene, not a black read-back: more bytes than one filter byte a row are not zero.
function assertShowsScene(png) {
  assert.ok(nonZeroImageBytes(png) > pngSize(png)[1] * 4, "the picture is black");
}

// The camera's gestures from the start view, where the tool stands on the goal: what each does
// to the tool on screen.
const cameraGestures = [
  {
    name: "a right drag across",
    effect: "the view turned about the up axis",
    act: (page, at) => drag(page, at, { x: at.x + 90, y: at.y }, "right"),
    shows: (start, now) => Math.abs(now.x - start.x) > 40,
  },
  {
    name: "a right drag down",
    effect: "the view turned over",
    act: (page, at) => drag(page, at, { x: at.x, y: at.y + 30 }, "right"),
    shows: (start, now) => Math.abs(now.y - start.y) > 20,
  },
  {
    name: "the wheel turned away",
    effect: "the camera nearer: the tool larger",
    act: (page, at) => wheel(page, at, -100, 3),
    shows: (start, now) => now.count > 1.4 * start.count,
  },
  {
    name: "the wheel turned toward the user",
    effect: "the camera farther: the tool smaller",
    act: (page, at) => wheel(page, at, 100, 3),
    shows: (start, now) => now.count < 0.7 * start.count,
  },
];

async function wheel(page, at, deltaY, notches) {
  await page.mouse.move(at.x, at.y);
  for (let i = 0; i < notches; ++i) {
    await page.mouse.wheel({ deltaY });
    await demo.framesPass(page, 1);
  }
}

// Above the horizon of the start view.
const SKY = { x: 600, y: 40 };

// Left drags of the demo arm's goal from the tool's start, after the keys pressed (+) and let go
// (-) before it (and what comes first), and what the goal's line shows then: its x, height, z.
const goalDrags = [
  {
    name: "Shift + left drag up",
    effect: "the goal higher",
    keys: ["+Shift"],
    to: (start) => ({ x: start.x, y: start.y - 120 }),
    shows: (before, after) => after[1] > before[1] + 0.3,
    underCursor: true,
  },
  {
    name: "a left drag after Shift was let go under Ctrl",
    effect: "the goal at the same height",
    keys: ["+Shift", "+Control", "-Shift", "-Control"],
    to: (start) => ({ x: start.x, y: start.y - 100 }),
    shows: (before, after) => after[1] === before[1],
    underCursor: true,
  },
  {
    name: "Shift + left drag up with Shift pressed under Ctrl",
    effect: "the goal higher",
    keys: ["+Control", "+Shift", "-Control"],
    to: (start) => ({ x: start.x, y: start.y - 120 }),
    shows: (before, after) => after[1] > before[1] + 0.3,
    underCursor: true,
  },
  {
    name: "a left drag into the sky",
    effect: "the goal somewhere within ten metres",
    keys: [],
    to: () => SKY,
    // The cursor's ray misses the ground square: as on the desktop, the goal goes to the far
    // end of the view, within the ten metres a goal may go, and stays in the picture.
    shows: (before, after) => after.every((value) => Number.isFinite(value) && Math.abs(value) <= 10),
    inPicture: true,
  },
  {
    name: "a left drag back from the sky",
    effect: "the goal on the ground",
    first: (page, start) => drag(page, start, SKY),
    keys: [],
    to: (start) => ({ x: start.x + 110, y: start.y - 10 }),
    shows: (before, after) => after[1] === before[1],
    underCursor: true,
  },
];

function copied(from, to) {
  fs.copyFileSync(from, to);
  return to;
}

function malformedRobot(folder) {
  const file = path.join(folder, "broken.urdf");
  fs.writeFileSync(file, '<?xml version="1.0"?>\n<robot name="broken"><link name="a"></robot>\n');
  return file;
}

// A file that is no robot: a picture of the page.
async function pictureFile(folder, page) {
  const file = path.join(folder, "arm.png");
  await page.screenshot({ path: file });
  return file;
}

// The robot shows, with its joints' bars in the panel.
async function showsRobot(page) {
  await demo.waitUntil("the robot's joint bars", async () => (await panelBars(page)) > 3000);
  const seen = await demo.colourPixels(page, { bones: CYAN, joints: RED });
  assert.ok(seen.bones.count > 20 && seen.joints.count > 50, JSON.stringify(seen));
}

// The demo arm stays, and the panel and the console say why in red.
async function showsReason(page, lines) {
  await demo.waitUntil("the panel's reason", async () => {
    const found = await demo.colourPixels(page, { reason: ERROR_RED }, 6);
    return found.reason.count > 100;
  });
  await demo.waitUntil("the reason on the console", () => lines.some((line) => line.startsWith("ik_demo: ")));
  // Only the method's choice and the sliders' handles are of the bars' blue.
  assert.ok((await panelBars(page)) < 1000);
  const arm = await demo.colourPixels(page, { effector: YELLOW, bones: CYAN });
  assert.ok(arm.effector.count > 20 && arm.bones.count > 50, JSON.stringify(arm));
}

const checks = {
  // No uncaught error, and the arm's bones and joints over the whole grid.
  async loads(page, errors) {
    const seen = await demo.waitUntil("the arm and the grid", async () => {
      // The grid's line toward the viewer through the tool's start passes (348, 640): a line
      // with an end behind the camera, which a line drawn whole would lose in this browser.
      const found = await demo.colourPixels(page, {
        bones: CYAN,
        joints: RED,
        effector: YELLOW,
        grid: GRID_GREY,
        nearGrid: { ...GRID_GREY, near: { x: 348, y: 640, radius: 30 } },
      });
      return found.bones.count > 50 &&
        found.joints.count > 200 &&
        found.effector.count > 50 &&
        found.grid.count > 2000 &&
        found.nearGrid.count > 10
        ? found
        : null;
    });
    assert.ok(seen);
    await demo.framesPass(page, 30);
    assert.deepEqual(errors, []);
  },

  // The goal follows a left drag along the ground, and the arm's tool follows the goal.
  async drag(page) {
    const start = await toolOnScreen(page);
    const target = { x: start.x + 110, y: start.y - 10 };
    await drag(page, start, target);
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
    const start = await toolOnScreen(page);
    await page.keyboard.press("Space");
    const target = { x: start.x + 110, y: start.y - 10 };
    await drag(page, start, target);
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
    const png = await downloadPicture(page);
    assert.deepEqual(pngSize(png), [1024, 768]);
    assertShowsScene(png);
    assert.deepEqual(errors, []);
  },

  // The camera's gestures turn and bring nearer the view, not the goal.
  async camera(page, errors, lines) {
    const goal = await goalNumbers(page, lines);
    const start = await toolOnScreen(page);
    for (const gesture of cameraGestures) {
      await gesture.act(page, { x: 512, y: 384 });
      await demo.waitUntil(`${gesture.name}: ${gesture.effect}`, async () => {
        const now = (await effectorAndGoal(page)).effector;
        return now.count > 20 && gesture.shows(start, now);
      });
      assert.deepEqual(await goalNumbers(page, lines), goal, `${gesture.name} moved the goal`);
      // C puts the camera back for the next gesture.
      await page.keyboard.press("KeyC");
      await demo.waitUntil(`the start view after ${gesture.name}`, async () => {
        const now = (await effectorAndGoal(page)).effector;
        return distance(now, start) < 3 && Math.abs(now.count - start.count) < start.count / 10;
      });
    }
    assert.deepEqual(errors, []);
  },

  // Left drags of the demo arm's goal with the keys that choose what they do.
  async "goal-drags"(page, errors, lines) {
    const start = await toolOnScreen(page);
    const before = await goalNumbers(page, lines);
    for (const move of goalDrags) {
      if (move.first) {
        await move.first(page, start);
      }
      const to = move.to(start);
      await holding(page, move.keys, () => drag(page, start, to));
      await demo.waitUntil(`${move.name}: ${move.effect}`, async () =>
        move.shows(before, await goalNumbers(page, lines)));
      if (move.underCursor) {
        await demo.waitUntil(`${move.name}: the goal under the cursor`, async () => {
          const found = await effectorAndGoal(page);
          return found.goal.count > 20 && distance(found.goal, to) < 30;
        });
      }
      if (move.inPicture) {
        await demo.waitUntil(`${move.name}: the goal in the picture`, async () =>
          (await effectorAndGoal(page)).goal.count > 5);
      }
      // R puts the arm and its goal back for the next drag.
      await page.keyboard.press("KeyR");
      await demo.waitUntil(`the goal back after ${move.name}`, async () =>
        (await goalNumbers(page, lines)).every((value, i) => value === before[i]));
    }
    assert.deepEqual(errors, []);
  },

  // A left drag let go outside the window ends there: the pointer back over the page with no
  // button down leaves the goal, and the next drag takes it again.
  async "drag-out"(page, errors, lines) {
    const start = await toolOnScreen(page);
    // Past the window's left edge the browser sends the moves and the release to the page's root.
    await drag(page, start, { x: -60, y: start.y });
    const left = await goalNumbers(page, lines);
    for (const x of [200, 400, 600]) {
      await page.mouse.move(x, 600);
      await demo.framesPass(page, 2);
    }
    await demo.framesPass(page, 30);
    assert.deepEqual(await goalNumbers(page, lines), left, "the goal followed the pointer with no button down");
    const to = { x: start.x + 110, y: start.y - 10 };
    await drag(page, start, to);
    await demo.waitUntil("the goal under the cursor", async () => {
      const found = await effectorAndGoal(page);
      return found.goal.count > 20 && distance(found.goal, to) < 30;
    });
    assert.deepEqual(errors, []);
  },

  // Ctrl + left drag turns a robot's goal, which becomes a pose goal, and leaves its position.
  async turn(page, errors, lines) {
    await loadRobot(page, path.join(ROBOTS, "ur5.urdf"));
    const position = await goalNumbers(page, lines);
    assert.equal(position.length, 3, `a robot starts with a position goal: ${position}`);
    const tool = await toolOnScreen(page);
    const turned = [];
    for (const by of [{ x: 60, y: 30 }, { x: 0, y: 60 }]) {
      await holding(page, ["+Control"], () => drag(page, tool, { x: tool.x + by.x, y: tool.y + by.y }));
      const pose = await demo.waitUntil("the pose goal", async () => {
        const numbers = await goalNumbers(page, lines);
        return numbers.length === 6 ? numbers : null;
      });
      assert.deepEqual(pose.slice(0, 3), position, "the turn moved the goal");
      turned.push(pose.slice(3));
    }
    const change = turned[0].reduce((sum, angle, i) => sum + Math.abs(angle - turned[1][i]), 0);
    assert.ok(change > 0.2, `the second turn left the orientation at ${turned[0]}`);
    assert.deepEqual(errors, []);
  },

  // The canvas follows the window's size, and so do the picture and F12's PNG.
  async resize(page, errors) {
    for (const size of [
      { width: 640, height: 480 },
      { width: 1280, height: 600 },
    ]) {
      await page.setViewport(size);
      await demo.waitUntil(`the canvas at ${size.width} x ${size.height}`, () =>
        page.evaluate(
          (wanted) => {
            const canvas = document.getElementById("canvas");
            return canvas.width === wanted.width && canvas.height === wanted.height;
          },
          size
        ));
      await toolOnScreen(page);
      const png = await downloadPicture(page);
      assert.deepEqual(pngSize(png), [size.width, size.height]);
      assertShowsScene(png);
    }
    assert.deepEqual(errors, []);
  },
};

// Robot files as users give them, by the file input or by dropping them onto the page, and what
// the page then shows: the robot, or the demo arm kept and the reason.
const robotFiles = {
  "robot-file": { give: chooseFile, file: () => path.join(ROBOTS, "ur5.urdf"), shows: showsRobot },
  "bad-robot-file": { give: chooseFile, file: malformedRobot, shows: showsReason },
  "dropped-robot": { give: dropFile, file: () => path.join(ROBOTS, "iiwa14.urdf"), shows: showsRobot },
  "dropped-picture": { give: dropFile, file: pictureFile, shows: showsReason },
  // As long a name as file systems allow.
  "long-name-robot": {
    give: dropFile,
    file: (folder) => copied(path.join(ROBOTS, "ur5.urdf"), path.join(folder, `${"ur5-".repeat(62)}.urdf`)),
    shows: showsRobot,
  },
};

for (const [name, given] of Object.entries(robotFiles)) {
  checks[name] = async (page, errors, lines) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "ik-web-"));
    await given.give(page, await given.file(folder, page));
    await given.shows(page, lines);
    fs.rmSync(folder, { recursive: true, force: true });
    assert.deepEqual(errors, []);
  };
}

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
