#pragma once

// Reading a URDF robot into a Linkra skeleton. Revolute joints become one angle degree of
// freedom with the file's limits, continuous ones an unlimited angle, prismatic ones a slide,
// fixed ones a joint with no degree of freedom enabled. Each link's frame is exactly the file's:
// parent frame · origin · rotation(axis, q), or · translation(axis · q).
//
// Only the chains from the root to the tips are built. Without named tips the one tip is the
// leaf link with the most movable joints above it (the first in the file on a tie), so that
// frames hanging on fixed joints beside the end link never become effectors by accident. A tip
// with no movable joint between it and the root is refused: nothing could move it.

#include <memory>
#include <string>
#include <vector>

#include "urdf_robot.h"

namespace Linkra {

// The text of the URDF file at `path`; false with `error` naming the file and what happened: no
// such file, permission denied, a folder or an empty file.
bool read_urdf_file(const std::string& path, std::string& text, std::string& error);
// The robot in the file at `path`, with effectors at `tips` (none: the default tip; any
// number). On failure nullptr, with `error` naming the file, the joint or link and the reason.
// Its visuals' mesh files are looked for beside the file and in `package_paths`
// (find_mesh_file); a mesh not found is no error.
std::unique_ptr<UrdfRobot> load_urdf_file(const std::string& path,
                                          const std::vector<std::string>& tips, std::string& error,
                                          const std::vector<std::string>& package_paths = {});
// The same for URDF text already read; `source` names it in errors, and mesh files are looked
// for from its folder.
std::unique_ptr<UrdfRobot> load_urdf_text(const std::string& text, const std::string& source,
                                          const std::vector<std::string>& tips, std::string& error,
                                          const std::vector<std::string>& package_paths = {});

}  // namespace Linkra
