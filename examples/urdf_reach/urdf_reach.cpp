// Reads a robot arm from the URDF file given, asks its tip to reach where it is when every joint
// sits in the middle of its limits, solves from the zero pose, and prints the joint values in
// the file's units. Exits with 1 if the file cannot be read or the goal was not reached.
//
//   urdf_reach ARM.urdf

#include <cstdio>
#include <random>
#include <string>

#include <ik-demo/kinematics/urdf/goal_solver.h>
#include <ik-demo/kinematics/urdf/urdf_loader.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: urdf_reach ARM.urdf\n");
        return 2;
    }
    std::string error;
    const std::unique_ptr<Linkra::UrdfRobot> arm = Linkra::load_urdf_file(argv[1], {}, error);
    if (!arm) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    Linkra::Effector* tip = arm->tips[0].effector;
    for (std::size_t j = 0; j < arm->joints.size(); ++j) {
        const Linkra::UrdfJoint& joint = arm->joints[j];
        arm->set_joint_value(static_cast<int>(j),
                             joint.limited ? (joint.lower + joint.upper) / 2 : 1.0);
    }
    Linkra::TipGoal goal;
    goal.position = tip->world_position();

    // Damped least squares from the zero pose, then random restarts within the limits until the
    // goal is reached or 5 ms have passed.
    Linkra::GoalSolver solver(*arm, Linkra::GoalSolverSettings{});
    std::mt19937 random(1);
    const Linkra::GoalResult& result = solver.solve({goal}, Linkra::zero_pose(*arm), random);

    for (std::size_t j = 0; j < arm->joints.size(); ++j) {
        std::printf("%s %.4f\n", arm->joints[j].name.c_str(),
                    arm->joint_value(static_cast<int>(j)));
    }
    std::printf("tip '%s' %.6f m from the goal (%.3f, %.3f, %.3f), %s\n", arm->tips[0].link.c_str(),
                result.position_error, goal.position(0), goal.position(1), goal.position(2),
                result.reached ? "reached" : "not reached");
    return result.reached ? 0 : 1;
}
