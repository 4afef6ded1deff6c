/*
 * Checks how a text console cuts, colours and stores its lines and sizes its area to fit them. An
 * append is split at line breaks, wrapped at the character limit and wrapped in a colour tag; the
 * results land in nowMessage for the last call and in messages for the whole history, from which
 * the text is built. The limit comes from the area's width during a frame, so the fixture runs one
 * before the tests append.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "src/tools/sdktest/ScrollableText.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::ScrollableText;

// A console on a text area 400 units wide with font size 20, the default scale: 20 characters a line.
class ScrollableTextTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::Canvas* canvas = MakeCanvas("Canvas");
        engine::RectTransform* area = MakeBox("Console", canvas->transform(), {0, 0}, {400, 100});
        text_ = area->gameObject()->AddComponent<engine::Text>();
        text_->setFontSize(20);
        console_ = area->gameObject()->AddComponent<ScrollableText>();
        // Set before the first frame, in which the console measures the text's width and clears
        // itself.
        console_->textCompoment = text_;
        Frames(1);
    }
    float Height() const { return text_->rectTransform()->rect().height; }

    engine::Text* text_ = nullptr;
    ScrollableText* console_ = nullptr;
};

TEST_F(ScrollableTextTest, TheWidthGivesTheCharactersPerLineAndLongLinesWrapIndented) {
    EXPECT_EQ(console_->widthCharLimit, 20);
    const std::string line(45, 'a');
    console_->Append(line);
    // The 45 characters are cut into 20, 20 and 5. The four spaces of indent come on top of the
    // limit, so a continued line can be 24 characters long.
    const std::vector<std::string> expected = {"<color=#FFFFFFFF>" + std::string(20, 'a') + "</color>",
                                               "<color=#FFFFFFFF>    " + std::string(20, 'a') + "</color>",
                                               "<color=#FFFFFFFF>    " + std::string(5, 'a') + "</color>"};
    EXPECT_EQ(console_->nowMessage, expected);
    EXPECT_EQ(console_->messages, expected);
    // A line break goes in front of each line, so the text also starts with one.
    EXPECT_EQ(text_->text(), "\n" + expected[0] + "\n" + expected[1] + "\n" + expected[2]);
}

TEST_F(ScrollableTextTest, LinesAreColouredAsEightBitUpperCaseHex) {
    struct Case {
        engine::Color color;
        const char* text;
    };
    // Channels are rounded to the nearest step of 255: 0.5 gives 127.5 and so 80 in hex, 0.25
    // gives 63.75 and so 40.
    for (const Case& each : {Case{engine::Color::white(), "#FFFFFFFF"}, Case{engine::Color::blue(), "#0000FFFF"},
                             Case{engine::Color(1, 0.5f, 0, 0.25f), "#FF800040"}}) {
        EXPECT_EQ(ScrollableText::ColorText(each.color), each.text);
    }
    console_->Append("blue", engine::Color::blue());
    EXPECT_EQ(console_->nowMessage, std::vector<std::string>{"<color=#0000FFFF>blue</color>"});
}

TEST_F(ScrollableTextTest, TheAreaIsSizedForAPageAtLeastAndGrowsWithTheLines) {
    EXPECT_FLOAT_EQ(Height(), 200) << "cleared at start: 10 lines of 20";
    for (int line = 0; line < 4; ++line) {
        console_->Append("line " + std::to_string(line));
    }
    // Four lines need only 80 units, so the page minimum of 200 holds; twelve lines need 12 * 20 =
    // 240 and pass it.
    EXPECT_FLOAT_EQ(Height(), 200);
    for (int line = 4; line < 12; ++line) {
        console_->Append("line " + std::to_string(line));
    }
    EXPECT_FLOAT_EQ(Height(), 240);
    // The target height itself has no minimum: three lines of 20 give 60.
    EXPECT_FLOAT_EQ(console_->GetTargetHeight(3), 60);

    console_->ClearMessage();
    EXPECT_TRUE(console_->messages.empty());
    EXPECT_EQ(text_->text(), "");
    EXPECT_FLOAT_EQ(Height(), 200);
}

TEST_F(ScrollableTextTest, EmptyPartsGiveNoLinesAndLineBreaksSplit) {
    console_->Append("one");
    console_->Append("");
    EXPECT_TRUE(console_->nowMessage.empty()) << "the last append's lines are cleared";
    // Of the four parts only the second has text. Its trailing spaces are dropped, but the leading
    // tab is kept.
    console_->Append("  \n\ttwo  \n\n");
    EXPECT_EQ(console_->nowMessage.size(), 1u) << "blank parts give no line";
    EXPECT_EQ(console_->messages.size(), 2u);
    EXPECT_EQ(console_->messages.back(), "<color=#FFFFFFFF>\ttwo</color>");
}

// Without a width (before the first frame, or on an empty area) a line is kept whole instead of being cut
// for ever.
TEST_F(ScrollableTextTest, AWidthBelowOneCharacterKeepsLinesWhole) {
    for (int width : {0, -3}) {
        EXPECT_EQ(ScrollableText::WrapLines("abcdefghij\nxyz", width), (std::vector<std::string>{"abcdefghij", "xyz"}));
    }
    text_->rectTransform()->setSizeDelta({0, 100});
    // The limit is measured again in a frame, so the new width counts only after this.
    Frames(1);
    EXPECT_EQ(console_->widthCharLimit, 0);
    console_->Append(std::string(45, 'b'));
    EXPECT_EQ(console_->nowMessage.size(), 1u);
}

TEST_F(ScrollableTextTest, WrappingCountsCharactersNotBytes) {
    // Each é takes two bytes in UTF-8, so a count of bytes would break the line after the first
    // one.
    EXPECT_EQ(ScrollableText::WrapLines("ééé", 2), (std::vector<std::string>{"éé", "    é"}));
}

} // namespace
