// Every solver method against a reference written here in double precision from the methods'
// definitions, and the property that defines each method.

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kinematics/method_step.h"
#include "kinematics/pseudoinverse.h"
#include "kinematics/skeleton.h"
#include "math/transforms.h"
#include "tests/kinematics/two_hinge_arm.h"
#include "tests/support/precondition_recorder.h"
#include "tests/support/two_hinge_reference.h"

using IkMath::identity;
using IkMath::INIT_ZEROS;
using IkMath::transpose;
using IkMath::Vec3;

namespace {

using Linkra::ErrorVector;
using Linkra::Jacobian;
using Linkra::SolverMethod;
using Linkra::SolverReport;
using Linkra::SolverSettings;
using Linkra::Step;
using Messages = std::vector<std::string>;

constexpr double kPi = kReferencePi;

using Arm = TwoHingeArm;

Eigen::VectorXd clamp_max_abs(const Eigen::VectorXd& v, double limit) {
    const double largest = v.cwiseAbs().maxCoeff();
    return largest > limit ? Eigen::VectorXd(v * (limit / largest)) : v;
}

// Buss and Kim's algorithm for effectors of three rows each.
Eigen::VectorXd reference_sdls(const Eigen::MatrixXd& J, const Eigen::VectorXd& e,
                               double gamma_max) {
    const Eigen::JacobiSVD<Eigen::MatrixXd> svd(J, Eigen::ComputeFullU | Eigen::ComputeFullV);
    const Eigen::VectorXd s = svd.singularValues();
    const int effectors = static_cast<int>(J.rows()) / 3;
    Eigen::VectorXd sum = Eigen::VectorXd::Zero(J.cols());
    for (int i = 0; i < s.size(); ++i) {
        if (s(i) <= 1e-12 * s(0)) {
            continue;
        }
        const Eigen::VectorXd u = svd.matrixU().col(i);
        const Eigen::VectorXd v = svd.matrixV().col(i);
        double N = 0;
        double M = 0;
        for (int k = 0; k < effectors; ++k) {
            N += u.segment(3 * k, 3).norm();
            for (int j = 0; j < J.cols(); ++j) {
                M += std::fabs(v(j)) * J.block(3 * k, j, 3, 1).norm() / s(i);
            }
        }
        const double gamma = std::min(1.0, N / M) * gamma_max;
        sum += clamp_max_abs(u.dot(e) / s(i) * v, gamma);
    }
    return clamp_max_abs(sum, gamma_max);
}

Eigen::VectorXd reference_transpose(const Eigen::MatrixXd& J, const Eigen::VectorXd& e) {
    const Eigen::VectorXd gradient = J.transpose() * e;
    const Eigen::VectorXd predicted = J * gradient;
    const double denominator = predicted.squaredNorm();
    return denominator > 0 ? Eigen::VectorXd(e.dot(predicted) / denominator * gradient)
                           : Eigen::VectorXd(Eigen::VectorXd::Zero(J.cols()));
}

Eigen::VectorXd reference_step(const SolverSettings& settings, const Eigen::MatrixXd& J,
                               const Eigen::VectorXd& e) {
    switch (settings.method) {
        case SolverMethod::truncated:
            return reference_pseudoinverse(J, e, settings.truncation_tolerance);
        case SolverMethod::dls:
            return reference_dls(J, e, settings.damping);
        case SolverMethod::sdls:
            return reference_sdls(J, e, settings.sdls_gamma_max);
        case SolverMethod::transpose:
            return reference_transpose(J, e);
        case SolverMethod::pseudoinverse:
            break;
    }
    return reference_pseudoinverse(J, e, 0);
}

// How far an angle in degrees ended from start + change, with the wrap into (-360, 360)
// taken out.
double angle_error(double start, double change, double end) {
    return std::remainder(end - (start + change), 360.0);
}

SolverSettings settings_for(SolverMethod method) {
    SolverSettings settings;
    settings.method = method;
    return settings;
}

TEST(SolverMethodsTest, OneIterationMatchesTheDoublePrecisionReference) {
    struct Case {
        const char* name;
        float first, second;
        Vec3 goal;
    };
    const Case cases[] = {
        {"reachable, the start goal", 10, 30, Vec3(0, 0, 1)},
        {"reachable, near", 10, 30, Vec3(0, 1.5f, 1)},
        {"reachable, from a bent pose", -70, 120, Vec3(0, 2, -1)},
        {"edge of reach", 10, 30, Vec3(0, 1, 2.2f)},
        {"out of reach, beyond", 10, 30, Vec3(0, 0, -2.3f)},
        {"out of reach, inside", 10, 30, Vec3(0, 1.2f, 0.3f)},
        {"out of reach, off the plane", 10, 30, Vec3(1, 0, 1)},
        {"near stretched", 0, 3, Vec3(0, 3.5f, 0.4f)},
        {"singular stretched, sideways", 0, 0, Vec3(0, 3, 0.5f)},
        {"singular stretched, along the arm", 0, 0, Vec3(0, 4, 0)},
    };
    SolverSettings variants[] = {settings_for(SolverMethod::dls),
                                 settings_for(SolverMethod::truncated),
                                 settings_for(SolverMethod::sdls)};
    variants[0].damping = 0.05f;
    variants[1].truncation_tolerance = 0.3f;
    variants[2].sdls_gamma_max = 0.1f;
    std::vector<SolverSettings> all;
    for (SolverMethod method : Linkra::kSolverMethods) {
        all.push_back(settings_for(method));
    }
    all.insert(all.end(), std::begin(variants), std::end(variants));

    for (const SolverSettings& settings : all) {
        for (const Case& c : cases) {
            Arm arm(c.first, c.second, c.goal);
            arm.skeleton.solver_settings = settings;
            arm.skeleton.solve(1);
            const ReferenceArm reference(c.first, c.second,
                                         Eigen::Vector3d(c.goal(0), c.goal(1), c.goal(2)));
            const Eigen::VectorXd expected = reference_step(settings, reference.J, reference.e);
            const float starts[] = {c.first, c.second};
            for (int j = 0; j < 2; ++j) {
                const double expected_degrees = expected(j) * 180 / kPi;
                EXPECT_NEAR(angle_error(starts[j], expected_degrees, arm.angle(j)), 0,
                            2e-3 + 2e-4 * std::fabs(expected_degrees))
                    << Linkra::method_name(settings.method) << ", " << c.name << ", joint " << j;
            }
        }
    }
}

// A skeleton whose settings were never touched solves with the pseudoinverse: iteration after
// iteration, each step is the double-precision reference's pseudoinverse step from the angles it
// started at. The goals keep the arm off its stretched singularity, where float steps stray by
// more than the tolerance.
TEST(SolverMethodsTest, DefaultIsThePseudoinverse) {
    const Vec3 goals[] = {Vec3(0, 0, 1), Vec3(0, 0, -2.3f), Vec3(0, 1.2f, 0.3f), Vec3(1, 0, 1)};
    for (const Vec3& goal : goals) {
        Arm arm(10, 30, goal);
        const Eigen::Vector3d goal_d(goal(0), goal(1), goal(2));
        for (int iteration = 0; iteration < 40; ++iteration) {
            const float starts[] = {arm.angle(0), arm.angle(1)};
            const ReferenceArm reference(starts[0], starts[1], goal_d);
            const Eigen::VectorXd expected = reference_pseudoinverse(reference.J, reference.e, 0);
            arm.skeleton.solve(1);
            for (int j = 0; j < 2; ++j) {
                const double expected_degrees = expected(j) * 180 / kPi;
                ASSERT_NEAR(angle_error(starts[j], expected_degrees, arm.angle(j)), 0,
                            2e-3 + 2e-4 * std::fabs(expected_degrees))
                    << "goal " << goal_d.transpose() << ", iteration " << iteration << ", joint "
                    << j;
            }
        }
    }
}

// Random 6 x 8 Jacobians of one or two effectors, some with nearly dependent columns.
std::vector<Jacobian> random_jacobians() {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> element(-2, 2);
    std::vector<Jacobian> result;
    for (int n = 0; n < 40; ++n) {
        Jacobian J(INIT_ZEROS);
        const int rows = n % 2 == 0 ? 3 : 6;
        const int columns = 1 + n % 8;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                J(r, c) = element(random);
            }
        }
        if (n % 3 == 0 && columns > 1) {
            for (int r = 0; r < rows; ++r) {
                J(r, 1) = J(r, 0) * 1.0001f;
            }
        }
        result.push_back(J);
    }
    return result;
}

