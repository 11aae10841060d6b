#pragma once

// The one routine through which every operation states its preconditions.
//
// A failed check has no effect on the program: nothing is printed and execution continues
// past it. Tests install an observer to see each failed check and its formatted message.

namespace IkMath {

void check_precondition(bool condition, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

// Receives the formatted message of every failed check while installed.
using PreconditionObserver = void (*)(const char* message, void* user_data);

// Installs the observer (or removes it with nullptr). Only tests install one.
void set_precondition_observer(PreconditionObserver observer, void* user_data);

}  // namespace IkMath
