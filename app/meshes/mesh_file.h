#pragma once

// Meshes read from the files robots name for their links: STL, COLLADA, OBJ and the rest that
// Assimp reads, with the files' own material colours. A build without Assimp reads none.

#include <string>

#include "app/meshes/triangle_mesh.h"

// Whether this build reads mesh files at all.
bool mesh_files_readable();

// The triangles of every mesh in the file at path, placed as the file places them, each
// corner in its material's diffuse colour (grey without one). A COLLADA file's unit is applied
// and its up axis ignored, as robot files expect. False with error saying why when the file
// cannot be read or holds no triangles.
bool read_mesh_file(const std::string& path, TriangleMesh& mesh, std::string& error);
