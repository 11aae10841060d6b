#pragma once

// The unit shapes of URDF visuals, centred on the origin and grey: a box of side 1, a cylinder
// of radius 1 and length 1 along z, and a sphere of radius 1 (see Linkra::UrdfVisual).

#include "app/meshes/triangle_mesh.h"

TriangleMesh unit_box();
// Round enough that a link's cylinder or sphere shows no facets at the demo's sizes.
TriangleMesh unit_cylinder();
TriangleMesh unit_sphere();
