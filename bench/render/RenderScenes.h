/*
 * Builds fixed workloads in constructors, then plays them one picture per Frame() call into an
 * in-memory surface. The two world scenes each own an engine on a manual clock: Frame() steps it
 * by 1/60 s, the components move, and the render hook calls the scene's static Draw, which paints
 * the stars and then the world. The menu scene has no engine and issues its 2D calls straight from
 * Frame(). Random placement comes from constant seeds, and triangle and draw-call counts are read
 * from the world's batch after a frame.
 */
#pragma once
#include <cmath>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/SdlDeleter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Render2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/StarField.h"
#include "engine/render/TextCache.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VectorImage.h"
#include "engine/render/WorldRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/time/ManualClock.h"
#include "engine/time/Time.h"
#include "game/GameInfo.h"

// Scenes shared by the render benchmarks: a busy duel playfield and a text-heavy menu frame, both
// on a software renderer at the game's 540x960.
namespace render_bench {

using namespace engine;

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// Shots wrap just inside the picture: with a vertical field of view of 60 degrees seen from 10
// units away, the view reaches 10 * tan(30) = 5.77 up and 5.77 * 540 / 960 = 3.25 sideways, a
// little beyond these two limits.
constexpr float HALF_WIDTH = 3.0f;
constexpr float HALF_HEIGHT = 5.2f;

// A shot flying on, turning by `turnRate` degrees a second, and re-entering on the far side as a
// fresh shot would: its trail starts over rather than crossing the screen.
class Mover final : public Component {
public:
    explicit Mover(glm::vec3 velocity, float turnRate = 0.0f) : _velocity(velocity), _turnRate(turnRate) {}

protected:
    void Update() override {
        const float dt = Time::Current().DeltaTime();
        const float turn = glm::radians(_turnRate) * dt;
        // Both components are computed from the old velocity before the assignment; two separate
        // assignments would feed the new x into y and change the speed. At 90 degrees a second and
        // 1/60 s, each frame turns the velocity by 1.5 degrees.
        _velocity = {_velocity.x * std::cos(turn) - _velocity.y * std::sin(turn),
                     _velocity.x * std::sin(turn) + _velocity.y * std::cos(turn), 0.0f};
        glm::vec3 p = transform().Position() + _velocity * dt;
        const bool wrapped = std::abs(p.x) > HALF_WIDTH || std::abs(p.y) > HALF_HEIGHT;
        // Mirroring keeps the overshoot: x = 3.02 becomes -3.02. For a straight flight at a steady
        // frame time the overshoot is no longer than one step, so the next step, say 0.03, brings
        // the shot to -2.99, back inside, and it doesn't flip again.
        if (std::abs(p.x) > HALF_WIDTH) p.x = -p.x;
        if (std::abs(p.y) > HALF_HEIGHT) p.y = -p.y;
        transform().SetPosition(p);
        // The pointer is checked because a Playfield built without trails gives its shots a Mover
        // but no TrailRenderer.
        if (wrapped)
            if (auto* trail = gameObject().GetComponent<TrailRenderer>()) trail->Clear();
    }

private:
    glm::vec3 _velocity;
    float _turnRate;
};

// The options carry the address of `clock`, so the clock has to outlive the engine made from them.
// The preferences path is replaced with one under the temporary folder, to keep benchmark runs off
// the player's own file.
inline EngineOptions BenchOptions(ManualClock& clock) {
    EngineOptions options = game::GameInfo::EngineOptions(&clock);
    options.PrefsPath = std::filesystem::temp_directory_path() / "starduel-render-bench" / "prefs.json";
    return options;
}

// The game's camera: 10 units in front of the playfield, filling the 540x960 frame.
inline void AddCamera() {
    Camera& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    camera.gameObject().SetTag(Camera::MAIN_CAMERA_TAG);
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.SetScreenSize(float(WIDTH), float(HEIGHT));
    camera.SetFieldOfView(60.0f);
}

// The renderer draws into the surface's pixels, so the surface is declared first: it exists when
// the renderer is created and is destroyed after it.
struct Canvas {
    SdlPtr<SDL_Surface> Surface{
        SDL_CreateRGBSurfaceWithFormat(0, WIDTH, HEIGHT, 32, SDL_PIXELFORMAT_XRGB8888)};
    SdlPtr<SDL_Renderer> Renderer{SDL_CreateSoftwareRenderer(Surface.get())};
};

// An arrow-like outline with enough points for a hull of a few hundred triangles.
inline std::vector<glm::vec2> ShipOutline() {
    std::vector<glm::vec2> outline;
    constexpr int POINTS = 48;
    for (int i = 0; i < POINTS; ++i) {
        const float a = glm::two_pi<float>() * float(i) / float(POINTS);
        const float nose = 0.55f + 0.45f * std::max(0.0f, std::sin(a));  // longer towards +y
        // The eighth power confines the widening to the sides: the factor is 1.35 at 0 degrees but
        // only about 1.02 at 45. With the nose factor, y runs from 0.75 at the top to about -0.41
        // at the bottom.
        const float wing = 1.0f + 0.35f * std::pow(std::abs(std::cos(a)), 8.0f);
        outline.emplace_back(0.55f * wing * std::cos(a), 0.75f * nose * std::sin(a));
    }
    return outline;
}

inline std::shared_ptr<Mesh> ShipMesh() {
    auto mesh = std::make_shared<Mesh>(Mesh::Hull(ShipOutline(), 0.3f, 0.45f, {0.75f, 0.8f, 0.9f, 1.0f}));
    Mesh cockpit = Mesh::Sphere(0.16f, 6, 10, {0.3f, 0.7f, 1.0f, 1.0f});
    // The camera looks from z = -10, so the negative z offset moves the cockpit towards the
    // viewer.
    mesh->Append(cockpit, {0.0f, 0.12f, -0.3f});
    return mesh;
}

class Playfield {
public:
    static constexpr int PROJECTILES = 300;

