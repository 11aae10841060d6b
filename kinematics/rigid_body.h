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
    RigidBody(const Mat4& parent_attachment, const Mat4& child_attachment);
    RigidBody(const RigidBody&) = delete;
    RigidBody& operator=(const RigidBody&) = delete;

    // The new effector, owned by this body, with its goal unset.
    Effector* add_effector(const Vec3& offset);

    // The child joint's pivot in the world (the attachment itself for a root body).
    Mat4 child_attachment_transform() const;
    Mat4 child_attachment_transform_displayed() const;
    // The body's own frame in the world (the world frame for a root body).
    Mat4 frame_transform() const;
    Mat4 frame_transform_displayed() const;

    JointBase* parent_joint = nullptr;
    Mat4 parent_attachment;
    Mat4 child_attachment;
    Mat4 parent_attachment_inverse;
    // Ordered by address, as the solver's rows are.
    std::set<std::unique_ptr<Effector>> effectors;
};

}  // namespace Linkra
