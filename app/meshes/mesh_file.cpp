#include "app/meshes/mesh_file.h"

#ifdef IK_MESH_FILES
#include <assimp/config.h>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>
#endif

using IkMath::Vec3;
using IkMath::Vec4;

#ifdef IK_MESH_FILES

namespace {

const Vec4 GREY(0.7f, 0.7f, 0.7f, 1);

// The material's diffuse colour; grey, as the unit shapes are, for a file with no material of
// its own, to which the reader gives its default one.
Vec4 diffuse_colour(const aiMaterial* material) {
    aiColor4D colour;
    if (material == nullptr || material->GetName() == aiString(AI_DEFAULT_MATERIAL_NAME) ||
        material->Get(AI_MATKEY_COLOR_DIFFUSE, colour) != AI_SUCCESS) {
        return GREY;
    }
    return Vec4(colour.r, colour.g, colour.b, colour.a);
}

void append_mesh(const aiScene& scene, const aiMesh& source, TriangleMesh& mesh) {
    const auto first = static_cast<std::uint32_t>(mesh.corners.size());
    const Vec4 colour = source.mMaterialIndex < scene.mNumMaterials
                            ? diffuse_colour(scene.mMaterials[source.mMaterialIndex])
                            : GREY;
    for (unsigned i = 0; i < source.mNumVertices; ++i) {
        const aiVector3D& p = source.mVertices[i];
        const aiVector3D& n = source.mNormals[i];
        mesh.corners.push_back({Vec3(p.x, p.y, p.z), Vec3(n.x, n.y, n.z), colour});
    }
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        // Points and lines left after triangulation are no surface.
        if (face.mNumIndices == 3) {
            for (unsigned k = 0; k < 3; ++k) {
                mesh.indices.push_back(first + face.mIndices[k]);
            }
        }
    }
}

}  // namespace

bool mesh_files_readable() {
    return true;
}

bool read_mesh_file(const std::string& path, TriangleMesh& mesh, std::string& error) {
    Assimp::Importer importer;
    // Robot files place their meshes in the link's own frame, which is Z-up whatever the file
    // says.
    importer.SetPropertyBool(AI_CONFIG_IMPORT_COLLADA_IGNORE_UP_DIRECTION, true);
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_JoinIdenticalVertices |
                  aiProcess_PreTransformVertices | aiProcess_SortByPType);
    if (scene == nullptr) {
        error = importer.GetErrorString();
        return false;
    }
    mesh = TriangleMesh();
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh& source = *scene->mMeshes[m];
        if (source.HasNormals() && source.HasFaces()) {
            append_mesh(*scene, source, mesh);
        }
    }
    if (mesh.indices.empty()) {
        error = "no triangles in the file";
        return false;
    }
    return true;
}

#else

bool mesh_files_readable() {
    return false;
}

bool read_mesh_file(const std::string&, TriangleMesh&, std::string& error) {
    error = "this build reads no mesh files";
    return false;
}

#endif
