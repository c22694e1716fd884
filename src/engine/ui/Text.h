#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/FontStyle.h"
#include "engine/render/Rect2D.h"
#include "engine/render/ScreenQuad.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextOverflow.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TextCache;

// A text label. The font size is in canvas units; the text is rendered at the canvas's pixel
// size, laid out again only when the text, its settings or its width change, and each line comes
// from the text cache, so an unchanged label costs a texture copy per line. Lines wrap at spaces
// (when wrapping) and are cut at the rect's sides or end with "..."; best fit shrinks the size
// until the text fits the rect. Not a raycast target unless told.
class Text final : public Graphic {
public:
    static constexpr int DEFAULT_FONT_SIZE = 40;

    Text() : Graphic(false) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);
    FontStyle Style() const { return _style; }
    void SetStyle(FontStyle style) { Change(_style, style); }
    int FontSize() const { return _fontSize; }
    void SetFontSize(int size) { Change(_fontSize, size < 1 ? 1 : size); }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }
    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap) { Change(_wrap, wrap); }
    TextOverflow Overflow() const { return _overflow; }
    void SetOverflow(TextOverflow overflow) { Change(_overflow, overflow); }
    // Shrinks the size, down to BestFitMinSize, until the text fits the rect; FontSize is the most.
    bool BestFit() const { return _bestFit; }
    void SetBestFit(bool bestFit) { Change(_bestFit, bestFit); }
    int BestFitMinSize() const { return _bestFitMinSize; }
    void SetBestFitMinSize(int size) { Change(_bestFitMinSize, size < 1 ? 1 : size); }

    // A text field's caret, drawn after the last character.
    void SetCaretVisible(bool visible) { _caretVisible = visible; }
    bool CaretVisible() const { return _caretVisible; }

    void Draw(UiDrawContext& context) override;
    // Width: the longest line unwrapped; height: the lines at the current width.
    float PreferredLayoutSize(RectTransform::Axis axis) const override;

private:
    // Where the lines are placed: an upright rect in pixels, which for a rotated, mirrored or
    // stretched label is the rect's own frame at (0, 0), mapped onto the screen by `Map`.
    struct Frame {
        Rect2D Area;
        bool Upright = true;
        ScreenQuad Map;  // unit-length edges: one pixel of Area per pixel along the rect's sides
    };

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Changed();
    }
    void Changed();
    void UpdateLayout(TextCache& cache, float canvasScale, glm::vec2 pixelSize);
    int FittingSize(TextCache& cache, float canvasScale, glm::vec2 pixelSize);
    static Frame FrameOf(const UiDrawContext& context, const UiRect& local);
    void DrawLines(UiDrawContext& context, const Frame& frame, float scale, const glm::vec4& color) const;
    void DrawCaret(UiDrawContext& context, const Frame& frame, float scale, const glm::vec4& color) const;
    float BlockTop(const Rect2D& rect, float scale) const;
    float LineLeft(const Rect2D& rect, float width) const;

    std::string _text;
    FontStyle _style = FontStyle::Regular;
    int _fontSize = DEFAULT_FONT_SIZE;
    TextAlignment _alignment = TextAlignment::UpperLeft;
    bool _wrap = true;
    TextOverflow _overflow = TextOverflow::Clip;
    bool _bestFit = false;
    int _bestFitMinSize = 10;
    bool _caretVisible = false;

    // What the drawn layout was made from; any difference lays the text out again.
    uint64_t _version = 1;
    uint64_t _layoutVersion = 0;
    const TextCache* _layoutCache = nullptr;
    float _layoutScale = 0.0f;
    glm::vec2 _layoutSize{-1.0f};
    TextLayout _layout;

    mutable uint64_t _measuredVersion = 0;
    mutable float _measuredWidthFor = -1.0f;
    mutable glm::vec2 _preferred{0.0f};
    mutable TextLayout _measureLayout;
};

}  // namespace engine
