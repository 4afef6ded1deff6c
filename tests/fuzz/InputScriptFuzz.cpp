// Input scripts of timed key presses, taps, drags and axis values.
#include "engine/input/InputScript.h"
#include "tests/fuzz/FuzzTarget.h"

PARK_FUZZ_QUIET

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ReadInputScript(fuzzing::Text(data, size), "fuzz.json");
    return 0;
}