    explicit Playfield(bool trails) : world(canvas.Renderer.get(), canvas.Surface.get()) {
        AddCamera();
        const auto ship = ShipMesh();
        for (const float y : {-3.0f, 3.0f}) {
            GameObject& object = GameObject::Create("Ship");
            object.transform().SetPosition({0.0f, y, 0.0f});
            // The outline's nose points to +y, so the upper ship is turned by 180 degrees and the
            // two face each other.
            object.transform().SetEulerAngles({0.0f, 0.0f, y > 0.0f ? 180.0f : 0.0f});
            object.AddComponent<MeshRenderer>(ship).material().SetColor({1.0f, 0.9f, 0.9f, 1.0f});
        }
        AddProjectiles(trails);
        for (const float y : {-3.0f, 3.0f}) {
            GameObject& object = GameObject::Create("Explosion");
            object.transform().SetPosition({1.0f, y, 0.0f});
            auto& particles = object.AddComponent<ParticleSystem>();
            ParticleSettings& s = particles.Settings();
            s.Looping = true;
            s.Burst = 60;
            s.MaxParticles = 120;
            s.StartColor = {1.0f, 0.8f, 0.3f, 1.0f};
            s.EndColor = {1.0f, 0.2f, 0.0f, 0.0f};
            s.Shape = ParticleShape::Circle;
        }
        // The hook holds a bare pointer to this scene, so the scene must stay at the same address
        // for as long as the engine is stepped.
        engine.SetRenderHook(&Playfield::Draw, this);
    }

    // A constant step rather than measured time makes the motion per frame independent of how fast
    // the machine renders.
    void Frame() { engine.Step(1.0f / 60.0f); }

    std::size_t Triangles() const { return world.Batch().TriangleCount(); }
    int DrawCalls() const { return world.Batch().DrawCalls(); }
    SDL_Surface* Surface() const { return canvas.Surface.get(); }

private:
    static void Draw(void* context) {
        auto& self = *static_cast<Playfield*>(context);
        self.stars.Draw(self.canvas.Renderer.get(), Time::Current().UnscaledTime(),
                        self.canvas.Surface.get());
        self.world.Render();
        // SDL may queue draw commands; flushing makes it carry them out, so the surface holds the
        // finished picture and the rasterising counts towards this frame.
        SDL_RenderFlush(self.canvas.Renderer.get());
    }

