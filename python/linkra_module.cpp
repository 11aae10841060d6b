// The Python module `linkra`: robots read from URDF files, their forward kinematics and batches
// of goals solved by the library's goal solver, numpy arrays in and out.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <string>
#include <vector>

#include "kinematics/solver_method.h"
#include "python/python_robot.h"

namespace py = pybind11;

namespace {

// ik_solve's bounds: a day of budget per goal, a thousand solutions.
constexpr double kLongestTimeBudget = 86400;
// The error texts in solve_arguments repeat 86400 and 1000 literally, so a change to either
// constant must be made in its message too.
constexpr int kMostSolutions = 1000;

// Set as the module's __doc__ in PYBIND11_MODULE.
const char* const kModuleDoc = R"(Inverse kinematics of URDF robots, whole batches of goals at once.

    >>> import linkra
    >>> robot = linkra.load_urdf("arm.urdf")
    >>> result = robot.solve(robot.forward(q_batch))   # (N, tips, 4, 4) pose goals
    >>> result.q, result.reached

Goals, joint values and transforms are numpy float64 arrays in the file's base frame and units
(metres, radians). Solving and forward kinematics release the interpreter's lock; a batch is
spread over worker threads, each goal seeded by its index so that the answers do not depend on
the number of threads.)";

const char* const kLoadDoc = R"(Reads the robot in a URDF file.

tips: the link (a string) or links whose origins are solved for, in that order; None for the
leaf link with the most movable joints above it.
Raises UrdfError (a ValueError) naming the file, the joint or link and the reason when the file
cannot be loaded.)";

const char* const kForwardDoc = R"(Where the tips are for joint values.

q: (n,) gives (tips, 4, 4), (N, n) gives (N, tips, 4, 4): float64 homogeneous transforms of the
tips' frames in the base frame. A value beyond its joint's limits is taken at the limit.)";

const char* const kSolveDoc = R"(Joint values that reach goals.

goals: pose goals as 4 x 4 homogeneous transforms, (N, tips, 4, 4), or position goals as x y z,
(N, tips, 3); with one tip (N, 4, 4) and (N, 3) too; one goal without the N axis.
seeds: the start of every goal, (n,), or of each, (N, n), within the limits; None for the zero
pose clamped into the limits.
method: "pseudoinverse", "truncated", "dls", "sdls" or "transpose".
tolerance: reached within this distance (metres); angle_tolerance: and this angle (radians) for
pose goals.
time_budget: seconds per goal, 0 for none (then the restarts alone end the search and the
answers repeat exactly).
iterations: per start; restarts: random in-limit starts after the first.
solve_type: "speed" (the first solution found), "distance" (the nearest the seed) or
"manipulability" (the farthest from a singularity), the last two searching the whole budget.
solutions: up to this many distinct reached solutions per goal, in Result.solutions.
threads: worker threads; None for one per core.

A goal with a value that is not a finite number is not reached (its q the seed, its errors NaN)
and the others are solved. Returns a Result.)";

// Turns the tips argument into the list that PythonRobot::load expects. None gives an empty list,
// which means the default tip. A str is tested first so that one link name is taken as a
// one-element list rather than handed to the sequence cast.
std::vector<std::string> tip_list(const py::object& tips) {
    if (tips.is_none()) {
        return {};
    }
    if (py::isinstance<py::str>(tips)) {
        return {tips.cast<std::string>()};
    }
    return tips.cast<std::vector<std::string>>();
}

// Checks every keyword argument of Robot.solve before any work begins and fills GoalSolverSettings
// from them. Each bad value raises ValueError naming the argument.
SolveArguments solve_arguments(const std::string& method, double tolerance, double angle_tolerance,
                               double time_budget, int iterations, int restarts,
                               const std::string& solve_type, int solutions,
                               const py::object& threads) {
    SolveArguments arguments;
    Linkra::GoalSolverSettings& settings = arguments.settings;
    if (!Linkra::method_from_name(method.c_str(), settings.method)) {
        throw py::value_error(
            "method must be one of \"pseudoinverse\", \"truncated\", \"dls\", "
            "\"sdls\" or \"transpose\", not \"" +
            method + "\"");
    }
    if (!Linkra::solve_type_from_name(solve_type.c_str(), settings.solve_type)) {
        throw py::value_error(
            "solve_type must be one of \"speed\", \"distance\" or \"manipulability\", not \"" +
            solve_type + "\"");
    }
    // Written as !(x > 0) so that NaN is refused as well: every comparison with NaN is false.
    if (!(tolerance > 0) || !(angle_tolerance > 0)) {
        throw py::value_error("tolerance and angle_tolerance must be positive");
    }
    // The negated range test also refuses NaN and infinity.
    if (!(time_budget >= 0 && time_budget <= kLongestTimeBudget)) {
        throw py::value_error("time_budget must be from 0 (none) to 86400 seconds");
    }
    if (iterations < 1 || restarts < 0) {
        throw py::value_error("iterations must be at least 1 and restarts at least 0");
    }
    if (solutions < 1 || solutions > kMostSolutions) {
        throw py::value_error("solutions must be from 1 to 1000");
    }
    settings.tolerance = tolerance;
    settings.angle_tolerance = angle_tolerance;
    // Seconds to milliseconds: 1.5 becomes 1500. The default shown in solve's signature divides by
    // 1000 the other way.
    settings.time_budget_ms = time_budget * 1000;
    settings.iterations = iterations;
    settings.restarts = restarts;
    settings.solutions = solutions;
    // Left at 0 for None, which PythonRobot::solve reads as one per core. An explicit 0 is
    // refused, so 0 only ever arrives from None.
    if (!threads.is_none()) {
        arguments.threads = threads.cast<int>();
        if (arguments.threads < 1) {
            throw py::value_error("threads must be at least 1, or None for one per core");
        }
    }
    return arguments;
}

