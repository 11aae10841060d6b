/*
 * Draws the skeleton overlay in immediate mode from the displayed transforms: red points at joint
 * pivots, white points at body frames, yellow and orange markers for effectors and their goals,
 * grey goal lines, bone segments and the joints' degree-of-freedom gizmos. Before its vertices,
 * each shape passes the program a model matrix for the frame it is drawn in. draw_bones passes
 * none, so its world positions go through whichever model the program last received.
 */
#include "drawing/skeleton_drawing_shapes.h"
#include "kinematics/skeleton.h"
#include "math/transforms.h"
#include "render/immediate.h"
#include "render/shading/shader_program.h"

using IkMath::identity;
using IkMath::INIT_IDENTITY;
using IkMath::Mat4;
using IkMath::translation;
using IkMath::Vec3;

namespace Linkra {

namespace {

// Each marker gets its own translation, so the model matrix is left at the goal's translation
// afterwards.
void draw_effector(const Effector& effector, Vantor::Shading::ShaderProgram* program) {
    program->pass_model(translation(effector.world_position_displayed()));
    Drawing::point_marker(Vec3(1, 1, 0));
    program->pass_model(translation(effector.goal));
    Drawing::point_marker(Vec3(1, 0.5f, 0));
}

// The first three components of a transform's origin.
Vec3 origin_of(const Mat4& transform) {
    // Column 3 of a 4x4 transform holds its translation; translation(0, 1, 0) gives (0, 1, 0).
    return Vec3(transform(0, 3), transform(1, 3), transform(2, 3));
}

// Scales along x, y and z.
Mat4 scaling(float x, float y, float z) {
    Mat4 result(INIT_IDENTITY);
    result(0, 0) = x;
    result(1, 1) = y;
    result(2, 2) = z;
    return result;
}

}  // namespace

void Skeleton::draw_joint_points(Vantor::Shading::ShaderProgram* program) const {
    for (const auto& joint : joints) {
        // The pivot before the joint's own degrees of freedom act.
        program->pass_model(joint->parent->child_attachment_transform_displayed());
        Drawing::point_marker(Vec3(1, 0, 0));
    }
}

// Each body passes its own frame first, because drawing its effectors leaves the model at a goal's
// translation.
void Skeleton::draw_body_points(Vantor::Shading::ShaderProgram* program) const {
    for (const auto& body : bodies) {
        program->pass_model(body->frame_transform_displayed());
        Drawing::point_marker(Vec3(1, 1, 1));
        for (const auto& effector : body->effectors) {
            draw_effector(*effector, program);
        }
    }
}

void Skeleton::draw_goal_lines(Vantor::Shading::ShaderProgram* program) const {
    // Both line ends are already world positions, so the model is identity.
    program->pass_model(identity());
    for (const auto& body : bodies) {
        for (const auto& effector : body->effectors) {
            Vantor::begin(2, false);
            Vantor::color(0.2f, 0.2f, 0.2f, 1);
            Vantor::vertex(effector->world_position_displayed());
            Vantor::vertex(effector->goal);
            Vantor::end();
        }
    }
}

// The line runs between the two attachment origins, each taken into the world by the body's
// displayed frame. No colour is set here, so the last colour used carries over.
void Skeleton::draw_bones(Vantor::Shading::ShaderProgram*) const {
    for (const auto& body : bodies) {
        const Mat4 frame = body->frame_transform_displayed();
        Vantor::begin(2, false);
        Vantor::vertex(origin_of(frame * body->parent_attachment));
        Vantor::vertex(origin_of(frame * body->child_attachment));
        Vantor::end();
    }
}

void Skeleton::draw_dof_gizmos(Vantor::Shading::ShaderProgram* program, float size) const {
    // A slide's gizmo lies along y at its values: only its width takes the size.
    const Mat4 angles_scale = scaling(size, size, size);
    const Mat4 slide_scale = scaling(size, 1, size);
    for (const auto& joint : joints) {
        // In the pivot's frame, not turned by the joint itself.
        const Mat4 pivot = joint->parent->child_attachment_transform_displayed();
        // The three angle gizmos share the pivot frame, scaled evenly; a disabled one draws
        // nothing.
        program->pass_model(pivot * angles_scale);
        joint->dof_x.draw_gizmo();
        joint->dof_y.draw_gizmo();
        joint->dof_z.draw_gizmo();
        // y stays unscaled, so with size 2 and a slide value of 0.5 the disc still sits at y 0.5,
        // only 0.2 wide.
        program->pass_model(pivot * slide_scale);
        joint->dof_slide.draw_gizmo();
    }
}

}  // namespace Linkra
