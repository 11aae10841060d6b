/*
 * Keeps the URDF text, source and tips so that further identical robots can be built on demand.
 * Robots are handed out under a mutex, and the first robot is kept apart as the model.
 */
#include "python/robot_pool.h"

#include <utility>

#include "kinematics/urdf/urdf_loader.h"

RobotPool::RobotPool(std::string text, std::string source, std::vector<std::string> tips,
                     std::string& error)
    : text_(std::move(text)), source_(std::move(source)), tips_(std::move(tips)) {
    first_ = Linkra::load_urdf_text(text_, source_, tips_, error);
}

std::unique_ptr<Linkra::UrdfRobot> RobotPool::load() const {
    // The text loaded once already: it loads again.
    std::string error;
    return Linkra::load_urdf_text(text_, source_, tips_, error);
}

RobotPool::Loan RobotPool::lend() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!idle_.empty()) {
            std::unique_ptr<Linkra::UrdfRobot> robot = std::move(idle_.back());
            idle_.pop_back();
            return Loan(*this, std::move(robot));
        }
    }
    // Loaded outside the lock, so threads that each need a new robot parse at the same time.
    return Loan(*this, load());
}

void RobotPool::give_back(std::unique_ptr<Linkra::UrdfRobot> robot) {
    const std::lock_guard<std::mutex> lock(mutex_);
    idle_.push_back(std::move(robot));
}
