#pragma once

// dart-doc's robot arms: where their files are, and as the files write them each joint's origin
// (xyz, rpy), axis and limits, from the root to the default tip, for forward kinematics written in
// the tests.

#include <string>
#include <vector>

inline constexpr const char* KR5_FILE = "KR5/KR5 sixx R650.urdf";
inline constexpr const char* WAM_FILE = "wam/wam.urdf";

// The path of one of dart-doc's arm files, given by its path under the arms' folder, as the
// test's programs see it (IK_DART_URDF_DIR, defined by the test's target).
inline std::string dart_arm_path(const std::string& file) {
    return std::string(IK_DART_URDF_DIR) + "/" + file;
}

// One joint of the file as written there.
struct FileJoint {
    double xyz[3];
    double rpy[3];
    double axis[3];  // zero for a fixed joint
    double lower;
    double upper;
};

struct Arm {
    const char* file;
    const char* tip;
    std::vector<FileJoint> joints;  // from the root to the tip
};

inline const Arm kArms[] = {
    {"KR5/KR5 sixx R650.urdf",
     "palm",
     {
         {{0, -0.5, 0}, {-1.57, 0, 0}, {0, 0, 0}, 0, 0},
         {{0, 0, 0.203}, {0, 0, 0}, {0, 0, 1}, -2.9671, 2.9671},
         {{0.075, 0.0735, 0.13}, {0, 0, 0}, {0, 1, 0}, -1.745329252, 2.35619449},
         {{0, -0.00549999999999999, 0.27}, {0, 0, 0}, {0, 1, 0}, -3.647738137, 0.959931089},
         {{0.10599996023205, -0.0680006418263501, 0.0900000000000001},
          {0, 0, 0},
          {1, 0, 0},
          -3.3161,
          3.3161},
         {{0.187000000000001, -0.0289999999999998, 0},
          {0, 0, 0},
          {0, 1, 0},
          -2.094395102,
          2.094395102},
         {{0.0519999999999999, 0.0289999999999996, 0},
          {0, 0, 0},
          {1, 0, 0},
          -6.24827872,
          6.24827872},
     }},
    {"wam/wam.urdf",
     "/wam7",
     {
         {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, 0},
         {{0.22, 0.14, 0.346}, {-1.1127E-16, 0, 0}, {0, 0, 1}, -2.6, 2.6},
         {{0, 0, 0}, {-1.5708, -4.0281E-16, -3.9443E-31}, {0, 0, 1}, -2.0, 2.0},
         {{0, 0, 0}, {1.5708, -3.9443E-31, 4.0281E-16}, {0, 0, 1}, -2.8, 2.8},
         {{0.045, 0, 0.55}, {-1.5708, 0, 0}, {0, 0, 1}, -0.9, 3.1},
         {{-0.045, 0, 0}, {1.5708, 0, 0}, {0, 0, 1}, -4.76, 1.24},
         {{0, 0, 0.3}, {-1.5708, 0, 0}, {0, 0, 1}, -1.6, 1.6},
         {{0, 0, 0}, {1.5708, 0, 0}, {0, 0, 1}, -3.0, 3.0},
     }},
};

inline bool fixed(const FileJoint& joint) {
    return joint.axis[0] == 0 && joint.axis[1] == 0 && joint.axis[2] == 0;
}
