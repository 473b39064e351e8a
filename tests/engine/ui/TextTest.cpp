/*
 * Checks text measuring, wrapping, rich text, alignment, best fit and the glyph atlas against the
 * real default font, without a window. Layout tests build settings with Box, pass them to
 * TextGenerator and inspect the lines and glyphs returned. Atlas tests go through Font directly,
 * looking at pixels and at character coverage after prewarming. The last test drives the same
 * layout through a Text component, which needs a world. Widths rest on an ideograph being one em
 * wide, so they scale with the font size.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/Paths.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"

using namespace engine;

namespace {

// Wrapping tests pass a height of 0 and still expect several lines, so zero there does not mean a
// box with no room.
TextSettings Box(float w, float h, int size = 30) {
    TextSettings s;
    s.fontSize = size;
    s.extents = {w, h};
    return s;
}

TEST(TextTest, TheDefaultFontIsTheChineseFaceAndMeasuresHeadless) {
    Font& f = *Font::Default();
    ASSERT_TRUE(f.hasFace());
    for (uint32_t cp : DecodeUtf8("台球自由球犯规筹码°")) EXPECT_TRUE(f.HasGlyphInFace(cp)) << cp;
    const float w1 = TextGenerator::PreferredWidth(f, "台球", Box(0, 0));
    const float w2 = TextGenerator::PreferredWidth(f, "台球台球", Box(0, 0));
    EXPECT_NEAR(w1, 60.0f, 1.0f);  // CJK is one em wide: 2 x 30
    EXPECT_NEAR(w2, 2 * w1, 0.01f);
}

TEST(TextTest, WrapsChineseAnywhereAndLatinAtSpacesKeepingPunctuationOffLineStarts) {
    Font& f = *Font::Default();
    // Eight ideographs at 30 per em in a 100 wide box: three a line.
    TextLayout l = TextGenerator::Layout(f, "一二三四五六七八", Box(100, 0));
    ASSERT_EQ(l.lineWidths.size(), 3u);
    EXPECT_NEAR(l.lineWidths[0], 90, 1);
    // The comma would start line 2: the last ideograph moves down with it.
    l = TextGenerator::Layout(f, "一二三，四", Box(100, 0));
    ASSERT_EQ(l.lineWidths.size(), 2u);
    EXPECT_NEAR(l.lineWidths[0], 60, 1);
    l = TextGenerator::Layout(f, "pool balls roll", Box(140, 0));
    ASSERT_GE(l.lineWidths.size(), 2u);
    for (float w : l.lineWidths) EXPECT_LE(w, 140.5f);
    // Explicit breaks and no wrapping when overflow is allowed.
    TextSettings s = Box(60, 0);
    // The four ideographs need 120 units in a box of 60, yet only the newline may break them,
    // which leaves two lines.
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_EQ(TextGenerator::Layout(f, "一二三四\n五", s).lineWidths.size(), 2u);
}

TEST(TextTest, RichTextColoursAndSizesRunsAndShowsBrokenTagsAsTyped) {
    Font& f = *Font::Default();
    TextSettings s = Box(0, 0, 20);
    s.color = Colors::white;
    TextLayout l = TextGenerator::Layout(f, "得<color=#ff0000>分</color><size=40>9</size>", s);
    // Tags produce no glyphs, so only the three visible characters are counted.
    ASSERT_EQ(l.glyphs.size(), 3u);
    EXPECT_EQ(l.glyphs[0].color, Colors::white);
    EXPECT_EQ(l.glyphs[1].color, Color(1, 0, 0, 1));
    // The run is set at twice the base size, but a digit is compared with an ideograph of another
    // shape, so the bound is well below 2.
    EXPECT_GT(l.glyphs[2].quad.height, l.glyphs[0].quad.height * 1.2f);
    EXPECT_EQ(TextGenerator::StripRichText("<color=#ffd24a>全色球</color>（1–7号）"), "全色球（1–7号）");
    // Unknown, unclosed or malformed tags stay text.
    for (const char* raw : {"a<b", "<colour=#fff>x", "</color>x", "<size=big>x", "<color=#12>y"})
        EXPECT_EQ(TextGenerator::StripRichText(raw), raw);
    s.richText = false;
    // With rich text off the tags are laid out as well: 3 + 1 + 4 characters make 8 glyphs.
    EXPECT_EQ(TextGenerator::Layout(f, "<b>x</b>", s).glyphs.size(), 8u);
}

TEST(TextTest, AlignmentTruncationAndBestFit) {
    Font& f = *Font::Default();
    TextSettings s = Box(300, 100, 30);
    s.alignment = TextAnchor::MiddleRight;
    TextLayout l = TextGenerator::Layout(f, "右", s);
    ASSERT_EQ(l.glyphs.size(), 1u);
    const Rect q = l.glyphs[0].quad;  // local to the centre pivot: the box spans -150..150
    // The tolerances allow for the blank margins a glyph has inside its em.
    EXPECT_NEAR(q.x + q.width, 150, 4);
    EXPECT_NEAR(q.y + q.height * 0.5f, 0, 8);
    // Lines that do not fit a truncating box are dropped.
    s = Box(30, 90, 30);
    l = TextGenerator::Layout(f, "一二三四五六", s);
    EXPECT_TRUE(l.truncated);
    EXPECT_LT(l.lineWidths.size(), 6u);
    // Best fit shrinks until it all fits.
    s.bestFit = true;
    s.minSize = 8;
    s.maxSize = 30;
    l = TextGenerator::Layout(f, "一二三四五六", s);
    EXPECT_FALSE(l.truncated);
    // A smaller size helps twice: at 15, for example, two ideographs share a line, so there are
    // three shorter lines instead of six.
    EXPECT_LT(l.fontSizeUsed, 30);
    EXPECT_EQ(l.glyphs.size(), 6u);
}

TEST(TextTest, AMissingGlyphIsAVisiblePlaceholderBox) {
    Font& f = *Font::Default();
    const uint32_t pua = 0xE123;  // private use: no face has it
    ASSERT_FALSE(f.HasGlyphInFace(pua));
    const GlyphInfo& g = f.GetGlyph(pua);
    EXPECT_TRUE(g.placeholder);
    // Needs more than 4 pixels each way so that the centre sampled below is clear of the border.
    ASSERT_GT(g.width, 4);
    ASSERT_GT(g.height, 4);
    const auto& atlas = *f.atlas();
    // Border inked, centre hollow.
    EXPECT_EQ(atlas.data()[static_cast<size_t>(g.atlasY) * atlas.width() + g.atlasX], 255);
    EXPECT_EQ(atlas.data()[static_cast<size_t>(g.atlasY + g.height / 2) * atlas.width() + g.atlasX + g.width / 2], 0);
    TextLayout l = TextGenerator::Layout(f, EncodeUtf8(pua), Box(0, 0));
    ASSERT_EQ(l.glyphs.size(), 1u);
    EXPECT_TRUE(l.glyphs[0].placeholder);
}

TEST(TextTest, AtlasCoversEveryCharacterOfTheTables) {
    // A sample table like the shipped ones, plus the real assets when they are there.
    const std::string dir = (std::filesystem::temp_directory_path() / "pool-font-sample").string();
    std::filesystem::create_directories(dir + "/Cfg");
    // The stream is a temporary destroyed at the end of the statement, so the file is flushed and
    // closed before Prewarm reads it.
    std::ofstream(dir + "/Cfg/Sample.xml") << "<Row><Cell>恭喜过关！获得三颗星</Cell><Cell>體力不足，请稍后再试</Cell></Row>";
    std::ofstream(dir + "/Localization") << "id,zhCN\n1,翻倍奖励\n";
    Font::Prewarm(dir);
    Font::Prewarm();
    Font& f = *Font::Default();
    // Both folders are checked after both calls, so the second prewarm must not lose characters
    // added by the first.
    for (const std::string& d : {dir, Paths::ResourcesPath()})
        for (char32_t c : Font::CollectCharacters(d)) EXPECT_TRUE(f.Contains(c)) << "U+" << std::hex << static_cast<uint32_t>(c);
    // Names characters from both sample files outright, because the loop above would pass without
    // checking anything if CollectCharacters returned nothing.
    for (uint32_t c : DecodeUtf8("恭喜體翻倍")) EXPECT_TRUE(f.Contains(c));
    std::filesystem::remove_all(dir);
}

TEST(TextTest, TextComponentMeasuresAndRelayoutsWhenItsTextOrRectChanges) {
    // Must be constructed before the label is created.
    testsupport::HeadlessWorld hw;
    GameObject* go = GameObject::Create("Label");
    auto* t = go->AddComponent<Text>();
    auto* rt = go->GetComponent<RectTransform>();
    // The rect is never added explicitly; adding Text has to bring it along.
    ASSERT_NE(rt, nullptr);
    rt->SetSizeDelta({100, 200});
    t->fontSize = 20;
    t->SetText("台球");
    EXPECT_NEAR(t->preferredWidth(), 40, 1);
    t->SetText("台球台球台球台球台球");
    // Ten ideographs at 20 need 200 units, five to each line of 100. Widening the rect to 400 must
    // then give one line without the text being set again.
    EXPECT_EQ(t->layout().lineWidths.size(), 2u);
    rt->SetSizeDelta({400, 200});
    EXPECT_EQ(t->layout().lineWidths.size(), 1u);
}

}  // namespace
