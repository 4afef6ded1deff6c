/*
 * Logs the given text behind prefix, passing itself along as context.
 */
#include "src/tools/demo/DemoNote.h"

#include "engine/log/Debug.h"

namespace parkgame {

void DemoNote::Note(const std::string& text) {
    engine::Debug::Log(prefix + text, this);
}

} // namespace parkgame
