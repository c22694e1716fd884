#pragma once
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include <SDL_render.h>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/FillMethod.h"
#include "engine/render/FontStyle.h"
#include "engine/render/Rect2D.h"
#include "engine/render/ScreenQuad.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBorders.h"
#include "engine/render/SurfacePainter.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextTexture.h"

namespace engine {

class Font;
class SpriteLibrary;
class TextCache;

// Immediate-mode 2D drawing over an SDL renderer: pixels with the origin top-left, colours as
// 0..1 RGBA (straight alpha). Every draw is multiplied by the alpha stack and cut by the clip
// stack. Owns the renderer's text cache and sprite library so UI and game code share them;
// destroy it (and every sprite taken from it) before the renderer.
//
// Given the surface a software renderer draws into, fills and copies go straight into it (see
// SurfacePainter): the same pixels, several times faster.
class Render2D {
public:
    // Sprites are looked up by name under `spritesRoot` (see SpriteLibrary).
    Render2D(SDL_Renderer* renderer, std::filesystem::path spritesRoot, SDL_Surface* pixels = nullptr);
    ~Render2D();
    Render2D(const Render2D&) = delete;
    Render2D& operator=(const Render2D&) = delete;

    SDL_Renderer* Renderer() const { return _renderer; }
    TextCache& Text() { return *_text; }
    SpriteLibrary& Sprites() { return *_sprites; }
    // The renderer's output size in pixels.
    glm::ivec2 OutputSize() const;

    // Resets the clip and alpha stacks and the blend mode; call once at the start of the 2D pass.
    void BeginFrame();
    void Clear(const glm::vec4& color);

    void FillRect(const Rect2D& rect, const glm::vec4& color);
    // Anti-aliased corners; the radius is limited to half the shorter side.
    void FillRoundedRect(const Rect2D& rect, float radius, const glm::vec4& color);
    // An outline `thickness` pixels wide, inside the rectangle.
    void DrawRect(const Rect2D& rect, const glm::vec4& color, float thickness = 1.0f);

    // The colour multiplies the sprite's pixels, alpha included.
    void DrawSprite(const Sprite& sprite, const Rect2D& rect, const glm::vec4& color = glm::vec4(1.0f));
    // Only the first `amount` (clamped to 0..1) of the sprite shows, revealed by `method` from
    // `origin` (see FillMethod.h). The radial sweep runs clockwise unless told otherwise.
    void DrawSpriteFilled(const Sprite& sprite, const Rect2D& rect, const glm::vec4& color, FillMethod method,
                          int origin, float amount, bool clockwise = true);
    // 9-slice with the sprite's own borders, drawn `borderScale` times their source size.
    void DrawSliced(const Sprite& sprite, const Rect2D& rect, const glm::vec4& color,
                    float borderScale = 1.0f);
    // 9-slice with the sprite's borders (source pixels) drawn at `destination` sizes (pixels).
    // Borders wider than the rectangle shrink proportionally.
    void DrawSliced(const Sprite& sprite, const Rect2D& rect, const SpriteBorders& destination,
                    const glm::vec4& color);

    // Lines of a layout placed in the rectangle by alignment. Lines are cut at its left and right
    // edges; extra lines run past its top or bottom (clip them with PushClip).
    void DrawText(const TextLayout& layout, const Rect2D& rect, const glm::vec4& color,
                  TextAlignment alignment = TextAlignment::UpperLeft);
    // One line, no layout object: for debug text and labels that are never wrapped.
    void DrawText(std::string_view text, FontStyle style, int pixelSize, const Rect2D& rect,
                  const glm::vec4& color, TextAlignment alignment = TextAlignment::UpperLeft);

    // A region of a cached text texture in a colour (its alpha not multiplied by the alpha stack),
    // for text laid out elsewhere.
    void DrawTextTexture(const TextTexture& texture, const SDL_Rect& source, const SDL_FRect& destination,
                         const SDL_Color& color);

