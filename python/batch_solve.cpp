/*
 * Solves a batch of inverse-kinematics goals in parallel. solve_batch runs the same work on helper
 * threads and the calling thread; each builds a BatchWorker with a robot lent from the pool and a
 * solver of its own. Workers claim blocks of goal indices from a shared atomic counter, so each
 * goal is solved once and its answer rows are written only by the worker that claimed it. For each
 * goal a worker picks a seed, converts the goal to single-precision TipGoals, seeds a generator
 * from the index and writes joints, errors and counts. An exception thrown on any thread is kept
 * and rethrown after all threads join; if several throw, the last one stored wins.
 */
#include "python/batch_solve.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <limits>
#include <mutex>
#include <random>
#include <thread>

namespace {

// As ik_solve's: goal i draws from the generator of its line i + 1.
constexpr unsigned kRestartSeed = 17;
// Goals a thread takes at a time: few enough that the threads end together.
constexpr std::size_t kGoalsPerTake = 8;

// 16 values for a 4 x 4 pose, 3 for a position.
std::size_t values_per_tip(bool pose) {
    return pose ? 16 : 3;
}

// Whether every value survives the solver's single precision as a finite number.
bool finite_in_single_precision(const double* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(static_cast<float>(values[i]))) {
            return false;
        }
    }
    return true;
}

// Pose matrices are row-major: the position is the last column (values 3, 7, 11) and the rotation
// the top-left 3 x 3; the bottom row is skipped. goals must already hold one entry per tip.
void read_goals(const double* values, bool pose, std::vector<Linkra::TipGoal>& goals) {
    for (Linkra::TipGoal& goal : goals) {
        for (int row = 0; row < 3; ++row) {
            goal.position(row) = static_cast<float>(values[pose ? row * 4 + 3 : row]);
        }
        goal.has_orientation = pose;
        if (pose) {
            for (int row = 0; row < 3; ++row) {
                for (int c = 0; c < 3; ++c) {
                    goal.orientation(row, c) = static_cast<float>(values[row * 4 + c]);
                }
            }
        }
        values += values_per_tip(pose);
    }
}

// One thread's share: goals taken from `next` until none are left.
class BatchWorker {
  public:
    // Members are initialized in declaration order, so loan_ comes first: solver_ and the sizes of
    // goals_ and seed_ use its robot. The vectors are reused for every goal this worker solves.
    BatchWorker(RobotPool& pool, const Linkra::GoalSolverSettings& settings, const GoalBatch& batch,
                const BatchAnswers& answers)
        : loan_(pool.lend()),
          solver_(loan_.robot(), settings),
          batch_(batch),
          answers_(answers),
          goals_(loan_.robot().tips.size()),
          seed_(loan_.robot().joints.size()),
          default_seed_(Linkra::zero_pose(loan_.robot())) {}

    void run(std::atomic<std::size_t>& next) {
        for (;;) {
            // fetch_add hands each thread a distinct block: with 20 goals, takes start at 0, 8 and
            // 16, the last cut to 16..19 by the min, and a take at 24 ends the worker.
            const std::size_t first = next.fetch_add(kGoalsPerTake);
            if (first >= batch_.count) {
                return;
            }
            for (std::size_t i = first; i < std::min(first + kGoalsPerTake, batch_.count); ++i) {
                solve(i);
            }
        }
    }

  private:
    void solve(std::size_t index) {
        Linkra::UrdfRobot& robot = loan_.robot();
        const std::size_t joints = robot.joints.size();
        if (batch_.seeds == nullptr) {
            seed_ = default_seed_;
        } else {
            // With seed_per_goal the seeds hold one row per goal; otherwise every goal uses the
            // first row.
            const double* seed = batch_.seeds + (batch_.seed_per_goal ? index * joints : 0);
            seed_.assign(seed, seed + joints);
        }
        const std::size_t goal_values = goals_.size() * values_per_tip(batch_.pose);
        const double* goal = batch_.goals + index * goal_values;
        double* answer = answers_.joints + index * joints;
        if (!finite_in_single_precision(goal, goal_values)) {
            std::copy(seed_.begin(), seed_.end(), answer);
            answers_.reached[index] = false;
            answers_.position_error[index] = std::numeric_limits<double>::quiet_NaN();
            answers_.orientation_error[index] = std::numeric_limits<double>::quiet_NaN();
            answers_.iterations[index] = 0;
            answers_.restarts[index] = 0;
            return;
        }
        read_goals(goal, batch_.pose, goals_);
        // Seeded from the index alone: goal 0 gets 18 and goal 5 gets 23, whichever thread solves
        // them.
        std::mt19937 random(kRestartSeed + static_cast<unsigned>(index) + 1);
        const Linkra::GoalResult& result = solver_.solve(goals_, seed_, random);
        // The joint answer is read back from the lent robot after solve, not from result.
        for (std::size_t j = 0; j < joints; ++j) {
            answer[j] = robot.joint_value(static_cast<int>(j));
        }
        answers_.reached[index] = result.reached;
        answers_.position_error[index] = result.position_error;
        answers_.orientation_error[index] = result.has_orientation
                                                ? result.orientation_error
                                                : std::numeric_limits<double>::quiet_NaN();
        answers_.iterations[index] = result.iterations;
        answers_.restarts[index] = result.restarts;
        // Each goal writes only its own element of solutions.
        if (answers_.solutions != nullptr && solver_.settings().solutions > 1) {
            (*answers_.solutions)[index] = result.solutions;
        }
    }

    RobotPool::Loan loan_;
    Linkra::GoalSolver solver_;
    const GoalBatch& batch_;
    const BatchAnswers& answers_;
    std::vector<Linkra::TipGoal> goals_;
    std::vector<double> seed_;
    const std::vector<double> default_seed_;
};

}  // namespace

void solve_batch(RobotPool& pool, const Linkra::GoalSolverSettings& settings,
                 const GoalBatch& batch, int threads, const BatchAnswers& answers) {
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failure_mutex;
    const auto work = [&] {
        try {
            BatchWorker(pool, settings, batch, answers).run(next);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failure_mutex);
            failure = std::current_exception();
        }
    };
    // Clamped to 1..batch.count: 0 threads with 5 goals give 1, 8 give 5. An empty batch gives 0,
    // so no helper starts and the calling thread's worker returns at once.
    const std::size_t count =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), batch.count);
    std::vector<std::thread> helpers;
    for (std::size_t i = 1; i < count; ++i) {
        helpers.emplace_back(work);
    }
    // The calling thread works too.
    work();
    // Every helper is joined before rethrowing, so no thread outlives next, failure or the
    // references it holds.
    for (std::thread& helper : helpers) {
        helper.join();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}