ErrorVector random_error(std::mt19937& random) {
    std::uniform_real_distribution<float> element(-3, 3);
    ErrorVector E;
    for (int i = 0; i < 6; ++i) {
        E(i) = element(random);
    }
    return E;
}

Eigen::Matrix<float, 8, 1> eigen(const Step& step) {
    Eigen::Matrix<float, 8, 1> result;
    for (int i = 0; i < 8; ++i) {
        result(i) = step(i);
    }
    return result;
}

float norm(const ErrorVector& E) {
    float sum = 0;
    for (int i = 0; i < 6; ++i) {
        sum += E(i) * E(i);
    }
    return std::sqrt(sum);
}

TEST(SolverMethodsTest, DampedStepIsNeverLongerThanTheErrorOverTwiceLambda) {
    std::mt19937 random(3);
    for (const float lambda : {0.05f, 0.5f, 2.0f}) {
        for (const Jacobian& J : random_jacobians()) {
            const ErrorVector E = random_error(random);
            SolverReport report;
            const float step = eigen(Linkra::damped_step(J, E, lambda, report)).norm();
            EXPECT_LE(step, norm(E) / (2 * lambda) * (1 + 1e-5f)) << lambda;
        }
        // The bound is reached where a singular value equals lambda and the error lies along
        // its direction.
        Jacobian J(INIT_ZEROS);
        J(1, 0) = lambda;
        J(2, 1) = 4;
        ErrorVector E(INIT_ZEROS);
        E(1) = 0.3f;
        SolverReport report;
        EXPECT_NEAR(eigen(Linkra::damped_step(J, E, lambda, report)).norm(), 0.3f / (2 * lambda),
                    1e-4f / lambda);
    }
}

