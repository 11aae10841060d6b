#include "render/gl_api.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/frame/demo_programs.h"
#include "app/frame/goal_marker.h"
#include "app/frame/ground_grid.h"
#include "app/frame/my_frame.h"
#include "app/frame/program_check.h"
#include "app/frame/robot_visuals.h"
#include "app/frame/workspace_cloud.h"
#include "app/panel/panel.h"
#include "app/scene/camera.h"
#include "app/scene/demo_arm.h"
#include "app/scene/demo_state.h"
#include "app/scene/robot_look.h"
#include "app/scene/shown_arm.h"
#include "app/scene/view_framing.h"
#include "app/solving/solve_step.h"
#include "app/solving/solving.h"
#include "math/transforms.h"
#include "render/fbo.h"
#include "render/fbo_binding.h"
#include "render/immediate.h"
#include "render/objects.h"
#include "render/projection.h"
#include "render/shading/shader_program.h"

using IkMath::identity;
using IkMath::look_at;
using IkMath::Mat4;
using IkMath::Vec3;
using IkMath::Vec4i;

using Vantor::Shading::ShaderProgram;

namespace {

// The off-screen framebuffer's colour attachment. OpenGL ES sends a fragment shader's output i
// only to colour attachment i, so the web build draws into the first.
#ifdef __EMSCRIPTEN__
constexpr int kSceneColorIndex = 0;
#else
constexpr int kSceneColorIndex = 1;
#endif

// The race's arms of the methods not selected, as translucent bones in their own colours. A
// ghost in the pose of an arm drawn before it lies at the same depths: it is drawn over that arm
// rather than hidden by it.
void draw_race_ghosts(const SolverRace& race) {
    GLint depth_function = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depth_function);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const RaceArm& arm : race.arms()) {
        if (arm.method == demo_skeleton->solver_settings.method) {
            continue;
        }
        const Vec3 colour = race_colour(arm.method);
        Vantor::color(colour(0), colour(1), colour(2), 0.5f);
        arm.skeleton->draw_bones(demo_color_program);
    }
    glDisable(GL_BLEND);
    glDepthFunc(static_cast<GLenum>(depth_function));
}

// The skeleton's own effector-to-goal line is the grid's grey: with the panel open it is drawn
// again over itself, wider and in magenta, so the distance the panel reports can be seen.
void draw_reach_line(const Vec3& effector, const Vec3& goal) {
    GLint depth_function = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depth_function);
    glDepthFunc(GL_LEQUAL);
    glLineWidth(2);
    Vantor::begin(2, false);
    Vantor::color(1, 0.2f, 1, 1);
    Vantor::vertex(effector);
    Vantor::vertex(goal);
    Vantor::end();
    glLineWidth(1);
    glDepthFunc(static_cast<GLenum>(depth_function));
}

// Passes the view and projection with which the point program draws its discs size times as
// wide as it otherwise would, where it otherwise would: the eye-space distance that sets a
// disc's width is divided by size, and the projection multiplies it back.
void pass_point_matrices(ShaderProgram& program, const Mat4& P, const Mat4& V, float size) {
    if (size == 1) {
        program.pass_projection(P);
        program.pass_view(V);
        return;
    }
    Mat4 shrink(IkMath::INIT_IDENTITY);
    Mat4 grow(IkMath::INIT_IDENTITY);
    for (int i = 0; i < 3; ++i) {
        shrink(i, i) = 1 / size;
        grow(i, i) = size;
    }
    program.pass_projection(P * grow);
    program.pass_view(shrink * V);
}

