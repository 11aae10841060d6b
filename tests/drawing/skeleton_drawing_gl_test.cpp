/*
 * Checks how a Skeleton draws its joint and body points, bones, goal lines and degree-of-freedom
 * gizmos, by hooking glBufferData. Each stream-draw upload to the array buffer is recorded as a
 * Face, holding its vertices mapped through the current program's model matrix and the first
 * vertex's colour. The call is then forwarded so drawing still happens. The fixture binds a colour
 * program with identity matrices and empties the shared face list. Each test then compares the
 * recorded faces, in upload order, with positions and colours worked out by hand.
 */
#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/demo_programs.h"
#include "kinematics/skeleton.h"
#include "math/transforms.h"
#include "render/immediate.h"
#include "render/shading/shader_program.h"
#include "render/vertex.h"
#include "tests/render/render_gl_fixture.h"
#include "tests/support/precondition_recorder.h"

using IkMath::identity;
using IkMath::Mat4;
using IkMath::translation;
using IkMath::Vec3;
using IkMath::Vec4;

namespace {

using Linkra::JointBase;
using Linkra::Skeleton;
using Vantor::Shading::ShaderProgram;

// One drawn face as the GPU received it: its vertices carried into the world by the model
// matrix in force, and the colour of its first vertex.
struct Face {
    std::vector<Vec3> points;
    Vec4 colour;
};

using BufferDataHook = GlewHook<PFNGLBUFFERDATAPROC>;
std::vector<Face> faces;

// Only GL_ARRAY_BUFFER uploads with GL_STREAM_DRAW are recorded; the vertex count is the byte size
// divided by sizeof(Vertex). ShaderProgram::current() must be set, which the fixture's constructor
// ensures.
void GLAPIENTRY record_buffer_data(GLenum target, GLsizeiptr size, const void* data, GLenum usage) {
    if (target == GL_ARRAY_BUFFER && usage == GL_STREAM_DRAW) {
        const auto* vertices = static_cast<const Vantor::Vertex*>(data);
        const Mat4& model = ShaderProgram::current()->model();
        Face face{{}, vertices[0].color};
        for (GLsizeiptr i = 0; i < size / static_cast<GLsizeiptr>(sizeof(Vantor::Vertex)); ++i) {
            face.points.push_back(Vec3(model * vertices[i].position));
        }
        faces.push_back(face);
    }
    // Forwarded for every call, recorded or not, so the real upload still takes place.
    BufferDataHook::original(target, size, data, usage);
}

void expect_point(const Vec3& actual, const Vec3& expected, const std::string& what) {
    for (int i = 0; i < 3; ++i) {
        // The tolerance absorbs float rounding in the hand-computed sines and cosines.
        EXPECT_NEAR(actual(i), expected(i), 2e-4) << what << ", component " << i;
    }
}

void expect_colour(const Vec4& actual, float r, float g, float b, float a,
                   const std::string& what) {
    EXPECT_FLOAT_EQ(actual(0), r) << what;
    EXPECT_FLOAT_EQ(actual(1), g) << what;
    EXPECT_FLOAT_EQ(actual(2), b) << what;
    EXPECT_FLOAT_EQ(actual(3), a) << what;
}

float radians_of(double degrees) {
    return static_cast<float>(degrees * M_PI / 180.0);
}

class SkeletonDrawingGLTest : public RenderGLTest {
  protected:
    // faces is a global that outlives each test, so it is emptied here, after the program is bound
    // with identity matrices.
    SkeletonDrawingGLTest() : program(build_color_program(gl.context())) {
        ShaderProgram::use(program.get());
        program->pass_matrices(identity(), identity(), identity());
        faces.clear();
    }
    // Unbinds the program so that current() does not keep pointing at a program about to be
    // destroyed.
    ~SkeletonDrawingGLTest() override { ShaderProgram::use(nullptr); }

    std::unique_ptr<ShaderProgram> program;
    // Declared after program, so the hook is set up once the program exists; record_buffer_data
    // reaches the real function through BufferDataHook::original.
    BufferDataHook hook{__glewBufferData, record_buffer_data};
};

// The demo's arm: hinges of 10 and 30 degrees, an effector at the tip with its goal at (0, 0, 1).
class DemoArmDrawingGLTest : public SkeletonDrawingGLTest {
  protected:
    DemoArmDrawingGLTest() {
        auto* root = arm.add_body(identity(), translation(0, 1, 0));
        auto* middle = arm.add_body(translation(0, -0.2f, 0), translation(0, 0.5f, 0));
        auto* tip = arm.add_body(translation(0, -0.5f, 0), translation(0, 1, 0));
        tip->add_effector(Vec3(0, 1, 0))->goal = Vec3(0, 0, 1);
        arm.add_hinge(root, middle, 10);
        arm.add_hinge(middle, tip, 30);
    }

