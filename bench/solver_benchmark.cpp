// Cost of the solver on the demo arm, by method, beside the bare fixed-size 6 x 8 decomposition
// that bounds it from below. Every benchmark reports its heap allocations per iteration.

#include <benchmark/benchmark.h>

#include <Eigen/SVD>

#include "app/scene/demo_arm.h"
#include "app/solving/solve_step.h"
#include "bench/allocation_counter.h"
#include "kinematics/jacobian.h"

namespace {

// Puts the arm back to its start angles, so every measured iteration solves the same state.
void reset_arm() {
    const float start[] = {10, 30};
    for (int j = 0; j < 2; ++j) {
        demo_skeleton->joints[j]->dof_x.value = start[j];
        demo_skeleton->joints[j]->dof_x.displayed = start[j];
    }
}

class DemoArm {
  public:
    DemoArm() { build_demo_arm(); }
    ~DemoArm() {
        delete demo_skeleton;
        demo_skeleton = nullptr;
        demo_effector = nullptr;
    }
};

void report_allocations(benchmark::State& state, std::size_t before) {
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(allocation_count() - before), benchmark::Counter::kAvgIterations);
}

using EigenJacobian = Eigen::Matrix<float, Linkra::kJacobianRows, Linkra::kJacobianColumns>;

// The Jacobian of the demo arm at its start.
EigenJacobian demo_jacobian() {
    Linkra::Jacobian J;
    Linkra::assemble_jacobian(*demo_skeleton, J);
    EigenJacobian result;
    for (int r = 0; r < Linkra::kJacobianRows; ++r) {
        for (int c = 0; c < Linkra::kJacobianColumns; ++c) {
            result(r, c) = J(r, c);
        }
    }
    return result;
}

void BM_BareJacobiSVD(benchmark::State& state) {
    const DemoArm arm;
    const EigenJacobian J = demo_jacobian();
    const std::size_t before = allocation_count();
    for (auto _ : state) {
        Eigen::JacobiSVD<EigenJacobian> svd(J, Eigen::ComputeFullU | Eigen::ComputeFullV);
        benchmark::DoNotOptimize(svd);
    }
    report_allocations(state, before);
}
BENCHMARK(BM_BareJacobiSVD);

// One iteration of each method from the start pose, by its index in kSolverMethods.
void BM_MethodIteration(benchmark::State& state) {
    const DemoArm arm;
    const Linkra::SolverMethod method = Linkra::kSolverMethods[state.range(0)];
    demo_skeleton->solver_settings.method = method;
    state.SetLabel(Linkra::method_name(method));
    const std::size_t before = allocation_count();
    for (auto _ : state) {
        reset_arm();
        demo_skeleton->solve(1);
        benchmark::DoNotOptimize(demo_skeleton->joints[1]->dof_x.value);
    }
    report_allocations(state, before);
}
BENCHMARK(BM_MethodIteration)->DenseRange(0, Linkra::kSolverMethodCount - 1);

void BM_SolveStepFromStart(benchmark::State& state) {
    const DemoArm arm;
    const std::size_t before = allocation_count();
    for (auto _ : state) {
        reset_arm();
        solve_step();
        benchmark::DoNotOptimize(demo_skeleton->joints[1]->dof_x.displayed);
    }
    report_allocations(state, before);
}
BENCHMARK(BM_SolveStepFromStart);

}  // namespace
