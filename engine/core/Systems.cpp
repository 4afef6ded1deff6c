/*
 * Keeps a list of callbacks for each stage, sorted by order number as they are added, and runs a
 * stage's list from front to back.
 */
#include "engine/core/Systems.h"

#include <algorithm>
#include <map>
#include <vector>

namespace engine {

namespace {
struct Entry {
    int order;
    std::function<void()> run;
};
std::map<Stage, std::vector<Entry>>& Table() {
    // Made on first use, so that static initialisers in other files can register at any time.
    static std::map<Stage, std::vector<Entry>> table;
    return table;
}
} // namespace

void Systems::Add(Stage stage, int order, std::function<void()> run) {
    auto& entries = Table()[stage];
    // The upper bound puts equal orders in the order they were added.
    auto position = std::upper_bound(entries.begin(), entries.end(), order,
                                     [](int value, const Entry& entry) { return value < entry.order; });
    entries.insert(position, Entry{order, std::move(run)});
}

void Systems::Run(Stage stage) {
    auto found = Table().find(stage);
    if (found == Table().end()) {
        return;
    }
    for (const Entry& entry : found->second) {
        entry.run();
    }
}

} // namespace engine