// The normal equations square J's condition, which the damping bounds: in single precision the
// step keeps about as many digits as sigma_max^2 / lambda^2 leaves of a float's seven.
TEST(SolverMethodsTest, DampedNormalEquationsGiveTheDampedStepWithoutTheReport) {
    std::mt19937 random(5);
    for (const float lambda : {0.2f, 0.5f, 2.0f}) {
        for (const Jacobian& J : random_jacobians()) {
            const ErrorVector E = random_error(random);
            Eigen::MatrixXd j(6, 8);
            Eigen::VectorXd e(6);
            for (int r = 0; r < 6; ++r) {
                e(r) = E(r);
                for (int c = 0; c < 8; ++c) {
                    j(r, c) = J(r, c);
                }
            }
            const Eigen::VectorXd expected = reference_dls(j, e, lambda);
            SolverReport report;
            report.decomposed = true;
            const Eigen::Matrix<float, 8, 1> step =
                eigen(Linkra::damped_normal_step(J, E, lambda, report));
            EXPECT_LT((step.cast<double>() - expected).norm(), 2e-4 * (1 + expected.norm()))
                << lambda;
            EXPECT_FALSE(report.decomposed);
            EXPECT_FALSE(report.no_step);
        }
    }
    // Through the settings, and only for a damping other than zero: with none the decomposition
    // takes over, as the normal equations would divide by J J^T's zero eigenvalues.
    Jacobian J(INIT_ZEROS);
    J(0, 0) = 1;
    ErrorVector E(INIT_ZEROS);
    E(0) = 0.5f;
    E(1) = 0.25f;
    SolverSettings settings = settings_for(SolverMethod::dls);
    settings.dls_normal_equations = true;
    SolverReport report;
    EXPECT_NEAR(Linkra::method_step(J, E, settings, report)(0), 0.5f / (1 + 0.25f), 1e-6f);
    EXPECT_FALSE(report.decomposed);
    settings.damping = 0;
    EXPECT_EQ(Linkra::method_step(J, E, settings, report)(0), 0.5f);
    EXPECT_TRUE(report.decomposed);
}

