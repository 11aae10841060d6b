#pragma once

// The solver-form forward kinematics of a whole skeleton for one solver iteration, with each
// joint's world transform computed once. The per-joint operations walk up from the root on
// every call, so filling the Jacobian through them recomputes every ancestor's transform for
// every joint and effector. The results are those of the per-joint operations, bit for bit:
// the same products in the same order. Valid only while no solver value changes.

#include <cstddef>
#include <memory>
#include <vector>

#include "../math/matrix.h"
#include "effector.h"
#include "joint_base.h"
#include "rigid_body.h"

namespace Linkra {

class Skeleton;

class SolverPose {
  public:
    struct Entry {
        IkMath::Mat4 world;
        bool known;
    };

    // Computes nothing yet: each transform is computed when first needed.
    explicit SolverPose(const std::vector<std::unique_ptr<JointBase>>& joints);
    // The same for every joint of the skeleton, whatever their number: past kCapacity they are
    // kept in the skeleton's storage, sized when its joints change.
    explicit SolverPose(const Skeleton& skeleton);
    SolverPose(const SolverPose&) = delete;
    SolverPose& operator=(const SolverPose&) = delete;

    // joint.world_transform().
    IkMath::Mat4 world_transform(const JointBase& joint);
    // effector.world_position().
    IkMath::Vec3 world_position(const Effector& effector);
    // effector.world_rotation().
    IkMath::Mat3 world_rotation(const Effector& effector);

  private:
    IkMath::Mat4 frame_transform(const RigidBody& body);
    IkMath::Mat4 child_attachment_transform(const RigidBody& body);

    // The first this many joints of the list keep their transforms here, on the stack, so
    // that the solver allocates nothing; made from the joints alone, the others are computed
    // anew on every request.
    static constexpr std::size_t kCapacity = 16;

    const std::vector<std::unique_ptr<JointBase>>& joints_;
    std::size_t count_;
    Entry in_place_[kCapacity];
    Entry* entries_;
};

}  // namespace Linkra