    // Worked out by hand: each link turned by the sum of the hinge angles before it.
    static Vec3 along(const Vec3& from, float length, double degrees) {
        // 0 degrees points along +y and positive angles turn toward +z, in the plane x = 0. For
        // example along((0, 1, 0), 0.7, 10) = (0, 1 + 0.7 cos 10°, 0.7 sin 10°) ≈ (0, 1.689,
        // 0.122).
        return Vec3(from(0), from(1) + length * std::cos(radians_of(degrees)),
                    from(2) + length * std::sin(radians_of(degrees)));
    }
    const Vec3 first_pivot = Vec3(0, 1, 0);
    // 0.7 is the middle body's span from -0.2 to 0.5.
    const Vec3 second_pivot = along(first_pivot, 0.7f, 10);  // about (0, 1.689, 0.122)
    // 1.5 is the tip's span from -0.5 to the effector at 1, and this link is turned by 10 + 30 =
    // 40 degrees.
    const Vec3 effector = along(second_pivot, 1.5f, 40);     // about (0, 2.838, 1.086)

    Skeleton arm;
};

TEST_F(DemoArmDrawingGLTest, JointAndBodyPointsMarkPivotsFramesEffectorAndGoal) {
    // The expected order is both joint points first, then the three body origins, the effector and
    // the goal, each a one-vertex face.
    arm.draw_joint_points(program.get());
    arm.draw_body_points(program.get());

    const struct {
        Vec3 at;
        float r, g, b;
        const char* what;
    } points[] = {
        {first_pivot, 1, 0, 0, "first hinge"},
        {second_pivot, 1, 0, 0, "second hinge"},
        {Vec3(0, 0, 0), 1, 1, 1, "root body"},
        {along(first_pivot, 0.2f, 10), 1, 1, 1, "middle body"},
        {along(second_pivot, 0.5f, 40), 1, 1, 1, "tip body"},
        {effector, 1, 1, 0, "effector"},
        {Vec3(0, 0, 1), 1, 0.5f, 0, "goal"},
    };
    ASSERT_EQ(faces.size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        ASSERT_EQ(faces[i].points.size(), 1u) << points[i].what;
        expect_point(faces[i].points[0], points[i].at, points[i].what);
        expect_colour(faces[i].colour, points[i].r, points[i].g, points[i].b, 1, points[i].what);
    }
}

// The line is apart from the points: the point program would drop all of its fragments.
TEST_F(DemoArmDrawingGLTest, GoalLineJoinsTheEffectorToItsGoalInDarkGrey) {
    // The expected ends carry no 10 in x, so the caller's translation is not the model in force
    // when the line is uploaded.
    program->pass_model(translation(10, 0, 0));
    arm.draw_goal_lines(program.get());

    ASSERT_EQ(faces.size(), 1u);
    ASSERT_EQ(faces[0].points.size(), 2u);
    expect_point(faces[0].points[0], effector, "line from the effector");
    expect_point(faces[0].points[1], Vec3(0, 0, 1), "line to the goal");
    expect_colour(faces[0].colour, 0.2f, 0.2f, 0.2f, 1, "line");
}

TEST_F(DemoArmDrawingGLTest, BonesJoinEachBodysAttachmentsInTheCallersColourAndModel) {
    // Unlike the goal line, bones keep the caller's colour and model: every expected end is
    // shifted by 10 in x.
    Vantor::color(0, 1, 1, 1);
    program->pass_model(translation(10, 0, 0));
    arm.draw_bones(program.get());

    const Vec3 shift(10, 0, 0);
    const Vec3 ends[][2] = {
        {Vec3(0, 0, 0), first_pivot}, {first_pivot, second_pivot}, {second_pivot, effector}};
    ASSERT_EQ(faces.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(faces[i].points.size(), 2u);
        for (int end = 0; end < 2; ++end) {
            expect_point(faces[i].points[end],
                         Vec3(ends[i][end](0) + 10, ends[i][end](1), ends[i][end](2)),
                         "bone " + std::to_string(i));
        }
        expect_colour(faces[i].colour, 0, 1, 1, 1, "bone " + std::to_string(i));
    }
}

// One joint whose pivot sits at (1, 2, 3), with the degrees of freedom the test enables.
class GizmoDrawingGLTest : public SkeletonDrawingGLTest {
  protected:
    GizmoDrawingGLTest() {
        // The root's second transform places the pivot at (1, 2, 3); the child hinge starts at 90
        // degrees.
        auto* root = figure.add_body(identity(), translation(pivot));
        auto* child = figure.add_body(identity(), identity());
        joint = figure.add_hinge(root, child, 90);
    }

