/*
 * Checks vector, rotation and transform arithmetic against known results, then camera rays, layer
 * masks and typed records. +x is right, +y up and +z forward throughout, and angles are in
 * degrees. Tests that create game objects construct an Engine first.
 */
#include "engine/scene/world_space.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/value.h"
#include "engine/scene/layers.h"
#include "engine/scene/physics.h"

using namespace engine;

namespace {

// The tolerance of 2e-4 leaves room for float error and for table values rounded to four decimals.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 2e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 2e-4f) << what;
}

TEST(VectorProducts, CrossOfTheAxesFollowsRightUpForward) {
    ExpectNear(Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right(), "up x forward");
    ExpectNear(Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up(), "forward x right");
    ExpectNear(Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward(), "right x up");
    EXPECT_FLOAT_EQ(Dot(Vector3{1, 2, 3}, Vector3{4, -5, 6}), 12.0f);
    EXPECT_FLOAT_EQ(Dot(Vector2{1, 2}, Vector2{3, 4}), 11.0f);
    // A zero vector has no direction; it must stay zero and not turn into NaN through a division
    // by its length.
    EXPECT_EQ(Vector3{}.Normalized(), Vector3{});
}

TEST(Rotations, EulerAnglesTurnTheAxesAndReadBackTheSame) {
    struct Case {
        Vector3 euler;
        Vector3 forward;  // where +z goes
        Vector3 up;       // where +y goes
    };
    // The last case sets all three angles and so pins their order: z, then x, then y. Up turned by
    // 10 about z is (-0.174, 0.985, 0), then by 30 about x (-0.174, 0.853, 0.492), then by 45
    // about y (0.225, 0.853, 0.471).
    const Case cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitching down by a positive x
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        {{30, 45, 10}, {0.6124f, -0.5f, 0.6124f}, {0.2254f, 0.8529f, 0.4710f}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * Vector3::Forward(), c.forward, "forward");
        ExpectNear(q * Vector3::Up(), c.up, "up");
        // Reading the angles back gives the same rotation.
        Quaternion back = Quaternion::Euler(q.EulerAngles());
        // Axes are compared, not angles, since several angle triples can describe one rotation, as
        // when x is 90 and y and z turn about the same line.
        ExpectNear(back * Vector3::Forward(), c.forward, "forward again");
        ExpectNear(back * Vector3::Up(), c.up, "up again");
    }
}

TEST(Rotations, LookRotationFacesTheDirectionUprightAndSurvivesDegenerateInput) {
    Quaternion q = Quaternion::LookRotation({1, 0, 1}, Vector3::Up());
    ExpectNear(q * Vector3::Forward(), Vector3{1, 0, 1}.Normalized(), "forward");
    ExpectNear(q * Vector3::Up(), Vector3::Up(), "up");
    EXPECT_EQ(Quaternion::LookRotation({}, Vector3::Up()), Quaternion::Identity());
    // Looking straight up with up as the hint: still a rotation that looks up.
    Quaternion up = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
    ExpectNear(up * Vector3::Forward(), Vector3::Up(), "straight up");
}

TEST(WorldSpace, ParentsTurnMoveAndScaleTheirChildren) {
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().localPosition = {10, 0, 0};
    parent->transform().localScale = {2, 2, 2};
    parent->transform().localRotation = Quaternion::Euler(0, 90, 0);
    GameObject* child = GameObject::Create("Child", parent);
    child->transform().localPosition = {0, 0, 1};

    // The child's +z offset is turned to +x and doubled.
    ExpectNear(child->WorldPosition(), {12, 0, 0}, "child position");
    ExpectNear(Forward(*child), {1, 0, 0}, "child forward");
    // Scale, turn, then move: (0, 1, 1) doubles to (0, 2, 2), turns to (2, 2, 0) and moves to (12,
    // 2, 0). The inverse undoes these steps from the last to the first.
    ExpectNear(TransformPoint(*parent, {0, 1, 1}), {12, 2, 0}, "local to world");
    ExpectNear(InverseTransformPoint(*parent, {12, 2, 0}), {0, 1, 1}, "world to local");

    // Seen from the parent's position the point is (0, 0, -4); undoing the turn gives (4, 0, 0)
    // and undoing the scale (2, 0, 0).
    SetWorldPosition(*child, {10, 0, -4});
    ExpectNear(child->transform().localPosition, {2, 0, 0}, "placed in the parent's space");
    ExpectNear(child->WorldPosition(), {10, 0, -4}, "where it was put");

    // The parent is turned by 90, so the child's local rotation has to cancel that for it to face
    // world +z.
    LookAt(*child, {10, 0, 6});  // straight along world +z
    ExpectNear(Forward(*child), {0, 0, 1}, "looking at the target");
    ExpectNear(Up(*child), {0, 1, 0}, "upright");
    Quaternion before = child->transform().localRotation;
    LookAt(*child, child->WorldPosition());  // nowhere to look: unchanged
    EXPECT_EQ(child->transform().localRotation, before);
}

TEST(WorldSpace, RotateTurnsAboutTheObjectsOwnAxes) {
    Engine engine;
    GameObject* object = GameObject::Create("Spinner");
    object->transform().localRotation = Quaternion::Euler(0, 0, 90);  // its own y is world -x
    // About the world's y instead, forward would end at +x.
    Rotate(*object, {0, 90, 0});
    // A turn about its own y (world -x) carries forward to world +y.
    ExpectNear(Forward(*object), {0, 1, 0}, "forward");
}

TEST(CameraRotation, ATurnedCameraCastsAlongItsForward) {
    Engine engine;
    GameObject* eye = GameObject::Create("Camera");
    eye->transform().localRotation = Quaternion::Euler(0, 90, 0);
    auto* camera = eye->AddComponent<Camera>();
    GameObject* box = GameObject::Create("Box");
    box->transform().localPosition = {5, 0, 0};
    box->AddComponent<BoxCollider>();
    engine.Tick(1.0 / 60);

    Ray ray = camera->ScreenPointToRay({960, 540});
    ExpectNear(ray.direction, {1, 0, 0}, "through the centre");
    RaycastHit hit;
    // The box lies on +x, so the ray meets it only if the camera's turn is applied; unturned, it
    // would run along +z.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), box);
    ExpectNear(camera->ScreenToWorldPoint({960, 540, 3}), {3, 0, 0}, "3 units ahead");
}

TEST(Layers, BuiltInLayersHaveTheirNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing Here"), -1);
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(LayerMask::LayerToName(14), "");
    // The unknown name adds no bit, though NameToLayer gives -1 for such a name: the mask is 1 +
    // 32 = 33.
    EXPECT_EQ(LayerMask::GetMask({"Default", "UI", "unknown"}), (1 << 0) | (1 << 5));
}

TEST(ValueRecords, ARecordReadsBackOnlyAsItsOwnType) {
    struct Touch {
        int finger;
        Vector3 where;
    };
    Value value = Value::Record(Touch{3, {1, 2, 0}});
    Value copy = value;
    ASSERT_NE(copy.AsRecord<Touch>(), nullptr);
    EXPECT_EQ(copy.AsRecord<Touch>()->finger, 3);
    EXPECT_EQ(copy.AsRecord<Touch>()->where, (Vector3{1, 2, 0}));
    // The type has to match: asking for int gives null even though a Touch begins with one.
    EXPECT_EQ(copy.AsRecord<int>(), nullptr);
    EXPECT_EQ(Value(7).AsRecord<Touch>(), nullptr);
    EXPECT_EQ(copy.AsInt(-1), -1);  // a record is no number
}

}  // namespace
