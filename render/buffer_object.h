#pragma once

// One OpenGL buffer object holding vertex or index data; owns its GL name.

#include <cstddef>

namespace Vantor {

class BufferObject {
  public:
    // kind: 0 vertex data, 1 index data. usage_kind: 0 stream, 1 static, 2 dynamic.
    BufferObject(int kind, int usage_kind);
    ~BufferObject();
    BufferObject(const BufferObject&) = delete;
    BufferObject& operator=(const BufferObject&) = delete;

    // Binds the buffer to its target, or 0 to the target for false.
    void bind(bool flag) const;
    // Re-specifies the whole buffer with the bytes; the buffer stays bound.
    void store(std::size_t bytes, const void* data);

    int kind() const { return kind_; }
    int usage_kind() const { return usage_kind_; }
    unsigned name() const { return name_; }
    unsigned target() const { return target_; }
    unsigned usage() const { return usage_; }
    bool uploaded() const { return uploaded_; }
    // Size of the last store; draws never let OpenGL read past it.
    std::size_t stored_bytes() const { return stored_bytes_; }

  private:
    int kind_;
    int usage_kind_;
    unsigned name_ = 0;
    unsigned target_ = 0;
    unsigned usage_ = 0;
    bool uploaded_ = false;
    std::size_t stored_bytes_ = 0;
};

}  // namespace Vantor
