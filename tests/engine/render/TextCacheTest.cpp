/*
 * Checks text layout, drawing and the cache of rendered strings with real fonts, on a canvas whose
 * pixels can be counted. The drawing tests go through the renderer and then look at lit pixels,
 * while the layout tests read line texts and widths without drawing. The cache tests watch two
 * numbers: textures created so far, which keeps rising, and entries held now, which the capacity
 * limits. The fixture begins a frame before each test, so a test can draw at once.
 */
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/log/LogCapture.h"
#include "engine/render/Render2D.h"
#include "engine/render/TextCache.h"

using namespace engine;
using render_test::SoftwareCanvas;

namespace {

class TextCacheTest : public ::testing::Test {
protected:
    // The order of these members matters: the renderer draws on the canvas, and the text reference
    // points into the renderer.
    SoftwareCanvas canvas{128, 64};
    Render2D render{canvas.Renderer(), STARDUEL_ASSETS_DIR "/Resources"};
    TextCache& text = render.Text();

    void SetUp() override { render.BeginFrame(); }
};

TEST_F(TextCacheTest, TextDrawsInsideItsRectangleOnly) {
    const Rect2D rect{10, 10, 100, 30};
    render.DrawText("Hello", FontStyle::Bold, 20, rect, glm::vec4(1.0f), TextAlignment::MiddleCenter);
    EXPECT_GT(canvas.LitInside(rect), 20);
    EXPECT_EQ(canvas.LitOutside(rect), 0);
}

TEST_F(TextCacheTest, TextIsTintedByItsColour) {
    render.DrawText("MMMM", FontStyle::Bold, 24, {0, 0, 128, 64}, {0.0f, 1.0f, 0.0f, 1.0f});
    int green = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            const glm::ivec3 p = canvas.Pixel(x, y);
            EXPECT_EQ(p.r, 0);
            EXPECT_EQ(p.b, 0);
            // Only pixels fully covered by a glyph reach 255, since anti-aliased edges are darker.
            // The zero checks on red and blue hold for edge pixels too.
            if (p.g == 255) ++green;
        }
    EXPECT_GT(green, 50);
}

// String, style and size tell entries apart, while colour and position do not. Six draws of
// "Score" over three frames, in two colours, therefore make one texture, and changing the style,
// the size or the string adds one each, giving four.
TEST_F(TextCacheTest, EachDistinctStringIsRenderedOnce) {
    for (int frame = 0; frame < 3; ++frame) {
        render.BeginFrame();
        render.DrawText("Score", FontStyle::Regular, 16, {0, 0, 128, 20}, glm::vec4(1.0f));
        render.DrawText("Score", FontStyle::Regular, 16, {0, 20, 128, 20}, glm::vec4(0.5f));
    }
    EXPECT_EQ(text.TexturesCreated(), 1u);
    render.DrawText("Score", FontStyle::Bold, 16, {0, 0, 128, 20}, glm::vec4(1.0f));
    render.DrawText("Score", FontStyle::Regular, 18, {0, 0, 128, 20}, glm::vec4(1.0f));
    render.DrawText("Scores", FontStyle::Regular, 16, {0, 0, 128, 20}, glm::vec4(1.0f));
    EXPECT_EQ(text.TexturesCreated(), 4u);
    EXPECT_EQ(text.Count(), 4u);
}

TEST_F(TextCacheTest, LeastRecentlyUsedEntryIsEvictedBeyondCapacity) {
    Font* font = text.GetFont(FontStyle::Regular, 14);
    ASSERT_NE(font, nullptr);
    text.SetCapacity(2);
    text.Texture("a", *font);
    text.Texture("b", *font);
    text.Texture("a", *font);  // "b" is now the oldest
    text.Texture("c", *font);
    EXPECT_EQ(text.Count(), 2u);
    EXPECT_EQ(text.TexturesCreated(), 3u);
    // Asking for "a" again creates nothing, which shows that its second use protected it. Asking
    // for "b" then raises the total from 3 to 4, because "b" was the entry evicted for "c".
    text.Texture("a", *font);
    EXPECT_EQ(text.TexturesCreated(), 3u);
    text.Texture("b", *font);
    EXPECT_EQ(text.TexturesCreated(), 4u);
}

TEST_F(TextCacheTest, WrappingKeepsEveryLineWithinTheWidth) {
    const std::string sentence = "the quick brown fox jumps over the lazy dog";
    const TextLayout layout = text.Layout(sentence, FontStyle::Regular, 16, 90.0f, true);
    ASSERT_GT(layout.Lines.size(), 2u);
    std::string rejoined;
    for (const TextLine& line : layout.Lines) {
        EXPECT_LE(line.Width, 90.0f) << line.Text;
        EXPECT_EQ(line.Text.front() == ' ' || line.Text.back() == ' ', false) << line.Text;
        // A wrap replaces the single space at the break, so joining the lines with one space must
        // restore the sentence without a lost or doubled word.
        rejoined += (rejoined.empty() ? "" : " ") + line.Text;
    }
    EXPECT_EQ(rejoined, sentence);
    EXPECT_FLOAT_EQ(layout.Bounds.y, layout.LineHeight * float(layout.Lines.size()));
}

