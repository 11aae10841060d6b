#include "app/analysis/solving.h"

#include "app/demo/demo_arm.h"
#include "app/demo/loaded_arm.h"
#include "app/demo/solve_step.h"

void DemoSolving::solve_frame() {
    if (!paused_) {
        solve_once();
    }
}

void DemoSolving::solve_once() {
    iterations_run_ += solve_step();
    if (race_ != nullptr) {
        race_->step(demo_effectors, demo_skeleton->solver_settings);
    }
}

int DemoSolving::take_iterations_run() {
    const int iterations = iterations_run_;
    iterations_run_ = 0;
    return iterations;
}

void DemoSolving::reset_arm() {
    if (demo_loaded_arm != nullptr) {
        put_arm_at_start(*demo_loaded_arm);
    } else {
        // The method and its settings are the user's choice, not part of the arm's start.
        const Linkra::SolverSettings settings = demo_skeleton->solver_settings;
        delete demo_skeleton;
        build_demo_arm();
        demo_skeleton->solver_settings = settings;
    }
    if (race_ != nullptr) {
        race_->reset();
    }
}

std::string DemoSolving::load_arm(const std::string& path, const std::vector<std::string>& tips) {
    std::string error;
    std::unique_ptr<LoadedArm> arm = ::load_arm(path, tips, error);
    if (arm == nullptr) {
        return error;
    }
    show_loaded_arm(std::move(arm));
    if (race_ != nullptr) {
        race_->reset();
    }
    return "";
}

void DemoSolving::start_race() {
    if (race_ == nullptr) {
        race_ = std::make_unique<SolverRace>();
    }
}

void DemoSolving::stop_race() {
    race_.reset();
}
