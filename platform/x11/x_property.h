#pragma once

// Reading the 32-bit list properties (atoms, states) that window managers keep on windows.

#include <X11/Xlib.h>

#include <vector>

namespace Zeph::Native::X11 {

// Up to max_items items of a format-32 property of the given type (Xlib hands them over as
// longs); empty when the property is missing, of another type or cannot be read.
std::vector<unsigned long> read_property(Display* display, Window window, Atom property, Atom type,
                                         long max_items);

}  // namespace Zeph::Native::X11