TEST_F(TextCacheTest, NewlinesBreakLinesAndAWordWiderThanTheLineStaysWhole) {
    // The newline gives "a" its own line. The long word exceeds 40 on its own, so it is kept whole
    // and overflows, and "b" has to start a third line.
    const TextLayout layout = text.Layout("a\nincomprehensibilities b", FontStyle::Regular, 16, 40.0f, true);
    ASSERT_EQ(layout.Lines.size(), 3u);
    EXPECT_EQ(layout.Lines[0].Text, "a");
    EXPECT_EQ(layout.Lines[1].Text, "incomprehensibilities");
    EXPECT_EQ(layout.Lines[2].Text, "b");
}

TEST_F(TextCacheTest, EllipsisShortensAnOverlongLineToFit) {
    const TextLayout layout = text.Layout("A very long title that cannot fit", FontStyle::Regular, 16, 100.0f,
                                          false, TextOverflow::Ellipsis);
    ASSERT_EQ(layout.Lines.size(), 1u);
    const TextLine& line = layout.Lines[0];
    EXPECT_LE(line.Width, 100.0f);
    EXPECT_TRUE(line.Text.ends_with("...")) << line.Text;
    EXPECT_TRUE(line.Text.starts_with("A very")) << line.Text;

    // Without the ellipsis option the layout keeps the full text and reports its true width,
    // leaving the cut to the drawing step.
    const TextLayout clipped =
        text.Layout("A very long title that cannot fit", FontStyle::Regular, 16, 100.0f, false);
    EXPECT_EQ(clipped.Lines[0].Text, "A very long title that cannot fit");
    EXPECT_GT(clipped.Lines[0].Width, 100.0f);
}

TEST_F(TextCacheTest, EllipsisNeverSplitsAMultiByteCharacter) {
    const TextLayout layout =
        text.Layout("ééééééééééééééééééééé", FontStyle::Regular, 16, 60.0f, false, TextOverflow::Ellipsis);
    const std::string& line = layout.Lines.at(0).Text;
    ASSERT_TRUE(line.ends_with("..."));
    // Each "é" takes two bytes in UTF-8. Once the three dots are taken off, an odd number of bytes
    // would mean that half a character was left behind.
    EXPECT_EQ((line.size() - 3) % 2, 0u) << line;
}

TEST_F(TextCacheTest, ClippedLineIsCutAtTheRectangleEdge) {
    const Rect2D rect{10, 0, 40, 64};
    // Layout gets the rectangle's width but no wrapping, so the row of letters stays on one line.
    // Centred, its excess would spill past both the left and right edges if drawing did not clip.
    const TextLayout layout = text.Layout("WWWWWWWWWW", FontStyle::Bold, 20, rect.W, false);
    render.DrawText(layout, rect, glm::vec4(1.0f), TextAlignment::MiddleCenter);
    EXPECT_GT(canvas.LitInside(rect), 20);
    EXPECT_EQ(canvas.LitOutside(rect), 0);
}

// The font is asked for three times, twice at size 16 and once at size 20, yet one error is
// expected. The failure is thus reported once for the style's path and not once per size or per
// draw.
TEST_F(TextCacheTest, MissingFontLogsOnceAndDrawsNothing) {
    LogCapture log;
    text.SetFontPath(FontStyle::Regular, "/nonexistent/font.ttf");
    EXPECT_EQ(text.GetFont(FontStyle::Regular, 16), nullptr);
    render.DrawText("Hello", FontStyle::Regular, 16, {0, 0, 128, 64}, glm::vec4(1.0f));
    const TextLayout layout = text.Layout("Hello", FontStyle::Regular, 20);
    render.DrawText(layout, {0, 0, 128, 64}, glm::vec4(1.0f));
    EXPECT_TRUE(layout.IsEmpty());
    EXPECT_EQ(canvas.LitInside({0, 0, 128, 64}), 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].Level, LogLevel::Error);
}

TEST_F(TextCacheTest, EmptyTextDrawsNothingAndCachesNothing) {
    // The log is captured as well, because empty text must count as normal input and not as a
    // failure to render.
    LogCapture log;
    render.DrawText("", FontStyle::Regular, 16, {0, 0, 128, 64}, glm::vec4(1.0f));
    render.DrawText(text.Layout("", FontStyle::Regular, 16), {0, 0, 128, 64}, glm::vec4(1.0f));
    EXPECT_EQ(text.TexturesCreated(), 0u);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
