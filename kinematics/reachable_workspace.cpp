#include "kinematics/reachable_workspace.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "kinematics/joint_base.h"
#include "kinematics/rigid_body.h"

using IkMath::Vec3;

namespace Linkra {

namespace {

// The search starts from this many of the nearest samples, in case the nearest lies in the
// valley of a farther local minimum.
constexpr std::size_t kSearchStarts = 3;
// The search ends once its steps are this fraction of a degree of freedom's range: far below
// what a picture or a printed distance shows.
constexpr float kFinestStep = 1e-6f;

// The largest n with n^dofs at most samples, and at least 2 so that a range shows both ends.
int values_per_dof(std::size_t dofs, int samples) {
    if (dofs == 0) {
        return 1;
    }
    const auto total = [dofs](int n) {
        double product = 1;
        for (std::size_t i = 0; i < dofs; ++i) {
            product *= n;
        }
        return product;
    };
    int n = std::max(2, static_cast<int>(std::pow(samples, 1.0 / static_cast<double>(dofs))));
    while (n > 2 && total(n) > samples) {
        --n;
    }
    while (total(n + 1) <= samples) {
        ++n;
    }
    return n;
}

float squared_distance(const Effector& effector, const Vec3& point) {
    const Vec3 d = effector.world_position() - point;
    return d(0) * d(0) + d(1) * d(1) + d(2) * d(2);
}

}  // namespace

std::vector<ReachableWorkspace::Varied> ReachableWorkspace::varied_dofs(Skeleton& skeleton,
                                                                        const Effector& effector,
                                                                        int values_per_dof) {
    // Only the joints between the effector and the root move it: a joint of another branch
    // would spend the samples on poses where the effector stands still.
    std::vector<const JointBase*> chain;
    for (const RigidBody* body = effector.body; body->parent_joint != nullptr;
         body = body->parent_joint->parent) {
        chain.push_back(body->parent_joint);
    }
    std::vector<Varied> varied;
    for (const auto& joint : skeleton.joints) {
        if (std::find(chain.begin(), chain.end(), joint.get()) == chain.end()) {
            continue;
        }
        const std::array<JointBase::DOFBase*, 4> dofs = {&joint->dof_x, &joint->dof_y,
                                                         &joint->dof_z, &joint->dof_slide};
        for (JointBase::DOFBase* dof : dofs) {
            const bool slide = dof == &joint->dof_slide;
            // A follower moves with its leader, not on its own.
            if (!dof->enabled || dof->leader != nullptr || (slide && !dof->limited) ||
                (dof->limited && !(dof->upper > dof->lower))) {
                continue;
            }
            if (dof->limited) {
                varied.push_back(
                    {dof, dof->lower, dof->upper, true,
                     (dof->upper - dof->lower) / static_cast<float>(values_per_dof - 1)});
            } else {
                // A whole turn: its end is its start again.
                varied.push_back({dof, 0, 360, false, 360.0f / static_cast<float>(values_per_dof)});
            }
        }
    }
    return varied;
}

ReachableWorkspace::ReachableWorkspace(Skeleton& skeleton, const Effector& effector, int samples) {
    const std::size_t count = varied_dofs(skeleton, effector, 2).size();
    values_per_dof_ = values_per_dof(count, samples);
    const std::vector<Varied> varied = varied_dofs(skeleton, effector, values_per_dof_);
    std::vector<float> saved;
    for (const Varied& v : varied) {
        saved.push_back(v.dof->value);
    }
    std::vector<int> digits(count, 0);
    for (bool more = true; more;) {
        for (std::size_t i = 0; i < count; ++i) {
            varied[i].dof->value = varied[i].lower + varied[i].step * static_cast<float>(digits[i]);
            poses_.push_back(varied[i].dof->value);
        }
        points_.push_back(effector.world_position());
        // The next pose, counting in base values_per_dof_ with the first digit fastest.
        more = false;
        for (std::size_t i = 0; i < count && !more; ++i) {
            more = ++digits[i] < values_per_dof_;
            if (!more) {
                digits[i] = 0;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        varied[i].dof->value = saved[i];
    }
}

float ReachableWorkspace::distance_outside(Skeleton& skeleton, const Effector& effector,
                                           const Vec3& point) const {
    std::vector<Varied> varied = varied_dofs(skeleton, effector, values_per_dof_);
    std::vector<float> saved;
    for (const Varied& v : varied) {
        saved.push_back(v.dof->value);
    }
    std::vector<std::pair<float, std::size_t>> nearest;
    for (std::size_t s = 0; s < points_.size(); ++s) {
        const Vec3 d = points_[s] - point;
        nearest.emplace_back(d(0) * d(0) + d(1) * d(1) + d(2) * d(2), s);
    }
    const std::size_t starts = std::min(kSearchStarts, nearest.size());
    std::partial_sort(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(starts),
                      nearest.end());
    float best = std::sqrt(nearest[0].first);
    for (std::size_t i = 0; i < starts; ++i) {
        best = std::min(best, search_from(varied, effector, point, nearest[i].second));
    }
    for (std::size_t i = 0; i < varied.size(); ++i) {
        varied[i].dof->value = saved[i];
    }
    return best;
}

float ReachableWorkspace::search_from(std::vector<Varied>& varied, const Effector& effector,
                                      const Vec3& point, std::size_t sample) const {
    const std::size_t count = varied.size();
    std::vector<float> steps;
    for (std::size_t i = 0; i < count; ++i) {
        varied[i].dof->value = poses_[sample * count + i];
        steps.push_back(varied[i].step);
    }
    float current = squared_distance(effector, point);
    // Compass search: a step along one degree of freedom at a time, either way, kept when it
    // brings the effector nearer; every step halved once none does.
    for (bool searching = count > 0; searching;) {
        bool improved = false;
        for (std::size_t i = 0; i < count; ++i) {
            Varied& v = varied[i];
            const float old = v.dof->value;
            for (const float sign : {1.0f, -1.0f}) {
                const float moved = old + sign * steps[i];
                v.dof->value = v.bounded ? std::clamp(moved, v.lower, v.upper) : moved;
                const float distance =
                    v.dof->value != old ? squared_distance(effector, point) : current;
                if (distance < current) {
                    current = distance;
                    improved = true;
                    break;
                }
                v.dof->value = old;
            }
        }
        if (!improved) {
            searching = false;
            for (std::size_t i = 0; i < count; ++i) {
                steps[i] *= 0.5f;
                searching =
                    searching || steps[i] > kFinestStep * (varied[i].upper - varied[i].lower);
            }
        }
    }
    return std::sqrt(current);
}

}  // namespace Linkra
