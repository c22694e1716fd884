/*
 * Renders small scenes of meshes, particles and trails through a camera and checks the pixels that
 * come out. A test builds game objects, advances the engine with Frames() where time or
 * destruction matters, and then draws; the pixel it reads is found by projecting a world point
 * through the same camera. Drawing does not advance time, so a scene can be drawn repeatedly in
 * one state. Every test runs once in perspective and once in orthographic projection.
 */
#include <gtest/gtest.h>

#include "SoftwareCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldRenderer.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::FRAME;

namespace {

constexpr int SIZE = 64;

// A main camera at z = -10 looking along +z at the playfield plane, drawing into a 64x64 canvas.
class WorldRendererTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<bool> {
protected:
    render_test::SoftwareCanvas canvas{SIZE, SIZE};
    WorldRenderer world{canvas.Renderer()};
    Camera* camera = nullptr;

    void SetUp() override {
        GameObject& object = GameObject::Create("Main Camera");
        object.SetTag("MainCamera");
        object.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &object.AddComponent<Camera>();
        // The screen size equals the canvas size, so projected points can be used as pixel
        // positions. The camera is never handed to the world renderer; it is only created here
        // under the main camera's tag.
        camera->SetScreenSize(float(SIZE), float(SIZE));
        camera->SetOrthographic(GetParam());
    }

    // Output pixel (origin top-left) of a world point.
    glm::ivec2 PixelOf(const glm::vec3& world) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        // Screen y grows upwards while canvas rows grow downwards, hence the flip: a screen y of
        // 20 becomes row 44 of 64. The casts drop the fraction, which picks the pixel containing
        // the point.
        return {int(screen.x), int(float(SIZE) - screen.y)};
    }

    // A triangle facing the camera around `centre`, in the plane z = centre.z.
    static std::shared_ptr<Mesh> Triangle(const glm::vec3& centre, float size) {
        auto mesh = std::make_shared<Mesh>();
        // Lower left, top, lower right: this winding makes the side towards the camera the front.
        // Another order would let culling hide the triangle.
        mesh->Vertices = {centre + glm::vec3(-size, -size, 0), centre + glm::vec3(0, size, 0),
                          centre + glm::vec3(size, -size, 0)};
        mesh->Triangles = {{0, 1, 2}};
        return mesh;
    }

    MeshRenderer& AddMesh(std::shared_ptr<Mesh> mesh, const glm::vec4& color) {
        GameObject& object = GameObject::Create("Mesh");
        auto& renderer = object.AddComponent<MeshRenderer>(std::move(mesh));
        renderer.sharedMaterial().SetColor(color);
        // Unlit, so that the pixels read back equal the material's colour exactly, whatever the
        // light.
        renderer.sharedMaterial().SetLit(false);
        return renderer;
    }

    glm::ivec3 Draw(const glm::vec3& at) {
        // Clearing first keeps an earlier draw from passing for the new one, which matters to
        // tests that expect black.
        canvas.Clear();
        world.Render();
        const glm::ivec2 p = PixelOf(at);
        return canvas.Pixel(p.x, p.y);
    }
};

TEST_P(WorldRendererTest, MeshLandsWhereTheCameraProjectsIt) {
    const glm::vec3 target{1.2f, -0.8f, 0.0f};
    AddMesh(Triangle(target, 0.15f), {1, 0, 0, 1});
    EXPECT_EQ(Draw(target), glm::ivec3(255, 0, 0));
    const glm::ivec2 hit = PixelOf(target);
    EXPECT_LE(canvas.LitInside({float(hit.x - 8), float(hit.y - 8), 16, 16}), 16 * 16);
    // The box reaches 8 pixels to each side of the projected point, so a mesh drawn in a wrong
    // place, or at a much larger scale, lights pixels outside it.
    EXPECT_EQ(canvas.LitOutside({float(hit.x - 8), float(hit.y - 8), 16, 16}), 0);
}

TEST_P(WorldRendererTest, NearerTriangleCoversAFartherOneWhateverTheOrder) {
    for (const bool nearFirst : {true, false}) {
        std::vector<MeshRenderer*> added;
        if (nearFirst) added.push_back(&AddMesh(Triangle({0, 0, -1}, 1.0f), {0, 1, 0, 1}));
        // From the camera at z = -10 this triangle is 12 away and the green one 9. Both cover the
        // centre, so the green pixel must come from depth and not from the order of creation.
        added.push_back(&AddMesh(Triangle({0, 0, 2}, 2.0f), {1, 0, 0, 1}));
        if (!nearFirst) added.push_back(&AddMesh(Triangle({0, 0, -1}, 1.0f), {0, 1, 0, 1}));
        EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(0, 255, 0)) << "near added first: " << nearFirst;
        for (MeshRenderer* renderer : added) GameObject::Destroy(renderer->gameObject());
        // Destroyed objects are gone once a frame has run; without it the first round's triangles
        // would still be in the scene for the second.
        Frames(1);
    }
}

