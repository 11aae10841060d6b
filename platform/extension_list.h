#pragma once

// Lookup in the space-separated extension lists that GLX and WGL report.

namespace Zeph::Native {

// Whether name stands in extensions as a whole word; a null list names nothing.
bool extension_listed(const char* extensions, const char* name);

}  // namespace Zeph::Native
