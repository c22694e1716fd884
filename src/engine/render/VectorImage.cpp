/*
 * Turns a JSON description or a chain of Add calls into a list of shapes, then paints that list
 * into an SDL surface. Parsing runs from FromJson through ParseShape to ParsePaint, and a failure
 * travels back as false plus a text that FromJson prefixes with the shape's index. Rasterize
 * scales each shape to pixels, flattens it into contours and passes them to one VectorRasterizer,
 * the fill first and the stroke over it. WithStroke changes the newest shape, so it has to follow
 * the Add call it belongs to.
 */
#include "engine/render/VectorImage.h"

#include "engine/render/HexColor.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <nlohmann/json.hpp>

#include "engine/render/JsonAsset.h"
#include "engine/render/PolygonArea.h"
#include "engine/render/VectorRasterizer.h"

namespace engine {

namespace {

using Contour = std::vector<glm::vec2>;

// Curves are cut into chords about this long, in pixels.
constexpr float CHORD_PIXELS = 1.5f;
// Keeps tiny arcs from collapsing: a circle of radius 0.5 is about 3.1 pixels round, which would
// give only 3 chords, and gets 4 instead.
constexpr int MIN_ARC_SEGMENTS = 4;

// Every contour of a union turns the same way, or overlaps would cancel under non-zero filling.
Contour Oriented(Contour contour, bool positive) {
    // Reversing the points flips the sign of the area and leaves the outline itself unchanged.
    if ((SignedArea(contour) > 0.0f) != positive) std::reverse(contour.begin(), contour.end());
    return contour;
}

void AppendArc(Contour& out, glm::vec2 center, glm::vec2 radius, float from, float to) {
    const float length = std::abs(to - from) * std::max(radius.x, radius.y);
    const int segments = std::max(MIN_ARC_SEGMENTS, int(std::ceil(length / CHORD_PIXELS)));
    for (int i = 0; i <= segments; ++i) {
        const float a = from + (to - from) * float(i) / float(segments);
        out.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
}

Contour Ellipse(glm::vec2 center, glm::vec2 radius) {
    Contour out;
    AppendArc(out, center, radius, 0.0f, glm::two_pi<float>());
    out.pop_back();  // the last point repeats the first
    return out;
}

// A rectangle in pixels with corner radii per axis (they differ when the image is scaled unevenly).
Contour RoundedRectangle(const Rect2D& r, glm::vec2 radius) {
    // A corner can take at most half of each side, or neighbouring arcs would overlap. A 20 by 10
    // rectangle with radius 8 ends up with (8, 5).
    radius = glm::clamp(radius, glm::vec2(0.0f), glm::vec2(r.W, r.H) * 0.5f);
    if (radius.x <= 0.0f || radius.y <= 0.0f)
        return {{r.X, r.Y}, {r.Right(), r.Y}, {r.Right(), r.Bottom()}, {r.X, r.Bottom()}};
    constexpr float Q = glm::half_pi<float>();
    Contour out;
    // With y down, -Q points up, so the arcs go top right, bottom right, bottom left, top left.
    // The straight sides need no points of their own: they are the joins between the end of one
    // arc and the start of the next.
    AppendArc(out, {r.Right() - radius.x, r.Y + radius.y}, radius, -Q, 0.0f);
    AppendArc(out, {r.Right() - radius.x, r.Bottom() - radius.y}, radius, 0.0f, Q);
    AppendArc(out, {r.X + radius.x, r.Bottom() - radius.y}, radius, Q, 2.0f * Q);
    AppendArc(out, {r.X + radius.x, r.Y + radius.y}, radius, 2.0f * Q, 3.0f * Q);
    return out;
}

// A negative `by` shrinks the rectangle, which AddStroke uses for the inner edge. Growing {10, 10,
// 20, 20} by 2 gives {8, 8, 24, 24}.
Rect2D Inflate(const Rect2D& r, glm::vec2 by) {
    return {r.X - by.x, r.Y - by.y, r.W + 2.0f * by.x, r.H + 2.0f * by.y};
}

Rect2D BoundsOf(const Contour& contour) {
    if (contour.empty()) return {};
    glm::vec2 lo = contour.front();
    glm::vec2 hi = contour.front();
    for (const glm::vec2& p : contour) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The shape's outline in pixels, and its bounds for gradients.
Contour Outline(const VectorShape& shape, glm::vec2 scale) {
    // Scaling per axis turns a circle into an ellipse when the image is stretched. Polygons leave
    // the switch and are scaled point by point below it.
    switch (shape.Type) {
        case VectorShape::Kind::Circle:
            return Ellipse(shape.Center * scale, glm::vec2(shape.Radius) * scale);
        case VectorShape::Kind::RoundedRect: {
            const Rect2D& b = shape.Bounds;
            return RoundedRectangle({b.X * scale.x, b.Y * scale.y, b.W * scale.x, b.H * scale.y},
                                    glm::vec2(shape.Radius) * scale);
        }
        case VectorShape::Kind::Polygon:
            break;
    }
    Contour out;
    out.reserve(shape.Points.size());
    for (const glm::vec2& p : shape.Points) out.push_back(p * scale);
    return out;
}

// The ring of a stroke: the outline grown and shrunk by half the width.
void AddStroke(VectorRasterizer& raster, const VectorShape& shape, glm::vec2 scale) {
    // Half the width is scaled per axis as well, so a stroke of 4 at scale (2, 1) reaches 4 pixels
    // sideways and 2 up and down.
    const glm::vec2 half = glm::vec2(shape.StrokeWidth * 0.5f) * scale;
    if (shape.Type == VectorShape::Kind::Circle) {
        const glm::vec2 c = shape.Center * scale;
        const glm::vec2 r = glm::vec2(shape.Radius) * scale;
        raster.AddContour(Oriented(Ellipse(c, r + half), true));
        // The inner contour turns the other way, so the windings sum to zero inside it and leave a
        // hole. Radius 10 with width 4 gives radii 12 and 8. When half the width reaches the
        // radius on either axis there is no hole left, and the stroke becomes a full disc.
        if (r.x > half.x && r.y > half.y) raster.AddContour(Oriented(Ellipse(c, r - half), false));
        return;
    }
    if (shape.Type == VectorShape::Kind::RoundedRect) {
        const Rect2D& b = shape.Bounds;
        const Rect2D r{b.X * scale.x, b.Y * scale.y, b.W * scale.x, b.H * scale.y};
        const glm::vec2 radius = glm::vec2(shape.Radius) * scale;
        // Adding half the width to the corner radius keeps the outer and inner arcs around the
        // same centre. A sharp corner therefore gets a rounded outer edge, while its inner radius
        // is held at zero and stays square.
        raster.AddContour(Oriented(RoundedRectangle(Inflate(r, half), radius + half), true));
        if (r.W > 2.0f * half.x && r.H > 2.0f * half.y)
            raster.AddContour(
                Oriented(RoundedRectangle(Inflate(r, -half), glm::max(radius - half, 0.0f)), false));
        return;
    }
    // Polygons: a bar along every edge and a disc at every corner for round joins.
    const Contour points = Outline(shape, scale);
    // The index wraps so the last point joins the first. Bars and discs overlap, but as all of
    // them turn the same way their windings add up and the union fills without gaps.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        const glm::vec2 along = b - a;
        const float length = glm::length(along);
        // Repeated points give a zero length, and dividing by it would put NaN into the contour.
        // The disc is still added for such a point.
        if (length > 0.0f) {
            // The unit normal times half the width: for the edge (0, 0) to (10, 0) and a half of
            // 1, n is (0, 1) and the bar spans y from -1 to 1.
            const glm::vec2 n = glm::vec2(-along.y, along.x) / length * half;
            raster.AddContour(Oriented({a + n, b + n, b - n, a - n}, true));
        }
        raster.AddContour(Oriented(Ellipse(a, half), true));
    }
}

bool ParseColor(const nlohmann::json& value, glm::vec4& out) {
    // The type test must come first, because get_ref throws when the value is not a string.
    return value.is_string() && HexColor::Parse(value.get_ref<const std::string&>(), out);
}

bool ParseVec2(const nlohmann::json& value, glm::vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    return true;
}

// A missing key and a value of another type give the same result, and `out` is then left as it
// was.
bool ParseNumber(const nlohmann::json& shape, const char* key, float& out) {
    const auto it = shape.find(key);
    if (it == shape.end() || !it->is_number()) return false;
    out = it->get<float>();
    return true;
}

// Fill, gradient and stroke of one shape; false with `error` naming the field.
bool ParsePaint(const nlohmann::json& json, VectorShape& shape, std::string& error) {
    // Cleared first, so a shape with neither "fill" nor "gradient" ends up as an outline only.
    shape.Filled = false;
    if (const auto fill = json.find("fill"); fill != json.end()) {
        glm::vec4 color;
        // The assignment binds tighter than the comma, so this stores the text and then returns
        // false. The same form is used for the other errors.
        if (!ParseColor(*fill, color)) return error = "fill: expected \"#RRGGBB\" or \"#RRGGBBAA\"", false;
        shape.Fill = VectorPaint::Solid(color);
        shape.Filled = true;
    }
    // Read after "fill", so the gradient wins when both are given, though a malformed "fill" has
    // already failed the shape by then.
    if (const auto gradient = json.find("gradient"); gradient != json.end()) {
        glm::vec4 from;
        glm::vec4 to;
        // A missing colour defaults to a null value, which ParseColor rejects just like a
        // malformed one.
        if (!gradient->is_object() || !ParseColor(gradient->value("from", nlohmann::json()), from) ||
            !ParseColor(gradient->value("to", nlohmann::json()), to))
            return error = "gradient: expected {\"from\": colour, \"to\": colour, \"angle\": degrees}", false;
        shape.Fill = VectorPaint::Linear(from, to, gradient->value("angle", 0.0f));
        shape.Filled = true;
    }
    // A width of zero is accepted, and Rasterize then draws no stroke.
    if (const auto stroke = json.find("stroke"); stroke != json.end()) {
        if (!stroke->is_object() ||
            !ParseColor(stroke->value("color", nlohmann::json()), shape.StrokeColor) ||
            !ParseNumber(*stroke, "width", shape.StrokeWidth) || shape.StrokeWidth < 0.0f)
            return error = "stroke: expected {\"color\": colour, \"width\": number}", false;
    }
    return true;
}

bool ParseShape(const nlohmann::json& json, VectorShape& shape, std::string& error) {
    if (!json.is_object()) return error = "expected an object", false;
    const std::string type = json.value("type", std::string());
    if (type == "circle") {
        shape.Type = VectorShape::Kind::Circle;
        if (!ParseVec2(json.value("center", nlohmann::json()), shape.Center))
            return error = "center: expected [x, y]", false;
        if (!ParseNumber(json, "radius", shape.Radius)) return error = "radius: expected a number", false;
    } else if (type == "roundedRect") {
        shape.Type = VectorShape::Kind::RoundedRect;
        const nlohmann::json rect = json.value("rect", nlohmann::json());
        if (!rect.is_array() || rect.size() != 4 ||
            !std::all_of(rect.begin(), rect.end(), [](const auto& v) { return v.is_number(); }))
            return error = "rect: expected [x, y, width, height]", false;
        shape.Bounds = {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(),
                        rect[3].get<float>()};
        // Optional here, with square corners as the default, whereas a circle must state its
        // radius.
        shape.Radius = json.value("radius", 0.0f);
    } else if (type == "polygon") {
        shape.Type = VectorShape::Kind::Polygon;
        const nlohmann::json points = json.value("points", nlohmann::json());
        if (!points.is_array() || points.size() < 3)
            return error = "points: expected at least three [x, y]", false;
        for (const auto& point : points) {
            glm::vec2 p;
            if (!ParseVec2(point, p)) return error = "points: expected [x, y]", false;
            shape.Points.push_back(p);
        }
    } else {
        return error = "type: expected \"polygon\", \"circle\" or \"roundedRect\"", false;
    }
    return ParsePaint(json, shape, error);
}

}  // namespace

VectorImage::VectorImage(glm::vec2 size) : _size(size) {}

std::optional<VectorImage> VectorImage::FromJson(const nlohmann::json& json, std::string& error) {
    glm::vec2 size;
    // The object test guards value(), which throws on other types. Sizes must be positive because
    // Rasterize divides by them.
    if (!json.is_object() || !ParseVec2(json.value("size", nlohmann::json()), size) || size.x <= 0.0f ||
        size.y <= 0.0f) {
        error = "size: expected [width, height]";
        return std::nullopt;
    }
    const auto shapes = json.find("shapes");
    if (shapes == json.end() || !shapes->is_array()) {
        error = "shapes: expected an array";
        return std::nullopt;
    }
    VectorImage image(size);
    for (std::size_t i = 0; i < shapes->size(); ++i) {
        // A fresh shape for each entry, since ParseShape appends to Points and would otherwise
        // carry over the previous polygon.
        VectorShape shape;
        if (!ParseShape((*shapes)[i], shape, error)) {
            // Gives messages such as "shapes[2]: radius: expected a number". One bad shape rejects
            // the whole image.
            error = "shapes[" + std::to_string(i) + "]: " + error;
            return std::nullopt;
        }
        image._shapes.push_back(std::move(shape));
    }
    return image;
}

std::optional<VectorImage> VectorImage::Load(const std::filesystem::path& path) {
    return JsonAsset::Load<VectorImage>(path, "vector image");
}

VectorImage& VectorImage::AddPolygon(std::vector<glm::vec2> points, const VectorPaint& fill) {
    AddShape(VectorShape::Kind::Polygon, fill).Points = std::move(points);
    return *this;
}

VectorImage& VectorImage::AddCircle(glm::vec2 center, float radius, const VectorPaint& fill) {
    VectorShape& shape = AddShape(VectorShape::Kind::Circle, fill);
    shape.Center = center;
    shape.Radius = radius;
    return *this;
}

VectorImage& VectorImage::AddRoundedRect(const Rect2D& rect, float radius, const VectorPaint& fill) {
    VectorShape& shape = AddShape(VectorShape::Kind::RoundedRect, fill);
    shape.Bounds = rect;
    shape.Radius = radius;
    return *this;
}

// The reference lasts only until the next shape is added, as the vector may then move its
// elements; callers set the geometry at once.
VectorShape& VectorImage::AddShape(VectorShape::Kind type, const VectorPaint& fill) {
    VectorShape& shape = _shapes.emplace_back();
    shape.Type = type;
    shape.Fill = fill;
    return shape;
}

VectorImage& VectorImage::WithStroke(const glm::vec4& color, float width, bool filled) {
    // back() on an empty vector is undefined, so without a shape the call does nothing.
    if (_shapes.empty()) return *this;
    VectorShape& shape = _shapes.back();
    shape.StrokeColor = color;
    shape.StrokeWidth = width;
    shape.Filled = filled;
    return *this;
}

SdlPtr<SDL_Surface> VectorImage::Rasterize() const {
    return Rasterize({int(std::lround(_size.x)), int(std::lround(_size.y))});
}

SdlPtr<SDL_Surface> VectorImage::Rasterize(glm::ivec2 pixelSize) const {
    pixelSize = glm::max(pixelSize, glm::ivec2(1));
    // The constructor accepts a size of zero, so the divisor has a floor. A 128 by 128 image drawn
    // at 256 by 64 gets the scale (2, 0.5).
    const glm::vec2 scale = glm::vec2(pixelSize) / glm::max(_size, glm::vec2(1e-6f));
    VectorRasterizer raster(pixelSize);
    for (const VectorShape& shape : _shapes) {
        const Contour outline = Outline(shape, scale);
        // AddPolygon does not check its point count, and fewer than three points enclose no area.
        if (shape.Filled && outline.size() >= 3) {
            raster.BeginPath();
            raster.AddContour(outline);
            raster.Fill(shape.Fill, BoundsOf(outline));
        }
        if (shape.StrokeWidth > 0.0f) {
            // Drops the fill's contours, which would otherwise be painted again in the stroke
            // colour.
            raster.BeginPath();
            AddStroke(raster, shape, scale);
            raster.Fill(VectorPaint::Solid(shape.StrokeColor), BoundsOf(outline));
        }
    }
    return raster.ToSurface();
}

}  // namespace engine
