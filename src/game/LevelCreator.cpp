/*
 * Thins out a level template at random. What is taken out of the two lists survives, and what
 * remains in them is destroyed at the end.
 */
#include "src/game/LevelCreator.h"

#include "engine/log/Debug.h"
#include "engine/platform/Random.h"

namespace parkgame {

namespace {

// Removes only the list entry, which spares the object from the later destruction. The list must
// not be empty.
void RemoveRandom(std::vector<engine::Ref<engine::GameObject>>& list) {
    list.erase(list.begin() + engine::Random::Range(0, static_cast<int>(list.size())));
}

} // namespace

void LevelCreator::Describe(engine::TypeBuilder<LevelCreator>& t) {
    t.field("missionlist", &LevelCreator::missionlist)
        .field("finallist", &LevelCreator::finallist)
        .field("startpoint", &LevelCreator::startpoint)
        .field("number", &LevelCreator::number)
        .op("CreartLevel", &LevelCreator::CreartLevel);
}

void LevelCreator::CreartLevel() {
    // One mission more than `number` is needed, since the start point takes its place from a
    // leftover: 5 missions with `number` 4 leave exactly one.
    if (static_cast<int>(missionlist.size()) <= number || finallist.empty() || !startpoint) {
        engine::Debug::LogError("LevelCreator: needs more missions than " + std::to_string(number) +
                                ", a finish and a start point");
        return;
    }
    for (int i = 0; i < number; ++i) {
        RemoveRandom(missionlist);
    }
    const auto& start =
        missionlist[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(missionlist.size())))];
    startpoint->setPosition(start->transform()->position());
    startpoint->setRotation(start->transform()->rotation());
    RemoveRandom(finallist);
    // Lifts the start point 2.5 units along its own up axis, so the rotation has to be set before
    // this.
    startpoint->setPosition(startpoint->position() + startpoint->up() * 2.5f);
    for (auto* list : {&missionlist, &finallist}) {
        for (const auto& object : *list) {
            if (object) {
                engine::Object::DestroyImmediate(object.get());
            }
        }
        list->clear();
    }
}

} // namespace parkgame
