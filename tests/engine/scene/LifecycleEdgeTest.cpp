// Life-cycle edge cases: hooks that create, destroy, re-parent or keep objects while the engine walks
// them, scene loads asked for at awkward moments, and what a frame's clocks read in each phase.
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RoutineScheduler.h"
#include "tests/engine/scene/SceneTestSupport.h"

using namespace engine;
using enginetest::HeadlessWorld;
using enginetest::Journal;
using enginetest::Probe;

namespace {

// A probe that has its journal before its Awake runs.
struct JournalProbe : Probe {
  JournalProbe(Journal* j, std::string t) {
    journal = j;
    tag = std::move(t);
  }
};
// The probe keeps a bare pointer to the journal. Each test therefore declares its Journal before
// its HeadlessWorld: locals are destroyed in reverse order, so hooks that run while the world is
// torn down still find it.
Probe* AddProbe(GameObject* go, Journal& j, std::string tag) {
  return go->AddComponent<JournalProbe>(&j, std::move(tag));
}

// Runs a callback from one of its hooks.
struct Hooked : Component {
  // Each hook below tests its callback first, since calling an empty std::function throws
  // std::bad_function_call. The callback gets the component itself, so a lambda can reach its
  // object without capturing a pointer.
  std::function<void(Hooked&)> onAwake, onStart, onUpdate, onDestroy;
  void Awake() override {
    if (onAwake) onAwake(*this);
  }
  void Start() override {
    if (onStart) onStart(*this);
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

struct SlotHooked : Hooked {
  // slot is a pointer to member that picks which of the four callbacks to fill. Filling it in the
  // constructor puts it in place before the first hook can run; set after AddComponent returned,
  // an onAwake could come too late.
  SlotHooked(std::function<void(Hooked&)> Hooked::*slot, std::function<void(Hooked&)> f) {
    this->*slot = std::move(f);
  }
};
Hooked* AddHooked(GameObject* go, std::function<void(Hooked&)> Hooked::*slot,
                  std::function<void(Hooked&)> f) {
  return go->AddComponent<SlotHooked>(slot, std::move(f));
}

// No frame runs between the moves, so the counts show that SetParent itself runs the hooks when
// the child's active state in the hierarchy changes. Only Start is left to the frame at the end,
// and it comes once although the child was enabled twice.
TEST(LifecycleEdges, ReparentingBetweenActiveAndInactiveParentsRunsEachHookOnce) {
  Journal j;
  GameObject *on = nullptr, *off = nullptr, *child = nullptr;
  HeadlessWorld w([&](Scene& s) {
    on = GameObject::Create("On", &s);
    off = GameObject::Create("Off", &s);
    off->SetActive(false);
    child = GameObject::Create("Child", &s);
    // Done before the probe is added, so the child is already inactive through its parent when the
    // component arrives.
    child->transform().SetParent(&off->transform());
    AddProbe(child, j, "c");
  });
  EXPECT_FALSE(j.Has("c:Awake")) << "under an inactive parent nothing runs";
  child->transform().SetParent(&on->transform());
  EXPECT_EQ(j.Count("c:Awake"), 1);
  EXPECT_EQ(j.Count("c:OnEnable"), 1);
  child->transform().SetParent(&off->transform());
  EXPECT_EQ(j.Count("c:OnDisable"), 1);
  child->transform().SetParent(&on->transform());
  EXPECT_EQ(j.Count("c:Awake"), 1) << "Awake runs once in a life";
  EXPECT_EQ(j.Count("c:OnEnable"), 2);
  child->transform().SetParent(nullptr);  // active to active: nothing
  EXPECT_EQ(j.Count("c:OnEnable"), 2);
  EXPECT_EQ(j.Count("c:OnDisable"), 1);
  w.Frames(1);
  EXPECT_EQ(j.Count("c:Start"), 1);
}

TEST(LifecycleEdges, AnObjectDestroyedInAwakeOrStartEndsWithoutFurtherHooks) {
  Journal j;
  HeadlessWorld w([&](Scene& s) {
    auto* a = GameObject::Create("InAwake", &s);
    // Switched off while the components are added, so that both are in place before either awakes.
    // SetActive(true) then awakes them in the order they were added.
    a->SetActive(false);
    AddProbe(a, j, "a");
    AddHooked(a, &Hooked::onAwake, [](Hooked& h) { Destroy(&h.gameObject()); });
    a->SetActive(true);  // the probe awakes, then the second component destroys the object
    auto* b = GameObject::Create("InStart", &s);
    // Added before the probe, so its Start marks the object before any Update pass has reached
    // "b".
    AddHooked(b, &Hooked::onStart, [](Hooked& h) { Destroy(&h.gameObject()); });
    AddProbe(b, j, "b");
  });
  w.Frames(2);
  EXPECT_EQ(j.Count("a:Awake"), 1);
  EXPECT_FALSE(j.Has("a:OnEnable")) << "destroyed before its OnEnable";
  // OnDisable pairs with OnEnable, so it is left out here. OnDestroy pairs with Awake, which did
  // run, and is still owed.
  EXPECT_FALSE(j.Has("a:OnDisable"));
  EXPECT_EQ(j.Count("a:OnDestroy"), 1);
  EXPECT_FALSE(j.Has("a:Start"));
  EXPECT_FALSE(j.Has("b:Update")) << "destroyed in the first Start pass: never updated";
  EXPECT_EQ(j.Count("b:OnDestroy"), 1);
  EXPECT_EQ(SceneManager::ActiveScene()->ObjectCount(), 0u);
}

// All three requests arrive before the frame ends, so the component is marked directly, through
// its object and directly again. The probe "q" was never named itself and shows that the object's
// end still reaches its other components.
TEST(LifecycleEdges, AComponentAndItsObjectDestroyedInOneFrameEndOnce) {
  Journal j;
  GameObject* go = nullptr;
  Probe* p = nullptr;
  HeadlessWorld w([&](Scene& s) {
    go = GameObject::Create("G", &s);
    p = AddProbe(go, j, "p");
    AddProbe(go, j, "q");
  });
  Destroy(p);
  Destroy(go);
  Destroy(p);
  w.Frames(1);
  EXPECT_EQ(j.Count("p:OnDisable"), 1);
  EXPECT_EQ(j.Count("p:OnDestroy"), 1);
  EXPECT_EQ(j.Count("q:OnDestroy"), 1);
}

TEST(LifecycleEdges, AComponentAddedToAnObjectBeingDestroyedGoesWithIt) {
  Journal j;
  GameObject *a = nullptr, *b = nullptr;
  HeadlessWorld w([&](Scene& s) {
    a = GameObject::Create("A", &s);
    // Its OnDestroy adds a component to its own, dying object (and so grows the list being walked).
    AddHooked(a, &Hooked::onDestroy, [&](Hooked& h) {
      // Eight rather than one, to make it likely that a growing list moves its storage, which
      // would break a walk that holds iterators or references into it.
      for (int i = 0; i < 8; ++i) AddProbe(&h.gameObject(), j, "late");
    });
    b = GameObject::Create("B", &s);
  });
  // Destroy only marks the objects; they are removed when the frame ends. That is why adding a
  // component to b two lines below still works on valid memory.
  Destroy(a);
  Destroy(b);
  AddProbe(b, j, "b");  // added after Destroy in the same frame
  w.Frames(3);
  EXPECT_FALSE(j.Has("late:Awake"));
  EXPECT_FALSE(j.Has("late:Update"));
  EXPECT_FALSE(j.Has("b:Awake"));
  EXPECT_FALSE(j.Has("b:Update"));
  EXPECT_EQ(SceneManager::ActiveScene()->ObjectCount(), 0u);
}

TEST(LifecycleEdges, AChildGivenToAnObjectBeingDestroyedGoesWithIt) {
  Journal j;
  GameObject *parent = nullptr, *late = nullptr;
  HeadlessWorld w([&](Scene& s) {
    parent = GameObject::Create("Parent", &s);
    late = GameObject::Create("Late", &s);
    AddProbe(late, j, "late");
  });
  Destroy(parent);
  late->transform().SetParent(&parent->transform());
  // Taken while the object still counts as existing: only its parent was passed to Destroy. A
  // handle is needed because the raw pointer dangles once the frame has run.
  Handle<GameObject> h(late);
  w.Frames(1);
  EXPECT_FALSE(h) << "an object is destroyed with its children, also the ones it got after Destroy";
  EXPECT_EQ(j.Count("late:OnDestroy"), 1);
  w.Frames(1);
  EXPECT_EQ(SceneManager::ActiveScene()->ObjectCount(), 0u);
}

TEST(LifecycleEdges, DontDestroyOnLoadOfAChildKeepsItsRootAndAPendingDestroyStillEndsThatFrame) {
  Journal j;
  GameObject *root = nullptr, *child = nullptr, *gone = nullptr;
  Probe* goneComponent = nullptr;
  HeadlessWorld w([&](Scene& s) {
    root = GameObject::Create("KeptRoot", &s);
    child = GameObject::Create("KeptChild", &s);
    child->transform().SetParent(&root->transform());
    gone = GameObject::Create("GoneChild", &s);
    gone->transform().SetParent(&root->transform());
    AddProbe(gone, j, "gone");
    goneComponent = AddProbe(child, j, "single");
    AddProbe(child, j, "kept");
  });
  Destroy(gone);
  Destroy(goneComponent);
  // The call names the child, but the root moves with its whole subtree, including the two items
  // already marked for destruction. Those marks have to survive the change of scene.
  DontDestroyOnLoad(child);
  EXPECT_EQ(root->scene(), &SceneManager::PersistentScene());
  EXPECT_EQ(child->scene(), &SceneManager::PersistentScene());
  w.Frames(1);
  EXPECT_EQ(j.Count("gone:OnDestroy"), 1) << "destroyed before the move: ends at the end of that frame";
  EXPECT_EQ(j.Count("single:OnDestroy"), 1);
  // The root had two children, and GoneChild must also have left the list: 2 - 1 = 1.
  EXPECT_EQ(root->transform().childCount(), 1);
  SceneManager::RegisterBuilder("Other", [](Scene&) {});
  SceneManager::LoadScene("Other");
  w.Frames(2);
  EXPECT_EQ(GameObject::Find("KeptChild"), child);
  EXPECT_FALSE(j.Has("kept:OnDestroy"));
  EXPECT_TRUE(j.Has("kept:Update"));
  // An explicit Destroy still ends a kept object with its hooks, so the missing OnDestroy above
  // meant it was alive and not dropped silently.
  Destroy(root);
  w.Frames(1);
  EXPECT_EQ(j.Count("kept:OnDestroy"), 1);
}

TEST(LifecycleEdges, ObjectsMadeWhileASceneUnloadsEndWithItAndLeaveNoDanglingChild) {
  Journal j;
  GameObject* keeper = nullptr;
  HeadlessWorld w([&](Scene& s) {
    keeper = GameObject::Create("Keeper", &s);
    DontDestroyOnLoad(keeper);
    auto* dying = GameObject::Create("Dying", &s);
    // While the scene unloads, an OnDestroy makes a new object and gives it to a kept parent.
    AddHooked(dying, &Hooked::onDestroy, [&](Hooked&) {
      // No scene is passed, and this runs in the middle of the unload. The object must neither
      // slip into the next scene nor survive through its kept parent.
      auto* spawned = GameObject::Create("Spawned");
      AddProbe(spawned, j, "spawned");
      spawned->transform().SetParent(&keeper->transform());
    });
  });
  SceneManager::RegisterBuilder("Next", [](Scene&) {});
  SceneManager::LoadScene("Next");
  w.Frames(2);
  ASSERT_EQ(SceneManager::ActiveScene()->name(), "Next");
  EXPECT_EQ(j.Count("spawned:Awake"), 1);
  EXPECT_EQ(j.Count("spawned:OnDestroy"), 1) << "what awoke in the dying scene also ends with its hooks";
  // The spawned object ended with the old scene, so it must also have been taken out of the
  // keeper's child list, although the keeper itself lives on.
  EXPECT_EQ(keeper->transform().childCount(), 0);
  // With a correct list the loop has nothing to visit. A stale entry would make it read a
  // destroyed object, which a memory checker reports even where the count looks right.
  for (Transform* t : keeper->transform().children())
    EXPECT_NE(t->gameObject().name(), "");  // touches memory
}

TEST(LifecycleEdges, SceneLoadsAskedTwiceFromOnDestroyOrWhileLoadingEndInTheLastOne) {
  SceneManager::RegisterBuilder("L1", [](Scene&) {});
  SceneManager::RegisterBuilder("L2", [](Scene&) {});
  // L3's root asks for L1 while L3 is being built.
  SceneManager::RegisterBuilder("L3", [](Scene& s) {
    AddHooked(GameObject::Create("Redirect", &s), &Hooked::onAwake,
              [](Hooked&) { SceneManager::LoadScene("L1"); });
  });
  HeadlessWorld w([](Scene& s) {
    AddHooked(GameObject::Create("Asker", &s), &Hooked::onDestroy,
              [](Hooked&) { SceneManager::LoadScene("L2"); });
  });
  // Created before the requests, so that it catches the warning logged by the second one.
  LogCapture log;
  SceneManager::LoadScene("L1");
  SceneManager::LoadScene("L3");  // twice in one frame: the last wins
  EXPECT_TRUE(log.Contains("'L3' replaces it", LogLevel::Warning));
  // The path is: L1 is requested, L3 replaces it, the unload of the test scene runs the Asker's
  // OnDestroy, and that replaces L3 with L2.
  w.Frames(2);
  // The test scene's OnDestroy, run during the unload, asked for L2 instead.
  ASSERT_NE(SceneManager::ActiveScene(), nullptr);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "L2");
  EXPECT_EQ(SceneManager::PendingScene(), "");
  SceneManager::LoadScene("L3");
  // Two loads follow each other here, L3 and then the L1 its Redirect asks for, so more frames are
  // given than for a single load.
  w.Frames(4);
  EXPECT_EQ(SceneManager::ActiveScene()->name(), "L1") << "a load asked for while building L3 follows it";
}

TEST(LifecycleEdges, FrameClocksInEachPhase) {
  // Both hooks read the same Time::deltaTime, which must hold the fixed step inside FixedUpdate
  // and the frame's length inside Update.
  struct Clock : Component {
    std::vector<float> fixedDelta, updateDelta;
    std::vector<bool> inFixed;
    void FixedUpdate() override {
      fixedDelta.push_back(Time::deltaTime);
      inFixed.push_back(Time::inFixedStep);
    }
    void Update() override {
      updateDelta.push_back(Time::deltaTime);
      inFixed.push_back(Time::inFixedStep);
    }
  };
  Clock* c = nullptr;
  HeadlessWorld w([&](Scene& s) { c = GameObject::Create("C", &s)->AddComponent<Clock>(); }, 0.05);
  // Four frames of 0.05 s make 0.2 s, enough for several physics steps whose length differs from
  // that of the frame.
  w.Frames(4);
  ASSERT_FALSE(c->fixedDelta.empty());
  for (float d : c->fixedDelta) EXPECT_FLOAT_EQ(d, Time::fixedDeltaTime);
  for (float d : c->updateDelta) EXPECT_FLOAT_EQ(d, 0.05f);
  // Update runs after the frame's physics steps, so the last entry comes from Update and shows
  // that the flag was cleared again.
  EXPECT_EQ(c->inFixed.back(), false);
  EXPECT_GT(Time::timeSinceLevelLoad, 0.1);
  // The reload destroys the object that holds the Clock, so c must not be used below this point.
  SceneManager::LoadScene("Test");
  w.Frames(2);
  EXPECT_NEAR(Time::timeSinceLevelLoad, 0.0, 1e-9) << "the frame that builds a scene starts its clock";
  w.Frames(1);
  EXPECT_NEAR(Time::timeSinceLevelLoad, 0.05, 1e-6);
}

TEST(LifecycleEdges, PhysicsCatchUpIsCappedPerFrameAndTheBacklogDropped) {
  struct Counter : Component {
    int fixed = 0;
    void FixedUpdate() override { ++fixed; }
  };
  Counter* c = nullptr;
  HeadlessWorld w([&](Scene& s) { c = GameObject::Create("C", &s)->AddComponent<Counter>(); }, 0.2);
  w.engine.maxPhysicsStepsPerFrame = 4;  // a 0.2 s frame wants 10 steps of 0.02 s
  // Only differences are compared, so steps taken while the world was set up do not matter.
  int before = c->fixed;
  w.Frames(5);
  // Five frames at the cap of 4 steps: 5 * 4 = 20.
  EXPECT_EQ(c->fixed - before, 20);
  w.engine.maxPhysicsStepsPerFrame = 16;
  // This is global state that outlasts the world, so it is put back at the end. The check in
  // between is an EXPECT, which lets a failing test go on to that line.
  Time::maximumDeltaTime = 1.0f;
  before = c->fixed;
  w.Frames(1);
  // Each capped frame left out 10 - 4 = 6 steps, 30 over the five frames. Had they been kept, this
  // frame would have run up to the new cap of 16 instead of its own 10.
  EXPECT_EQ(c->fixed - before, 10) << "no backlog was carried over from the capped frames";
  Time::maximumDeltaTime = 1.0f / 3.0f;
}

TEST(LifecycleEdges, QuitHooksAndListenersRunOnceHoweverOftenQuitIsAsked) {
  Journal j;
  HeadlessWorld w([&](Scene& s) {
    AddProbe(GameObject::Create("Q", &s), j, "q");
    AddProbe(GameObject::Create("Kept", &s), j, "kept");
  });
  // Puts one probe in the persistent scene and leaves the other in the active one, so that the
  // quit hooks are checked in both.
  DontDestroyOnLoad(GameObject::Find("Kept"));
  int listener = 0;
  w.engine.AddQuitListener([&] {
    ++listener;
    // Asks again from inside the quit handling, which must neither start a second round nor change
    // the exit code.
    Application::Quit(3);
  });
  Application::Quit(2);
  Application::Quit(5);
  EXPECT_FALSE(w.engine.Frame()) << "the frame in which quit is asked is the last";
  EXPECT_FALSE(w.engine.Frame());
  // The first request decides the code: 2 is kept over the later 5 and the listener's 3.
  EXPECT_EQ(w.engine.Run(), 2);
  EXPECT_EQ(j.Count("q:Quit"), 1);
  EXPECT_EQ(j.Count("kept:Quit"), 1);
  EXPECT_EQ(listener, 1);
}

TEST(LifecycleEdges, AnEngineHookRemovedByAnotherInTheSamePassDoesNotRun) {
  HeadlessWorld w([](Scene&) {});
  int removedRuns = 0, selfRuns = 0, physicsRuns = 0;
  // The hooks capture these ids by reference, because the first one is registered before the id it
  // removes exists. They are read only when a hook runs, after all registrations are done.
  int removed = 0, removedStep = 0, self = 0;
  w.engine.AddEndFrame([&] {
    w.engine.RemoveHook(removed);  // as a subsystem that tears down another one would
    w.engine.RemoveHook(removedStep);
  });
  removed = w.engine.AddEndFrame([&] { ++removedRuns; });
  self = w.engine.AddEndFrame([&] {
    ++selfRuns;
    w.engine.RemoveHook(self);
  });
  w.engine.AddPhysicsStep([&](float) {
    // The end-of-frame hook removes the same id as well, so later removals name a hook that is
    // already gone and must do nothing.
    w.engine.RemoveHook(removedStep);
    ++physicsRuns;
  });
  removedStep = w.engine.AddPhysicsStep([&](float) { ++removedRuns; });
  w.engine.AddBeginFrame([] { throw 7; });  // not even a std::exception stops the frame
  LogCapture log;
  EXPECT_NO_THROW(w.Frames(3));
  // Both removed hooks raise this one counter, so zero covers the end-of-frame pass and the
  // physics pass.
  EXPECT_EQ(removedRuns, 0);
  EXPECT_EQ(selfRuns, 1);
  EXPECT_GE(physicsRuns, 2);
  EXPECT_TRUE(log.Contains("Exception in an engine hook", LogLevel::Error));
}

// --- sequences -------------------------------------------------------------------------------------

struct Holder : Component {};

// A reference parameter stays a reference in the coroutine's frame, so the counter must live for
// as long as the routine can be resumed. This holds for the other routines here too.
Routine WaitOnThrowingPredicate(int& after) {
  co_await WaitUntil{[]() -> bool { throw std::runtime_error("predicate failed"); }};
  ++after;
}

TEST(RoutineEdges, AThrowingWaitConditionIsLoggedAndEndsOnlyThatRoutine) {
  Holder* h = nullptr;
  HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); });
  int after = 0;
  RoutineId bad = h->StartRoutine(WaitOnThrowingPredicate(after));
  int ticks = 0;
  // The counter is passed as a parameter and not captured: captures live in the lambda object,
  // which is gone at the end of this statement, while the parameter's reference is stored in the
  // coroutine's frame.
  h->StartRoutine([](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await WaitFrame{};
    }
  }(ticks));
  LogCapture log;
  EXPECT_NO_THROW(w.Frames(3));
  EXPECT_TRUE(log.Contains("predicate failed", LogLevel::Error));
  EXPECT_FALSE(h->IsRoutineRunning(bad));
  EXPECT_EQ(after, 0);
  // The healthy routine kept its turn in the very frames in which the other one failed.
  EXPECT_GE(ticks, 3);
}

