/*
 * Registers the static record as the observer on construction, passing this as its user pointer,
 * and removes it on destruction; record casts that pointer back and copies each message.
 */
#include "tests/support/precondition_recorder.h"

#include "math/precondition.h"

using IkMath::set_precondition_observer;

PreconditionRecorder::PreconditionRecorder() {
    set_precondition_observer(&record, this);
}

PreconditionRecorder::~PreconditionRecorder() {
    set_precondition_observer(nullptr, nullptr);
}

void PreconditionRecorder::record(const char* message, void* recorder) {
    static_cast<PreconditionRecorder*>(recorder)->messages_.emplace_back(message);
}
