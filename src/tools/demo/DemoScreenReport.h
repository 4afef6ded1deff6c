#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"
#include "src/tools/sdktest/ScrollableText.h"

namespace parkgame {

// Writes to the log what a headless run would otherwise only show on screen: each new console line, a
// watched text when it changes, and the message of the open dialog when it opens, changes or closes.
class DemoScreenReport : public engine::Behaviour {
    ENGINE_COMPONENT(DemoScreenReport, engine::Behaviour)
public:
    std::vector<engine::Ref<ScrollableText>> consoles;
    std::vector<engine::Ref<engine::Text>> texts;
    bool reportDialog = true;

    static void Describe(engine::TypeBuilder<DemoScreenReport>& t) {
        t.field("consoles", &DemoScreenReport::consoles)
            .field("texts", &DemoScreenReport::texts)
            .field("reportDialog", &DemoScreenReport::reportDialog);
    }

    void LateUpdate() override;

private:
    void ReportConsoles();
    void ReportTexts();
    void ReportDialog();

    std::vector<std::size_t> consoleLines_;
    std::vector<std::string> shownTexts_;
    std::string dialog_;
};

} // namespace parkgame
