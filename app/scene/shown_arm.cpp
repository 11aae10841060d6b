/*
 * Switches the shown arm between the demo arm and robot arms read from files, keeping the effector
 * list and one typed-angle entry per effector in step with it. A load deletes the shown arm only
 * after the new file has been read, then points demo_skeleton and demo_effector into the new robot
 * and carries the previous skeleton's solver settings over.
 */
#include "app/scene/shown_arm.h"

#include "app/scene/demo_arm.h"

ShownArm demo_shown_arm;

ArmScene ShownArm::scene() const {
    if (loaded_ == nullptr) {
        return ArmScene();
    }
    return ArmScene{loaded_->scene_scale, loaded_->grid_cell, loaded_->marker_scale};
}

void ShownArm::show_demo_arm(Linkra::Effector* effector) {
    effectors_ = {effector};
    typed_angles_.assign(1, TypedAngles());
}

std::string ShownArm::load(const std::string& path, const std::vector<std::string>& tips,
                           UpAxis up) {
    std::string error;
    std::unique_ptr<LoadedArm> arm = load_arm(path, tips, error, up, package_paths_);
    if (arm == nullptr) {
        return error;
    }
    // Copied before delete_arm frees the skeleton holding it; demo_skeleton must not be null here.
    const Linkra::SolverSettings settings = demo_skeleton->solver_settings;
    delete_arm();
    loaded_ = std::move(arm);
    ++loads_;
    demo_skeleton = &loaded_->robot->skeleton;
    demo_skeleton->solver_settings = settings;
    for (const Linkra::UrdfTip& tip : loaded_->robot->tips) {
        effectors_.push_back(tip.effector);
    }
    typed_angles_.assign(effectors_.size(), TypedAngles());
    demo_effector = effectors_.front();
    return "";
}

void ShownArm::put_at_start() {
    if (loaded_ != nullptr) {
        put_arm_at_start(*loaded_);
        return;
    }
    // The method and its settings are the user's choice, not part of the arm's start.
    const Linkra::SolverSettings settings = demo_skeleton->solver_settings;
    delete demo_skeleton;
    build_demo_arm();
    demo_skeleton->solver_settings = settings;
}

void ShownArm::delete_arm() {
    if (loaded_ != nullptr) {
        loaded_.reset();
    } else {
        delete demo_skeleton;
    }
    // Both branches leave these dangling, so every arm's pointers are cleared.
    demo_skeleton = nullptr;
    demo_effector = nullptr;
    effectors_.clear();
    typed_angles_.clear();
}
