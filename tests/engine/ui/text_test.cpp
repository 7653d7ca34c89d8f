/*
 * Follows text from its tags and characters through line breaking, shrinking and change of
 * language to what is shown. Parser and layout are called directly where single characters matter,
 * and labels where the finished text does. The last tests depend on which characters the fonts
 * have.
 */
#include "engine/data/assets.h"
#include "engine/platform/texts.h"
#include "engine/ui/text/text_layout.h"
#include "support/interface_test.h"

namespace Drevolt {
namespace {

using namespace Ui;
using TextTest = InterfaceTest;

// Puts the characters back into lines by their baseline, highest first, as y goes up. Those of one
// line need exactly the same y. A smallestScale of 1 forbids shrinking, so the text has to wrap.
std::vector<std::string> LinesOf(std::string_view text, float width) {
    std::map<float, std::u32string, std::greater<>> byBaseline;
    for (const auto& item : TextLayout(text, {.size = 20, .wraps = true, .smallestScale = 1}, {width, 500}).items)
        byBaseline[item.pen.y] += item.source.ch;
    std::vector<std::string> lines;
    for (const auto& [baseline, line] : byBaseline)
        lines.push_back(ToUtf8(line));
    return lines;
}

TEST_F(TextTest, TagsStyleTheirTextAndMayBeLeftOpen) {
    const auto chars = ParseRichText("a<color=#FF0000>b<size=45>c</color>d<sprite=15>");
    // These are a, b, c, d and the icon: tags take no place, and the size left open still holds
    // for d.
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_FALSE(chars[0].color);
    EXPECT_EQ(chars[2].color, Color::Hex(0xFF0000));
    EXPECT_FALSE(chars[3].color);
    EXPECT_EQ(chars[3].size, 45);
    EXPECT_TRUE(chars[4].icon);
}

TEST_F(TextTest, WhatIsNoTagIsShownAsItStands) {
    Label& label = AddLabel(canvas, "Label", Fill());
    // A malformed tag, or one whose value is out of range, stays in the text.
    for (const char* text : {"a < b > c", "<size=huge>", "<size=9999>", "<color=>", "<sprite=99>", "<", "<>"}) {
        label.SetText(text);
        EXPECT_EQ(label.PlainText(), text);
    }
    const std::string name = "<size=300><lt></b>";
    // Literal keeps the tags inside a name from working, while the label's own still does.
    label.SetText("<b>" + Label::Literal(name));
    EXPECT_EQ(label.PlainText(), name);
    // Two bytes of a three-byte character become one replacement mark.
    label.SetText("cut \xE4\xB8");
    EXPECT_EQ(label.PlainText(), "cut \uFFFD");
}

TEST_F(TextTest, LinesBreakBetweenWordsAndBetweenIdeographs) {
    using testing::ElementsAre;
    EXPECT_THAT(LinesOf("hold the bridge\nnow", 90), ElementsAre("hold the ", "bridge\n", "now"));
    // Four ideographs of 20 fit into 85, but the stop would then begin the next line, so 点 goes
    // down with it.
    EXPECT_THAT(LinesOf("占领据点。获胜", 85), ElementsAre("占领据", "点。获胜")) << "no line starts with a full stop";
    // A word wider than the line is broken inside.
    EXPECT_EQ(LinesOf("WWWWWWWW", 70).size(), 2u);
}

TEST_F(TextTest, TextShrinksBeforeItCountsAsClipped) {
    Label& label = AddLabel(canvas, "Label", Centered({2000, 50}), "Захват флага");
    // Measured while the label is 2000 wide, so this is the width of the unshrunk text.
    const std::vector<float> stops = label.CaretStops();
    const float width = stops.back() - stops.front();
    for (const auto& [share, clipped] : {std::pair{1.0f, false}, {0.7f, false}, {0.5f, true}}) {
        RectOf(label).size.x = width * share;
        EXPECT_EQ(label.IsClipped(), clipped) << share;
    }
}

TEST_F(TextTest, AKeyedLabelFollowsTheLanguageUntilItIsGivenAText) {
    Label& label = AddLabel(canvas, "Label", Fill(), Key("Menu/Loading"));
    // Even an inactive label has to follow the language.
    label.Self().SetActive(false);
    Texts::SetLanguage(Language::Russian);
    EXPECT_EQ(label.Text(), Texts::TableOf(Language::Russian).at("Menu/Loading"));
    label.SetText("42");
    Texts::SetLanguage(Language::Chinese);
    EXPECT_EQ(label.Text(), "42");
}

TEST(Names, LoseWhatCannotBeSeenAndMarksWithNothingToSitOn) {
    // A mark is judged by what is left before it: in the sixth pair the invisible character goes
    // and its mark too, while two marks stacked on one letter both stay.
    const std::pair<const char*, const char*> cases[] = {
        {"Ro\u2028ok\u2029", "Rook"},
        {"\u200BR\u200Do\uFEFFo\u00ADk\u2060", "Rook"},
        {"\u202EkooR\x7F\n", "kooR"},
        {"\u0301Rook \u0300\u0300", "Rook "},
        {"Vie\u0302\u0323t Nam", "Vie\u0302\u0323t Nam"},
        {"\u200B\u0301e\u0301", "e\u0301"},
        {"\u304B\u3099 \u3099", "\u304B\u3099 "},
        {"Отряд 名前 \U0001F600", "Отряд 名前 "},                             // no face has it
        {"R\U0001F44D\U0001F3FDo\u2764\uFE0Fok\U0001F1FA\U0001F1E6", "Rook"}, // nor these
        {"7\u0301 !\u0301 \u3002\u0301 x\u0301", "7 ! \u3002 x\u0301"}};      // marks sit on letters alone
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(Fonts::Showable(stored), shown) << stored;
}

TEST_F(TextTest, ACharacterThatNoFaceHasTakesNoRoomAndShowsNothing) {
    const auto widthOf = [](std::string_view text) {
        float width = 0;
        for (const TextLayout::Item& item : TextLayout(text, {.size = 20}, {1000, 50}).items) {
            EXPECT_EQ(item.IsDrawn(), item.Width() > 0) << ToUtf8({&item.source.ch, 1});
            width += item.Width();
        }
        return width;
    };
    // The three extra characters may stay in the layout, but with no width.
    EXPECT_FLOAT_EQ(widthOf("Ro\U0001F600o\u200Bk\U000E0041"), widthOf("Rook"));
}

TEST_F(TextTest, TheFontsHaveEveryCharacterOfEveryLanguageAndOfTheBotsNames) {
    // The ∞ is added to each text, so it is checked even if no table holds it; a line break needs
    // no glyph.
    for (const Language language : kLanguages)
        for (const auto& [key, text] : Texts::TableOf(language))
            for (const char32_t ch : FromUtf8(text + "∞"))
                EXPECT_TRUE(ch == '\n' || Fonts::HasGlyph(ch))
                    << CodeOf(language) << " " << key << " " << ToUtf8({&ch, 1});
    // Words must pass unchanged, or a bot would show a shortened name.
    const Data words = Assets::Json("nicknames.json");
    for (const char* part : {"first", "second"})
        for (const Data& word : words[part].Items())
            EXPECT_EQ(Fonts::Showable(word.String()), word.String());
}

} // namespace
} // namespace Drevolt
