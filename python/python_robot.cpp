/*
 * Binds the Python-facing robot to the kinematics library. Python arguments become C-contiguous
 * float64 arrays and are checked for shape, rigidity and limits while the interpreter lock is
 * held. Forward passes and batch solves then run with the lock released, on robots lent by the
 * shared RobotPool. solve allocates the numpy result arrays first and lets solve_batch write into
 * them through raw pointers in BatchAnswers. It returns them whole for a batch, or as scalars and
 * an (n,) vector for one goal. Loading always ends in from_text, so file-read and unpickled robots
 * are built the same way.
 */
#include "python/python_robot.h"

#include <cmath>
#include <limits>
#include <thread>

#include "kinematics/jacobian.h"
#include "kinematics/urdf/urdf_loader.h"
#include "python/batch_solve.h"
#include "python/goal_shape.h"
#include "python/tip_transforms.h"

namespace py = pybind11;

namespace {

using Doubles = py::array_t<double, py::array::c_style | py::array::forcecast>;

// A pose goal's rotation part may differ from a rotation matrix by this much in any entry of
// R R^T - I (and its last row from 0 0 0 1): what single precision leaves of one.
constexpr double kRotationTolerance = 1e-5;

// With c_style and forcecast, ensure converts lists, integer arrays or float32 arrays into a
// C-contiguous float64 array, copying when needed. That layout is what the pointer arithmetic
// below relies on: rows of n joints, and transforms of 16 values.
Doubles doubles_of(const py::object& values, const char* what) {
    Doubles array = Doubles::ensure(values);
    // A null result means the object could not be converted at all. That is reported as TypeError,
    // unlike the shape errors.
    if (!array) {
        throw py::type_error(std::string(what) + " must be an array of numbers");
    }
    return array;
}

// Shape as unsigned sizes, for goal_shape and the shape_text messages.
std::vector<std::size_t> shape_of(const py::array& array) {
    std::vector<std::size_t> shape;
    for (py::ssize_t i = 0; i < array.ndim(); ++i) {
        shape.push_back(static_cast<std::size_t>(array.shape(i)));
    }
    return shape;
}

std::string joints_text(std::size_t joints) {
    return std::to_string(joints) + (joints == 1 ? " movable joint" : " movable joints");
}

bool all_finite(const double* values, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// The largest difference of the transform's rotation part from a rotation, and of its last row
// from 0 0 0 1.
double distance_from_rigid(const double* m) {
    // Compares R R^T with the identity entry by entry. m is row-major, so entry k of row a is m[a
    // * 4 + k], and row a dotted with row b should be 1 when a == b and 0 otherwise.
    double worst = 0;
    for (int a = 0; a < 3; ++a) {
        for (int b = 0; b < 3; ++b) {
            double dot = 0;
            for (int k = 0; k < 3; ++k) {
                dot += m[a * 4 + k] * m[b * 4 + k];
            }
            worst = std::max(worst, std::abs(dot - (a == b ? 1.0 : 0.0)));
        }
    }
    const double determinant = m[0] * (m[5] * m[10] - m[6] * m[9]) -
                               m[1] * (m[4] * m[10] - m[6] * m[8]) +
                               m[2] * (m[4] * m[9] - m[5] * m[8]);
    worst = std::max(worst, std::abs(determinant - 1.0));
    // Entries 12 to 15 are the last row, expected to be 0 0 0 1.
    for (int c = 0; c < 4; ++c) {
        worst = std::max(worst, std::abs(m[12 + c] - (c == 3 ? 1.0 : 0.0)));
    }
    return worst;
}

// Pose goals whose transforms are not rigid are refused; a goal with a value that is not
// finite is left to the solve, which does not reach it.
void check_pose_goals(const double* goals, std::size_t count, std::size_t tips) {
    for (std::size_t i = 0; i < count; ++i) {
        // Each goal holds tips transforms of 16 doubles, so goal i starts at i * tips * 16.
        const double* goal = goals + i * tips * 16;
        if (!all_finite(goal, tips * 16)) {
            continue;
        }
        for (std::size_t t = 0; t < tips; ++t) {
            // A rotation read back from float32 passes. A transform scaled by 2 gives R R^T
            // entries of 4 on the diagonal, a difference of 3, and is refused.
            if (distance_from_rigid(goal + t * 16) > kRotationTolerance) {
                throw py::value_error("goal " + std::to_string(i) + ", tip " + std::to_string(t) +
                                      ": a pose goal must be a rigid transform, its upper-left "
                                      "3 x 3 a rotation matrix and its last row 0 0 0 1");
            }
        }
    }
}

// Every seed value finite and within its joint's limits: one beyond them would be clamped into
// another pose.
void check_seeds(const double* seeds, std::size_t rows, const Linkra::UrdfRobot& robot) {
    // seeds holds rows rows of robot.joints.size() values each, row-major, in model joint order.
    const std::size_t joints = robot.joints.size();
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t j = 0; j < joints; ++j) {
            const double value = seeds[r * joints + j];
            const Linkra::UrdfJoint& joint = robot.joints[j];
            // An unlimited joint only needs a finite value. The message formats numbers with
            // Python's float str, so they read as Python would print them.
            const bool within = std::isfinite(value) &&
                                (!joint.limited || (value >= joint.lower && value <= joint.upper));
            if (!within) {
                throw py::value_error("seed " + std::to_string(r) + ": value " +
                                      py::str(py::float_(value)).cast<std::string>() +
                                      " for joint '" + joint.name + "' is not within its limits [" +
                                      py::str(py::float_(joint.lower)).cast<std::string>() + ", " +
                                      py::str(py::float_(joint.upper)).cast<std::string>() + "]");
            }
        }
    }
}

