#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

namespace engine {

// Surface settings of a mesh: a main colour lit by the scene's light, and an emission colour added
// on top while the "_EMISSION" keyword is on (the hit flash).
class Material {
public:
    static constexpr std::string_view EMISSION_KEYWORD = "_EMISSION";

    explicit Material(const glm::vec4& color = glm::vec4(1.0f)) : _color(color) {}

    const glm::vec4& Color() const { return _color; }
    void SetColor(const glm::vec4& color) { _color = color; }
    const glm::vec4& EmissionColor() const { return _emissionColor; }
    void SetEmissionColor(const glm::vec4& color) { _emissionColor = color; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // The keyword the renderer looks at every triangle, kept as a flag.
    bool EmissionEnabled() const { return _emission; }

    // Unlit materials show their colour as it is, for glowing bolts and effects.
    bool Lit() const { return _lit; }
    void SetLit(bool lit) { _lit = lit; }
    // Double-sided materials draw back faces too (open or flat meshes).
    bool DoubleSided() const { return _doubleSided; }
    void SetDoubleSided(bool doubleSided) { _doubleSided = doubleSided; }

private:
    glm::vec4 _color;
    glm::vec4 _emissionColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<std::string> _keywords;
    bool _emission = false;
    bool _lit = true;
    bool _doubleSided = false;
};

}  // namespace engine
