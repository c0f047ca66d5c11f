/*
 * Checks trigger contacts between 2D colliders, rays against 3D boxes, and the clean-up of ignored
 * collider pairs. In the trigger tests, touch input moves an item, each engine tick brings the
 * contacts up to date, and a TriggerLog on both objects writes the messages to one shared list.
 * The list is compared whole, so a repeated, missing or reordered message fails the test. The ray
 * test needs no ticks: it places a camera and three boxes and asks straight away.
 */
#include "engine/scene/physics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/ui/input.h"
#include "engine/ui/ui_canvas.h"
#include "tests/engine/ui_test_helpers.h"

using namespace engine;
using tavik_test::ImageAt;

namespace {

// Follows the finger while dragged, as the sorting game's items do.
struct DraggedItem : Component, IDragHandler {
    void OnDrag(const PointerEventData& e) override {
        // The offset is half the item's 100 x 100 size. With the finger at canvas point (600, 100)
        // the item's position becomes (550, 50), within the box's 500 to 700 across.
        gameObject()->rectTransform().anchoredPosition =
            Canvas::ScreenToCanvas(e.position) - Vector2{50, 50};
    }
};

// Notes the trigger messages its object receives.
struct TriggerLog : Component {
    // Must be set before the first message arrives, since Note uses it without a check.
    std::vector<std::string>* log = nullptr;
    TriggerLog() {
        RegisterHandler("OnTriggerEnter2D", [this](const Value& other) { Note("enter", other); });
        RegisterHandler("OnTriggerExit2D", [this](const Value& other) { Note("exit", other); });
    }
    void Note(const char* what, const Value& other) {
        // A message whose value holds no component is still noted, with "?" as the other's name.
        Component* c = other.AsComponent();
        log->push_back(name() + " " + what + " " + (c ? c->name() : "?"));
    }
};

// The engine is declared first because the objects after it are created while it runs. Both
// TriggerLogs point at the log member, so a scene must stay where it was built.
struct DragScene {
    Engine engine;
    std::vector<std::string> log;
    GameObject* box = ImageAt("Box", nullptr, {500, 0, 200, 200});
    GameObject* item = ImageAt("Item", nullptr, {0, 0, 100, 100});  // drawn over the box
    DragScene() {
        box->AddComponent<BoxCollider2D>()->isTrigger = true;
        box->AddComponent<TriggerLog>()->log = &log;
        item->AddComponent<DraggedItem>();
        item->AddComponent<BoxCollider2D>();
        item->AddComponent<TriggerLog>()->log = &log;
    }
    // Ticks after each touch event, so every point is handled in a frame of its own, and the
    // release is handled before another drag begins.
    void Drag(Vector2 from, std::vector<Vector2> points) {
        Input::TouchBegin(0, from);
        engine.Tick(1.0 / 60);
        for (Vector2 p : points) {
            Input::TouchMove(0, p);
            engine.Tick(1.0 / 60);
        }
        Input::TouchEnd(0);
        engine.Tick(1.0 / 60);
    }
};

}  // namespace

TEST(Triggers2D, ADraggedItemEntersAndLeavesAnAnswerBox) {
    DragScene scene;
    scene.Drag({50, 50}, {{300, 50}, {600, 100}, {620, 100}});
    // At 300 the item spans 250 to 350 and is clear of the box; at 600 it is inside. The move to
    // 620 stays inside and adds no second message.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"Box enter Item", "Item enter Box"}));
    scene.log.clear();
    scene.Drag({620, 100}, {{900, 100}});
    EXPECT_EQ(scene.log, (std::vector<std::string>{"Box exit Item", "Item exit Box"}));
}

TEST(Triggers2D, SwitchingTheBoxOffEndsTheContactAndIgnoredLayersNeverMeet) {
    DragScene scene;
    scene.Drag({50, 50}, {{600, 100}});
    scene.log.clear();
    scene.box->SetActive(false);
    scene.engine.Tick(1.0 / 60);
    // The item alone is told; the box, being switched off, notes nothing.
    EXPECT_EQ(scene.log, (std::vector<std::string>{"Item exit Box"}));

    scene.box->SetActive(true);
    scene.box->SetLayer(5);
    Physics::IgnoreLayerCollision(0, 5);
    scene.log.clear();
    scene.engine.Tick(1.0 / 60);
    EXPECT_TRUE(scene.log.empty());
    // The layer rule is lifted first, so that the rule for this one pair is what keeps the two
    // apart.
    Physics::IgnoreLayerCollision(0, 5, false);
    Physics::IgnoreCollision(scene.item->GetComponent<BoxCollider2D>(),
                             scene.box->GetComponent<BoxCollider2D>());
    scene.engine.Tick(1.0 / 60);
    EXPECT_TRUE(scene.log.empty());
}

TEST(Raycast3D, ARayThroughAScreenPointHitsTheNearestBoxInTheMask) {
    Engine engine;
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->transform().localPosition = {0, 0, -10};
    auto* camera = eye->AddComponent<Camera>();
    auto box = [](const char* name, Vector3 at, int layer) {
        GameObject* o = GameObject::Create(name);
        o->transform().localPosition = at;
        o->SetLayer(layer);
        return o->AddComponent<BoxCollider>();
    };
    box("Near", {0, 0, 0}, 8);
    box("Far", {0, 0, 5}, 0);
    box("Aside", {4, 0, 0}, 0);
    ASSERT_EQ(Camera::main(), camera);

    Ray ray = camera->ScreenPointToRay({960, 540});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject()->name(), "Near");
    // The box is centred on z = 0 and 1 deep, so the face towards the camera is at -0.5.
    EXPECT_NEAR(hit.point.z, -0.5f, 1e-4);
    // The mask names the layers that can be hit: all but layer 8, which takes Near out.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Physics::kInfinity, ~(1 << 8)));
    EXPECT_EQ(hit.gameObject()->name(), "Far");
    // Far's front face is at 4.5, which is 14.5 from the camera at -10 and so beyond the length of
    // 5.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 5.0f, ~(1 << 8)));
    // Near and Far; Aside is 4 to the side of the ray.
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 2u);

    // The third number is the distance in front of the camera: -10 + 10 = 0.
    Vector3 world = camera->ScreenToWorldPoint({960, 540, 10});
    EXPECT_EQ(world, (Vector3{0, 0, 0}));
}

TEST(IgnoredColliders, ADestroyedColliderTakesItsIgnoredPairsWithIt) {
    Engine engine;
    auto* a = GameObject::Create("A")->AddComponent<BoxCollider2D>();
    auto* b = GameObject::Create("B")->AddComponent<BoxCollider2D>();
    Physics::IgnoreCollision(a, b);
    ASSERT_TRUE(Physics::IsIgnored(a, b));
    PhysicsWorld& world = engine.Service<PhysicsWorld>();
    // Proves that the pair was counted, so the 0 below can't pass by itself.
    EXPECT_EQ(world.IgnoredPairCount(), 1u);
    Destroy(b->gameObject());
    engine.Tick(1.0 / 60);
    // A collider made later at the same address starts with no ignored pairs.
    EXPECT_EQ(world.IgnoredPairCount(), 0u);
}