// The {!r} fields print the name and tip list as Python reprs, so names appear quoted.
py::str robot_repr(const PythonRobot& robot) {
    return py::str("<linkra.Robot {!r}: {} movable joints, tips {!r}>")
        .format(robot.pool().model().name, robot.pool().model().joints.size(), robot.tip_names());
}

}  // namespace

PYBIND11_MODULE(linkra, m) {
    m.doc() = kModuleDoc;
    // Maps UrdfLoadError thrown from C++ to linkra.UrdfError, a subclass of ValueError, so code
    // that catches ValueError catches load failures too.
    py::register_exception<UrdfLoadError>(m, "UrdfError", PyExc_ValueError).doc() =
        "A URDF file that cannot be loaded: the message names the file, the joint or "
        "link and the reason.";

    // Default-constructed settings supply the numeric defaults of solve's signature, so they
    // follow the library's own. The method and solve_type defaults are fixed strings instead.
    const Linkra::GoalSolverSettings defaults;
    py::class_<SolveResult>(m, "Result", "The answers of Robot.solve.")
        .def_readonly("q", &SolveResult::q, "Joint values, (N, n), within the limits.")
        .def_readonly("reached", &SolveResult::reached, "Whether each goal was reached, (N,).")
        .def_readonly("position_error", &SolveResult::position_error,
                      "The largest distance of a tip from its goal (metres), (N,).")
        .def_readonly("orientation_error", &SolveResult::orientation_error,
                      "The largest angle of a tip from its orientation (radians), (N,); NaN for "
                      "position goals.")
        .def_readonly("iterations", &SolveResult::iterations, "Iterations over every start, (N,).")
        .def_readonly("restarts", &SolveResult::restarts, "Starts after the first, (N,).")
        .def_readonly("solutions", &SolveResult::solutions,
                      "With solutions > 1: per goal a (K, n) array of distinct reached solutions, "
                      "nearest the seed first; otherwise None.")
        .def("__repr__", [](const SolveResult& result) {
            // A field is a numpy array for a batch and a Python scalar for one goal. numpy.asarray
            // makes sum and size work in both cases: a single reached True gives "1 of 1 reached".
            const py::object reached = py::module_::import("numpy").attr("asarray")(result.reached);
            return py::str("<linkra.Result: {} of {} reached>")
                .format(reached.attr("sum")(), reached.attr("size"));
        });

    // Every method reads the robot through its shared RobotPool. The model answers names and
    // limits, and loans serve forward and solve.
    py::class_<PythonRobot>(m, "Robot", "A robot read from a URDF file (see load_urdf).")
        .def_property_readonly(
            "name", [](const PythonRobot& robot) { return robot.pool().model().name; },
            "The robot's name in the file.")
        .def_property_readonly("joint_names", &PythonRobot::joint_names,
                               "The movable joints of the solved chains, root outward: the order "
                               "of q's values.")
        .def_property_readonly("tip_names", &PythonRobot::tip_names,
                               "The tip links, in the order of the goals' tips.")
        .def_property_readonly("limits", &PythonRobot::limits,
                               "(n, 2) lower and upper limits in the file's units; -inf and inf "
                               "for a continuous joint.")
        .def("forward", &PythonRobot::forward, py::arg("q"), kForwardDoc)
        .def(
            "solve",
            [](const PythonRobot& robot, const py::object& goals, const py::object& seeds,
               const std::string& method, double tolerance, double angle_tolerance,
               double time_budget, int iterations, int restarts, const std::string& solve_type,
               int solutions, const py::object& threads) {
                // Arguments are validated before the call, so a bad keyword raises before goals
                // are converted. py::kw_only makes every argument after seeds keyword-only.
                return robot.solve(
                    goals, seeds,
                    solve_arguments(method, tolerance, angle_tolerance, time_budget, iterations,
                                    restarts, solve_type, solutions, threads));
            },
            py::arg("goals"), py::arg("seeds") = py::none(), py::kw_only(),
            py::arg("method") = "dls", py::arg("tolerance") = defaults.tolerance,
            py::arg("angle_tolerance") = defaults.angle_tolerance,
            py::arg("time_budget") = defaults.time_budget_ms / 1000,
            py::arg("iterations") = defaults.iterations, py::arg("restarts") = defaults.restarts,
            py::arg("solve_type") = "speed", py::arg("solutions") = 1,
            py::arg("threads") = py::none(), kSolveDoc)
        .def("__repr__", &robot_repr)
        .def(py::pickle(
            [](const PythonRobot& robot) {
                // The pickled state is the URDF text, the source name used in error messages and
                // the requested tips. Unpickling therefore needs no access to the file.
                return py::make_tuple(robot.pool().text(), robot.pool().source(),
                                      robot.pool().tips());
            },
            [](const py::tuple& state) {
                // Rebuilds through the same path as load_urdf after the file read, so an unpickled
                // robot can still raise UrdfError if the text no longer loads.
                return PythonRobot::from_text(state[0].cast<std::string>(),
                                              state[1].cast<std::string>(),
                                              state[2].cast<std::vector<std::string>>());
            }));

    m.def(
        "load_urdf",
        [](const py::object& path, const py::object& tips) {
            // os.fspath lets a path-like object such as pathlib.Path be passed as well as a
            // string.
            const py::object text = py::module_::import("os").attr("fspath")(path);
            return PythonRobot::load(text.cast<std::string>(), tip_list(tips));
        },
        py::arg("path"), py::arg("tips") = py::none(), kLoadDoc);
}
