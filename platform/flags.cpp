/*
 * Defines the named Button and Style constants; each nonzero one is a distinct bit, so any set of
 * them combines with | without overlap.
 */
#include "platform/flags.h"

namespace Zeph::Flags {

const Button BUTTON_NONE(0);
const Button BUTTON_MINIMIZE(1);
const Button BUTTON_MAXIMIZE(2);
const Button BUTTON_CLOSE(4);

const Style STYLE_NONE(0);
const Style STYLE_BORDER(1);
const Style STYLE_TOOL(2);
const Style STYLE_RESIZABLE(4);
const Style STYLE_TITLEBAR(8);

}  // namespace Zeph::Flags
