// Reads a robot arm from the URDF file given, asks its tip to reach where it is when every joint
// sits in the middle of its limits, solves from the zero pose, and prints the joint values in
// the file's units. Exits with 1 if the file cannot be read or the tip did not come close.
//
//   urdf_reach ARM.urdf

#include <cstdio>
#include <string>

#include <ik-demo/kinematics/urdf/urdf_loader.h>

using IkMath::length;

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
    tip->goal = tip->world_position();
    for (std::size_t j = 0; j < arm->joints.size(); ++j) {
        arm->set_joint_value(static_cast<int>(j), 0);
    }

    arm->skeleton.solver_settings.method = Linkra::SolverMethod::sdls;
    arm->skeleton.solve(200);

    for (std::size_t j = 0; j < arm->joints.size(); ++j) {
        std::printf("%s %.4f\n", arm->joints[j].name.c_str(),
                    arm->joint_value(static_cast<int>(j)));
    }
    const float distance = length(tip->world_position() - tip->goal);
    std::printf("tip '%s' %.6f m from the goal (%.3f, %.3f, %.3f)\n", arm->tips[0].link.c_str(),
                distance, tip->goal(0), tip->goal(1), tip->goal(2));
    return distance < 0.001f ? 0 : 1;
}
