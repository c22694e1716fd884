/*
 * Renders a small scene through the presenter into an off-screen 540 by 960 target and checks
 * single pixels of the result. The fixture builds the target, puts the presenter on top of it and
 * gives the engine a scripted input. The test then sets up a camera, a mesh and two UI elements,
 * runs frames and reads colours back. The mesh's pixel is found through the camera's own
 * projection, the UI's pixels from the anchors.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/Presenter.h"
#include "app/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/HeadlessTarget.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// One whole presented frame on the headless target: background, world and UI together.
class PresenterTest : public testing_support::EngineFixture {
protected:
    PresenterTest() {
        std::string error;
        target = HeadlessTarget::Create(WIDTH, HEIGHT, error);
        presenter = std::make_unique<app::Presenter>(engine, *target);
        input.SetScreenSize(WIDTH, HEIGHT);
        engine.SetInputBackend(&input);
    }

    glm::ivec3 Pixel(glm::ivec2 at) const {
        const SDL_Color c = target->ReadPixel(at.x, at.y).value();
        return {c.r, c.g, c.b};
    }

    // Members are destroyed in reverse order of declaration, so this has to stay above the
    // presenter.
    std::unique_ptr<HeadlessTarget> target;  // outlives the presenter's textures
    std::unique_ptr<app::Presenter> presenter;
    ScriptedInput input;
};

TEST_F(PresenterTest, FrameShowsFilledImageLabelAndProjectedMesh) {
    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(62.0f);

    // A green triangle around (1, 2) on the playfield.
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 centre{1.0f, 2.0f, 0.0f};
    mesh->Vertices = {centre + glm::vec3(-0.5f, -0.5f, 0), centre + glm::vec3(0, 0.5f, 0),
                      centre + glm::vec3(0.5f, -0.5f, 0)};
    mesh->Triangles = {{0, 1, 2}};
    auto& renderer = GameObject::Create("Mesh").AddComponent<MeshRenderer>(mesh);
    renderer.sharedMaterial().SetColor({0.0f, 1.0f, 0.0f, 1.0f});
    // Unlit, so the pixel can be compared with the exact material colour; double-sided, so the
    // winding of the vertices does not matter.
    renderer.sharedMaterial().SetLit(false);
    renderer.sharedMaterial().SetDoubleSided(true);

    // Bottom quarter of the screen: a red bar filled to one half, and a white label above it.
    Canvas& canvas = app::UiFactory::Canvas("Canvas");
    RectTransform& bar = app::UiFactory::Stretch(canvas.transform(), "Bar", {0.0f, 0.0f}, {1.0f, 0.1f});
    Image& fill = bar.gameObject().AddComponent<Image>();
    fill.SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(FillMethod::Horizontal);
    fill.SetFillAmount(0.5f);
    RectTransform& labelRect =
        app::UiFactory::Stretch(canvas.transform(), "Label", {0.0f, 0.1f}, {1.0f, 0.2f});
    app::UiFactory::Label(labelRect, "HELLO", 120, {1.0f, 1.0f, 1.0f, 1.0f});

    Frames(2);

    // Sampled at y 1.85, where the triangle is still 0.65 wide. Screen y grows upwards while pixel
    // rows count down from the top, hence the subtraction from HEIGHT.
    const glm::vec3 screen = camera.WorldToScreenPoint(centre + glm::vec3(0.0f, -0.15f, 0.0f));
    EXPECT_EQ(Pixel({int(screen.x), HEIGHT - int(screen.y)}), glm::ivec3(0, 255, 0));

    // Row 960 - 48 = 912. Column 135 lies in the filled half of the bar, column 405 in the empty
    // one.
    const int barRow = HEIGHT - HEIGHT / 20;  // middle of the bottom tenth
    EXPECT_EQ(Pixel({WIDTH / 4, barRow}), glm::ivec3(255, 0, 0));
    const glm::ivec3 unfilled = Pixel({WIDTH * 3 / 4, barRow});
    EXPECT_LT(unfilled.r, 100) << "the right half stays background";

    int bright = 0;
    // Anchors 0.1 to 0.2 from the bottom are rows 768 to 863 from the top. Only pure white counts,
    // so blended glyph edges are left out.
    for (int y = HEIGHT * 8 / 10; y < HEIGHT * 9 / 10; ++y)
        for (int x = 0; x < WIDTH; ++x)
            if (Pixel({x, y}) == glm::ivec3(255, 255, 255)) ++bright;
    EXPECT_GT(bright, 200) << "the label's glyphs are drawn";
}

}  // namespace