    // A textured or plain quad from four corners (top-left, top-right, bottom-right, bottom-left
    // of the image), for rotation and scale. `uv` is the normalised texture region; a null
    // texture fills with the colour.
    void DrawQuad(const glm::vec2 corners[4], const Rect2D& uv, SDL_Texture* texture, const glm::vec4& color);
    void DrawQuad(const glm::vec2 corners[4], const Sprite& sprite, const glm::vec4& color);
    // The rectangle draws above, rotated, scaled or mirrored: the rectangle becomes `quad`, and
    // sizes given in pixels (radius, borders) are measured along its edges.
    void FillRoundedRect(const ScreenQuad& quad, float radius, const glm::vec4& color);
    void DrawSpriteFilled(const Sprite& sprite, const ScreenQuad& quad, const glm::vec4& color,
                          FillMethod method, int origin, float amount, bool clockwise = true);
    void DrawSliced(const Sprite& sprite, const ScreenQuad& quad, const glm::vec4& color,
                    float borderScale = 1.0f);
    void DrawTextTexture(const TextTexture& texture, const SDL_Rect& source, const ScreenQuad& destination,
                         const SDL_Color& color);

    // Raw triangles in pixels; their colours are multiplied by the alpha stack.
    void DrawTriangles(const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       SDL_Texture* texture = nullptr);

    // Drawing what a later opaque draw hides: the pixels FillRect or DrawSprite with these
    // arguments would set whatever lies under them (empty when that is not known), and the pixels
    // that fills and copies may leave alone until told otherwise (see SurfacePainter::SetCovered).
    SDL_Rect FillCoverage(const Rect2D& rect, const glm::vec4& color) const;
    SDL_Rect SpriteCoverage(const Sprite& sprite, const Rect2D& rect, const glm::vec4& color) const;
    void SetCovered(const SDL_Rect& covered) { _painter.SetCovered(covered); }

    // Nested clips intersect; pop restores the previous one.
    void PushClip(const Rect2D& rect);
    void PopClip();
    bool HasClip() const { return !_clips.empty(); }
    const Rect2D& CurrentClip() const;

    // Nested alphas multiply (canvas groups).
    void PushAlpha(float alpha);
    void PopAlpha();
    float Alpha() const { return _alphas.empty() ? 1.0f : _alphas.back(); }

private:
    SDL_Color ToSdl(const glm::vec4& color) const;
    // True when nothing of the rectangle can show: empty, or outside the clip.
    bool Culled(const Rect2D& rect) const;
    bool Culled(const ScreenQuad& quad) const { return Culled(quad.Bounds()); }
    bool HasVisibleClip() const;
    // Sets the tint for the next copy; false when it would be invisible.
    bool PrepareTexture(SDL_Texture* texture, const glm::vec4& color);
    void ApplyClip();
    void CopyRegion(const Sprite& sprite, const SDL_FRect& source, const SDL_FRect& destination);
    void Copy(SDL_Texture* texture, const TexturePixels* pixels, const SDL_Rect& source,
              const SDL_FRect& destination);
    void DrawRadialFill(const Sprite& sprite, const ScreenQuad& quad, const glm::vec4& color, int origin,
                        float amount, bool clockwise);
    // The nine patches of `source` borders as one batch of triangles over the quad.
    void DrawNinePatch(const Sprite& sprite, const SpriteBorders& source, const ScreenQuad& quad,
                       SpriteBorders destination, const SDL_Color& color);
    // One quad with its colour as given, not multiplied by the alpha stack.
    void SubmitQuad(const glm::vec2 corners[4], const Rect2D& uv, SDL_Texture* texture,
                    const SDL_Color& color);
    void DrawGeometry(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                      int indexCount);
    void DrawLine(const TextLine& line, Font& font, const Rect2D& rect, float y, const SDL_Color& color,
                  TextAlignment alignment);

    SDL_Renderer* _renderer;
    SurfacePainter _painter;
    std::unique_ptr<TextCache> _text;
    std::unique_ptr<SpriteLibrary> _sprites;
    std::vector<Rect2D> _clips;
    std::vector<float> _alphas;
    std::vector<SDL_Vertex> _vertices;  // scratch for geometry
    std::vector<int> _indices;
    TextLine _line;  // scratch for one-line text
};

}  // namespace engine