// A step longer than the limit in any degree of freedom is scaled down as a whole, keeping its
// direction; a shorter one, or any step without a limit (none, zero or not a finite number),
// is the method's own, bit for bit.
TEST(SolverMethodsTest, StepLimitShortensTheWholeStepAndNothingElse) {
    std::mt19937 random(9);
    for (SolverMethod method : Linkra::kSolverMethods) {
        for (const Jacobian& J : random_jacobians()) {
            const ErrorVector E = random_error(random);
            SolverSettings settings = settings_for(method);
            SolverReport report;
            const Eigen::Matrix<float, 8, 1> free =
                eigen(Linkra::method_step(J, E, settings, report));
            for (const float unlimited : {0.0f, NAN, INFINITY}) {
                settings.step_limit = unlimited;
                EXPECT_EQ(eigen(Linkra::method_step(J, E, settings, report)), free);
            }
            settings.step_limit = 2 * free.cwiseAbs().maxCoeff();
            EXPECT_EQ(eigen(Linkra::method_step(J, E, settings, report)), free);
            settings.step_limit = 0.01f;
            const Eigen::Matrix<float, 8, 1> limited =
                eigen(Linkra::method_step(J, E, settings, report));
            const std::string name = Linkra::method_name(method);
            EXPECT_LE(limited.cwiseAbs().maxCoeff(), 0.01f * (1 + 1e-6f)) << name;
            if (free.cwiseAbs().maxCoeff() > 0.01f) {
                EXPECT_NEAR(limited.cwiseAbs().maxCoeff(), 0.01f, 1e-8f) << name;
                EXPECT_LT((limited - free * (0.01f / free.cwiseAbs().maxCoeff())).norm(), 1e-8f)
                    << name;
            }
        }
    }
}

TEST(SolverMethodsTest, SelectivelyDampedStepClampsEachSingularDirectionOnItsOwn) {
    // Two independent directions: degree of freedom 0 moves the effector along y, degree of
    // freedom 1 along z, one unit per radian each, so N = M and gamma_i = gamma_max. The error
    // asks for ten radians along the first and 0.01 along the second: only the first is
    // clamped, to gamma_max; a clamp of the whole step would have shrunk the second as well.
    Jacobian J(INIT_ZEROS);
    J(1, 0) = 1;
    J(2, 1) = 1;
    ErrorVector E(INIT_ZEROS);
    E(1) = 10;
    E(2) = 0.01f;
    SolverReport report;
    const Step step = Linkra::selectively_damped_step(J, E, 0.5f, report);
    EXPECT_FLOAT_EQ(step(0), 0.5f);
    EXPECT_FLOAT_EQ(step(1), 0.01f);

    // Two degrees of freedom that nearly cancel: the small singular direction turns both far
    // against each other for little effector motion, so M_i >> N_i and its limit shrinks to
    // gamma_i = sigma_i N_i / (sum_j |v_ji| rho_j) gamma_max, far below gamma_max.
    Jacobian lever(INIT_ZEROS);
    lever(1, 0) = 1;
    lever(1, 1) = -1;
    lever(2, 1) = 0.01f;
    ErrorVector sideways(INIT_ZEROS);
    sideways(2) = 1;
    const Step clamped = Linkra::selectively_damped_step(lever, sideways, 0.5f, report);
    EXPECT_LT(eigen(clamped).cwiseAbs().maxCoeff(), 0.01f);
    EXPECT_GT(eigen(clamped).cwiseAbs().maxCoeff(), 0);
    EXPECT_GT(eigen(Linkra::pseudoinverse_step(lever, sideways, report)).cwiseAbs().maxCoeff(), 50);

    // No component is ever larger than gamma_max; with a limit that never bites the step is
    // the pseudoinverse's.
    std::mt19937 random(5);
    for (const Jacobian& j : random_jacobians()) {
        const ErrorVector e = random_error(random);
        EXPECT_LE(eigen(Linkra::selectively_damped_step(j, e, 0.3f, report)).cwiseAbs().maxCoeff(),
                  0.3f * (1 + 1e-6f));
    }
    Jacobian plain(INIT_ZEROS);
    plain(1, 0) = 2;
    plain(2, 0) = 0.5f;
    plain(2, 1) = 1.5f;
    const Eigen::Matrix<float, 8, 1> unclamped =
        eigen(Linkra::selectively_damped_step(plain, E, 1e6f, report));
    EXPECT_TRUE(unclamped.isApprox(eigen(Linkra::pseudoinverse_step(plain, E, report)), 1e-5f));
}

