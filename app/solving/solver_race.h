#pragma once

// The race: every solver method drives its own copy of the shown arm (the demo arm or a loaded
// one) toward the shown arm's goals, one solve step per frame, so that the methods can be
// watched side by side. The shown arm itself goes on with the selected method; the race's arm
// of that method is not drawn.

#include <memory>
#include <vector>

#include "app/scene/loaded_arm.h"
#include "app/solving/solver_watch.h"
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

    // One solve step of every arm toward the goals of `leaders` (the effectors of the arm drawn
    // for the selected method, position and orientation, already stepped), each with its own
    // method and the other settings (damping, tolerance, limit) of `settings`; the leaders'
    // distance joins drawn_distances.
    void step(const std::vector<Linkra::Effector*>& leaders,
              const Linkra::SolverSettings& settings);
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
    // From the arm drawn to the goals where they are now (its farthest effector), so that it
    // follows a goal moved while paused.
    float distance;
    // The row of an arm drawn before this one in the same pose, which this one covers: -1 for
    // none. The demo arm is drawn first, then the ghosts in the rows' order.
    int same_pose_as;
};

// The legend's rows, one per arm of the race in its order: the selected method's row from the
// shown arm (skeleton and effectors), every other from its ghost.
std::vector<RaceRow> race_rows(const SolverRace& race, Linkra::SolverMethod selected,
                               const Linkra::Skeleton& skeleton,
                               const std::vector<Linkra::Effector*>& effectors);

// The colour of a method's ghost arm and of its entry in the legend.
IkMath::Vec3 race_colour(Linkra::SolverMethod method);
