#pragma once

// The arm on show: the demo arm, or a robot arm read from a file in its place. One object,
// demo_shown_arm, owns the loaded arm and lists the shown arm's effectors, whichever arm it
// is; demo_skeleton and demo_effector (demo_arm.h) point into the arm it shows.

#include <memory>
#include <string>
#include <vector>

#include "app/scene/loaded_arm.h"
#include "kinematics/effector.h"

class ShownArm {
  public:
    // The shown arm's effectors: the demo arm's one, or a loaded arm's one or two tips. The
    // first is demo_effector.
    const std::vector<Linkra::Effector*>& effectors() const { return effectors_; }
    // The roll, pitch and yaw last typed for each effector's goal, in the order of effectors().
    std::vector<TypedAngles>& typed_angles() { return typed_angles_; }
    const std::vector<TypedAngles>& typed_angles() const { return typed_angles_; }
    // The robot arm shown in place of the demo arm, or null.
    const LoadedArm* loaded() const { return loaded_.get(); }
    LoadedArm* loaded() { return loaded_.get(); }
    // How the shown arm is drawn: the demo arm's scene is {1, 1}.
    ArmScene scene() const;
    // How many robot arms have been loaded: what was made for the loaded arm is stale once
    // this changes, even if the new arm happens to lie at the old one's address.
    int loads() const { return loads_; }

    // The demo arm that build_demo_arm has just made, with its one effector, is the one shown.
    void show_demo_arm(Linkra::Effector* effector);
    // The folders where robot files' mesh files are looked for besides the files' own, for
    // every robot loaded from now on.
    void set_package_paths(const std::vector<std::string>& paths) { package_paths_ = paths; }
    // Shows the robot arm of the URDF file at path, with effectors at tips and that axis up, in
    // place of the shown arm, which is deleted; the solver's method and settings stay the
    // user's. Returns why the file cannot be read, or an empty string; on failure the shown arm
    // stays.
    std::string load(const std::string& path, const std::vector<std::string>& tips,
                     UpAxis up = UpAxis::automatic);
    // A new demo arm at its start pose with its goal at its start, keeping the solver settings,
    // or the loaded arm put at its start (put_arm_at_start).
    void put_at_start();
    // Deletes the shown arm, the demo arm or a loaded one, leaving no arm shown.
    void delete_arm();

  private:
    std::unique_ptr<LoadedArm> loaded_;
    std::vector<Linkra::Effector*> effectors_;
    std::vector<std::string> package_paths_;
    int loads_ = 0;
    std::vector<TypedAngles> typed_angles_;
};

// The one arm the demo shows.
extern ShownArm demo_shown_arm;
