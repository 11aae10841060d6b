/*
 * Converts between up axes and their names; only x, y and z parse, so automatic's name never maps
 * back to an axis.
 */
#include "app/scene/up_axis.h"

#include <cstring>
#include <initializer_list>

bool up_axis_from_name(const char* name, UpAxis& axis) {
    // Matched against up_axis_name, so the names live in one place.
    for (const UpAxis candidate : {UpAxis::x, UpAxis::y, UpAxis::z}) {
        if (std::strcmp(name, up_axis_name(candidate)) == 0) {
            axis = candidate;
            return true;
        }
    }
    return false;
}

const char* up_axis_name(UpAxis axis) {
    switch (axis) {
        case UpAxis::x:
            return "x";
        case UpAxis::y:
            return "y";
        case UpAxis::z:
            return "z";
        case UpAxis::automatic:
            break;
    }
    return "automatic";
}
