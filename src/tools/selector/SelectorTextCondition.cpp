/*
 * Filters the UI texts among the selector's results, first by font and then by font style. For
 * each of the two, CullResult applies the except list item by item and then the expect list in one
 * go. An expect list has to be tested as a whole because a text needs to match just one of its
 * entries; a pass per entry would demand them all at once.
 */
#include "src/tools/selector/SelectorTextCondition.h"

#include <algorithm>

namespace parkgame {

void SelectorTextCondition::Describe(engine::TypeBuilder<SelectorTextCondition>& t) {
    t.field("exceptFonts", &SelectorTextCondition::exceptFonts)
        .field("expectFonts", &SelectorTextCondition::expectFonts)
        .field("exceptFontsStyle", &SelectorTextCondition::exceptFontsStyle)
        .field("expectFontsStyle", &SelectorTextCondition::expectFontsStyle);
}

void SelectorTextCondition::Reset() {
    SelectorCondition::Reset();
    // Set after the base Reset so that nothing done there can replace the text type.
    SetTargetType(engine::Text::StaticType());
}

void SelectorTextCondition::CullResult() {
    if (!CleanResults()) {
        return;
    }
    for (const auto& font : exceptFonts) {
        CullObjectByExceptFont(font);
    }
    // No font is found in an empty list, so running the step with one would reject every text; the
    // check makes empty mean no demand.
    if (!expectFonts.empty()) {
        CullObjectByExpectFont(expectFonts);
    }
    for (engine::FontStyle style : exceptFontsStyle) {
        CullObjectByExceptFontStyle(style);
    }
    if (!expectFontsStyle.empty()) {
        CullObjectByExpectFontStyle(expectFontsStyle);
    }
}

void SelectorTextCondition::CullObjectByExceptFont(const std::shared_ptr<engine::Font>& font) {
    // Pointers are compared, so two separate Font objects count as different even if they look the
    // same.
    RemoveWhere<engine::Text>([&](const engine::Text& text) { return text.font == font; });
}

void SelectorTextCondition::CullObjectByExpectFont(const std::vector<std::shared_ptr<engine::Font>>& list) {
    KeepWhere<engine::Text>(
        [&](const engine::Text& text) { return std::find(list.begin(), list.end(), text.font) != list.end(); });
}

void SelectorTextCondition::CullObjectByExceptFontStyle(engine::FontStyle style) {
    RemoveWhere<engine::Text>([&](const engine::Text& text) { return text.fontStyle == style; });
}

void SelectorTextCondition::CullObjectByExpectFontStyle(const std::vector<engine::FontStyle>& list) {
    // The test is negated because this step removes: a style that is not found in the list sends
    // the text out.
    RemoveWhere<engine::Text>(
        [&](const engine::Text& text) { return std::find(list.begin(), list.end(), text.fontStyle) == list.end(); });
}

} // namespace parkgame