Routine CountedPredicate(int& calls) {
  co_await WaitUntil{[&calls] { return ++calls >= 3; }};
}

TEST(RoutineEdges, AWaitConditionIsAskedOncePerFrame) {
  Holder* h = nullptr;
  HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); });
  int calls = 0;
  RoutineId id = h->StartRoutine(CountedPredicate(calls));
  w.Frames(1);
  // Starting the routine and running the first frame ask the condition once between them, not once
  // each.
  EXPECT_EQ(calls, 1);
  w.Frames(1);
  EXPECT_EQ(calls, 2);
  w.Frames(1);
  EXPECT_EQ(calls, 3);
  // The third call returns true, and the routine runs to its end in that same frame.
  EXPECT_FALSE(h->IsRoutineRunning(id));
}

// atOnce selects between two paths: the exception is thrown before the child has ever suspended,
// or after the scheduler has resumed it.
Routine FailsAfterAWait(bool atOnce) {
  if (!atOnce) co_await WaitFrame{};
  throw std::runtime_error("child failed");
}
Routine Catches(bool atOnce, std::string& caught, bool& after) {
  try {
    co_await FailsAfterAWait(atOnce);
  } catch (const std::exception& e) {
    caught = e.what();
  }
  // This wait shows that the parent is still scheduled after the catch, since after is set only if
  // it is resumed once more. It stands outside the handler because C++ does not allow co_await in
  // a catch block.
  co_await WaitFrame{};
  after = true;
}

