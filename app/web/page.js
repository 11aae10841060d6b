// The page around the demo: its canvas, and robot files from the file input (opened from the
// panel's Robot section) or dropped onto the page, written into the demo's file system and
// opened there.
"use strict";

var Module = {
  canvas: document.getElementById("canvas"),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};

function openRobotFile(file) {
  file.arrayBuffer().then((contents) => {
    Module.FS.mkdirTree("/robots");
    const path = "/robots/" + file.name.replace(/[\/\\]/g, "_");
    Module.FS.writeFile(path, new Uint8Array(contents));
    Module.ccall("ik_web_open_robot", null, ["string"], [path]);
  });
}

// A file the demo wrote (F12's picture), offered as a download under its own name.
function downloadFile(path) {
  const blob = new Blob([Module.FS.readFile(path)], { type: "image/png" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = path.substring(path.lastIndexOf("/") + 1);
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

const fileInput = document.getElementById("robot-file");
fileInput.addEventListener("change", () => {
  if (fileInput.files.length > 0) {
    openRobotFile(fileInput.files[0]);
  }
  // Choosing the same file again opens it again.
  fileInput.value = "";
});

// The right button orbits the camera: no menu.
Module.canvas.addEventListener("contextmenu", (event) => event.preventDefault());
Module.canvas.focus();

document.addEventListener("dragover", (event) => {
  event.preventDefault();
  document.body.classList.add("dropping");
});
document.addEventListener("dragleave", () => document.body.classList.remove("dropping"));
document.addEventListener("drop", (event) => {
  event.preventDefault();
  document.body.classList.remove("dropping");
  if (event.dataTransfer.files.length > 0) {
    openRobotFile(event.dataTransfer.files[0]);
  }
});