TEST(SolverMethodsTest, TruncationIgnoresSingularValuesBelowTheTolerance) {
    // Singular values 2 and 2e-4 along the y and z rows.
    Jacobian J(INIT_ZEROS);
    J(1, 0) = 2;
    J(2, 1) = 2e-4f;
    ErrorVector E(INIT_ZEROS);
    E(1) = 1;
    E(2) = 1;
    SolverReport report;
    const Step truncated = Linkra::truncated_step(J, E, 1e-3f, report);
    EXPECT_FLOAT_EQ(truncated(0), 0.5f);
    EXPECT_EQ(truncated(1), 0) << "the tiny singular value's direction is left alone";
    EXPECT_EQ(report.kept, 1);
    EXPECT_EQ(report.dropped, 5);
    EXPECT_FLOAT_EQ(report.smallest_kept, 2);

    // Below the ratio of the two it keeps both, as the pseudoinverse does.
    const Step kept = Linkra::truncated_step(J, E, 5e-5f, report);
    EXPECT_FLOAT_EQ(kept(1), 5000);
    EXPECT_EQ(report.kept, 2);
    EXPECT_FLOAT_EQ(report.smallest_kept, 2e-4f);
    const Step plain = Linkra::pseudoinverse_step(J, E, report);
    EXPECT_FLOAT_EQ(plain(1), 5000);
}

TEST(SolverMethodsTest, TransposeStepIsTheBestFittingMultipleOfTheGradient) {
    std::mt19937 random(7);
    SolverReport report;
    for (const Jacobian& J : random_jacobians()) {
        const ErrorVector E = random_error(random);
        const Step step = Linkra::transpose_step(J, E, report);
        // The predicted error after the step, E - J delT, is orthogonal to J J^T E.
        const ErrorVector residual = E - J * step;
        const ErrorVector predicted = J * (transpose(J) * E);
        float dot = 0;
        for (int i = 0; i < 6; ++i) {
            dot += residual(i) * predicted(i);
        }
        EXPECT_NEAR(dot / (norm(residual) * norm(predicted) + 1e-12f), 0, 1e-4f);
        EXPECT_FALSE(report.decomposed);
    }
    // Where J^T E is zero there is nothing to fit: the step is zero, not 0 / 0.
    Jacobian J(INIT_ZEROS);
    J(2, 0) = 1;
    ErrorVector along_y(INIT_ZEROS);
    along_y(1) = 1;
    const Step step = Linkra::transpose_step(J, along_y, report);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(step(i), 0);
    }
}

