/*
 * Keeps one copy of the shown arm per solver method, steps each copy toward the shown arm's goals,
 * and keeps distance histories for the plot. reset() is the only place an arm gets its skeleton
 * and effectors, taken from whichever arm is shown at that moment. step() reads leaders[i] for
 * every effector of every arm, so the leaders must be at least as many as each arm's effectors.
 * race_rows reads the arms to build the legend and marks ghosts that lie under arms drawn before
 * them.
 */
#include "app/solving/solver_race.h"

#include <algorithm>
#include <cmath>

#include "app/scene/demo_arm.h"
#include "app/scene/shown_arm.h"
#include "app/solving/solve_step.h"

using IkMath::length;
using IkMath::Mat4;
using IkMath::Vec3;

SolverRace::SolverRace() {
    for (Linkra::SolverMethod method : Linkra::kSolverMethods) {
        // The owners and the skeleton pointer start null, and the reset() below fills them.
        arms_.push_back(RaceArm{method, nullptr, nullptr, nullptr, {}, {}});
    }
    reset();
}

void SolverRace::reset() {
    for (RaceArm& arm : arms_) {
        arm.effectors.clear();
        // A loaded arm is copied and its tips become the effectors. Otherwise a fresh demo arm
        // with its single effector is used. The other owner is released, so each arm holds only
        // one.
        if (const LoadedArm* loaded = demo_shown_arm.loaded(); loaded != nullptr) {
            arm.demo_arm.reset();
            arm.loaded_arm = copy_arm(*loaded);
            arm.skeleton = &arm.loaded_arm->robot->skeleton;
            for (const Linkra::UrdfTip& tip : arm.loaded_arm->robot->tips) {
                arm.effectors.push_back(tip.effector);
            }
        } else {
            arm.loaded_arm.reset();
            Linkra::Effector* effector = nullptr;
            arm.demo_arm.reset(build_arm(effector));
            arm.skeleton = arm.demo_arm.get();
            arm.effectors.push_back(effector);
        }
        // The method is set here, so each arm's settings name it before the first step. step()
        // then overwrites the other settings.
        arm.skeleton->solver_settings.method = arm.method;
        arm.distances.clear();
        // With kPlotFrames reserved, push_distance's drop-oldest window never grows past the
        // reserved size.
        arm.distances.reserve(kPlotFrames);
    }
    drawn_distances_.clear();
    drawn_distances_.reserve(kPlotFrames);
}

namespace {

void push_distance(std::vector<float>& distances, float distance) {
    // At kPlotFrames entries the oldest value is dropped before the new one is appended, so the
    // size never exceeds kPlotFrames.
    if (distances.size() == static_cast<std::size_t>(kPlotFrames)) {
        distances.erase(distances.begin());
    }
    distances.push_back(distance);
}

// The distance of the farthest of `effectors`, as displayed, from the goal of the same-numbered
// one of `goals`.
float farthest_from_goals(const std::vector<Linkra::Effector*>& effectors,
                          const std::vector<Linkra::Effector*>& goals) {
    float distance = 0;
    // Stops at the shorter list; with no pairs the result is 0.
    for (std::size_t i = 0; i < effectors.size() && i < goals.size(); ++i) {
        distance =
            std::max(distance, length(effectors[i]->world_position_displayed() - goals[i]->goal));
    }
    return distance;
}

}  // namespace

void SolverRace::step(const std::vector<Linkra::Effector*>& leaders,
                      const Linkra::SolverSettings& settings) {
    for (RaceArm& arm : arms_) {
        for (std::size_t i = 0; i < arm.effectors.size(); ++i) {
            Linkra::Effector& effector = *arm.effectors[i];
            // Goals are copied from the leaders on every step, so a goal dragged on the shown arm
            // reaches every ghost. The orientation goal is set or cleared to match.
            effector.goal = leaders[i]->goal;
            if (leaders[i]->has_orientation_goal()) {
                effector.set_orientation_goal(leaders[i]->orientation_goal());
            } else {
                effector.clear_orientation_goal();
            }
        }
        // A copy of the shared settings with only the method changed, so damping and the other
        // settings follow the shown arm's.
        Linkra::SolverSettings own = settings;
        own.method = arm.method;
        arm.skeleton->solver_settings = own;
        // Each arm stops iterating once all its effectors are on their goals, by the same rule as
        // the shown arm.
        solve_step_of(*arm.skeleton, arm.effectors);
        push_distance(arm.distances, farthest_from_goals(arm.effectors, leaders));
    }
    // Measuring the leaders against their own goals gives the shown arm's distance, which is the
    // selected method's plot line.
    push_distance(drawn_distances_, farthest_from_goals(leaders, leaders));
}

