#pragma once

// Surface descriptions kept by drawable objects under a name; their fields mirror the GLSL
// material structures of generated shaders.

#include <string>
#include <utility>
#include <vector>

#include "../math/matrix.h"

namespace Vantor::Materials {

// What a material may hold as a texture; the material deletes the ones it owns through this.
class TextureBase {
  public:
    virtual ~TextureBase() = default;
};

class MaterialBase {
  public:
    MaterialBase(int kind, const std::string& name);
    // Deletes every texture whose owned flag is set.
    virtual ~MaterialBase();
    MaterialBase(const MaterialBase&) = delete;
    MaterialBase& operator=(const MaterialBase&) = delete;

    int kind;
    std::string name;
    IkMath::Vec3 ambient;
    IkMath::Vec3 refl_diff;
    IkMath::Vec3 refl_spec;
    float refl_exp = 128.0f;
    // (texture, owned)
    std::vector<std::pair<TextureBase*, bool>> textures;
};

class Material2D : public MaterialBase {
  public:
    explicit Material2D(const std::string& name);

    bool two_sided = false;
};

}  // namespace Vantor::Materials
