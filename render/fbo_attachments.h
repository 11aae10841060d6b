#pragma once

// Renderbuffer attachments of a framebuffer object: colour at an index, or depth.

namespace Vantor::FBO {

class FBOBase;

class AttachmentBase {
  public:
    AttachmentBase(FBOBase* fbo, int kind, unsigned attachment_point, unsigned buffer);
    virtual ~AttachmentBase() = default;
    AttachmentBase(const AttachmentBase&) = delete;
    AttachmentBase& operator=(const AttachmentBase&) = delete;

    virtual void attach() = 0;
    virtual void detach() = 0;

    FBOBase* fbo;
    // 1 for renderbuffers.
    int kind;
    // Where it is attached.
    unsigned attachment_point;
    // How draw-buffer and read-buffer lists name it.
    unsigned buffer;
};

// Owns one renderbuffer with storage of the owning FBO's size and sample count.
class AttachmentRenderbufferBase : public AttachmentBase {
  public:
    AttachmentRenderbufferBase(FBOBase* fbo, unsigned attachment_point, unsigned buffer,
                               int internal_format);
    ~AttachmentRenderbufferBase() override;

    // Attach to or detach from the owning framebuffer; both leave framebuffer binding 0.
    void attach() override;
    void detach() override;

    unsigned renderbuffer = 0;

  private:
    void attach_renderbuffer(unsigned name);
};

class AttachmentRenderbufferRGBA : public AttachmentRenderbufferBase {
  public:
    // precision 8, 16 or 32 bits per channel.
    AttachmentRenderbufferRGBA(FBOBase* fbo, int precision, int index);

    int precision;
    int index;
};

class AttachmentRenderbufferDepth : public AttachmentRenderbufferBase {
  public:
    // precision 16, 24 or 32 bits.
    explicit AttachmentRenderbufferDepth(FBOBase* fbo, int precision);

    int precision;
};

// GL_RGBA8, GL_RGBA16F, GL_RGBA32F for 8, 16, 32; otherwise reported and -1.
int color_internal_format(int precision);
// GL_DEPTH_COMPONENT16, 24, 32 for 16, 24, 32; otherwise reported and -1.
int depth_internal_format(int precision);

}  // namespace Vantor::FBO