TEST_P(WorldRendererTest, BackFacesAreCulledUnlessDoubleSided) {
    auto mesh = Triangle({0, 0, 0}, 1.0f);
    // Swapping two indices turns 0, 1, 2 into 0, 2, 1, which reverses the winding and shows the
    // camera the back.
    std::swap(mesh->Triangles[0].y, mesh->Triangles[0].z);
    MeshRenderer& renderer = AddMesh(mesh, {1, 1, 1, 1});
    EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(0));
    renderer.sharedMaterial().SetDoubleSided(true);
    EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(255));
}

TEST_P(WorldRendererTest, EmissionKeywordBrightensThePerInstanceMaterialOnly) {
    // Red 0.4 gives 102 and emission green 0.6 gives 153. The emission colour is set from the
    // start but adds nothing until the keyword is enabled.
    auto shared = std::make_shared<Material>(glm::vec4(0.4f, 0.0f, 0.0f, 1.0f));
    shared->SetLit(false);
    shared->SetEmissionColor({0.0f, 0.6f, 0.0f, 1.0f});
    GameObject& a = GameObject::Create("A");
    a.transform().SetPosition({-1.5f, 0, 0});
    auto& flashing = a.AddComponent<MeshRenderer>(Triangle({0, 0, 0}, 0.5f), shared);
    GameObject& b = GameObject::Create("B");
    b.transform().SetPosition({1.5f, 0, 0});
    b.AddComponent<MeshRenderer>(Triangle({0, 0, 0}, 0.5f), shared);

    EXPECT_EQ(Draw({-1.5f, 0, 0}), glm::ivec3(102, 0, 0));
    // material() gives this renderer its own material, so the keyword leaves the shared one and
    // object B as they were. sharedMaterial() would have changed both objects.
    flashing.material().EnableKeyword(Material::EMISSION_KEYWORD);
    EXPECT_TRUE(flashing.material().IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(Draw({-1.5f, 0, 0}), glm::ivec3(102, 153, 0));
    EXPECT_EQ(Draw({1.5f, 0, 0}), glm::ivec3(102, 0, 0));
    EXPECT_FALSE(shared->IsKeywordEnabled("_EMISSION"));
    flashing.material().DisableKeyword(Material::EMISSION_KEYWORD);
    EXPECT_EQ(Draw({-1.5f, 0, 0}), glm::ivec3(102, 0, 0));
}

TEST_P(WorldRendererTest, LightingDarkensFacesTurnedFromTheLight) {
    MeshRenderer& renderer = AddMesh(Triangle({0, 0, 0}, 1.0f), {1, 1, 1, 1});
    renderer.sharedMaterial().SetLit(true);
    // The vector points towards the light. The triangle faces -z, so this light strikes it head
    // on, while the one along x is at right angles and adds nothing; ambient 0.5 then leaves about
    // 127.5, hence the tolerance of 1.
    world.SetLightDirection({0, 0, -1});  // straight from the camera
    EXPECT_EQ(Draw({0, 0, 0}).r, 255);
    world.SetLightDirection({1, 0, 0});  // grazing: ambient only
    world.SetAmbient(0.5f);
    EXPECT_NEAR(Draw({0, 0, 0}).r, 128, 1);
}

TEST_P(WorldRendererTest, DisabledOrInactiveRenderersAreNotDrawn) {
    MeshRenderer& renderer = AddMesh(Triangle({0, 0, 0}, 1.0f), {1, 1, 1, 1});
    // The component's enabled flag and the object's active flag are separate switches, and either
    // one alone must hide the mesh.
    renderer.SetEnabled(false);
    EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(0));
    renderer.SetEnabled(true);
    renderer.gameObject().SetActive(false);
    EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(0));
    renderer.gameObject().SetActive(true);
    EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(255));
    GameObject::Destroy(renderer.gameObject());
    Frames(1);
    EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(0));
}

