/*
 * Wraps XGetWindowProperty to read one format-32 property of a given type into a vector, freeing
 * Xlib's buffer whenever one was returned.
 */
#include "platform/x11/x_property.h"

namespace Zeph::Native::X11 {

std::vector<unsigned long> read_property(Display* display, Window window, Atom property, Atom type,
                                         long max_items) {
    Atom actual_type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    // Offset and length count 32-bit units; a property of another type yields no items.
    if (XGetWindowProperty(display, window, property, 0, max_items, False, type, &actual_type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // For format 32, Xlib returns each item as a long even where long is 64 bits.
        const unsigned long* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr) {
        XFree(data);
    }
    return items;
}

}  // namespace Zeph::Native::X11