    void AddProjectiles(bool trails) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        // One mesh and one material serve all the shots, so a change to either shows on every one
        // of them.
        auto bolt = std::make_shared<Mesh>(Mesh::Cone(0.06f, 0.28f, 6, {1.0f, 0.9f, 0.4f, 1.0f}));
        auto glow = std::make_shared<Material>();
        glow->SetLit(false);
        for (int i = 0; i < PROJECTILES; ++i) {
            GameObject& shot = GameObject::Create("Shot");
            shot.transform().SetPosition({unit(random) * HALF_WIDTH, unit(random) * HALF_HEIGHT, 0.0f});
            const glm::vec3 velocity(unit(random) * 2.0f, unit(random) > 0.0f ? 6.0f : -6.0f, 0.0f);
            // The rotation is set once and stays right because these movers have no turn rate. The
            // velocity's y is 6 or -6 and its z is 0, so the direction is never zero and never
            // parallel to the up vector.
            shot.transform().SetRotation(Transform::LookRotation(velocity, {0.0f, 0.0f, 1.0f}));
            shot.AddComponent<MeshRenderer>(bolt, glow);
            shot.AddComponent<Mover>(velocity);
            // No random number is drawn after this point, so the scenes with and without trails
            // hold the same shots and differ only in the trails.
            if (!trails) continue;
            auto& trail = shot.AddComponent<TrailRenderer>();
            trail.SetTime(0.15f);
            // At a speed of 6 a shot covers 0.1 units per frame, more than this distance, and in
            // 0.15 s it leaves a trail about 0.9 units long.
            trail.SetMinVertexDistance(0.08f);
            trail.SetStartWidth(0.08f);
            trail.SetStartColor({1.0f, 0.7f, 0.2f, 0.8f});
            trail.SetEndColor({1.0f, 0.3f, 0.0f, 0.0f});
        }
    }

    // Order matters here: the engine's initializer takes the clock's address, and the world is
    // constructed from the canvas's renderer and surface. Destruction runs in reverse, so each of
    // these outlives its user.
    ManualClock clock;
    Engine engine{BenchOptions(clock)};
    Canvas canvas;
    WorldRenderer world;
    StarField stars;
};

// Only the trails of a busy match: 300 shots of the game's kinds (their speeds, trail lengths
// and widths), a quarter of them homing and so curved, over the game's starry backdrop.
class TrailField {
public:
    static constexpr int TRAILS = 300;

    TrailField() : world(canvas.Renderer.get(), canvas.Surface.get()) {
        AddCamera();
        AddTrails();
        engine.SetRenderHook(&TrailField::Draw, this);
    }

    void Frame() { engine.Step(1.0f / 60.0f); }

    std::size_t Triangles() const { return world.Batch().TriangleCount(); }
    SDL_Surface* Surface() const { return canvas.Surface.get(); }

private:
    // Speed is in units a second, TrailTime in seconds and TurnRate in degrees a second. Speed
    // times TrailTime gives the trail's length, for example 7 * 0.15 = 1.05 units.
    struct Kind {
        float Speed;
        float TrailTime;
        float TrailWidth;
        glm::vec4 Color;
        float TurnRate;
    };

    static void Draw(void* context) {
        auto& self = *static_cast<TrailField*>(context);
        self.stars.Draw(self.canvas.Renderer.get(), Time::Current().UnscaledTime(),
                        self.canvas.Surface.get());
        self.world.Render();
        SDL_RenderFlush(self.canvas.Renderer.get());
    }

    void AddTrails() {
        static constexpr Kind KINDS[] = {
            {7.0f, 0.15f, 0.08f, {0.4f, 0.9f, 1.0f, 0.8f}, 0.0f},
            {5.0f, 0.15f, 0.08f, {0.5f, 1.0f, 0.6f, 0.8f}, 0.0f},
            {4.5f, 0.3f, 0.08f, {1.0f, 0.5f, 0.9f, 0.8f}, 90.0f},
            {3.0f, 0.4f, 0.2f, {0.7f, 0.4f, 1.0f, 0.7f}, 0.0f},
            {4.0f, 0.25f, 0.3f, {1.0f, 0.6f, 0.2f, 0.7f}, 0.0f},
            {9.0f, 0.1f, 0.08f, {0.9f, 0.9f, 1.0f, 0.9f}, 0.0f},
            {6.0f, 0.08f, 0.08f, {1.0f, 0.8f, 0.3f, 0.5f}, 0.0f},
            {4.5f, 0.3f, 0.08f, {1.0f, 0.5f, 0.9f, 0.8f}, -90.0f},
        };
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int i = 0; i < TRAILS; ++i) {
            // The eight kinds are dealt in turn. As 300 = 37 * 8 + 4, the first four occur 38
            // times and the rest 37, so the two turning kinds make 38 + 37 = 75 shots.
            const Kind& kind = KINDS[std::size_t(i) % std::size(KINDS)];
            GameObject& shot = GameObject::Create("Shot");
            shot.transform().SetPosition({unit(random) * HALF_WIDTH, unit(random) * HALF_HEIGHT, 0.0f});
            // The y part is 1 or -1 before normalising, so the vector is never zero; x of at most
            // 0.4 tilts it up to about 22 degrees from vertical. Unit length makes the shot fly at
            // exactly its kind's speed.
            const glm::vec2 heading =
                glm::normalize(glm::vec2(unit(random) * 0.4f, unit(random) > 0.0f ? 1.0f : -1.0f));
            shot.AddComponent<Mover>(glm::vec3(heading * kind.Speed, 0.0f), kind.TurnRate);
            auto& trail = shot.AddComponent<TrailRenderer>();
            trail.SetTime(kind.TrailTime);
            trail.SetStartWidth(kind.TrailWidth);
            trail.SetEndWidth(0.0f);
            trail.SetStartColor(kind.Color);
            // Keeping the colour and dropping only the alpha lets the tail fade out without
            // changing hue.
            trail.SetEndColor(glm::vec4(glm::vec3(kind.Color), 0.0f));
        }
    }

    ManualClock clock;
    Engine engine{BenchOptions(clock)};
    Canvas canvas;
    WorldRenderer world;
    StarField stars;
};

