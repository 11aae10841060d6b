/*
 * Fills the Jacobian a solver iteration would see at the current pose, then reduces it through an
 * SVD to its singular values and a numerical rank.
 */
#include "app/arm_jacobian.h"

#include <algorithm>
#include <limits>

#include "kinematics/pseudoinverse.h"

JacobianSummary summarize_jacobian(const Linkra::Skeleton& skeleton) {
    // The same matrix as a solver iteration fills: three rows per effector, one column per
    // enabled degree of freedom, within the solver's capacity of 6 x 8.
    Matrix<float, 6, 8> J(INIT_ZEROS);
    int row = 0;
    int columns = 0;
    for (const auto& body : skeleton.bodies) {
        for (const auto& effector : body->effectors) {
            const Vec3 p = effector->world_position();
            // column restarts at 0 for every effector, so each effector's three rows line up under
            // the same joint columns; columns keeps where the last effector stopped.
            int column = 0;
            for (const auto& joint : skeleton.joints) {
                joint->add_jacobian_columns(J, row, column, p);
            }
            columns = column;
            row += 3;
        }
    }
    // Clamped to the fixed 6 x 8 matrix.
    const int rows = std::min(row, 6);
    columns = std::min(columns, 8);

    const auto decomposition = Linkra::jacobi_svd(J);
    JacobianSummary summary;
    // Zero padding outside the rows x columns block only adds zero singular values, so keeping the
    // first min(rows, columns) drops them.
    const int count = std::min(rows, columns);
    for (int i = 0; i < count; ++i) {
        summary.singular_values.push_back(decomposition.singularValues()(i));
    }
    if (count > 0) {
        // Example: a 3 x 4 block whose largest value is 2 gives a tolerance of 4 x 2 x 1.19e-7,
        // about 9.5e-7, and values at or below it do not count. With count 0 the rank stays 0.
        const float tolerance = static_cast<float>(std::max(rows, columns)) *
                                summary.singular_values[0] * std::numeric_limits<float>::epsilon();
        summary.rank = static_cast<int>(
            std::count_if(summary.singular_values.begin(), summary.singular_values.end(),
                          [tolerance](float sigma) { return sigma > tolerance; }));
    }
    return summary;
}
