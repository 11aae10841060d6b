#pragma once

#include <string>
#include <vector>

// How the end-to-end tests start the demo: the Linux build's executables, or the Windows
// build's under wine.
std::vector<std::string> demo_command();
// The same program on a debug context, where any OpenGL error ends it.
std::vector<std::string> debug_context_demo_command();
// How the demo names the file at path (an absolute path here): the same path on Linux; a
// Windows path on drive Z:, where wine shows the root folder, under wine.
std::string demo_path(const std::string& path);
