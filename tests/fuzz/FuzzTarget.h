#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/log/Debug.h"

// Each fuzz target reads one kind of outside data. Its log stays quiet: the fuzzer's own output says
// what it found.
namespace fuzzing {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Quiet() {
    engine::Debug::SetConsoleLevel(engine::LogLevel::None);
}

} // namespace fuzzing

#define PARK_FUZZ_QUIET                                                                                                \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                               \
        fuzzing::Quiet();                                                                                              \
        return 0;                                                                                                      \
    }