    // The faces drawn between first and last, checked to form one connected arc of 30
    // segments about the axis, from angle a0 to a1 (degrees), in the colour.
    void expect_arc(size_t first, int axis, double a0, double a1, float r, float g, float b,
                    const std::string& what) {
        ASSERT_GE(faces.size(), first + 30) << what;
        for (size_t i = 0; i < 30; ++i) {
            const Face& face = faces[first + i];
            ASSERT_EQ(face.points.size(), 2u) << what;
            expect_colour(face.colour, r, g, b, 1, what);
            // Segment i spans a0 + (a1 - a0) i / 30 to a0 + (a1 - a0)(i + 1) / 30; a full circle
            // gives 12-degree steps.
            const double from = a0 + (a1 - a0) * static_cast<double>(i) / 30;
            const double to = a0 + (a1 - a0) * static_cast<double>(i + 1) / 30;
            expect_point(face.points[0], spoke_end(axis, from), what + " segment start");
            expect_point(face.points[1], spoke_end(axis, to), what + " segment end");
        }
    }

    void expect_spoke(size_t index, int axis, double angle, float grey, const std::string& what) {
        ASSERT_GT(faces.size(), index) << what;
        ASSERT_EQ(faces[index].points.size(), 2u) << what;
        expect_point(faces[index].points[0], pivot, what + " from the pivot");
        expect_point(faces[index].points[1], spoke_end(axis, angle), what + " end");
        expect_colour(faces[index].colour, grey, grey, grey, 1, what);
    }

    // The point at 0.1 from the pivot at the angle about the axis, as the gizmos place it.
    Vec3 spoke_end(int axis, double degrees) const {
        const float c = 0.1f * std::cos(radians_of(degrees));
        const float s = 0.1f * std::sin(radians_of(degrees));
        // About x the circle lies in the y-z plane, about y in x-z and about z in x-y, at radius
        // 0.1.
        const Vec3 offsets[] = {Vec3(0, c, s), Vec3(c, 0, s), Vec3(c, s, 0)};
        return Vec3(pivot(0) + offsets[axis](0), pivot(1) + offsets[axis](1),
                    pivot(2) + offsets[axis](2));
    }

