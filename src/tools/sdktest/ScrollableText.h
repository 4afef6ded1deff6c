#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"

namespace parkgame {

// A scrolling log console on a text: appended lines are wrapped to the width of the text area, continued
// pieces indented by four blanks, and each line coloured with rich-text markup. The text area grows with the
// lines; the text itself is only ever added to, never rebuilt, so a long console stays cheap to append to.
class ScrollableText : public engine::Behaviour {
    ENGINE_COMPONENT(ScrollableText, engine::Behaviour)
public:
    static constexpr std::string_view kIndent = "    ";

    std::vector<std::string> messages;
    std::vector<std::string> nowMessage;
    int pageCount = 10;
    engine::Ref<engine::Text> textCompoment;
    // Characters per line. Below 1 (before the first width is known, or on an empty text area) lines are not
    // cut at all.
    int widthCharLimit = 0;
    engine::Vector2 fontSizeScale{1, 1};
    engine::Ref<engine::Scrollbar> scrollbar;
    std::string colorFormat = "<color={0}>{1}</color>";

    static void Describe(engine::TypeBuilder<ScrollableText>& t);

    void Append(std::string_view message);
    void Append(std::string_view message, engine::Color color);
    void ClearMessage();
    float GetTargetHeight(int lineCount) const;
    // The width of the text area in characters of the font size and scale.
    void UpdateWidthCharLimit();
    // "#RRGGBBAA" in upper-case hexadecimal.
    static std::string ColorText(engine::Color color);
    // Lines of one message: split at line breaks, trimmed at the end, cut to the width limit.
    static std::vector<std::string> WrapLines(std::string_view message, int widthLimit);

    void Start() override { ClearMessage(); }
    void Update() override { UpdateWidthCharLimit(); }

private:
    void FitHeight();
};

} // namespace parkgame
