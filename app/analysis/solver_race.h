#pragma once

// The race: every solver method drives its own copy of the shown arm (the demo arm or a loaded
// one) toward the shown arm's goals, one solve step per frame, so that the methods can be
// watched side by side. The shown arm itself goes on with the selected method; the race's arm
// of that method is not drawn.

#include <memory>
#include <vector>

#include "app/analysis/solver_watch.h"
#include "app/demo/loaded_arm.h"
#include "kinematics/skeleton.h"
#include "math/matrix.h"

struct RaceArm {
    Linkra::SolverMethod method;
    // The arm's owner: a demo arm of its own, or a copy of the loaded arm.
    std::unique_ptr<Linkra::Skeleton> demo_arm;
    std::unique_ptr<LoadedArm> loaded_arm;
    Linkra::Skeleton* skeleton;
    // In the order of the shown arm's.
    std::vector<Linkra::Effector*> effectors;
    // The farthest effector's distance to its goal after each of the last kPlotFrames frames,
    // oldest first.
    std::vector<float> distances;
};

class SolverRace {
  public:
    // One arm per method, in the order of kSolverMethods, each at the start pose.
    SolverRace();

    // One solve step of every arm toward the goals of `leaders` (the shown arm's effectors,
    // position and orientation), each with its own method and the other settings (damping,
    // tolerance, limit) of `settings`.
    void step(const std::vector<Linkra::Effector*>& leaders,
              const Linkra::SolverSettings& settings);
    // Every arm back to its start pose, with an empty history.
    void reset();

    const std::vector<RaceArm>& arms() const { return arms_; }

  private:
    std::vector<RaceArm> arms_;
};

// The colour of a method's ghost arm and of its entry in the legend.
IkMath::Vec3 race_colour(Linkra::SolverMethod method);