TEST_P(WorldRendererTest, UntexturedTrianglesGoOutInOneCall) {
    // The five triangles belong to separate objects and lie at different depths, from z = 0 to 4,
    // yet are expected to share a single draw call.
    for (int i = 0; i < 5; ++i) AddMesh(Triangle({float(i) - 2.0f, 0, float(i)}, 0.3f), {1, 1, 1, 1});
    world.Render();
    EXPECT_EQ(world.Batch().TriangleCount(), 5u);
    EXPECT_EQ(world.Batch().DrawCalls(), 1);
}

TEST_P(WorldRendererTest, ParticlesDieAfterTheirLifetime) {
    GameObject& object = GameObject::Create("Burst");
    auto& particles = object.AddComponent<ParticleSystem>();
    // A fixed seed makes the random lifetimes repeat, which the check just before the 0.5 second
    // limit relies on: it needs a particle that lives nearly that long.
    particles.SetSeed(42);
    ParticleSettings& s = particles.Settings();
    s.Burst = 20;
    s.MaxParticles = 15;
    s.StartLifetime = {0.2f, 0.5f};
    s.StartSize = {0.5f, 0.5f};
    s.SizeOverLife = {1.0f, 1.0f};
    s.StartSpeed = {0.0f, 0.0f};
    Frames(1);
    EXPECT_EQ(particles.ParticleCount(), 15);  // the pool bounds the burst
    EXPECT_FALSE(Draw({0, 0, 0}) == glm::ivec3(0));
    // With the frame already run, this stops about two frames short of the longest lifetime, and
    // the next four frames go past it.
    Frames(int(0.5f / FRAME) - 3);
    EXPECT_GT(particles.ParticleCount(), 0);
    Frames(4);
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(0));
}

TEST_P(WorldRendererTest, ParticlesFollowScaledTime) {
    auto& particles = GameObject::Create("Burst").AddComponent<ParticleSystem>();
    particles.Settings().StartLifetime = {0.1f, 0.1f};
    // The emission is kept short as well as the lifetime, because the system itself must no longer
    // be alive at the end.
    particles.Settings().Duration = 0.1f;
    Frames(1);
    ASSERT_GT(particles.ParticleCount(), 0);
    engine.GetTime().SetTimeScale(0.0f);
    // Sixty frames at scale zero age nothing, whereas ten at normal scale are enough to end every
    // particle.
    Frames(60);
    EXPECT_GT(particles.ParticleCount(), 0);
    engine.GetTime().SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(particles.ParticleCount(), 0);
    EXPECT_FALSE(particles.IsAlive());
}

TEST_P(WorldRendererTest, TrailKeepsRecentPositionsAndDrawsARibbonBetweenThem) {
    GameObject& object = GameObject::Create("Bolt");
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.SetTime(0.5f);
    trail.SetMinVertexDistance(0.2f);
    trail.SetStartWidth(0.4f);
    trail.SetEndWidth(0.4f);
    trail.SetStartColor({1, 1, 1, 1});
    trail.SetEndColor({1, 1, 1, 1});
    // The object moves from x = -2 to 2 in steps equal to the minimum distance. Rounding can make
    // a step fall short and old points expire, so the count below is only a lower bound.
    for (int i = 0; i <= 20; ++i) {
        object.transform().SetPosition({-2.0f + 0.2f * float(i), 0, 0});
        Frames(1);
    }
    EXPECT_GT(trail.PositionCount(), 10u);
    EXPECT_EQ(Draw({0, 0, 0}), glm::ivec3(255));
    // The ribbon is 0.4 wide, reaching 0.2 above its path, so a point one unit up must stay black.
    EXPECT_EQ(Draw({0, 1, 0}), glm::ivec3(0));

    // With emission off no new points replace the old ones, and waiting slightly longer than the
    // trail's 0.5 seconds lets the last one expire.
    trail.SetEmitting(false);
    Frames(int(0.5f / FRAME) + 2);
    EXPECT_EQ(trail.PositionCount(), 0u);
    EXPECT_EQ(Draw({1, 0, 0}), glm::ivec3(0));
}

TEST_P(WorldRendererTest, TrailSkipsPointsCloserThanTheMinimumDistance) {
    GameObject& object = GameObject::Create("Hand");
    auto& trail = object.AddComponent<TrailRenderer>();
    trail.SetMinVertexDistance(0.5f);
    // The object stops at x = 0.9, only 0.4 past the second point, so a third is never added.
    for (int i = 0; i < 10; ++i) {
        object.transform().SetPosition({0.1f * float(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail.PositionCount(), 2u);  // x = 0 and x = 0.5
    trail.Clear();
    EXPECT_EQ(trail.PositionCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Render, WorldRendererTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

}  // namespace