TEST(SolverMethodsTest, ReportGivesTheSingularValuesAndHowManyWereDropped) {
    struct Case {
        SolverMethod method;
        float first, second;
        int kept;
    };
    const Case cases[] = {
        {SolverMethod::pseudoinverse, 10, 30, 2},
        {SolverMethod::pseudoinverse, 0, 0, 1},
        {SolverMethod::truncated, 0, 0.1f, 1},
        {SolverMethod::dls, 10, 30, 2},
        {SolverMethod::sdls, 0, 0, 1},
    };
    for (const Case& c : cases) {
        Arm arm(c.first, c.second, Vec3(0, 0, 1));
        arm.skeleton.solver_settings.method = c.method;
        arm.skeleton.solve(1);
        const SolverReport& report = arm.skeleton.solver_report;
        const ReferenceArm reference(c.first, c.second, Eigen::Vector3d(0, 0, 1));
        const Eigen::VectorXd sigma = reference.J.jacobiSvd().singularValues();
        const std::string name = Linkra::method_name(c.method);
        EXPECT_TRUE(report.decomposed) << name;
        EXPECT_NEAR(report.jacobian.singular_values[0], sigma(0), 1e-5) << name;
        EXPECT_NEAR(report.jacobian.singular_values[1], sigma(1), 1e-5) << name;
        for (int i = 2; i < 6; ++i) {
            EXPECT_EQ(report.jacobian.singular_values[i], 0) << name;
        }
        EXPECT_EQ(report.kept, c.kept) << name << " " << c.first << " " << c.second;
        EXPECT_EQ(report.dropped, 6 - c.kept) << name;
        EXPECT_EQ(report.smallest_kept, report.jacobian.singular_values[c.kept - 1]) << name;
    }
}

TEST(SolverMethodsTest, EveryMethodReportsAnUnsetGoalAndSolvesBeyondTheFixedShapeAlike) {
    for (SolverMethod method : Linkra::kSolverMethods) {
        const std::string name = Linkra::method_name(method);
        Arm arm(10, 30, Vec3(0, 0, 1));
        arm.skeleton.solver_settings.method = method;
        arm.effector->goal = Vec3(INFINITY, 0, 0);
        PreconditionRecorder recorder;
        arm.skeleton.solve(2);
        EXPECT_EQ(recorder.messages(), Messages(2, "Did not set an effector's goal!")) << name;
        EXPECT_EQ(arm.angle(0), 10) << name;
        EXPECT_EQ(arm.angle(1), 30) << name;

        // A third effector and a ninth degree of freedom take part like the others.
        recorder.clear();
        Arm crowded(10, 30, Vec3(0, 0, 1));
        crowded.skeleton.solver_settings.method = method;
        for (int k = 0; k < 2; ++k) {
            crowded.skeleton.bodies[1]->add_effector(Vec3(0, 0.1f * k, 0))->goal = Vec3(0, 1, 1);
        }
        for (int j = 0; j < 2; ++j) {
            auto& joint = crowded.skeleton.joints[j];
            joint->dof_y.enabled = joint->dof_z.enabled = joint->dof_slide.enabled = true;
        }
        Linkra::JointHinge* ninth = crowded.skeleton.add_hinge(
            crowded.skeleton.bodies[2].get(), crowded.skeleton.add_body(identity(), identity()), 5);
        crowded.skeleton.solve(1);
        EXPECT_TRUE(recorder.messages().empty()) << name;
        // It moves no effector: its column is zero.
        EXPECT_NEAR(ninth->dof_x.value, 5, 1e-3f) << name;
        for (int j = 0; j < 2; ++j) {
            EXPECT_TRUE(std::isfinite(crowded.angle(j))) << name;
        }
    }
}

// A damping, tolerance or step limit that is not a finite number acts as its default: the
// solve is the default settings' solve, bit for bit.
TEST(SolverMethodsTest, NonFiniteSettingsActAsTheirDefaults) {
    for (const float bad : {NAN, INFINITY, -INFINITY}) {
        for (SolverMethod method :
             {SolverMethod::truncated, SolverMethod::dls, SolverMethod::sdls}) {
            Arm poisoned(10, 30, Vec3(0, 0.5f, 1.5f));
            Arm plain(10, 30, Vec3(0, 0.5f, 1.5f));
            poisoned.skeleton.solver_settings = settings_for(method);
            plain.skeleton.solver_settings = settings_for(method);
            poisoned.skeleton.solver_settings.truncation_tolerance = bad;
            poisoned.skeleton.solver_settings.damping = bad;
            poisoned.skeleton.solver_settings.sdls_gamma_max = bad;
            poisoned.skeleton.solve(5);
            plain.skeleton.solve(5);
            const std::string name = Linkra::method_name(method);
            EXPECT_EQ(poisoned.angle(0), plain.angle(0)) << name << " " << bad;
            EXPECT_EQ(poisoned.angle(1), plain.angle(1)) << name << " " << bad;
        }
    }
}

