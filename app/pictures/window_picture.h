#pragma once

// Keeping the window's picture: what is about to be shown, read back from the window's back
// buffer before the swap, saved as a PNG.

#include <ctime>
#include <string>

// Reads width x height pixels from the window's back buffer and writes them as an RGB PNG at
// path, top row first. Returns false when the file could not be written.
bool save_window_picture(const std::string& path, int width, int height);

// "ik_demo-YYYY-MM-DD-HHMMSS-mmm.png" for the local time and the milliseconds past it.
std::string picture_file_name(std::time_t time, int milliseconds);
// That name for the present moment.
std::string picture_file_name_now();

// The absolute form of an existing file's path (the path itself when it cannot be resolved).
std::string absolute_path(const std::string& path);
