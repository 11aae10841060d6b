#pragma once

#include <string>

#include "shader_base.h"

namespace Vantor::Shading {

// A fragment shader generated around the user's main code, with the GLSL library functions
// that code names; colours are written through COLOR(i), depth through DEPTH.
class ShaderFragment : public ShaderBase {
  public:
    ShaderFragment(Zeph::Context* context, const std::string& main_code);

    void generate() override;

    const std::string& main_code() const { return main_code_; }

  private:
    std::string main_code_;
};

}  // namespace Vantor::Shading
