#pragma once

// The 84-byte vertex record: its memory layout is the GPU vertex format (stride 84).

#include <cstddef>

#include "../math/matrix.h"

namespace Vantor {

struct Vertex {
    void set_position(float x, float y, float z, float w);
    void set_normal(float x, float y, float z);
    void set_texcoord(float a, float b, float c, float d);
    void set_tangent(float a, float b, float c, float d);
    void set_color(float r, float g, float b, float a);

    IkMath::Vec4 position;
    IkMath::Vec3 normal;
    // Keeps texcoord at byte 32.
    float unused;
    IkMath::Vec4 texcoord;
    IkMath::Vec4 tangent;
    IkMath::Vec4 color;
    // Travel to the GPU with the record but are never bound to an attribute.
    bool has_normal = false;
    bool has_texcoord = false;
    bool has_tangent = false;
    bool has_color = false;
};

static_assert(sizeof(Vertex) == 84, "Vertex is the 84-byte GPU record");
static_assert(offsetof(Vertex, position) == 0);
static_assert(offsetof(Vertex, normal) == 16);
static_assert(offsetof(Vertex, texcoord) == 32);
static_assert(offsetof(Vertex, tangent) == 48);
static_assert(offsetof(Vertex, color) == 64);
static_assert(offsetof(Vertex, has_normal) == 80);
static_assert(offsetof(Vertex, has_texcoord) == 81);
static_assert(offsetof(Vertex, has_tangent) == 82);
static_assert(offsetof(Vertex, has_color) == 83);

}  // namespace Vantor
