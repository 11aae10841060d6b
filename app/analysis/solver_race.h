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
    // settings (damping, tolerance, limit) of `settings`; drawn is the effector of the arm drawn
    // for the selected method, already stepped, whose distance joins drawn_distances.
    void step(const IkMath::Vec3& goal, const Linkra::SolverSettings& settings,
              const Linkra::Effector& drawn);
    // Every arm back to its start pose, with an empty history.
    void reset();

    const std::vector<RaceArm>& arms() const { return arms_; }
    // The distance of the arm drawn for the selected method after each of the last kPlotFrames
    // steps, oldest first: what the plot shows for the selected method.
    const std::vector<float>& drawn_distances() const { return drawn_distances_; }

  private:
    std::vector<RaceArm> arms_;
    std::vector<float> drawn_distances_;
};

// One row of the race's legend.
struct RaceRow {
    Linkra::SolverMethod method;
    // The selected method's row stands for the demo arm, which is drawn in its place.
    bool drawn;
    // From the effector of the arm drawn to the goal where it is now, so that it follows a goal
    // moved while paused.
    float distance;
    // The row of an arm drawn before this one in the same pose, which this one covers: -1 for
    // none. The demo arm is drawn first, then the ghosts in the rows' order.
    int same_pose_as;
};

// The legend's rows, one per arm of the race in its order: the selected method's row from the
// demo arm (skeleton and effector), every other from its ghost.
std::vector<RaceRow> race_rows(const SolverRace& race, Linkra::SolverMethod selected,
                               const Linkra::Skeleton& skeleton, const Linkra::Effector& effector);

// The colour of a method's ghost arm and of its entry in the legend.
IkMath::Vec3 race_colour(Linkra::SolverMethod method);
