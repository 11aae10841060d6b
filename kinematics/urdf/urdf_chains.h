#pragma once

// Which part of a parsed URDF model is solved: the tip links and every link on a path from the
// root to one of them, checked for joints that a skeleton cannot carry.

#include <set>
#include <string>
#include <vector>

#include <urdf_model/model.h>

namespace Linkra {

struct UrdfChains {
    std::vector<std::string> tips;
    std::set<std::string> links;
    // The movable joints on the chains.
    int movable_joints = 0;
};

// The chains to the named tips (none: the leaf with the most movable joints above it, the
// first of `link_order` on a tie). False with `reason` (naming the joint or link) when a tip is
// missing or has no movable joint above it, or a joint on the chains cannot be solved.
bool select_chains(const urdf::ModelInterface& model, const std::vector<std::string>& link_order,
                   const std::vector<std::string>& named_tips, UrdfChains& chains,
                   std::string& reason);

}  // namespace Linkra