TEST(RoutineEdges, ANestedRoutinesExceptionReachesTheAwaitingRoutine) {
  for (bool atOnce : {true, false}) {
    Holder* h = nullptr;
    HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); });
    std::string caught;
    bool after = false;
    h->StartRoutine(Catches(atOnce, caught, after));
    // The longer path needs two waits, one in the child and one in the parent, so three frames
    // leave one to spare.
    w.Frames(3);
    EXPECT_EQ(caught, "child failed") << (atOnce ? "thrown in the first step" : "thrown after a wait");
    EXPECT_TRUE(after) << "the parent goes on after catching";
  }
}

Routine Grandchild() {
  co_await WaitFrame{};
  throw std::runtime_error("deep failure");
}
// Catches nothing, so the exception has to pass through two awaiting levels before it leaves the
// chain.
Routine Middle() { co_await Grandchild(); }
Routine Top(bool& after) {
  co_await Middle();
  after = true;
}

TEST(RoutineEdges, AnUncaughtNestedExceptionEndsTheWholeChainAndIsLoggedOnce) {
  Holder* h = nullptr;
  HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); });
  bool after = false;
  LogCapture log;
  RoutineId id = h->StartRoutine(Top(after));
  w.Frames(3);
  EXPECT_FALSE(after);
  EXPECT_FALSE(h->IsRoutineRunning(id));
  int n = 0;
  // Each comparison adds 0 or 1. A count above 1 would mean that several levels of the chain had
  // logged the same failure.
  for (auto& e : log.Entries()) n += e.text.find("deep failure") != std::string::npos;
  EXPECT_EQ(n, 1);
}

