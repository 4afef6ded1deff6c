/*
 * Checks a number display that writes text with pictures, one slot per character. The fixture
 * builds the font data and the slots and has the component collect them; a test then sets options,
 * calls SetText and reads the outcome back through Row or from the slots themselves. Other tests
 * cover the plain text used in place of pictures, the width limit, and the font data on its own:
 * how it sorts its pictures and loads from a file.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "src/ui/ImageNumberFont.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using parkgame::ImageNumberFont;
using parkgame::ImageNumberFontData;

// Only the texture is given a name; the names that Row reads from the sprites come from there.
std::shared_ptr<engine::Sprite> Picture(const std::string& name, int width = 10) {
    auto texture = std::make_shared<engine::Texture2D>(width, 16);
    texture->name = name;
    return engine::Sprite::Create(texture, engine::Rect(0, 0, static_cast<float>(width), 16));
}

// A row of five slots, each 20 wide, with a font whose pictures are named after their characters.
class ImageNumberFontTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        auto data = std::make_shared<ImageNumberFontData>();
        // Pushed in digit order, so a digit's value is also its index: entry 7 is the picture of
        // "7", which a later test replaces.
        for (char digit : std::string("0123456789")) {
            data->numberSpriteArray.push_back(Picture(std::string(1, digit)));
        }
        data->dotSpriteArray.push_back(Picture("."));
        data->dollarSpriteArray.push_back(Picture("$"));
        engine::Canvas* canvas = MakeCanvas("Canvas");
        font = MakeBox("Coins", canvas->transform(), {0, 0}, {100, 20})->gameObject()->AddComponent<ImageNumberFont>();
        font->fontData = data;
        for (int i = 0; i < 5; ++i) {
            engine::RectTransform* slot = MakeBox("Slot", font->transform(), {0, 0}, {20, 20});
            slot->gameObject()->AddComponent<engine::LayoutElement>()->setMinWidth(20);
            MakeImage("Picture", slot, {0, 0}, {20, 20});
        }
        // Collects the slots into elements and elementImages, so it has to come after the loop
        // that creates them.
        font->GetItems();
    }
    // The row as it reads: each slot's character, "_" for a hidden slot.
    std::string Row() const {
        std::string row;
        for (std::size_t i = 0; i < font->elements.size(); ++i) {
            const auto& picture = font->elementImages[i]->sprite();
            // && binds tighter than ?:, so a slot gives its picture's name only when it is active
            // and has a picture; otherwise it gives "_".
            row += font->elements[i]->activeSelf() && picture ? picture->name : "_";
        }
        return row;
    }
    ImageNumberFont* font = nullptr;
};

TEST_F(ImageNumberFontTest, TheSlotsShowTheKnownCharactersAlignedAndTrimmed) {
    struct Case {
        const char* text;
        bool fromRight;
        bool trimHead;
        const char* row;
    };
    // Characters without a picture, such as the x and the blank in "4x2 ", take no slot. Trimming
    // drops leading zeros but keeps one digit, so "000" gives "0". When the text is too long its
    // first five characters stay, even when filling from the right.
    const Case cases[] = {
        {"42", true, true, "___42"},      {"00042", true, true, "___42"}, {"042", true, true, "___42"},
        {"0", true, true, "____0"},       {"000", true, true, "____0"},   {"042", false, true, "_42__"},
        {"042", true, false, "__042"},    {"4x2 ", true, true, "___42"},  {"$1.5", true, true, "_$1.5"},
        {"1234567", true, true, "12345"}, {"", true, true, "_____"},
    };
    for (const Case& c : cases) {
        font->fillinfoFromRight = c.fromRight;
        font->trimHead = c.trimHead;
        font->SetText(c.text);
        EXPECT_EQ(Row(), c.row) << "\"" << c.text << "\" from the right " << c.fromRight << ", trimmed " << c.trimHead;
    }
}

TEST_F(ImageNumberFontTest, ATextLongerThanTheRowIsReported) {
    engine::LogCapture log;
    font->SetText("1234567");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has 7 characters for 5 slots"));
}

TEST_F(ImageNumberFontTest, APlainTextTakesThePlaceOfThePictures) {
    font->normalText =
        MakeBox("Plain", font->transform()->parent(), {0, 0}, {100, 20})->gameObject()->AddComponent<engine::Text>();
    font->SetText("1200");
    EXPECT_EQ(font->normalText->text(), "1200");
    EXPECT_EQ(Row(), "_____");
    // The plain text stands beside the row, not under it, so disabling the component has to hide
    // it explicitly.
    font->setEnabled(false);
    EXPECT_FALSE(font->normalText->gameObject()->activeSelf());
    font->setEnabled(true);
    EXPECT_TRUE(font->normalText->gameObject()->activeSelf());
}

TEST_F(ImageNumberFontTest, AWidthLimitScalesTheRowDownOnly) {
    // Five slots of 20 need 100, so the scale is 50 / 100 = 0.5. Two slots need 40, which fits,
    // and the scale goes back to 1 rather than up to 1.25.
    font->limitWidth = 50;
    font->SetText("12345");
    EXPECT_FLOAT_EQ(font->CurrentWidth, 100);
    ui_test::ExpectNear(font->transform()->localScale(), {0.5f, 0.5f, 0.5f}, "five slots of 20 in 50");
    font->SetText("12");
    ui_test::ExpectNear(font->transform()->localScale(), {1, 1, 1}, "two slots fit");
}

TEST_F(ImageNumberFontTest, TheSetUpNamesTheSlotsAndAFilledSlotTakesItsPicturesSize) {
    EXPECT_EQ(font->elements[0]->name(), "Element1");
    EXPECT_EQ(font->elements[4]->name(), "Element5");
    // One digit filled from the right lands in the last slot, index 4, whose picture goes from 20
    // by 20 to the sprite's 14 by 16.
    font->fontData->numberSpriteArray[7] = Picture("7", 14);
    font->SetText("7");
    ui_test::ExpectNear(font->elementImages[4]->rectTransform()->sizeDelta(), {14, 16}, "natural size");
}

TEST_F(ImageNumberFontTest, DigitPicturesSortTheWayAReaderOrdersThem) {
    ImageNumberFontData data;
    // The order ignores case and compares character by character, not by number: "num_10" comes
    // before "num_9" because 1 sorts before 9, and the capital in "Num_1" does not move it ahead
    // of "num_0".
    for (const char* name : {"num_9", "Num_1", "num_10", "num_0"}) {
        data.numberSpriteArray.push_back(Picture(name));
    }
    data.SortNumberSprite();
    std::string order;
    for (const auto& sprite : data.numberSpriteArray) {
        order += sprite->name + " ";
    }
    EXPECT_EQ(order, "num_0 Num_1 num_10 num_9 ");
}

TEST_F(ImageNumberFontTest, FontDataComesFromAFileAndADamagedFileGivesNone) {
    // The named picture is not written here, yet its entry still counts in the array.
    WriteFile(
        "resources/Font/Coins.json",
        R"({"numberSpriteArray": [{"asset": "UI/none"}], "numberSpriteString": "0", "refreshSpriteArray": false})");
    // A number where a string belongs makes the whole load return null, with an error naming the
    // file and the field.
    WriteFile("resources/Font/Broken.json", R"({"numberSpriteString": 12})");
    engine::LogCapture log;
    auto coins = engine::Resources::Load<ImageNumberFontData>("Font/Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->numberSpriteString, "0");
    EXPECT_EQ(coins->numberSpriteArray.size(), 1u);
    EXPECT_FALSE(coins->refreshSpriteArray);
    EXPECT_EQ(engine::Resources::Load<ImageNumberFontData>("Font/Broken"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Broken.json, field numberSpriteString"));
}

} // namespace
