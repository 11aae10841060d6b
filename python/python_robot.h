#pragma once

// The Python module's robot: a URDF robot with numpy arrays in and out. Solving and forward
// kinematics release the interpreter's lock while they compute.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "kinematics/urdf/goal_solver.h"
#include "python/robot_pool.h"

// Raised, as linkra.UrdfError, for a file that cannot be loaded; the message is ik_solve's.
struct UrdfLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How Robot.solve searches; threads 0 for one per core.
struct SolveArguments {
    Linkra::GoalSolverSettings settings;
    int threads = 0;
};

// The answers to a batch (arrays with the goals' axis first) or to one goal (without it).
struct SolveResult {
    pybind11::object q;
    pybind11::object reached;
    pybind11::object position_error;
    pybind11::object orientation_error;
    pybind11::object iterations;
    pybind11::object restarts;
    // With more than one solution asked for: per goal a (K, n) array, nearest the seed first;
    // otherwise None.
    pybind11::object solutions;
};

class PythonRobot {
  public:
    // The robot in the file, with effectors at `tips` (empty: the default tip).
    static PythonRobot load(const std::string& path, const std::vector<std::string>& tips);
    // The robot in URDF text read before from `source`.
    static PythonRobot from_text(const std::string& text, const std::string& source,
                                 const std::vector<std::string>& tips);

    const RobotPool& pool() const { return *pool_; }
    std::vector<std::string> joint_names() const;
    std::vector<std::string> tip_names() const;
    // (n, 2): lower and upper, ±inf for a joint without limits.
    pybind11::array_t<double> limits() const;

    // q (n,) gives (tips, 4, 4); (N, n) gives (N, tips, 4, 4).
    pybind11::array_t<double> forward(const pybind11::object& q) const;
    SolveResult solve(const pybind11::object& goals, const pybind11::object& seeds,
                      const SolveArguments& arguments) const;

  private:
    explicit PythonRobot(std::shared_ptr<RobotPool> pool) : pool_(std::move(pool)) {}

    // shared: a copy of the Python object (and every thread's robot) serves the same robot.
    std::shared_ptr<RobotPool> pool_;
};
