#pragma once

// What is bound for reading and for drawing, a stack of draw bindings to return to, and copies
// between the bound framebuffers.

#include <vector>

#include "../math/matrix.h"

namespace Vantor {

// Blit filters.
constexpr int FILTER_NEAREST = 1;
constexpr int FILTER_LINEAR = 2;

}  // namespace Vantor

namespace Vantor::FBO {

class FBOBase;

// One binding: the FBO (none for the window's framebuffer) and the buffers selected with it.
struct FBOBinding {
    FBOBase* fbo = nullptr;
    std::vector<unsigned> buffers;
};

// The binding records, from Vantor::initialize to Vantor::deinitialize.
void create_binding_state();
void delete_binding_state();

const FBOBinding& current_read_binding();
const FBOBinding& current_write_binding();
const std::vector<FBOBinding>& write_binding_stack();
// Records a draw binding made directly in OpenGL (FBOBase::bind_draw_all).
void set_current_write_binding(FBOBinding binding);

// The window's framebuffer (GL_BACK) or the FBO with no colour buffer.
void bind_read(FBOBase* fbo);
// The FBO itself (also when multisampled), reading its colour attachment at the index.
void bind_read(FBOBase* fbo, int index);
// The window's framebuffer (GL_BACK) or the FBO with no colour buffer (depth only).
void bind_draw(FBOBase* fbo);
// The FBO, drawing into its colour attachments at the count indices, in the given order.
void bind_draw(FBOBase* fbo, const int* indices, int count);
void bind_draw(FBOBase* fbo, int index);
// Called by a deleted FBO: every record and saved binding naming it names the window's
// framebuffer instead.
void forget_fbo(const FBOBase* fbo);
// Saves the draw binding, and restores the one saved last.
void push_draw_binding();
void pop_draw_binding();

// Copies between what is bound for reading and for drawing; rectangles are (x, y, width,
// height), negative sizes mirror.
void blit(const IkMath::Vec4i& read, const IkMath::Vec4i& write, unsigned mask, int filter);
// Both rectangles are the current view rectangle.
void blit(unsigned mask, int filter);

}  // namespace Vantor::FBO
