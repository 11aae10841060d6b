/*
 * Wraps one OpenGL buffer name: the constructor maps kind to a bind target and usage_kind to a
 * usage hint, then generates the name that the destructor deletes. store binds the buffer and
 * replaces its whole data store, recording the size.
 */
#include "render/buffer_object.h"

#include "render/gl_api.h"

#include "math/precondition.h"

using IkMath::check_precondition;

namespace Vantor {

BufferObject::BufferObject(int kind, int usage_kind) : kind_(kind), usage_kind_(usage_kind) {
    switch (kind) {
        case 0:
            target_ = GL_ARRAY_BUFFER;
            break;
        case 1:
            target_ = GL_ELEMENT_ARRAY_BUFFER;
            break;
        default:
            check_precondition(false, "Implementation error!");
            break;
    }
    switch (usage_kind) {
        case 0:
            usage_ = GL_STREAM_DRAW;
            break;
        case 1:
            usage_ = GL_STATIC_DRAW;
            break;
        case 2:
            usage_ = GL_DYNAMIC_DRAW;
            break;
        default:
            check_precondition(false, "Implementation error!");
            break;
    }
    glGenBuffers(1, &name_);
}

BufferObject::~BufferObject() {
    glDeleteBuffers(1, &name_);
}

void BufferObject::bind(bool flag) const {
    glBindBuffer(target_, flag ? name_ : 0);
}

void BufferObject::store(std::size_t bytes, const void* data) {
    check_precondition(bytes != 0, "Must have positive number of bytes to store!");
    bind(true);
    // glBufferData acts on whatever is bound to the target, hence the bind above; it allocates
    // storage of exactly bytes, so a smaller store shrinks the buffer.
    glBufferData(target_, static_cast<GLsizeiptr>(bytes), data, usage_);
    uploaded_ = true;
    stored_bytes_ = bytes;
}

}  // namespace Vantor