Routine DestroysItsOwner(Component* owner, bool& ranOn, bool& resumed) {
  co_await WaitFrame{};
  Destroy(&owner->gameObject());
  ranOn = owner->gameObject().name() == "H";  // the memory stays valid until the end of the frame
  co_await WaitFrame{};
  resumed = true;
}
// self is a reference because the first step runs inside StartRoutine, before the id has been
// returned and stored. The id is first used in step 2, which runs in a later frame.
Routine StopsItself(Component* owner, RoutineId& self, int& steps) {
  for (;;) {
    ++steps;
    // The routine stops itself while it is executing, so it still carries on to the next co_await.
    // It is not resumed from there, which leaves steps at 2.
    if (steps == 2) owner->StopRoutine(self);
    co_await WaitFrame{};
  }
}

TEST(RoutineEdges, ARoutineThatDestroysItsOwnerOrStopsItselfEndsCleanly) {
  Holder* h = nullptr;
  Holder* other = nullptr;
  HeadlessWorld w([&](Scene& s) {
    h = GameObject::Create("H", &s)->AddComponent<Holder>();
    other = GameObject::Create("O", &s)->AddComponent<Holder>();
  });
  bool ranOn = false, resumed = false;
  h->StartRoutine(DestroysItsOwner(h, ranOn, resumed));
  RoutineId self = 0;
  int steps = 0;
  self = other->StartRoutine(StopsItself(other, self, steps));
  w.Frames(4);
  EXPECT_TRUE(ranOn);
  EXPECT_FALSE(resumed);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(other->IsRoutineRunning(self));
  EXPECT_EQ(RoutineScheduler::RoutineCount(), 0u);
}