    const Vec3 pivot = Vec3(1, 2, 3);
    Skeleton figure;
    JointBase* joint = nullptr;
};

TEST_F(GizmoDrawingGLTest, UnlimitedAngleIsAGreenCircleWithAGreySpokeAtTheValue) {
    // The hinge at 90 degrees: a circle in the y-z plane and a spoke toward +z.
    figure.draw_dof_gizmos(program.get());
    // Thirty circle segments plus one spoke; at 90 degrees about x the spoke's offset is (0, 0,
    // 0.1), reaching (1, 2, 3.1).
    ASSERT_EQ(faces.size(), 31u);
    expect_arc(0, 0, 0, 360, 0, 1, 0, "circle");
    expect_spoke(30, 0, 90, 0.4f, "spoke");
    expect_point(faces[30].points[1], Vec3(1, 2, 3.1f), "spoke toward +z");
}

TEST_F(GizmoDrawingGLTest, SpokesAboutYAndZLieInTheirPlanes) {
    joint->dof_x.enabled = false;
    joint->dof_y.enabled = true;
    joint->dof_y.displayed = 30;
    joint->dof_z.enabled = true;
    joint->dof_z.displayed = -60;
    figure.draw_dof_gizmos(program.get());
    // Two groups of 31 faces, the circle about y with its spoke first, then the one about z.
    ASSERT_EQ(faces.size(), 62u);
    expect_arc(0, 1, 0, 360, 0, 1, 0, "circle about y");
    expect_spoke(30, 1, 30, 0.4f, "spoke about y");  // at (cos 30, 0, sin 30)
    expect_arc(31, 2, 0, 360, 0, 1, 0, "circle about z");
    expect_spoke(61, 2, -60, 0.4f, "spoke about z");
}

TEST_F(GizmoDrawingGLTest, LimitedAngleShowsTheAllowedRangeGreenAndTheRestRed) {
    joint->dof_x.limited = true;
    joint->dof_x.lower = -45;
    joint->dof_x.upper = 45;
    joint->dof_x.displayed = 10;
    figure.draw_dof_gizmos(program.get());
    // Thirty green segments over the 90 allowed degrees and thirty red over the other 270 (45 to
    // 315), then three spokes: limits in the darker grey 0.2, the value in 0.4.
    ASSERT_EQ(faces.size(), 63u);
    expect_arc(0, 0, -45, 45, 0, 1, 0, "allowed range");
    expect_arc(30, 0, 45, 315, 1, 0, 0, "rest of the turn");
    expect_spoke(60, 0, -45, 0.2f, "lower limit");
    expect_spoke(61, 0, 10, 0.4f, "value");
    expect_spoke(62, 0, 45, 0.2f, "upper limit");
}

TEST_F(GizmoDrawingGLTest, DisabledDegreesOfFreedomDrawNothingButTheJointPointRemains) {
    joint->dof_x.enabled = false;
    figure.draw_dof_gizmos(program.get());
    // With no degree of freedom enabled no gizmo is drawn, yet the joint still gets its point.
    EXPECT_TRUE(faces.empty());
    figure.draw_joint_points(program.get());
    ASSERT_EQ(faces.size(), 1u);
    expect_point(faces[0].points[0], pivot, "joint point");
}

TEST_F(GizmoDrawingGLTest, SlideIsAGreenDiscWithTranslucentRedRangeConesAndLeavesDepthWritesOn) {
    joint->dof_x.enabled = false;
    joint->dof_slide.enabled = true;
    joint->dof_slide.displayed = 0.5f;
    joint->dof_slide.limited = true;
    joint->dof_slide.lower = -0.2f;
    joint->dof_slide.upper = 0.4f;
    figure.draw_dof_gizmos(program.get());

    const struct {
        float radius, apex, base, r, g, alpha;
        const char* what;
    } cones[] = {
        {0.1f, 0.5f, 0.5f, 0, 1, 1, "disc at the value"},
        {0.09f, 0, -0.2f, 1, 0, 0.5f, "cone to the lower limit"},
        {0.09f, 0, 0.4f, 1, 0, 0.5f, "cone to the upper limit"},
    };
    // Three fans of 30 triangles each: an apex, then two rim points 12 degrees apart about y. The
    // disc has apex and rim both at 0.5, so it lies flat, and each cone runs from the pivot to a
    // limit at half alpha.
    ASSERT_EQ(faces.size(), 90u);
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 30; ++i) {
            const Face& face = faces[static_cast<size_t>(30 * c + i)];
            ASSERT_EQ(face.points.size(), 3u);
            expect_colour(face.colour, cones[c].r, cones[c].g, 0, cones[c].alpha, cones[c].what);
            expect_point(face.points[0], Vec3(1, 2 + cones[c].apex, 3), cones[c].what);
            for (int k = 1; k <= 2; ++k) {
                const float angle = static_cast<float>((i + k - 1) * 2 * M_PI / 30);
                expect_point(face.points[k],
                             Vec3(1 + cones[c].radius * std::cos(angle), 2 + cones[c].base,
                                  3 + cones[c].radius * std::sin(angle)),
                             cones[c].what);
            }
        }
    }
    GLboolean depth_writes = GL_FALSE;
    // Read after the translucent cones are drawn, so the gizmo must leave depth writes on as it
    // found them.
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_writes);
    EXPECT_EQ(depth_writes, GL_TRUE);
}

TEST_F(SkeletonDrawingGLTest, AngleAboutAnUnknownAxisReportsAndEmitsNoVertex) {
    // Axis index 3 lies outside the x, y, z range 0 to 2 that spoke_end's offsets cover.
    JointBase::DOFAngleBase bad(3);
    bad.enabled = true;
    PreconditionRecorder recorder;
    bad.draw_gizmo();
    EXPECT_TRUE(faces.empty());
    // Every point of the circle and the spoke's end.
    EXPECT_EQ(recorder.messages(), std::vector<std::string>(32, "Implementation error!"));
}

}  // namespace
