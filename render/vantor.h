#pragma once

// Start-up and shutdown of the rendering library; both run once, with the context current.

namespace Vantor {

// Sets the library's fixed OpenGL state and creates its process-wide state.
void initialize();
// Releases what initialize created.
void deinitialize();

}  // namespace Vantor