// A shop-like screen: rounded panels, icons and cached labels.
class MenuFrame {
public:
    static constexpr int PANELS = 50;
    static constexpr int LABELS = 30;

    MenuFrame() : render(canvas.Renderer.get(), game::GameInfo::ResourcesFolder(), canvas.Surface.get()) {
        VectorImage coin({64, 64});
        coin.AddCircle({32, 32}, 30,
                       VectorPaint::Linear({1.0f, 0.84f, 0.3f, 1.0f}, {1.0f, 0.56f, 0.0f, 1.0f}, 90.0f))
            .WithStroke({0.6f, 0.35f, 0.0f, 1.0f}, 3.0f);
        // The sprite is made once, at the 48 by 48 size that Frame() draws it at.
        icon = render.Sprites().FromVector("bench/coin", coin, {48, 48});
        for (int i = 0; i < LABELS; ++i) {
            const std::string text =
                i % 3 == 0 ? "Laser cannon MK " + std::to_string(i) : std::to_string(100 * i) + " coins";
            // Laying the text out here keeps that work out of the measured frames, which only draw
            // the stored results. The width of 160 matches the label rectangles in Frame(), so
            // change both together.
            layouts.push_back(
                render.Text().Layout(text, i % 2 ? FontStyle::Bold : FontStyle::Regular, 22, 160.0f, true));
        }
    }

    void Frame() {
        render.BeginFrame();
        render.Clear({0.05f, 0.06f, 0.12f, 1.0f});
        for (int i = 0; i < PANELS; ++i) {
            // Five columns by ten rows: the last cell starts at x = 10 + 4 * 106 = 434 and y = 10
            // + 9 * 94 = 856, and so ends at 534 by 944, inside the frame. With an odd column
            // count, panels and icons alternate like a chessboard.
            const Rect2D cell{float(10 + (i % 5) * 106), float(10 + (i / 5) * 94), 100.0f, 88.0f};
            if (i % 2 == 0)
                render.FillRoundedRect(cell, 16.0f, {0.16f, 0.23f, 0.42f, 1.0f});
            else
                render.DrawSprite(icon, {cell.X + 26, cell.Y + 20, 48, 48});
        }
        // Applies to the labels only; it needs the matching PopAlpha below, or the alpha would
        // stay pushed after the loop.
        render.PushAlpha(0.9f);
        for (int i = 0; i < LABELS; ++i) {
            const Rect2D rect{float(20 + (i % 3) * 170), float(20 + (i / 3) * 94), 160.0f, 60.0f};
            render.DrawText(layouts[std::size_t(i)], rect, {1.0f, 1.0f, 1.0f, 1.0f},
                            TextAlignment::MiddleCenter);
        }
        render.PopAlpha();
        SDL_RenderFlush(canvas.Renderer.get());
    }

    SDL_Surface* Surface() const { return canvas.Surface.get(); }
    const Render2D& Renderer() const { return render; }

private:
    Canvas canvas;
    Render2D render;
    Sprite icon;
    std::vector<TextLayout> layouts;
};

}  // namespace render_bench
