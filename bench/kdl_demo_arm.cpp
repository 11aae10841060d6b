// The reference for one solver iteration on the demo arm: Orocos KDL's Newton-Raphson position
// solver with its pseudoinverse velocity solver, one iteration on the same chain (a hinge about x
// 1 above the ground, a second 0.7 further, the tip 1.5 beyond it) from the same start angles
// toward the same goal. Registered beside the demo's own iterations, so that a run with
// --benchmark_enable_random_interleaving compares them under one load.

#include <benchmark/benchmark.h>
#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolverpos_nr.hpp>
#include <kdl/chainiksolvervel_pinv.hpp>

#include <kdl/utilities/utility.h>

namespace {

KDL::Chain demo_arm_chain() {
    KDL::Chain chain;
    chain.addSegment(KDL::Segment(KDL::Joint(KDL::Joint::None), KDL::Frame(KDL::Vector(0, 1, 0))));
    chain.addSegment(
        KDL::Segment(KDL::Joint(KDL::Joint::RotX), KDL::Frame(KDL::Vector(0, 0.7, 0))));
    chain.addSegment(
        KDL::Segment(KDL::Joint(KDL::Joint::RotX), KDL::Frame(KDL::Vector(0, 1.5, 0))));
    return chain;
}

void BM_KdlNewtonRaphsonIteration(benchmark::State& state) {
    const KDL::Chain chain = demo_arm_chain();
    KDL::ChainFkSolverPos_recursive forward(chain);
    KDL::ChainIkSolverVel_pinv velocity(chain);
    // One iteration per call; a tolerance no iteration meets, so every call does the whole step.
    KDL::ChainIkSolverPos_NR position(chain, forward, velocity, 1, 1e-300);
    KDL::JntArray start(2);
    start(0) = 10 * KDL::deg2rad;
    start(1) = 30 * KDL::deg2rad;
    KDL::JntArray result(2);
    const KDL::Frame goal(KDL::Vector(0, 0, 1));
    for (auto _ : state) {
        position.CartToJnt(start, goal, result);
        benchmark::DoNotOptimize(result(1));
    }
}
BENCHMARK(BM_KdlNewtonRaphsonIteration);

}  // namespace
