#pragma once

// The positions each of the shown arm's tips can take, sampled for a tip the first time they are
// asked for, and how far a goal lies outside them. An arm put back at its start is of the same
// build and keeps them; another arm must have them forgotten.

#include <cstddef>
#include <memory>
#include <vector>

#include "kinematics/reachable_workspace.h"
#include "math/matrix.h"

class ShownWorkspace {
  public:
    // The workspace of the tip at that index of the shown arm's effectors.
    const Linkra::ReachableWorkspace& sampled(std::size_t tip);
    // How far goal lies outside what the tip reaches; searched for again only when the tip or
    // the goal has changed since the last search.
    float distance_outside(std::size_t tip, const IkMath::Vec3& goal);
    // What the old arm reached says nothing of a new one.
    void forget();

  private:
    // One per tip, in the order of the shown arm's effectors; null until asked for.
    std::vector<std::unique_ptr<Linkra::ReachableWorkspace>> workspaces_;
    // The tip and goal whose distance outside the workspace was last found, and that distance.
    std::size_t outside_tip_ = 0;
    IkMath::Vec3 outside_goal_ = IkMath::Vec3(0, 0, 0);
    float outside_distance_ = -1;
};
