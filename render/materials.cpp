/*
 * Builds materials with black ambient and white diffuse and specular colours, and frees the
 * textures they own when destroyed.
 */
#include "render/materials.h"

namespace Vantor::Materials {

MaterialBase::MaterialBase(int kind, const std::string& name)
    : kind(kind), name(name), ambient(0, 0, 0), refl_diff(1, 1, 1), refl_spec(1, 1, 1) {}

MaterialBase::~MaterialBase() {
    for (const auto& [texture, owned] : textures) {
        // Textures flagged as not owned are left to whoever made them.
        if (owned) {
            delete texture;
        }
    }
}

Material2D::Material2D(const std::string& name) : MaterialBase(0, name) {}

}  // namespace Vantor::Materials
