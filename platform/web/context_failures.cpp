#include "platform/native.h"

namespace Zeph::Native {

// WebGL2 has one version and no profiles: only the context itself can be missing.
std::string context_failure_text(ContextFailure, int, int, const char*) {
    return "the browser gives this page no WebGL2 context; turn on its hardware acceleration or "
           "use a browser with WebGL2";
}

}  // namespace Zeph::Native