// A robot's tools and goals, over everything drawn before, so that no joint marker or bone
// hides them: each tool a yellow disc, each goal a smaller orange one on top, so that a tool on
// its goal shows as an orange disc in a yellow ring.
void draw_tools_and_goals(const std::vector<Linkra::Effector*>& effectors, const Mat4& P,
                          const Mat4& V, float goal_size) {
    glDisable(GL_DEPTH_TEST);
    ShaderProgram::use(demo_point_program);
    demo_point_program->pass_model(identity());
    pass_point_matrices(*demo_point_program, P, V, 1.5f * goal_size);
    Vantor::begin(1, false);
    Vantor::color(1, 1, 0, 1);
    for (const Linkra::Effector* effector : effectors) {
        Vantor::vertex(effector->world_position_displayed());
    }
    Vantor::end();
    pass_point_matrices(*demo_point_program, P, V, goal_size);
    Vantor::begin(1, false);
    Vantor::color(1, 0.5f, 0, 1);
    for (const Linkra::Effector* effector : effectors) {
        Vantor::vertex(effector->goal);
    }
    Vantor::end();
    glEnable(GL_DEPTH_TEST);
}

// A robot's goal disc and axes: no smaller than half the demo arm's, so that they stand out
// among small joint markers.
float goal_size(const ArmScene& scene) {
    return std::max(scene.marker_scale, 0.5f);
}

}  // namespace

void MyFrame::draw_ground(const Mat4& P, const Mat4& V, const ArmScene& scene) {
    ShaderProgram::use(demo_color_program);
    demo_color_program->pass_projection(P);
    demo_color_program->pass_view(V);
    demo_color_program->pass_model(scene.cell_model());
    grid->draw(1, false);
    if (panel_shown_) {
        // The judged tip's: another tip's goal may have become the farthest.
        const std::size_t tip = farthest_goal_tip(demo_shown_arm.effectors());
        if (const Linkra::ReachableWorkspace& workspace = solving_.workspace.sampled(tip);
            workspace_cloud_ == nullptr || workspace_cloud_of_ != &workspace) {
            workspace_cloud_ = build_workspace_cloud(workspace.points());
            workspace_cloud_of_ = &workspace;
        }
        demo_color_program->pass_model(identity());
        workspace_cloud_->draw(1, false);
    }
}

const RobotVisuals* MyFrame::shown_visuals() {
    const LoadedArm* arm = demo_shown_arm.loaded();
    if (arm == nullptr || demo_robot_look == RobotLook::SKELETON) {
        return nullptr;
    }
    // Made the first time the robot's visuals are shown, when a missing mesh is named.
    if (robot_visuals_ == nullptr || robot_visuals_load_ != demo_shown_arm.loads()) {
        robot_visuals_.reset();
        robot_visuals_ = std::make_unique<RobotVisuals>(*arm->robot, stderr);
        robot_visuals_load_ = demo_shown_arm.loads();
    }
    return robot_visuals_->empty() ? nullptr : robot_visuals_.get();
}

void MyFrame::create_drawing_resources() {
    rebuild_framebuffer();
    color_program_ = build_color_program(*demo_context);
    point_program_ = build_point_program(*demo_context);
    demo_color_program = color_program_.get();
    demo_point_program = point_program_.get();
    shaded_program_ = build_shaded_program(*demo_context);
    drawing_failure_ = program_failure(*demo_color_program, "colour");
    if (drawing_failure_.empty()) {
        drawing_failure_ = program_failure(*demo_point_program, "point");
    }
    if (drawing_failure_.empty()) {
        drawing_failure_ = program_failure(*shaded_program_, "shaded");
    }
    grid = build_ground_grid();
}

MyFrame::~MyFrame() {
    demo_color_program = nullptr;
    demo_point_program = nullptr;
}

void MyFrame::rebuild_framebuffer() {
    fbo = std::make_unique<Vantor::FBO::FBO2D>(demo_width, demo_height, 32);
    fbo->attach_color(8, kSceneColorIndex);
    fbo->attach_depth(32);
}

void MyFrame::on_frame_resize(const Zeph::Input::Events::EventFrameResize& event) {
    demo_width = event.width;
    demo_height = event.height;
    rebuild_framebuffer();
}

