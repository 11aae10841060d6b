#pragma once

// One rigid link: where it hangs on its parent joint, where its child joint sits, and the
// effectors fixed in it.

#include <memory>
#include <set>

#include "../math/matrix.h"
#include "effector.h"

namespace Linkra {

class JointBase;

class RigidBody {
  public:
    // Both attachments are poses in the body's own frame.
    RigidBody(const IkMath::Mat4& parent_attachment, const IkMath::Mat4& child_attachment);
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    // The new effector, owned by this body, with its goal unset.
    Effector* add_effector(const IkMath::Vec3& offset);

    // The child joint's pivot in the world (the attachment itself for a root body).
    IkMath::Mat4 child_attachment_transform() const;
    IkMath::Mat4 child_attachment_transform_displayed() const;
    // The body's own frame in the world (the world frame for a root body).
    IkMath::Mat4 frame_transform() const;
    IkMath::Mat4 frame_transform_displayed() const;

    JointBase* parent_joint = nullptr;
    IkMath::Mat4 parent_attachment;
    IkMath::Mat4 child_attachment;
    IkMath::Mat4 parent_attachment_inverse;
    // Ordered by address, as the solver's rows are.
    std::set<std::unique_ptr<Effector>> effectors;
};

}  // namespace Linkra
