// Callbacks that destroy, remove or reload what is being walked while the engine walks
// it: each case must run without touching freed memory and raise every callback once.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/event_bus.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/worker_pool.h"
#include "engine/media/media_catalogue.h"
#include "engine/media/video_player.h"

using namespace engine;

namespace {

// Counts its OnDestroy calls in a map that outlives the engine.
struct Counted : Component {
    std::map<std::string, int>* destroyed;
    explicit Counted(std::map<std::string, int>* d) : destroyed(d) {}
    // The key is the object's name, so counted objects within one test need different names to be
    // told apart.
    void OnDestroy() override { ++(*destroyed)[gameObject()->name()]; }
};

// Runs a callback from Update.
struct OnUpdate : Component {
    // Gets the component itself, so a test can reach the object that is being updated from inside
    // its own callback.
    std::function<void(OnUpdate&)> run;
    explicit OnUpdate(std::function<void(OnUpdate&)> r) : run(std::move(r)) {}
    void Update() override { run(*this); }
};

}  // namespace

TEST(DestroyInOneFrame, RaisesOnDestroyOnceWhateverWasAskedFirst) {
    struct Case {
        const char* what;
        // own is a counted component on the parent. Each order asks twice for something that the
        // parent's destruction would take along anyway.
        std::function<void(GameObject* parent, GameObject* child, Component* own)> destroy;
    };
    const std::vector<Case> cases = {
        {"component, then its object",
         [](GameObject* parent, GameObject*, Component* own) {
             Destroy(own);
             Destroy(parent);
         }},
        {"child, then parent",
         [](GameObject* parent, GameObject* child, Component*) {
             Destroy(child);
             Destroy(parent);
         }},
        {"parent, then child",
         [](GameObject* parent, GameObject* child, Component*) {
             Destroy(parent);
             Destroy(child);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, int> destroyed;
        {
            Engine engine;
            GameObject* parent = GameObject::Create("Parent");
            Component* own = parent->AddComponent<Counted>(&destroyed);
            GameObject* child = GameObject::Create("Child", parent);
            child->AddComponent<Counted>(&destroyed);
            // This component sits on the parent, so the request comes from inside the Update of an
            // object that is itself to be destroyed.
            parent->AddComponent<OnUpdate>([&](OnUpdate&) { c.destroy(parent, child, own); });
            engine.Tick(0.016);  // Start
            engine.Tick(0.016);  // Update asks, the frame's end destroys
            EXPECT_EQ(engine.scene().ObjectCount(), 0u);
        }
        // Compared after the engine has gone, so that a second OnDestroy raised at its shutdown
        // would be counted too.
        EXPECT_EQ(destroyed, (std::map<std::string, int>{{"Child", 1}, {"Parent", 1}}));
    }
}

TEST(DestroyInOneFrame, AComponentThatDestroysItsObjectAndAddsAnotherInUpdateIsSafe) {
    Engine engine;
    int updatesOfA = 0, updatesOfB = 0;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<OnUpdate>([&](OnUpdate& self) {
        ++updatesOfA;
        // Adding B changes the set of components while A's Update is still being walked, and the
        // next line asks for the end of the very object whose callback is running.
        GameObject::Create("B")->AddComponent<OnUpdate>([&](OnUpdate&) { ++updatesOfB; });
        Destroy(self.gameObject());
    });
    engine.Tick(0.016);
    engine.Tick(0.016);
    EXPECT_EQ(updatesOfA, 1);
    EXPECT_EQ(updatesOfB, 1);  // from the frame after it was made
    EXPECT_EQ(engine.scene().Find("A"), nullptr);
}

TEST(TweenCallbacks, ACompletionThatDestroysItsOwnerAndStartsAnotherTweenIsSafe) {
    Engine engine;
    GameObject* owner = GameObject::Create("Owner");
    GameObject* other = GameObject::Create("Other");
    int steps = 0;
    Tweens::Value(owner, 0.0f, 1.0f, 0.05).OnComplete([&] {
        Destroy(owner);
        // Starts a tween on an object already marked for destruction, while the engine is still
        // handling the completion of that object's earlier tween.
        Tweens::Value(owner, 0.0f, 1.0f, 0.05).OnUpdate([&](const float&) { ++steps; });
        Tweens::Value(other, 0.0f, 1.0f, 0.05).OnUpdate([&](const float&) { ++steps; });
    });
    // Ten times the length of a tween, which leaves room for the first one and for those started
    // when it completes.
    engine.RunFor(0.5);
    EXPECT_EQ(engine.scene().Find("Owner"), nullptr);
    EXPECT_GT(steps, 0);  // only the tween of the living object ran
    // The tween of the destroyed owner must be dropped as well, not left waiting in the list.
    EXPECT_EQ(engine.tweens().Count(), 0u);
}

TEST(RoutineLifetime, ARoutineThatLoadsASceneBeforeItsFirstWaitIsSafe) {
    Engine engine;
    bool resumed = false;
    engine.RegisterScene("Next", [](Scene&) { GameObject::Create("NextRoot"); });
    struct Loader : Component {
        // The flag lives in the test, because the component is gone by the time it is read.
        bool* resumed;
        explicit Loader(bool* r) : resumed(r) {}
        Routine Go() {
            Engine::Current().LoadScene("Next");  // outside a frame: loads at once
            co_await NextFrame();
            *resumed = true;
        }
    };
    Loader* loader = GameObject::Create("Loader")->AddComponent<Loader>(&resumed);
    // The routine runs up to its first wait inside this call. The scene load in it destroys the
    // loader, so StartCoroutine comes back to a component that no longer exists and must not touch
    // it.
    loader->StartCoroutine(loader->Go());
    engine.RunFor(0.1);
    EXPECT_NE(engine.scene().Find("NextRoot"), nullptr);
    EXPECT_FALSE(resumed);  // its object went with the old scene
}

TEST(SceneLoads, ALoadAskedForInAwakeOfTheSceneBeingBuiltFollowsThatLoad) {
    Engine engine;
    std::map<std::string, int> destroyed;
    struct Boot : Component {
        // Asks for another scene while Boot is still loading. The request has to wait, or the
        // objects of Boot would be destroyed while they are being woken.
        void Awake() override { Engine::Current().LoadScene("Menu"); }
    };
    engine.RegisterScene("Boot", [&](Scene&) {
        GameObject* boot = GameObject::Create("Boot");
        boot->AddComponent<Boot>();
        boot->AddComponent<Counted>(&destroyed);
        GameObject::Create("After")->AddComponent<Counted>(&destroyed);
    });
    engine.RegisterScene("Menu", [](Scene&) { GameObject::Create("MenuRoot"); });
    engine.LoadScene("Boot");
    // One call to LoadScene has carried out both loads by the time it returns.
    EXPECT_EQ(engine.scene().name(), "Menu");
    EXPECT_NE(engine.scene().Find("MenuRoot"), nullptr);
    // "After" is counted too: the unfinished scene is built to its end and then torn down in the
    // normal way, once for each object.
    EXPECT_EQ(destroyed, (std::map<std::string, int>{{"After", 1}, {"Boot", 1}}));
}

TEST(SceneLoads, WhatWasAskedToBeDestroyedInAKeptObjectIsDestroyedByTheLoad) {
    Engine engine;
    std::map<std::string, int> destroyed;
    engine.RegisterScene("Other", [](Scene&) {});
    GameObject* kept = GameObject::Create("Kept");
    DontDestroyOnLoad(kept);
    GameObject* child = GameObject::Create("Child", kept);
    child->AddComponent<Counted>(&destroyed);
    Component* own = kept->AddComponent<Counted>(&destroyed);
    Destroy(child);  // outside a frame: pending until the frame's end
    Destroy(own);
    // The load has to carry out the pending requests itself, even though kept survives it.
    // Otherwise the child and the component would move on into the new scene still waiting to be
    // destroyed.
    engine.LoadScene("Other");
    EXPECT_EQ(destroyed, (std::map<std::string, int>{{"Child", 1}, {"Kept", 1}}));
    // kept itself is still valid here and has merely lost what was asked for.
    EXPECT_EQ(kept->ChildCount(), 0u);
    EXPECT_TRUE(kept->components().empty());
}

TEST(SceneLoads, AnObjectSwitchedOffByAnEarlierAwakeIsNotWokenByTheLoad) {
    Engine engine;
    std::vector<std::string> woken;
    struct Wakes : Component {
        std::vector<std::string>* woken;
        // Optional second step of Awake; null means that the component only records its name.
        std::function<void()> then;
        Wakes(std::vector<std::string>* w, std::function<void()> t)
            : woken(w), then(std::move(t)) {}
        void Awake() override {
            woken->push_back(gameObject()->name());
            if (then)
                then();
        }
    };
    engine.RegisterScene("Menu", [&](Scene&) {
        GameObject* manager = GameObject::Create("Manager");
        GameObject* panel = GameObject::Create("Panel");
        // Manager is created first and wakes first, so Panel is already inactive when its own turn
        // comes.
        manager->AddComponent<Wakes>(&woken, [panel] { panel->SetActive(false); });
        panel->AddComponent<Wakes>(&woken, nullptr);
    });
    engine.LoadScene("Menu");
    EXPECT_EQ(woken, (std::vector<std::string>{"Manager"}));
    // The Awake that was skipped is not lost: it runs when the object is switched on for the first
    // time.
    engine.scene().Find("Panel")->SetActive(true);
    EXPECT_EQ(woken, (std::vector<std::string>{"Manager", "Panel"}));
}

TEST(RoutineLifetime, AWaitConditionThatSwitchesItsObjectOffStopsTheRoutine) {
    Engine engine;
    bool resumed = false;
    struct Waiter : Component {
        bool* resumed;
        explicit Waiter(bool* r) : resumed(r) {}
        Routine Go() {
            // The condition reports true in the same call that switches the object off. The engine
            // must therefore check after the call whether the routine may still go on, instead of
            // trusting the result alone.
            const auto switchOff = [this] {
                gameObject()->SetActive(false);
                return true;
            };
            co_await WaitUntil(switchOff);
            *resumed = true;
        }
    };
    Waiter* waiter = GameObject::Create("Waiter")->AddComponent<Waiter>(&resumed);
    waiter->StartCoroutine(waiter->Go());
    engine.RunFor(0.1);
    EXPECT_FALSE(resumed);
    // The stopped routine is removed and not merely paused, so switching the object on again has
    // nothing to resume.
    EXPECT_EQ(engine.routines().Count(), 0u);
}

TEST(FrameHooks, AHookRemovedByAnEarlierOneInTheSameStageDoesNotRun) {
    Engine engine;
    int laterRuns = 0;
    Engine::HookId later = 0;
    // The id of the later hook is not known yet, so it is captured by reference and filled in by
    // the next statement, before the tick runs either hook.
    engine.AddHook(FrameStage::Media, [&] { engine.RemoveHook(later); });
    later = engine.AddHook(FrameStage::Media, [&] { ++laterRuns; });
    engine.Tick(0.016);
    EXPECT_EQ(laterRuns, 0);
}

TEST(DelayedCalls, ACallThatSchedulesItselfWithNoDelayRunsOncePerFrame) {
    Engine engine;
    struct Again : Component {
        int calls = 0;
        void Awake() override {
            RegisterHandler("Again", [this] {
                if (++calls < 1000)  // a bound, so that a fault fails instead of hanging
                    Invoke("Again", 0);
            });
        }
    };
    Again* again = GameObject::Create("Again")->AddComponent<Again>();
    again->Invoke("Again", 0);
    engine.Tick(0.016);
    // A delay of 0 means the next frame's turn. The call scheduled from inside the handler must
    // not join the pass that is already running, or calls would reach 1000 in this one tick.
    EXPECT_EQ(again->calls, 1);
    engine.Tick(0.016);
    EXPECT_EQ(again->calls, 2);
}

namespace {

struct Listener : Component, IMediaListener {
    // Called without a check, and an empty std::function throws, so it has to be set before the
    // player starts.
    std::function<void(const char*)> note;
    void OnPlayerOpening() override { note("Opening"); }
    void OnPlayerPlaying() override { note("Playing"); }
};

}  // namespace

TEST(VideoListeners, OneRemovedOrDestroyedDuringDeliveryHearsNothingMore) {
    struct Case {
        const char* what;
        // Three ways for the second listener to drop out while the first is still handling the
        // event that would go to it next.
        std::function<void(VideoPlayer*, Listener* second)> onFirstOpening;
    };
    const std::vector<Case> cases = {
        {"removed", [](VideoPlayer* p, Listener* second) { p->RemoveListener(second); }},
        {"destroyed", [](VideoPlayer*, Listener* second) { Destroy(second->gameObject()); }},
        {"all events removed", [](VideoPlayer* p, Listener*) { p->RemoveAllEvents(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        MediaCatalogue::current().AddVideo({"Videos/Short.mp4", "Short", 1.0});
        auto* player = GameObject::Create("Player")->AddComponent<VideoPlayer>();
        player->SetPath("Videos/Short.mp4");
        auto* first = GameObject::Create("First")->AddComponent<Listener>();
        auto* second = GameObject::Create("Second")->AddComponent<Listener>();
        std::vector<std::string> heard;
        first->note = [&](const char* e) {
            heard.push_back(std::string("first ") + e);
            // Acts on the very first event alone, so the removal is asked for once, however many
            // events follow.
            if (heard.size() == 1)
                c.onFirstOpening(player, second);
        };
        second->note = [&](const char* e) { heard.push_back(std::string("second ") + e); };
        // The first listener must be added first: the case is about one that is still to be called
        // in the same delivery.
        player->AddListener(first);
        player->AddListener(second);
        player->Play();
        engine.Tick(0.016);
        // Without an event the loop below would have nothing to check and the test would pass for
        // no reason.
        ASSERT_FALSE(heard.empty());
        // rfind from position 0 can match only at the start of the string, so this reads as "does
        // not begin with second".
        for (const std::string& h : heard)
            EXPECT_EQ(h.rfind("second", 0), std::string::npos) << h;
    }
}

TEST(EventBusDelivery, AListenerRemovedByAnEarlierOneIsNotCalled) {
    // The bus is shared by the whole process, so listeners left by another test are cleared before
    // and this test's own are cleared after.
    EventBus::Clear();
    int secondCalls = 0;
    // Captured by reference in the first listener, since the id exists only after the second one
    // has been added.
    EventBus::ListenerId second = 0;
    Subscription first(EventBus::AddListener("ping", [&] { EventBus::RemoveListener(second); }));
    second = EventBus::AddListener("ping", [&] { ++secondCalls; });
    EventBus::Broadcast("ping");
    EXPECT_EQ(secondCalls, 0);
    EventBus::Clear();
}

TEST(WorkerPoolShutdown, FinishesWhenARunningJobSubmitsAnother) {
    // With a single thread, the job submitted from inside the first one cannot start until that
    // one has returned.
    WorkerPool pool("test", 1);
    std::promise<void> started;
    std::atomic<int> ran{0};
    pool.Submit([&] {
        started.set_value();
        // Long enough for Shutdown to have taken the threads before this submits.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pool.Submit([&] { ++ran; });
        ++ran;
    });
    // Makes sure that the job is running and not just queued when Shutdown begins.
    started.get_future().wait();
    // Run on a thread of its own so that the wait has a limit and a hang is reported as a failure.
    auto shutdown = std::async(std::launch::async, [&] { pool.Shutdown(); });
    ASSERT_EQ(shutdown.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // A second Shutdown must be accepted. After it both jobs have to have run, so the late one was
    // not dropped.
    pool.Shutdown();
    EXPECT_EQ(ran.load(), 2);
}

TEST(MainThreadQueueClear, ClosuresThatPostAsTheyAreDroppedDoNotDeadlock) {
    struct PostsWhenDropped {
        // Posts from inside its destructor, that is, while Clear is dropping the closure that
        // holds it. If Clear held the queue's lock at that moment, this Post would wait for its
        // own thread.
        ~PostsWhenDropped() {
            MainThreadQueue::Post([] {});
        }
    };
    // The shared_ptr ties the object to the closure: moving or copying the closure destroys no
    // PostsWhenDropped, so it posts once, when the last copy goes.
    MainThreadQueue::Post([keep = std::make_shared<PostsWhenDropped>()] {});
    auto cleared = std::async(std::launch::async, [] { MainThreadQueue::Clear(); });
    ASSERT_EQ(cleared.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    // What was posted during the clearing stays in the queue. The Clear after it removes that
    // closure, so the next test starts with an empty queue.
    EXPECT_EQ(MainThreadQueue::Pending(), 1u);
    MainThreadQueue::Clear();
}

TEST(EventBusThreads, ListenersLeavingOnAnotherThreadDuringBroadcastsAreSafe) {
    EventBus::Clear();
    std::atomic<bool> done{false};
    std::thread churn([&] {
        for (int i = 0; i < 2000; ++i) {
            // Lives for one turn of the loop, so 2000 listeners are added and taken off again
            // while the other thread broadcasts.
            Subscription s(EventBus::AddListener("tick", [] {}));
        }
        // Set after the last listener has left, so the broadcasts go on for as long as the list
        // keeps changing.
        done = true;
    });
    while (!done)
        EventBus::Broadcast("tick");
    churn.join();
    // Read after the join, when no other thread can still be changing the list. Zero shows that
    // each Subscription took its listener off.
    EXPECT_EQ(EventBus::ListenerCount("tick"), 0u);
    EventBus::Clear();
}

TEST(EngineLifetime, DestroyingAnOlderEngineFirstLeavesTheNewerOneCurrent) {
    // Held by pointers so that the older engine can go first; plain locals would be destroyed in
    // the reverse order and miss the case.
    auto older = std::make_unique<Engine>();
    auto newer = std::make_unique<Engine>();
    older.reset();
    ASSERT_TRUE(Engine::HasCurrent());
    // An engine that goes away may clear the current one only if that is itself. The older one is
    // not current any more, so it must leave the newer in place.
    EXPECT_EQ(&Engine::Current(), newer.get());
    newer.reset();
    EXPECT_FALSE(Engine::HasCurrent());  // never the older one, which is gone
}
