#pragma once

// Writing a picture file so that it is either wholly there or not at all: the PNG goes to a
// temporary file beside the target, every write and the close are checked, and only then does
// the file take the target's name.

#include <string>

// Why no picture can be saved at path, asked before anything is drawn: the path names
// something other than a regular file (a device such as /dev/full, a folder), or no file can
// be created in its folder (the system's text). Empty when a picture can be saved there.
std::string picture_target_problem(const std::string& path);

// Writes width x height RGB pixels, top row first, as a PNG at path, replacing a file there.
// Returns why it failed (the system's text), empty when saved; a failure leaves no file behind
// and a file that was at path unchanged.
std::string write_png_file(const std::string& path, const unsigned char* rgb, int width,
                           int height);

// path when no file has that name, otherwise the first free one of "name-2.png", "name-3.png"
// and so on, for a path "name.png".
std::string unused_file_name(const std::string& path);
