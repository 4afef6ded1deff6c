#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "engine/prefs/Prefs.h"

namespace {

// A file store in a fresh temporary folder, for as long as it lives.
class FileStore {
public:
    FileStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder_ = pattern;
        engine::Prefs::UseFile(folder_ / "prefs.db");
    }
    ~FileStore() {
        engine::Prefs::UseMemory();
        std::filesystem::remove_all(folder_);
    }
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

private:
    std::filesystem::path folder_;
};

void SetIntOnFile(benchmark::State& state) {
    FileStore store;
    int value = 0;
    for (auto _ : state) {
        engine::Prefs::SetInt("best lap", ++value);
    }
}

// The game saves progress under many keys; each set replaces one of a few hundred.
void SetStringOnFileAmongManyKeys(benchmark::State& state) {
    FileStore store;
    std::vector<std::string> keys;
    for (int number = 0; number < 500; ++number) {
        keys.push_back(fmt::format("level {} stars", number));
        engine::Prefs::SetString(keys.back(), "***");
    }
    std::size_t next = 0;
    for (auto _ : state) {
        engine::Prefs::SetString(keys[next], "**");
        next = (next + 1) % keys.size();
    }
}

void GetIntOnFile(benchmark::State& state) {
    FileStore store;
    engine::Prefs::SetInt("best lap", 7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::Prefs::GetInt("best lap"));
    }
}

} // namespace

BENCHMARK(SetIntOnFile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(SetStringOnFileAmongManyKeys)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(GetIntOnFile)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