// Builds a (K, n) array, one row per solution in the given order. K is 0 when a goal found none,
// which gives a (0, n) array.
py::array_t<double> solutions_array(const std::vector<Linkra::JointSolution>& solutions,
                                    std::size_t joints) {
    py::array_t<double> array({solutions.size(), joints});
    double* out = array.mutable_data();
    for (const Linkra::JointSolution& solution : solutions) {
        out = std::copy(solution.joints.begin(), solution.joints.end(), out);
    }
    return array;
}

}  // namespace

// The file's text is read here but parsed in from_text, which keeps the text for pickling.
PythonRobot PythonRobot::load(const std::string& path, const std::vector<std::string>& tips) {
    std::string text;
    std::string error;
    if (!Linkra::read_urdf_file(path, text, error)) {
        throw UrdfLoadError(error);
    }
    return from_text(text, path, tips);
}

PythonRobot PythonRobot::from_text(const std::string& text, const std::string& source,
                                   const std::vector<std::string>& tips) {
    std::string error;
    // The pool parses the text in its constructor and leaves error set when it fails. valid()
    // reports whether a model was built.
    auto pool = std::make_shared<RobotPool>(text, source, tips, error);
    if (!pool->valid()) {
        throw UrdfLoadError(error);
    }
    return PythonRobot(std::move(pool));
}

std::vector<std::string> PythonRobot::joint_names() const {
    std::vector<std::string> names;
    for (const Linkra::UrdfJoint& joint : pool_->model().joints) {
        names.push_back(joint.name);
    }
    return names;
}

std::vector<std::string> PythonRobot::tip_names() const {
    std::vector<std::string> names;
    for (const Linkra::UrdfTip& tip : pool_->model().tips) {
        names.push_back(tip.link);
    }
    return names;
}

// An unlimited joint reports -inf and inf, so the array is always (n, 2).
py::array_t<double> PythonRobot::limits() const {
    const std::vector<Linkra::UrdfJoint>& joints = pool_->model().joints;
    py::array_t<double> limits({joints.size(), std::size_t{2}});
    double* out = limits.mutable_data();
    for (const Linkra::UrdfJoint& joint : joints) {
        *out++ = joint.limited ? joint.lower : -std::numeric_limits<double>::infinity();
        *out++ = joint.limited ? joint.upper : std::numeric_limits<double>::infinity();
    }
    return limits;
}

py::array_t<double> PythonRobot::forward(const py::object& q) const {
    const Doubles joints = doubles_of(q, "q");
    const std::size_t n = pool_->model().joints.size();
    const std::size_t tips = pool_->model().tips.size();
    const std::vector<std::size_t> shape = shape_of(joints);
    // A 2-D q is a batch of rows. A 1-D q is one set of joint values.
    const bool batched = shape.size() == 2;
    // With n = 6, (6,) gives (tips, 4, 4) and (10, 6) gives (10, tips, 4, 4). Scalars, 3-D arrays
    // and a wrong last axis raise ValueError.
    if (shape.empty() || shape.size() > 2 || shape.back() != n) {
        throw py::value_error("q of shape " + shape_text(shape) + " for a robot of " +
                              joints_text(n) + ": expected (" + std::to_string(n) + ",) or (N, " +
                              std::to_string(n) + ")");
    }
    const std::size_t rows = batched ? shape[0] : 1;
    // Allocated before the lock is released, because creating a numpy array needs the interpreter.
    // Inside the block only raw pointers are used, and joints and transforms keep both arrays
    // alive.
    py::array_t<double> transforms =
        batched ? py::array_t<double>({rows, tips, std::size_t{4}, std::size_t{4}})
                : py::array_t<double>({tips, std::size_t{4}, std::size_t{4}});
    const double* in = joints.data();
    double* out = transforms.mutable_data();
    {
        // Releases the interpreter lock for the rest of the block. Destructors run in reverse
        // order, so the loan hands its robot back before the lock is taken again.
        const py::gil_scoped_release unlocked;
        // One robot serves every row, since forward runs on this thread alone.
        const RobotPool::Loan loan = pool_->lend();
        for (std::size_t r = 0; r < rows; ++r) {
            // Row r's joint values start at r * n and its transforms at r * tips * 16.
            tip_transforms(loan.robot(), in + r * n, out + r * tips * 16);
        }
    }
    return transforms;
}