Vec3 race_colour(Linkra::SolverMethod method) {
    switch (method) {
        case Linkra::SolverMethod::truncated:
            return Vec3(0.75f, 0.4f, 1);
        case Linkra::SolverMethod::dls:
            return Vec3(0.3f, 1, 0.3f);
        case Linkra::SolverMethod::sdls:
            return Vec3(1, 0.45f, 0.7f);
        case Linkra::SolverMethod::transpose:
            return Vec3(0.85f, 0.85f, 0.2f);
        case Linkra::SolverMethod::pseudoinverse:
            // Pseudoinverse takes the blue returned after the switch.
            break;
    }
    return Vec3(0.3f, 0.5f, 1);
}

namespace {

// Whether every body of a lies where the same body of b does, as displayed: two arms of one
// build whose bones coincide on the screen.
bool same_pose(const Linkra::Skeleton& a, const Linkra::Skeleton& b) {
    // Only the first three rows of each 4x4 transform are compared.
    constexpr float kSamePlace = 1e-4f;
    for (std::size_t i = 0; i < a.bodies.size() && i < b.bodies.size(); ++i) {
        const Mat4 d = a.bodies[i]->child_attachment_transform_displayed() -
                       b.bodies[i]->child_attachment_transform_displayed();
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 4; ++c) {
                if (std::fabs(d(r, c)) > kSamePlace) {
                    return false;
                }
            }
        }
    }
    // Arms with different body counts never match, even when the bodies they share agree.
    return a.bodies.size() == b.bodies.size();
}

}  // namespace

std::vector<RaceRow> race_rows(const SolverRace& race, Linkra::SolverMethod selected,
                               const Linkra::Skeleton& skeleton,
                               const std::vector<Linkra::Effector*>& effectors) {
    const std::vector<RaceArm>& arms = race.arms();
    std::vector<RaceRow> rows;
    for (const RaceArm& arm : arms) {
        const bool drawn = arm.method == selected;
        // The selected method's row measures the shown arm's effectors rather than its undrawn
        // race copy, always against the goals as they stand now.
        const float distance = farthest_from_goals(drawn ? effectors : arm.effectors, effectors);
        rows.push_back(RaceRow{arm.method, drawn, distance, -1});
    }
    // Each ghost against the arms drawn before it: the demo arm first, then the earlier ghosts.
    std::vector<std::size_t> drawing_order;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].drawn) {
            // The drawn row moves to the front, because the shown arm is drawn first; the others
            // keep their order. With five rows and row 2 selected, the order is 2, 0, 1, 3, 4.
            drawing_order.insert(drawing_order.begin(), i);
        } else {
            drawing_order.push_back(i);
        }
    }
    for (std::size_t k = 0; k < drawing_order.size(); ++k) {
        RaceRow& row = rows[drawing_order[k]];
        const Linkra::Skeleton& own = *arms[drawing_order[k]].skeleton;
        // Each ghost checks only the arms drawn before it and stops at the first match. The drawn
        // row is never marked.
        for (std::size_t b = 0; b < k && !row.drawn && row.same_pose_as < 0; ++b) {
            const std::size_t j = drawing_order[b];
            // For the drawn row, the pose compared is the given skeleton's, not its race arm's.
            if (same_pose(own, rows[j].drawn ? skeleton : *arms[j].skeleton)) {
                row.same_pose_as = static_cast<int>(j);
            }
        }
    }
    return rows;
}
