#include "kinematics/urdf/mesh_paths.h"

#include <filesystem>

namespace Linkra {

namespace {

namespace fs = std::filesystem;

// The error_code overload makes a missing or unreadable path read as false instead of throwing.
bool is_file(const fs::path& path) {
    std::error_code ignored;
    return fs::is_regular_file(path, ignored);
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

std::string find_in_package(const std::string& package_and_path, const fs::path& urdf_folder,
                            const std::vector<std::string>& package_paths) {
    const std::string::size_type slash = package_and_path.find('/');
    // A name such as "pkg" or "pkg/" has no path after the package, so nothing is looked for.
    if (slash == std::string::npos || slash + 1 == package_and_path.size()) {
        return "";
    }
    const std::string package = package_and_path.substr(0, slash);
    const fs::path path = package_and_path.substr(slash + 1);
    for (const std::string& folder : package_paths) {
        for (const fs::path& candidate : {fs::path(folder) / package / path, folder / path}) {
            if (is_file(candidate)) {
                return candidate.string();
            }
        }
    }
    std::error_code error;
    fs::path folder = fs::absolute(urdf_folder, error);
    if (error) {
        return "";
    }
    // From "/a/b" this tries /a/b/PATH, /a/PATH and /PATH; the root has no relative part, which
    // ends the loop.
    for (;;) {
        if (is_file(folder / path)) {
            return (folder / path).string();
        }
        if (!folder.has_relative_path()) {
            return "";
        }
        folder = folder.parent_path();
    }
}

}  // namespace

std::string find_mesh_file(const std::string& name, const std::string& urdf_folder,
                           const std::vector<std::string>& package_paths) {
    // An empty folder means the current one.
    const fs::path folder = urdf_folder.empty() ? fs::path(".") : fs::path(urdf_folder);
    if (starts_with(name, "package://")) {
        return find_in_package(name.substr(10), folder, package_paths);
    }
    const fs::path path = starts_with(name, "file://") ? fs::path(name.substr(7)) : fs::path(name);
    if (name.empty()) {
        return "";
    }
    const fs::path found = path.is_absolute() ? path : folder / path;
    return is_file(found) ? found.string() : "";
}

}  // namespace Linkra
