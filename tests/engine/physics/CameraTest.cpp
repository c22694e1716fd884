/*
 * Checks the camera's mapping between world space and a 540 by 960 screen, and which camera counts
 * as the main one. The projection tests run once in perspective and once in orthographic mode, on
 * a camera turned to look at a known point, so the middle of the screen must map to that point.
 * One test goes through a physics ray cast, the others compare the camera's own conversions and
 * matrices with each other.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsFixture.h"
#include "engine/render/Camera.h"

using namespace engine;
using physics_test::PhysicsFixture;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A playfield camera looking at a point of the plane z = 0 from below and behind it.
class CameraTest : public PhysicsFixture, public ::testing::WithParamInterface<bool> {
protected:
    // The base fixture builds the engine before the object is created here, and target is declared
    // first so that the rotation can be computed from it. The view direction is (1, 8, 10).
    CameraTest() : object(GameObject::Create("Camera")), camera(object.AddComponent<Camera>()) {
        camera.SetScreenSize(540.0f, 960.0f);
        camera.SetOrthographic(GetParam());
        object.transform().SetPosition({0.0f, -6.0f, -10.0f});
        object.transform().SetRotation(Transform::LookRotation(target - object.transform().Position()));
    }

    const glm::vec3 target{1.0f, 2.0f, 0.0f};
    GameObject& object;
    Camera& camera;
};

TEST_P(CameraTest, RayThroughTheScreenCentreHitsTheLookedAtPointOfTheTouchPlane) {
    GameObject& plane = GameObject::Create("Plane");
    plane.SetLayer(physics_test::TestLayers::PAD);
    // The box reaches 10 units each way from the origin, so the target at (1, 2) lies well inside
    // it.
    plane.AddComponent<BoxCollider>().SetSize({20.0f, 20.0f});

    const Ray ray = camera.ScreenPointToRay({270.0f, 480.0f});
    ExpectNear(ray.Direction(), object.transform().Forward(), 1e-5f);
    RaycastHit hit;
    // The hit is read only after a successful cast, hence the ASSERT.
    ASSERT_TRUE(physics.Raycast(ray, hit, 100.0f, Layers::MaskOf(physics_test::TestLayers::PAD)));
    ExpectNear(hit.Point, target, 1e-4f);
}

TEST_P(CameraTest, ScreenAndWorldPointsRoundTripWithScreenAxesAlongTheView) {
    for (const glm::vec3 world : {glm::vec3(1, 2, 0), glm::vec3(-2.5f, 4, 0), glm::vec3(3, -1, 2)}) {
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // Feeding the whole vector back, z included, keeps the depth that a 2D screen point would
        // lose.
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-4f);
    }
    const glm::vec3 centre = camera.WorldToScreenPoint(target);
    EXPECT_NEAR(centre.x, 270.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-2f);
    // Right of the view is right on screen; up (toward the far ship) is up on screen.
    EXPECT_GT(camera.WorldToScreenPoint(target + object.transform().Right()).x, centre.x + 1.0f);
    EXPECT_GT(camera.WorldToScreenPoint(target + glm::vec3(0, 1, 0)).y, centre.y + 1.0f);
}

TEST_P(CameraTest, MatricesProjectLikeWorldToScreenPoint) {
    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    for (const glm::vec3 world : {glm::vec3(1, 2, 0), glm::vec3(-2, 3, 1), glm::vec3(2.5f, -1, -1)}) {
        const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
        // The division by w makes the perspective case comparable; in an orthographic projection w
        // stays 1.
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        // Maps -1..1 to 0..540 pixels: 0 gives 270, the centre column, and 1 gives 540, the right
        // edge.
        EXPECT_NEAR((ndc.x + 1.0f) * 270.0f, screen.x, 1e-2f);
        EXPECT_NEAR((ndc.y + 1.0f) * 480.0f, screen.y, 1e-2f);
        EXPECT_GT(clip.z / clip.w, -1.0f) << "in front of the near plane";
        EXPECT_LT(clip.z / clip.w, 1.0f);
    }
}

// The parameter goes to SetOrthographic, so false runs the perspective case.
INSTANTIATE_TEST_SUITE_P(Projections, CameraTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

class MainCameraTest : public PhysicsFixture {};

TEST_F(MainCameraTest, IsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject::Create("Untagged").AddComponent<Camera>();
    GameObject& first = GameObject::Create("First");
    first.SetTag("MainCamera");
    auto& firstCamera = first.AddComponent<Camera>();
    GameObject& second = GameObject::Create("Second");
    second.SetTag("MainCamera");
    auto& secondCamera = second.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), &firstCamera);
    // Disabling the component is enough to pass the role on to the next tagged camera.
    firstCamera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), &secondCamera);
    // The first camera is still disabled here, so switching off the second one's object leaves no
    // candidate.
    second.SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace
