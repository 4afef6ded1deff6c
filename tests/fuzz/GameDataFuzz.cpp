// The game-data file (gde_data).
#include "packages/gamedata/DataFile.h"
#include "tests/fuzz/FuzzTarget.h"

PARK_FUZZ_QUIET

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The result is dropped; what counts is that the reader survives any bytes.
    gamedata::ReadDataFile(fuzzing::Text(data, size), "fuzz.json");
    return 0;
}
