/*
 * Captures the window's back buffer as a PNG and builds names and paths for picture files.
 * save_window_picture reads the pixels tightly packed, restores the pack alignment it changed,
 * flips the rows top-first and passes them to write_png_file. picture_file_name stamps a name with
 * the local time, and absolute_path resolves a path as far as it exists.
 */
#include "app/pictures/window_picture.h"

#include "render/gl_api.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/pictures/picture_file.h"

namespace {

// The C library's thread-safe local time: POSIX and Windows name and order it differently.
std::tm local_time(std::time_t time) {
    // Zero-initialised because the conversion's result is ignored: a failed conversion leaves
    // every field at 0.
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &time);
#else
    localtime_r(&time, &local);
#endif
    return local;
}

}  // namespace

std::string save_window_picture(const std::string& path, int width, int height) {
    // Zero or negative sizes return before any allocation or GL call.
    if (width <= 0 || height <= 0) {
        return "the window has no area";
    }
    // For example, 1024 x 768 gives 3072 bytes per row and 2,359,296 bytes in all.
    const size_t row_bytes = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> pixels(row_bytes * static_cast<size_t>(height));
    GLint previous_alignment = 0;
    // Alignment 1 packs the rows with no padding; under the default of 4, a width of 1025 (3075
    // bytes) would be padded to 3076 per row and overrun the buffer.
    glGetIntegerv(GL_PACK_ALIGNMENT, &previous_alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The back buffer holds the frame that has not been swapped yet.
    glReadBuffer(GL_BACK);
#ifdef __EMSCRIPTEN__
    // WebGL2 reads back RGBA only: each pixel's alpha is dropped after.
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<unsigned char> rgba(count * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // Keeps the first three bytes of each four, in place of the tightly packed RGB read.
    for (size_t i = 0; i < count; ++i) {
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(i * 4), 3,
                    pixels.begin() + static_cast<std::ptrdiff_t>(i * 3));
    }
#else
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
#endif
    // Restored so that any other readback keeps the alignment it had.
    glPixelStorei(GL_PACK_ALIGNMENT, previous_alignment);
    // OpenGL's rows start at the bottom, a PNG's at the top.
    for (size_t top = 0, bottom = static_cast<size_t>(height) - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * row_bytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * row_bytes),
                         pixels.begin() + static_cast<std::ptrdiff_t>(bottom * row_bytes));
    }
    return write_png_file(path, pixels.data(), width, height);
}

std::string picture_file_name(std::time_t time, int milliseconds) {
    const std::tm local = local_time(time);
    // The name is 33 characters for a four-digit year, well within 64.
    char name[64];
    std::snprintf(name, sizeof name, "ik_demo-%04d-%02d-%02d-%02d%02d%02d-%03d.png",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, milliseconds);
    return name;
}

std::string picture_file_name_now() {
    const auto now = std::chrono::system_clock::now();
    const auto since_epoch = now.time_since_epoch();
    // Milliseconds past the whole second, 0 to 999; for example, 1234567 ms since the epoch gives
    // 567.
    const int milliseconds = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since_epoch).count() % 1000);
    return picture_file_name(std::chrono::system_clock::to_time_t(now), milliseconds);
}

std::string absolute_path(const std::string& path) {
#ifdef _WIN32
    char absolute[_MAX_PATH];
    // _fullpath returns null on failure, and the path is then returned as given.
    return _fullpath(absolute, path.c_str(), sizeof absolute) != nullptr ? absolute : path;
#else
    // Made absolute first: the canonical form of a relative path whose first part does not
    // exist would stay relative.
    std::error_code failed;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed) {
        return path;
    }
    // Resolves links, "." and ".." through the existing leading part; on failure the plain
    // absolute form is returned.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
    return failed ? absolute.string() : resolved.string();
#endif
}
