#pragma once

// The file's axis that the scene shows as up. Automatic: URDF's Z, unless the file is
// recognisably written for a Y-up world (file_up_axis in loaded_arm.h).

enum class UpAxis { automatic, x, y, z };

// "x", "y" or "z" to its axis; false for any other name.
bool up_axis_from_name(const char* name, UpAxis& axis);
// The axis's letter; "automatic" for the rule.
const char* up_axis_name(UpAxis axis);
