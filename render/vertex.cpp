/*
 * Setters that store one field of a vertex record. Each setter except set_position also raises the
 * matching has_ flag. Drawing reads those flags from the first record to choose which attributes
 * to bind.
 */
#include "render/vertex.h"

using IkMath::Vec3;
using IkMath::Vec4;

namespace Vantor {

void Vertex::set_position(float x, float y, float z, float w) {
    position = Vec4(x, y, z, w);
}

void Vertex::set_normal(float x, float y, float z) {
    normal = Vec3(x, y, z);
    has_normal = true;
}

void Vertex::set_texcoord(float a, float b, float c, float d) {
    texcoord = Vec4(a, b, c, d);
    has_texcoord = true;
}

void Vertex::set_tangent(float a, float b, float c, float d) {
    tangent = Vec4(a, b, c, d);
    has_tangent = true;
}

void Vertex::set_color(float r, float g, float b, float a) {
    color = Vec4(r, g, b, a);
    has_color = true;
}

}  // namespace Vantor
