#pragma once

#include "packages/tween/detail/Record.h"

namespace tween::detail {

// Moving tweens and sequences along their time, with their callbacks. Every function here runs
// game code and expects to be called inside a Pool::Busy scope.

// Reads the start value (unless From fixed it), works out the change, and runs the start
// callback when `runCallbacks`.
void Begin(Record& record, bool runCallbacks);
// Advances a record that plays by itself by `seconds` of its own time.
void Advance(Record& record, double seconds);
// Jumps to the end of the last loop (of the current one when the loops never end) and completes.
void CompleteNow(Record& record);
// Back to the start of the first loop, paused; the start value stays the one read at the start.
void Rewind(Record& record, bool includeDelay);

// The time a record plays: all its loops; a sequence is locked first.
float PlayLength(Record& record);
// The time a record takes in a sequence: its delay and all its loops.
float SpanOf(Record& record);
// Fixes a sequence's layout: where each item begins and how long it plays.
void Lock(Record& sequence);

// Runs a callback of the record, logging what it throws. False when the record was killed by it.
bool Run(Record& record, Callback& callback);

} // namespace tween::detail
