#pragma once

// Where an effector can go: its positions over the ranges of the skeleton's enabled degrees of
// freedom, sampled on a grid once, and how far a point lies from all of them. For any skeleton
// of angles and slides, limited or not; it tells a goal out of reach from a stuck solver.

#include <vector>

#include "../math/matrix.h"
#include "effector.h"
#include "skeleton.h"

namespace Linkra {

class ReachableWorkspace {
  public:
    // The effector's positions (solver form) at about `samples` poses: the same number of values
    // for every enabled degree of freedom between the effector and the root (those of other
    // branches do not move it), spread over its limits, over a whole turn when an
    // angle is unlimited; an unlimited slide, or limits that leave no room, keep its value.
    // The skeleton's values are put back.
    ReachableWorkspace(Skeleton& skeleton, const Effector& effector, int samples);

    const std::vector<IkMath::Vec3>& points() const { return points_; }

    // How far point lies from the nearest position the effector can take, 0 (to about 1e-5)
    // when it can be reached: a compass search over the degrees of freedom, within their
    // ranges, from the nearest samples. The skeleton and effector are those sampled, or of the
    // same build; their values are put back.
    float distance_outside(Skeleton& skeleton, const Effector& effector,
                           const IkMath::Vec3& point) const;

  private:
    // One degree of freedom that varies: where it is, its range and the sampling step.
    struct Varied {
        JointBase::DOFBase* dof;
        float lower;
        float upper;
        bool bounded;
        float step;
    };

    static std::vector<Varied> varied_dofs(Skeleton& skeleton, const Effector& effector,
                                           int values_per_dof);
    float search_from(std::vector<Varied>& varied, const Effector& effector,
                      const IkMath::Vec3& point, std::size_t sample) const;

    int values_per_dof_ = 1;
    std::vector<IkMath::Vec3> points_;
    // The values of the varied degrees of freedom at each sample, sample after sample.
    std::vector<float> poses_;
};

}  // namespace Linkra