void MyFrame::draw() {
    const Vantor::Matrices::Projection3D projection(Vec4i(0, 0, width(), height()),
                                                    kCameraFieldOfView, 0.1f, 100);
    projection.use();
    const Mat4 P = projection.get_matrix();
    const Vec3 eye = camera_position();
    const Mat4 camera_view = look_at(eye, demo_target, Vec3(0, 1, 0));

    begin_panel_frame();
    if (input_state().left_down && !panel_has_mouse()) {
        pick_goal(P, camera_view, eye);
    }
    // A loaded arm is shown at the demo arm's size: the world (the arm's, in its file's unit) is
    // scaled into the scene, and the grid and gizmos take sizes that suit the arm.
    const ArmScene scene = demo_shown_arm.scene();
    const Mat4 V = scene.world_view(camera_view);

    Vantor::FBO::bind_draw(fbo.get(), kSceneColorIndex);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const RobotVisuals* visuals = shown_visuals();
    const bool skeleton_shown = visuals == nullptr || demo_robot_look != RobotLook::VISUALS;
    if (visuals != nullptr) {
        // The ground and the links first; the skeleton, the goals and their lines are then
        // drawn over them, wherever they are.
        draw_ground(P, V, scene);
        ShaderProgram::use(shaded_program_.get());
        shaded_program_->pass_projection(P);
        shaded_program_->pass_view(V);
        visuals->draw(*shaded_program_);
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    if (skeleton_shown) {
        ShaderProgram::use(demo_point_program);
        pass_point_matrices(*demo_point_program, P, V, scene.marker_scale);
        demo_skeleton->draw_joint_points(demo_point_program);
        demo_skeleton->draw_body_points(demo_point_program);
    }

    ShaderProgram::use(demo_color_program);
    demo_color_program->pass_projection(P);
    demo_color_program->pass_view(V);
    demo_skeleton->draw_goal_lines(demo_color_program);
    if (visuals == nullptr) {
        draw_ground(P, V, scene);
    }

    glLineWidth(3);
    demo_color_program->pass_model(identity());
    Vantor::color(0, 1, 1, 1);
    if (skeleton_shown) {
        demo_skeleton->draw_bones(demo_color_program);
    } else {
        visuals->draw_missing_bones();
    }
    if (solving_.race.get() != nullptr) {
        draw_race_ghosts(*solving_.race.get());
    }
    glLineWidth(1);

    // Additive, so overlapping gizmos brighten instead of hiding each other.
    if (skeleton_shown) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        demo_skeleton->draw_dof_gizmos(demo_color_program, scene.marker_scale / scene.scale);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDisable(GL_BLEND);
    }

    demo_color_program->pass_model(identity());
    // The axes keep the demo arm's length on screen, a robot's its goal disc's.
    const float goal_scale = demo_shown_arm.loaded() != nullptr ? goal_size(scene) : 1;
    draw_goal_markers(*demo_skeleton, goal_scale * kGoalAxisLength / scene.scale, scene.grid_cell);
    for (const Linkra::Effector* effector : demo_shown_arm.effectors()) {
        if (panel_shown_) {
            draw_reach_line(effector->world_position_displayed(), effector->goal);
        }
    }
    if (demo_shown_arm.loaded() != nullptr) {
        draw_tools_and_goals(demo_shown_arm.effectors(), P, V, goal_scale);
    }

    // Resolve the samples and copy the colour to the window. Only the colour is resolved, as
    // nothing reads the resolved depth, and the window copies the resolved picture: reading the
    // multisampled FBO would make the copy average every sample a second time.
    Vantor::FBO::bind_draw(nullptr);
    fbo->resolve_color(kSceneColorIndex);
    Vantor::FBO::FBOBase* picture =
        fbo->resolve_fbo != nullptr ? fbo->resolve_fbo.get() : fbo.get();
    Vantor::FBO::bind_read(picture, kSceneColorIndex);
    Vantor::FBO::blit(GL_COLOR_BUFFER_BIT, Vantor::FILTER_NEAREST);
    Vantor::FBO::bind_read(nullptr);

    finish_frame();
}
