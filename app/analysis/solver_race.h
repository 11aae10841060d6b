#pragma once

// The race: every solver method drives its own copy of the demo arm toward the demo arm's goal,
// one solve step per frame, so that the methods can be watched side by side. The demo arm
// itself goes on with the selected method; the race's arm of that method is not drawn.

#include <memory>
#include <vector>

#include "app/analysis/solver_watch.h"
#include "kinematics/skeleton.h"
#include "math/matrix.h"

struct RaceArm {
    Linkra::SolverMethod method;
    std::unique_ptr<Linkra::Skeleton> skeleton;
    Linkra::Effector* effector;
    // The distance to the goal after each of the last kPlotFrames frames, oldest first.
    std::vector<float> distances;
};

class SolverRace {
  public:
    // One arm per method, in the order of kSolverMethods, each at the start pose.
    SolverRace();

    // One solve step of every arm toward goal, each with its own method and the other
    // settings (damping, tolerance, limit) of `settings`.
    void step(const IkMath::Vec3& goal, const Linkra::SolverSettings& settings);
    // Every arm back to its start pose, with an empty history.
    void reset();

    const std::vector<RaceArm>& arms() const { return arms_; }

  private:
    std::vector<RaceArm> arms_;
};

// The colour of a method's ghost arm and of its entry in the legend.
IkMath::Vec3 race_colour(Linkra::SolverMethod method);
