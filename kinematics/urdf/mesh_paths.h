#pragma once

// Where the mesh files that a URDF file names lie on this machine.

#include <string>
#include <vector>

namespace Linkra {

// The existing file that a URDF mesh's file name stands for, or "" when there is none.
// "package://NAME/PATH" is looked for as DIR/NAME/PATH and DIR/PATH under each of
// package_paths, then as PATH under the URDF file's folder and under each of that folder's
// parents: robot files are often kept inside their package, away from the build that made
// them. "file://PATH" and a plain absolute path are that file; any other name is relative to
// the URDF file's folder.
std::string find_mesh_file(const std::string& name, const std::string& urdf_folder,
                           const std::vector<std::string>& package_paths);

}  // namespace Linkra
