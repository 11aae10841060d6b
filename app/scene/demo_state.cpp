/*
 * Defines the shared demo state with its starting values: running, no context or shader programs
 * yet, and a 1024 by 768 window.
 */
#include "app/scene/demo_state.h"

bool demo_running = true;
Zeph::Context* demo_context = nullptr;
std::int32_t demo_width = 1024;
std::int32_t demo_height = 768;
Vantor::Shading::ShaderProgram* demo_color_program = nullptr;
Vantor::Shading::ShaderProgram* demo_point_program = nullptr;
