#pragma once

// Screen rectangles and the clip distances that turn eye space into a projection matrix, and
// the viewport that puts a projection to use.

#include "../math/matrix.h"

namespace Vantor::Matrices {

// A view volume over a screen rectangle (left, bottom, width, height in window pixels, origin
// bottom-left). The subclass fills in the side planes.
class ProjectionBase {
  public:
    // Copies the values and computes the aspect; invalid rectangles and clip distances are
    // reported, and the object keeps the values as given.
    ProjectionBase(const IkMath::Vec4i& rect, float near, float far, bool orthographic);
    virtual ~ProjectionBase() = default;

    // The orthographic or perspective matrix of the six bounds (clip = P * eye).
    IkMath::Mat4 get_matrix() const;
    // Sets the viewport and scissor box to the rectangle and makes it the current view
    // rectangle. The scissor test itself stays as it is (off in this system).
    void use() const;

    int left;
    int bottom;
    int width;
    int height;
    IkMath::Vec2i size;
    IkMath::Vec4i rect;
    float bound_left = 0.0f;
    float bound_right = 0.0f;
    float bound_bottom = 0.0f;
    float bound_top = 0.0f;
    float near;
    float far;
    float aspect;
    bool orthographic;
};

// A symmetric perspective frustum with a vertical field of view in degrees.
class Projection3D : public ProjectionBase {
  public:
    Projection3D(const IkMath::Vec4i& rect, float fov, float near, float far);

    float fov;
};

}  // namespace Vantor::Matrices