SolveResult PythonRobot::solve(const py::object& goals, const py::object& seeds,
                               const SolveArguments& arguments) const {
    const Linkra::UrdfRobot& model = pool_->model();
    const std::size_t n = model.joints.size();
    const std::size_t tips = model.tips.size();
    const Doubles goal_array = doubles_of(goals, "goals");
    // goal_shape throws std::invalid_argument, which pybind11 turns into ValueError.
    const GoalShape layout = goal_shape(shape_of(goal_array), tips);
    GoalBatch batch;
    batch.count = layout.count;
    batch.goals = goal_array.data();
    batch.pose = layout.pose;
    if (layout.pose) {
        // Rigidity is checked before any solving, so one malformed pose raises for the whole call
        // instead of being solved.
        check_pose_goals(batch.goals, batch.count, tips);
    }

    Doubles seed_array;
    if (!seeds.is_none()) {
        seed_array = doubles_of(seeds, "seeds");
        const std::vector<std::size_t> shape = shape_of(seed_array);
        // A 2-D seed array gives each goal its own start. A 1-D one is shared by all goals.
        batch.seed_per_goal = shape.size() == 2;
        // With n = 7 and five batched goals, (7,) and (5, 7) both fit. For an unbatched goal only
        // (7,) does.
        const bool fits =
            (shape.size() == 1 && shape[0] == n) ||
            (layout.batched && shape.size() == 2 && shape[0] == batch.count && shape[1] == n);
        if (!fits) {
            const std::string one = "(" + std::to_string(n) + ",)";
            throw py::value_error("seeds of shape " + shape_text(shape) + " for " +
                                  (layout.batched ? std::to_string(batch.count) + " goals"
                                                  : std::string("one goal")) +
                                  " of a robot of " + joints_text(n) + ": expected " + one +
                                  (layout.batched ? " or (" + std::to_string(batch.count) + ", " +
                                                        std::to_string(n) + ")"
                                                  : ""));
        }
        batch.seeds = seed_array.data();
        // Only the rows actually given are checked: count rows for per-goal seeds, one row
        // otherwise.
        check_seeds(batch.seeds, batch.seed_per_goal ? batch.count : 1, model);
    }

    int threads = arguments.threads;
    if (threads == 0) {
        // hardware_concurrency may report 0 when it cannot tell, hence the max with 1.
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    }
    py::array_t<double> q({batch.count, n});
    py::array_t<bool> reached(batch.count);
    py::array_t<double> position_error(batch.count);
    py::array_t<double> orientation_error(batch.count);
    py::array_t<std::int64_t> iterations(batch.count);
    py::array_t<std::int64_t> restarts(batch.count);
    std::vector<std::vector<Linkra::JointSolution>> solutions;
    BatchAnswers answers;
    answers.joints = q.mutable_data();
    answers.reached = reached.mutable_data();
    answers.position_error = position_error.mutable_data();
    answers.orientation_error = orientation_error.mutable_data();
    answers.iterations = iterations.mutable_data();
    answers.restarts = restarts.mutable_data();
    // The solutions vector is sized, and the pointer set, only when more than one solution is
    // asked for. The later != nullptr tests use this pointer to tell the two cases apart.
    if (arguments.settings.solutions > 1) {
        solutions.resize(batch.count);
        answers.solutions = &solutions;
    }
    {
        // solve_batch runs without the interpreter, writing only through the raw pointers in
        // answers and into solutions.
        const py::gil_scoped_release unlocked;
        solve_batch(*pool_, arguments.settings, batch, threads, answers);
    }

    SolveResult result;
    result.solutions = py::none();
    // A batch returns the arrays exactly as solve_batch filled them, with the goals' axis first.
    if (layout.batched) {
        result.q = q;
        result.reached = reached;
        result.position_error = position_error;
        result.orientation_error = orientation_error;
        result.iterations = iterations;
        result.restarts = restarts;
        if (answers.solutions != nullptr) {
            py::list per_goal;
            for (const std::vector<Linkra::JointSolution>& found : solutions) {
                per_goal.append(solutions_array(found, n));
            }
            result.solutions = per_goal;
        }
    } else {
        // One goal: q goes from (1, n) to (n,), and each other field becomes a Python scalar read
        // from element 0.
        result.q = q.attr("reshape")(n);
        result.reached = py::bool_(answers.reached[0]);
        result.position_error = py::float_(answers.position_error[0]);
        result.orientation_error = py::float_(answers.orientation_error[0]);
        result.iterations = py::int_(answers.iterations[0]);
        result.restarts = py::int_(answers.restarts[0]);
        if (answers.solutions != nullptr) {
            result.solutions = solutions_array(solutions[0], n);
        }
    }
    return result;
}
