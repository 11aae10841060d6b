#pragma once

// The words of the line that a debug context prints for every OpenGL debug message.

namespace Zeph {

// The word for a debug-message severity, source or type; nullptr for a value outside the
// known lists.
const char* debug_severity_word(unsigned severity);
const char* debug_source_word(unsigned source);
const char* debug_type_word(unsigned type);

// The callback that a debug context registers with the context itself as `user`: prints one
// line per message and ends the process abnormally after any message that is not a
// notification. Messages 131185, 131186 and 131218 are ignored.
void debug_message_callback(unsigned source, unsigned type, unsigned id, unsigned severity,
                            int length, const char* message, const void* user);

}  // namespace Zeph
