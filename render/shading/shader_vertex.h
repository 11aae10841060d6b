#pragma once

#include <string>

#include "shader_base.h"

namespace Vantor::Shading {

// A vertex shader generated around user code run after the object-, world- and eye-space
// values have been computed; it writes mat_P times the final eye-space position.
class ShaderVertex : public ShaderBase {
  public:
    ShaderVertex(Zeph::Context* context, const std::string& object_code,
                 const std::string& world_code, const std::string& eye_code);

    void generate() override;

    const std::string& object_code() const { return object_code_; }
    const std::string& world_code() const { return world_code_; }
    const std::string& eye_code() const { return eye_code_; }

  private:
    std::string object_code_;
    std::string world_code_;
    std::string eye_code_;
};

}  // namespace Vantor::Shading