// The owner ends while StartRoutine is still running the first step, so the routine may not yet be
// known to the owner's own clean-up.
Routine EndsItsOwnerInTheFirstStep(Component* owner, bool deactivate, int& later) {
  if (deactivate)
    owner->gameObject().SetActive(false);
  else
    Destroy(&owner->gameObject());
  for (;;) {
    co_await WaitFrame{};
    ++later;
  }
}

TEST(RoutineEdges, ARoutineWhoseFirstStepEndsItsOwnerDoesNotOutliveIt) {
  for (bool deactivate : {false, true}) {
    Holder* h = nullptr;
    HeadlessWorld w([&](Scene& s) { h = GameObject::Create("H", &s)->AddComponent<Holder>(); });
    int later = 0;
    RoutineId id = h->StartRoutine(EndsItsOwnerInTheFirstStep(h, deactivate, later));
    // Checked before any frame has run: the routine must already be over when StartRoutine
    // returns.
    EXPECT_FALSE(h->IsRoutineRunning(id));
    w.Frames(3);
    EXPECT_EQ(later, 0) << (deactivate ? "owner deactivated" : "owner destroyed");
    EXPECT_EQ(RoutineScheduler::RoutineCount(), 0u);
  }
}

TEST(HandleEdges, HandlesToTransformsAndBaseTypesAnswerGoneWithTheirObject) {
  HeadlessWorld w([](Scene&) {});
  GameObject* go = GameObject::Create("T");
  Holder* c = go->AddComponent<Holder>();
  Handle<Transform> t(&go->transform());
  Handle<Holder> hc(c);
  Handle<Component> base(hc);
  EXPECT_EQ(t.Get(), &go->transform());
  EXPECT_EQ(base.Get(), c);
  Destroy(go);
  // No frame has run since Destroy, so the memory is still there; the handles answer by the
  // object's state and not by whether it has been freed.
  EXPECT_FALSE(t);
  EXPECT_FALSE(base);
  EXPECT_TRUE(t == nullptr);
  w.Frames(1);
  EXPECT_EQ(t.Get(), nullptr) << "still gone after the memory is freed";
}

