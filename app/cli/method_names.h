#pragma once

// The solver methods' names as the command line, its help and the controls list them: from
// Linkra's one table of methods, in its order.

#include <string>

// "pseudoinverse, truncated, dls, sdls, transpose" with last_separator before the last name in
// place of ", ", and default_note after the name of the method used when none is chosen.
std::string method_names(const char* last_separator, const char* default_note = "");
