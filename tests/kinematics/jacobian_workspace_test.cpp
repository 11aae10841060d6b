// The solver methods on Jacobians of any shape: against the fixed 6 x 8 methods where the shape
// fits, and against references in double precision on taller and wider ones.

#include "kinematics/jacobian_workspace.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <random>
#include <string>

#include "kinematics/method_step.h"

namespace {

using Linkra::JacobianSize;
using Linkra::JacobianWorkspace;
using Linkra::SolverMethod;
using Linkra::SolverReport;
using Linkra::SolverSettings;

// A random system of that shape in the workspace, well conditioned enough that the
// pseudoinverse's step is a fair comparison in single precision.
void fill_random(JacobianWorkspace& workspace, JacobianSize size, std::mt19937& random) {
    std::uniform_real_distribution<float> element(-2, 2);
    workspace.resize(size);
    for (int r = 0; r < size.rows; ++r) {
        for (int c = 0; c < size.columns; ++c) {
            workspace.jacobian()(r, c) = element(random);
        }
        workspace.error()(r) = element(random);
    }
}

// Every method, dls also through its normal equations.
std::vector<std::pair<std::string, SolverSettings>> every_method() {
    std::vector<std::pair<std::string, SolverSettings>> result;
    for (const SolverMethod method : Linkra::kSolverMethods) {
        SolverSettings settings;
        settings.method = method;
        result.emplace_back(Linkra::method_name(method), settings);
    }
    SolverSettings normal;
    normal.method = SolverMethod::dls;
    normal.dls_normal_equations = true;
    result.emplace_back("dls normal equations", normal);
    return result;
}

double relative_difference(const Eigen::VectorXd& a, const Eigen::VectorXd& b) {
    return (a - b).norm() / std::max(1.0, b.norm());
}

// Within the fixed shape both forms compute the same steps in exact arithmetic: the fixed one
// with zero rows and columns beyond those in use, the workspace without. (The fixed plain
// pseudoinverse inverts whatever rounding leaves of the zero singular values of padding
// columns, so it is compared on all eight columns only.)
TEST(JacobianWorkspaceTest, WithinTheFixedShapeEveryMethodStepsAsTheFixedOne) {
    std::mt19937 random(5);
    JacobianWorkspace workspace;
    for (const JacobianSize size :
         {JacobianSize{3, 2}, JacobianSize{3, 8}, JacobianSize{6, 4}, JacobianSize{6, 8}}) {
        for (const auto& [name, settings] : every_method()) {
            if (settings.method == SolverMethod::pseudoinverse && size.columns < 8) {
                continue;
            }
            fill_random(workspace, size, random);
            Linkra::Jacobian J(IkMath::INIT_ZEROS);
            Linkra::ErrorVector E(IkMath::INIT_ZEROS);
            for (int r = 0; r < size.rows; ++r) {
                for (int c = 0; c < size.columns; ++c) {
                    J(r, c) = workspace.jacobian()(r, c);
                }
                E(r) = workspace.error()(r);
            }
            SolverReport fixed_report;
            const Linkra::Step fixed = Linkra::method_step(J, E, settings, fixed_report, size);
            SolverReport report;
            const Eigen::VectorXd step = workspace.step(settings, report).cast<double>();
            Eigen::VectorXd expected(size.columns);
            for (int c = 0; c < size.columns; ++c) {
                expected(c) = fixed(c);
            }
            const std::string where =
                name + " " + std::to_string(size.rows) + "x" + std::to_string(size.columns);
            EXPECT_LT(relative_difference(step, expected), 1e-4) << where;
            ASSERT_EQ(report.jacobian.singular_values.size(),
                      fixed_report.jacobian.singular_values.size())
                << where;
            for (std::size_t i = 0; i < report.jacobian.singular_values.size(); ++i) {
                EXPECT_NEAR(report.jacobian.singular_values[i],
                            fixed_report.jacobian.singular_values[i], 1e-4f)
                    << where;
            }
            EXPECT_EQ(report.jacobian.rank, fixed_report.jacobian.rank) << where;
            EXPECT_EQ(report.decomposed, fixed_report.decomposed) << where;
        }
    }
}

// Beyond the fixed shape, with more rows than columns and fewer: the pseudoinverse gives the
// least-squares step of least norm, dls the damped one whichever side its normal equations
// take, sdls with a clamp too large to act the pseudoinverse's step, and the transpose method
// alpha J^T E with the alpha that best fits E.
TEST(JacobianWorkspaceTest, TallerAndWiderSystemsStepAsTheirDefinitions) {
    std::mt19937 random(9);
    JacobianWorkspace workspace;
    const double lambda = 0.5;
    for (const JacobianSize size : {JacobianSize{12, 8}, JacobianSize{9, 10}, JacobianSize{6, 15},
                                    JacobianSize{24, 27}, JacobianSize{30, 11}}) {
        fill_random(workspace, size, random);
        const Eigen::MatrixXd J = workspace.jacobian().cast<double>();
        const Eigen::VectorXd E = workspace.error().cast<double>();
        const Eigen::VectorXd least_squares = J.completeOrthogonalDecomposition().solve(E);
        const Eigen::MatrixXd damped_normal =
            J.transpose() * J +
            lambda * lambda * Eigen::MatrixXd::Identity(size.columns, size.columns);
        const Eigen::VectorXd damped = damped_normal.ldlt().solve(J.transpose() * E);
        const Eigen::VectorXd gradient = J.transpose() * E;
        const Eigen::VectorXd predicted = J * gradient;
        const Eigen::VectorXd transposed = E.dot(predicted) / predicted.squaredNorm() * gradient;

        SolverSettings settings;
        const auto step = [&](SolverMethod method, bool normal_equations = false) {
            settings.method = method;
            settings.dls_normal_equations = normal_equations;
            SolverReport report;
            const Eigen::VectorXd result = workspace.step(settings, report).cast<double>();
            EXPECT_FALSE(report.no_step);
            return result;
        };
        const std::string where = std::to_string(size.rows) + "x" + std::to_string(size.columns);
        EXPECT_LT(relative_difference(step(SolverMethod::pseudoinverse), least_squares), 1e-3)
            << where;
        settings.truncation_tolerance = 0;
        EXPECT_LT(relative_difference(step(SolverMethod::truncated), least_squares), 1e-3) << where;
        settings.damping = static_cast<float>(lambda);
        EXPECT_LT(relative_difference(step(SolverMethod::dls), damped), 1e-4) << where;
        EXPECT_LT(relative_difference(step(SolverMethod::dls, true), damped), 1e-4) << where;
        settings.sdls_gamma_max = 1e9f;
        EXPECT_LT(relative_difference(step(SolverMethod::sdls), least_squares), 1e-3) << where;
        EXPECT_LT(relative_difference(step(SolverMethod::transpose), transposed), 1e-4) << where;

        // The report holds one singular value per row or column, whichever are fewer.
        SolverReport report;
        settings.method = SolverMethod::dls;
        workspace.step(settings, report);
        EXPECT_EQ(report.jacobian.singular_values.size(),
                  static_cast<std::size_t>(std::min(size.rows, size.columns)))
            << where;
        EXPECT_EQ(report.kept, std::min(size.rows, size.columns)) << where;
        // sdls's own clamp and the step limit hold every component.
        settings.method = SolverMethod::sdls;
        settings.sdls_gamma_max = 0.2f;
        EXPECT_LE(workspace.step(settings, report).cwiseAbs().maxCoeff(), 0.2f + 1e-6f) << where;
        settings.method = SolverMethod::pseudoinverse;
        settings.step_limit = 0.01f;
        EXPECT_LE(workspace.step(settings, report).cwiseAbs().maxCoeff(), 0.01f + 1e-8f) << where;
        settings.step_limit = 0;
    }
}

// A value that is not finite makes no step, whatever the shape.
TEST(JacobianWorkspaceTest, ANonFiniteEntryMakesNoStep) {
    std::mt19937 random(2);
    JacobianWorkspace workspace;
    fill_random(workspace, JacobianSize{12, 9}, random);
    workspace.jacobian()(4, 7) = NAN;
    for (const auto& [name, settings] : every_method()) {
        SolverReport report;
        EXPECT_TRUE(workspace.step(settings, report).isZero()) << name;
        EXPECT_TRUE(report.no_step) << name;
    }
}

}  // namespace