// A new life ends every LifeHandle into the object's subtree (objects, components, transforms);
// plain Handles keep their target, and a LifeHandle taken in the new life holds.
TEST(HandleEdges, ANewLifeEndsLifeHandlesIntoTheWholeSubtree) {
  HeadlessWorld w([](Scene&) {});
  GameObject* root = GameObject::Create("Root");
  GameObject* limb = GameObject::Create("Limb");
  limb->transform().SetParent(&root->transform(), false);
  Holder* c = limb->AddComponent<Holder>();
  // One handle of each kind, at the root and below it. The new life is begun on the root alone and
  // has to reach all of them.
  LifeHandle<GameObject> lr(root), ll(limb);
  LifeHandle<Transform> lt(&limb->transform());
  LifeHandle<Holder> lc(c);
  Handle<Holder> plain(c);
  ASSERT_TRUE(lr && ll && lt && lc);
  root->BeginNewLife();
  EXPECT_EQ(root->LifeNumber(), 1u);
  EXPECT_EQ(c->LifeNumber(), 1u);
  for (bool alive : {bool(lr), bool(ll), bool(lt), bool(lc)}) EXPECT_FALSE(alive);
  EXPECT_EQ(plain.Get(), c);
  LifeHandle<Holder> again(c);
  EXPECT_EQ(again.Get(), c);
  // The handle records the life in which it was made, here number 1, and that is what sets it
  // apart from lc, made from the same pointer.
  EXPECT_EQ(again.lifeNumber(), 1u);
  Destroy(root);
  EXPECT_FALSE(again) << "destruction ends the current life too";
  // A handle made from an object already marked for destruction is gone from the start. Passing
  // root is still valid because no frame has run since Destroy.
  EXPECT_FALSE(LifeHandle<GameObject>(root));
}

}  // namespace
