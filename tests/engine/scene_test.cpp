/*
 * Checks the order in which the scene raises component callbacks, and how objects are found,
 * switched, destroyed and carried over a load. Most lifecycle tests attach recorders that write to
 * one journal, act on the scene or run a frame, and compare the whole journal, so a missing, extra
 * or misplaced callback fails the test. The journal is cleared between phases to leave only the
 * callbacks of the step under test. Start, destruction and asynchronous loads need a Tick before
 * their effects show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

// Writes every callback it receives into a shared journal.
struct Recorder : Component {
    // Borrowed and shared by all recorders of a test, so entries from different objects keep their
    // true order.
    std::vector<std::string>* journal;
    explicit Recorder(std::vector<std::string>* j) : journal(j) {}
    void Note(const char* what) { journal->push_back(gameObject()->name() + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace

TEST(SceneLifecycle, LoadRaisesAwakeAndEnableInBuildOrderThenStartsBeforeTheFirstUpdate) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    engine.RegisterScene("Menu", [&](Scene&) {
        GameObject* root = GameObject::Create("Root");
        root->AddComponent<Recorder>(&journal);
        GameObject* a = GameObject::Create("A", root);
        a->AddComponent<Recorder>(&journal);
        GameObject* hidden = GameObject::Create("Hidden", a);
        hidden->AddComponent<Recorder>(&journal);
        // Switched off while the scene is still being built. Callbacks are raised only after that,
        // so this object gets no Awake during the load.
        hidden->SetActive(false);
        GameObject::Create("B", root)->AddComponent<Recorder>(&journal);
    });
    engine.LoadScene("Menu");
    // Parents come before children, and each object gets its OnEnable straight after its own
    // Awake, not after everyone's.
    EXPECT_EQ(journal, (std::vector<std::string>{"Root.Awake", "Root.OnEnable", "A.Awake",
                                                 "A.OnEnable", "B.Awake", "B.OnEnable"}));
    journal.clear();
    engine.Tick(0.016);
    EXPECT_EQ(journal, (std::vector<std::string>{"Root.Start", "A.Start", "B.Start"}));

    // The inactive object wakes up when it is first switched on.
    journal.clear();
    engine.scene().Find("Root/A/Hidden")->SetActive(true);
    engine.Tick(0.016);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Hidden.Awake", "Hidden.OnEnable", "Hidden.Start"}));
}

TEST(SceneLifecycle, SwitchingAParentRaisesDisableAndEnableOnlyWhereTheStateChanges) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>(&journal);
    GameObject* on = GameObject::Create("On", parent);
    on->AddComponent<Recorder>(&journal);
    GameObject* off = GameObject::Create("Off", parent);
    off->AddComponent<Recorder>(&journal);
    off->SetActive(false);
    // Gets the first Awake, OnEnable and Start out of the way, so that the cleared journal shows
    // only what the switching raises.
    engine.Tick(0.016);
    journal.clear();

    parent->SetActive(false);
    // "Off" is missing because its own switch was already off, so its effective state does not
    // change with the parent's.
    EXPECT_EQ(journal, (std::vector<std::string>{"P.OnDisable", "On.OnDisable"}));
    EXPECT_FALSE(on->activeInHierarchy());
    // activeSelf is the object's own switch and keeps its value; activeInHierarchy also depends on
    // the parents.
    EXPECT_TRUE(on->activeSelf());
    journal.clear();
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"P.OnEnable", "On.OnEnable"}));
    EXPECT_FALSE(off->activeInHierarchy());
}

TEST(SceneLifecycle, DestroyHappensAtTheEndOfTheFrameAndRefsReadNullAtOnce) {
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject* object = GameObject::Create("X");
    auto* recorder = object->AddComponent<Recorder>(&journal);
    GameObject::Create("Child", object)->AddComponent<Recorder>(&journal);
    Ref<Recorder> ref(recorder);
    engine.Tick(0.016);
    journal.clear();
    Destroy(object);
    // The reference reads null before the object is really gone: its callbacks are still to come
    // at the end of the frame.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(journal.empty());
    engine.Tick(0.016);
    // Destruction goes from the child up to the parent, and each object is disabled before it is
    // destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"Child.OnDisable", "Child.OnDestroy",
                                                 "X.OnDisable", "X.OnDestroy"}));
    EXPECT_EQ(engine.scene().Find("X"), nullptr);
}

TEST(SceneLifecycle, LoadingAnotherSceneKeepsOnlyObjectsMarkedToStay) {
    Engine engine;
    engine.RegisterScene("One", [](Scene&) {
        GameObject::Create("Temporary");
        DontDestroyOnLoad(GameObject::Create("Kept"));
    });
    engine.RegisterScene("Two", [](Scene&) { GameObject::Create("Fresh"); });
    engine.LoadScene("One");
    auto load = engine.LoadSceneAsync("Two");
    // The load takes two frames here: after the first the old scene is still in place, and the
    // second swaps it and sets isDone.
    engine.Tick(0.016);
    EXPECT_FALSE(load->isDone);
    EXPECT_NE(engine.scene().Find("Temporary"), nullptr);
    engine.Tick(0.016);
    EXPECT_TRUE(load->isDone);
    EXPECT_EQ(engine.scene().Find("Temporary"), nullptr);
    EXPECT_NE(engine.scene().Find("Kept"), nullptr);
    EXPECT_NE(engine.scene().Find("Fresh"), nullptr);
    EXPECT_EQ(engine.scene().name(), "Two");
    // Build indices follow the order of registration from 0, so "Two", registered second, has 1.
    EXPECT_EQ(engine.scene().buildIndex(), 1);
}

TEST(SceneLookup, FindsByTypeTagPathAndInChildrenSkippingInactiveUnlessAsked) {
    struct Marker : Component {};
    Engine engine;
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child", root);
    child->SetTag("Player");
    GameObject* deep = GameObject::Create("Deep", child);
    deep->AddComponent<Marker>();
    EXPECT_EQ(engine.scene().Find("Root/Child/Deep"), deep);
    EXPECT_EQ(deep->Path(), "Root/Child/Deep");
    EXPECT_EQ(engine.scene().FindWithTag("Player"), child);
    EXPECT_EQ(engine.scene().FindObjectOfType<Marker>(), deep->GetComponent<Marker>());
    // Switching off the middle object also makes "Deep" below it inactive, so the search from the
    // root finds the marker only when true asks for inactive ones.
    child->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(engine.scene().FindWithTag("Player"), nullptr);
}

TEST(SceneLifecycle, QuitRaisesApplicationQuitAndItsCallbacksOnce) {
    struct QuitWatcher : Component {
        int* count;
        explicit QuitWatcher(int* c) : count(c) {}
        void OnApplicationQuit() override { ++*count; }
    };
    Engine engine;
    int quits = 0, callbacks = 0;
    GameObject::Create("Q")->AddComponent<QuitWatcher>(&quits);
    engine.OnQuit([&] { ++callbacks; });
    engine.Quit();
    // The second call must raise nothing, so both counters stay at 1.
    engine.Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(engine.quitRequested());
}

TEST(SceneLifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("bad frame"); }
    };
    struct Counter : Component {
        int updates = 0;
        void Update() override { ++updates; }
    };
    tavik_test::LogCapture log;
    Engine engine;
    GameObject::Create("T")->AddComponent<Thrower>();
    auto* counter = GameObject::Create("C")->AddComponent<Counter>();
    engine.Tick(0.016);
    engine.Tick(0.016);
    // "T" throws in both frames, yet "C" is updated in each: an exception ends only the callback
    // that threw it.
    EXPECT_EQ(counter->updates, 2);
    // The log line names the object, the callback and the exception's text.
    EXPECT_TRUE(log.Contains("T.Update failed: bad frame"));
}
