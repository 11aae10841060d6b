#pragma once

// Keeping the window's picture: what is about to be shown, read back from the window's back
// buffer before the swap, saved as a PNG.

#include <ctime>
#include <string>

// Reads width x height pixels from the window's back buffer and writes them as an RGB PNG at
// path, top row first. Returns why the file could not be written, empty when it was.
std::string save_window_picture(const std::string& path, int width, int height);

// "ik_demo-YYYY-MM-DD-HHMMSS-mmm.png" for the local time and the milliseconds past it.
std::string picture_file_name(std::time_t time, int milliseconds);
// That name for the present moment.
std::string picture_file_name_now();

// The absolute form of a path, through the links of the part that exists (the path itself when
// it cannot be resolved).
std::string absolute_path(const std::string& path);
