#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/platform/SdlDeleter.h"
#include "engine/render/Rect2D.h"
#include "engine/render/VectorPaint.h"
#include "engine/render/VectorShape.h"

namespace engine {

// Art described as shapes, so the game ships no image it cannot regenerate. Shapes are painted in
// order (later on top), anti-aliased, into a straight-alpha RGBA surface.
//
// JSON form (units are the image's own; colours "#RRGGBB" or "#RRGGBBAA"):
//   {"size": [128, 128],
//    "shapes": [
//      {"type": "roundedRect", "rect": [8, 8, 112, 112], "radius": 24, "fill": "#2A3A6Aff"},
//      {"type": "circle", "center": [64, 64], "radius": 30,
//       "gradient": {"from": "#FFD54Fff", "to": "#FF8F00ff", "angle": 90}},
//      {"type": "polygon", "points": [[10, 10], [60, 10], [35, 50]], "fill": "#ffffffff",
//       "stroke": {"color": "#000000ff", "width": 2}}]}
// A shape has "fill" or "gradient" (or neither, for an outline only) and an optional "stroke".
// The angle of a gradient runs clockwise from pointing right (see VectorPaint). "rect" is
// [x, y, width, height] with y down.
class VectorImage {
public:
    explicit VectorImage(glm::vec2 size);

    // Empty with `error` set (naming the field) when the JSON does not describe an image.
    static std::optional<VectorImage> FromJson(const nlohmann::json& json, std::string& error);
    // One error line naming the file on failure.
    static std::optional<VectorImage> Load(const std::filesystem::path& path);

    const glm::vec2& Size() const { return _size; }
    const std::vector<VectorShape>& Shapes() const { return _shapes; }

    VectorImage& AddPolygon(std::vector<glm::vec2> points, const VectorPaint& fill);
    VectorImage& AddCircle(glm::vec2 center, float radius, const VectorPaint& fill);
    VectorImage& AddRoundedRect(const Rect2D& rect, float radius, const VectorPaint& fill);
    // Outlines the last shape added; `filled` false leaves only the outline.
    VectorImage& WithStroke(const glm::vec4& color, float width, bool filled = true);

    // Paints every shape scaled from Size() to `pixelSize`; null if the surface cannot be made.
    SdlPtr<SDL_Surface> Rasterize(glm::ivec2 pixelSize) const;
    // At the image's own size.
    SdlPtr<SDL_Surface> Rasterize() const;

private:
    VectorShape& AddShape(VectorShape::Kind type, const VectorPaint& fill);

    glm::vec2 _size;
    std::vector<VectorShape> _shapes;
};

}  // namespace engine
