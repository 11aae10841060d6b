/*
 * Owns the optional race and passes the shown arm's steps and resets on to it. Each call except
 * start does nothing while no race exists.
 */
#include "app/solving/race_holder.h"

#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"

void RaceHolder::start() {
    if (race_ == nullptr) {
        race_ = std::make_unique<SolverRace>();
    }
}

void RaceHolder::stop() {
    race_.reset();
}

void RaceHolder::step() {
    if (race_ != nullptr) {
        race_->step(demo_shown_arm.effectors(), demo_skeleton->solver_settings);
    }
}

void RaceHolder::restart() {
    if (race_ != nullptr) {
        race_->reset();
    }
}
