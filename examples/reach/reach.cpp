// Builds an arm of three bodies and two hinges, asks its tip to reach a goal, solves, and prints
// the joint angles and how close the tip came. Exits with 1 if it did not come close.

#include <cstdio>

#include <ik-demo/kinematics/skeleton.h>
#include <ik-demo/math/transforms.h>

using IkMath::identity;
using IkMath::length;
using IkMath::translation;
using IkMath::Vec3;

int main() {
    Linkra::Skeleton arm;
    Linkra::RigidBody* base = arm.add_body(identity(), translation(0, 1, 0));
    Linkra::RigidBody* upper = arm.add_body(translation(0, -0.2f, 0), translation(0, 0.5f, 0));
    Linkra::RigidBody* fore = arm.add_body(translation(0, -0.5f, 0), translation(0, 1, 0));
    Linkra::JointHinge* shoulder = arm.add_hinge(base, upper, 10);
    Linkra::JointHinge* elbow = arm.add_hinge(upper, fore, 30);
    Linkra::Effector* tip = fore->add_effector(Vec3(0, 1, 0));
    // Within reach and in the plane the hinges turn in.
    tip->goal = Vec3(0, 1.5f, 1);

    arm.solve(100);

    const Vec3 reached = tip->world_position();
    const float distance = length(reached - tip->goal);
    std::printf("shoulder %.2f degrees, elbow %.2f degrees\n", shoulder->dof_x.value,
                elbow->dof_x.value);
    std::printf("tip at (%.3f, %.3f, %.3f), %.5f from the goal (%.3f, %.3f, %.3f)\n", reached(0),
                reached(1), reached(2), distance, tip->goal(0), tip->goal(1), tip->goal(2));
    return distance < 0.001f ? 0 : 1;
}
