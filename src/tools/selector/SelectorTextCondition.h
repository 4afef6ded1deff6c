/*
 * Declares a selector step with four filter lists, which CullResult applies in the order they are
 * declared; an empty list adds no filter.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "src/tools/selector/SelectorCondition.h"

namespace parkgame {

// Culls UI texts by their font and font style.
class SelectorTextCondition : public SelectorCondition {
    ENGINE_COMPONENT(SelectorTextCondition, SelectorCondition)
public:
    // A null entry matches the texts that have no font.
    std::vector<std::shared_ptr<engine::Font>> exceptFonts;
    std::vector<std::shared_ptr<engine::Font>> expectFonts;
    std::vector<engine::FontStyle> exceptFontsStyle;
    std::vector<engine::FontStyle> expectFontsStyle;

    static void Describe(engine::TypeBuilder<SelectorTextCondition>& t);

    // Also makes engine::Text the target type.
    void Reset() override;
    void CullResult() override;
    void CullObjectByExceptFont(const std::shared_ptr<engine::Font>& font);
    void CullObjectByExpectFont(const std::vector<std::shared_ptr<engine::Font>>& list);
    // Compares the whole style value, so a combined style is not matched by one of its parts.
    void CullObjectByExceptFontStyle(engine::FontStyle style);
    // Results that are not texts stay.
    void CullObjectByExpectFontStyle(const std::vector<engine::FontStyle>& list);
};

} // namespace parkgame