// A non-finite goal puts a non-finite value into the error, a non-finite angle into the
// Jacobian: the iteration makes no step and says so, whatever the method.
TEST(SolverMethodsTest, NonFiniteJacobianOrErrorMakesNoStepAndIsReported) {
    for (SolverMethod method : Linkra::kSolverMethods) {
        const std::string name = Linkra::method_name(method);
        Arm far(10, 30, Vec3(0, NAN, 1));
        far.skeleton.solver_settings.method = method;
        far.skeleton.solve(1);
        EXPECT_EQ(far.angle(0), 10) << name;
        EXPECT_EQ(far.angle(1), 30) << name;
        EXPECT_TRUE(far.skeleton.solver_report.no_step) << name;

        Arm broken(10, 30, Vec3(0, 0, 1));
        broken.skeleton.solver_settings.method = method;
        broken.skeleton.joints[0]->dof_x.value = INFINITY;
        broken.skeleton.solve(1);
        EXPECT_TRUE(std::isnan(broken.angle(0)) || std::isinf(broken.angle(0))) << name;
        EXPECT_EQ(broken.angle(1), 30) << name;
        EXPECT_TRUE(broken.skeleton.solver_report.no_step) << name;

        // Back to a finite goal, the next iteration steps again.
        far.effector->goal = Vec3(0, 0, 1);
        far.skeleton.solve(1);
        EXPECT_NE(far.angle(1), 30) << name;
        EXPECT_FALSE(far.skeleton.solver_report.no_step) << name;
    }
    // Called alone, a decomposing method whose decomposition fails makes no step either.
    Jacobian J(INIT_ZEROS);
    J(1, 0) = INFINITY;
    ErrorVector E(INIT_ZEROS);
    E(1) = 1;
    SolverReport report;
    const Step steps[] = {Linkra::pseudoinverse_step(J, E, report),
                          Linkra::truncated_step(J, E, 0.01f, report),
                          Linkra::damped_step(J, E, 0.5f, report),
                          Linkra::selectively_damped_step(J, E, 0.5f, report)};
    for (const Step& step : steps) {
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(step(i), 0) << i;
        }
    }
    EXPECT_TRUE(report.no_step);
}

// The transpose step's fit divides sums of squares of the error: for a goal 1e20 away they
// overflowed to infinity over infinity.
TEST(SolverMethodsTest, TransposeStepStaysFiniteForAFarGoal) {
    Arm arm(10, 30, Vec3(0, 1e20f, 1e20f));
    arm.skeleton.solver_settings.method = SolverMethod::transpose;
    arm.skeleton.solve(1);
    EXPECT_TRUE(std::isfinite(arm.angle(0)));
    EXPECT_TRUE(std::isfinite(arm.angle(1)));
    EXPECT_NE(arm.angle(1), 30);
}

TEST(SolverMethodsTest, NamesGoBothWays) {
    for (SolverMethod method : Linkra::kSolverMethods) {
        SolverMethod parsed = SolverMethod::pseudoinverse;
        ASSERT_TRUE(Linkra::method_from_name(Linkra::method_name(method), parsed));
        EXPECT_EQ(parsed, method);
    }
    SolverMethod unchanged = SolverMethod::dls;
    EXPECT_FALSE(Linkra::method_from_name("DLS", unchanged));
    EXPECT_FALSE(Linkra::method_from_name("", unchanged));
    EXPECT_EQ(unchanged, SolverMethod::dls);
    EXPECT_STREQ(Linkra::method_name(SolverMethod::pseudoinverse), "pseudoinverse");
    EXPECT_STREQ(Linkra::method_name(SolverMethod::sdls), "sdls");
}

}  // namespace
