#pragma once

// Off-screen render targets: a framebuffer object with renderbuffer attachments and, when
// multisampled, a single-sample resolve FBO of the same size and attachments.

#include <map>
#include <memory>

#include "../math/matrix.h"
#include "fbo_attachments.h"

namespace Vantor::FBO {

class FBOBase {
  public:
    // Asks for samples at construction; the FBO uses at most GL_MAX_SAMPLES of them.
    FBOBase(int width, int height, int samples);
    // Deletes the resolve FBO, then detaches and deletes every attachment, then the
    // framebuffer.
    virtual ~FBOBase();
    FBOBase(const FBOBase&) = delete;
    FBOBase& operator=(const FBOBase&) = delete;

    // Each adds an attachment (and the same one to the resolve FBO) and returns
    // check_complete().
    bool attach_color(int precision, int index);
    bool attach_depth(int precision);
    // Complete for OpenGL, together with the resolve FBO when multisampled.
    bool check_complete();
    // The colour attachment at the index, from the resolve FBO when multisampled; none when
    // there is none.
    AttachmentBase* color_attachment(int index);
    // Binds for drawing with every colour attachment as a draw buffer, in index order.
    void bind_draw_all();
    // Copies the multisampled contents into the resolve FBO, reading colour index (or -1 for
    // none); does nothing on a single-sample FBO, which has no resolve FBO.
    void resolve(int index);
    // The same copy for the colour at the index alone, for callers that never read the resolved
    // depth: copying it costs a pass over every sample of the depth buffer.
    void resolve_color(int index);

    int dimensions;
    // (width, height, depth); depth is -1 for two-dimensional FBOs.
    IkMath::Vec3i size;
    // The sample count in use: the one asked for, limited to what the driver supports.
    int samples;
    unsigned framebuffer = 0;
    // Keys 0 and up: colour indices; -1 depth; -2 depth-stencil.
    std::map<int, std::unique_ptr<AttachmentBase>> attachments;
    // Present exactly when samples >= 2.
    std::unique_ptr<FBOBase> resolve_fbo;

  private:
    void copy_to_resolve(int index, unsigned mask);
};

class FBO2D : public FBOBase {
  public:
    FBO2D(int width, int height, int samples);
};

}  // namespace Vantor::FBO
