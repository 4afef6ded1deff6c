// The script of the ads stand-in.
#include "packages/ads/AdsScript.h"
#include "tests/fuzz/FuzzTarget.h"

PARK_FUZZ_QUIET

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ads::AdsScript::Parse(fuzzing::Text(data, size), "fuzz.json");
    return 0;
}
