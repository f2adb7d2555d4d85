/*
 * Builds small scenes in a real Engine, steps them with Frame and checks what became of objects,
 * components, transforms and scenes. Most lifecycle tests attach components that append to a
 * shared vector, so one comparison covers both which callbacks ran and in what order. Several
 * changes, such as Destroy and LoadScene, take effect only when a frame ends, so the tests look
 * both before and after the next Frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Each callback adds one "tag:Callback" entry, so the vector holds the calls of several recorders
// in the order they really happened. The vector is borrowed, not owned.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ":Awake"); }
    void OnEnable() override { log->push_back(tag + ":OnEnable"); }
    void Start() override { log->push_back(tag + ":Start"); }
    void Update() override { log->push_back(tag + ":Update"); }
    void OnDisable() override { log->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ":OnDestroy"); }
};

}  // namespace

TEST(GameObject, LifecycleRunsInDocumentedOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs OnDisable/OnDestroy
    Engine e;
    auto& obj = e.activeScene().CreateObject("A");
    obj.AddComponent<Recorder>(&log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    e.Frame();
    e.Frame();
    // Destroy leaves the object in the walk for one more frame. That is why the expected log has
    // three Updates, the last of them after this call, before OnDisable and OnDestroy.
    obj.Destroy();
    EXPECT_FALSE(obj.life().Watch().expired());  // still there until the frame ends
    e.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:Update",
                                             "a:Update", "a:OnDisable", "a:OnDestroy"}));
}

TEST(GameObject, InactiveObjectDefersAwakeUntilActivated) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs OnDisable/OnDestroy
    Engine e;
    auto& obj = e.activeScene().CreateObject("A");
    // The object must be inactive before the component is added; on an active one Awake and
    // OnEnable run inside AddComponent.
    obj.SetActive(false);
    obj.AddComponent<Recorder>(&log, "a");
    e.Frame();
    EXPECT_TRUE(log.empty());
    obj.SetActive(true);
    e.Frame();
    // No frame follows, so the OnDisable expected below has to come from within SetActive itself.
    obj.SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:OnDisable"}));
}

TEST(GameObject, ParentDeactivationDisablesChildren) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs OnDisable/OnDestroy
    Engine e;
    auto& parent = e.activeScene().CreateObject("P");
    auto& child = e.activeScene().CreateObject("C", &parent.transform());
    child.AddComponent<Recorder>(&log, "c");
    // Only the parent's own flag changes. The child keeps activeSelf true but is no longer active
    // in the hierarchy, and its components are told so at once.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(log.back(), "c:OnDisable");
}

TEST(GameObject, UpdatesRunInCreationOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs OnDisable/OnDestroy
    Engine e;
    for (const char* n : {"x", "y", "z"}) e.activeScene().CreateObject(n).AddComponent<Recorder>(&log, n);
    e.Frame();
    // Drops the entries of waking and of the first frame, so that only one plain round of Updates
    // is compared.
    log.clear();
    e.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"x:Update", "y:Update", "z:Update"}));
}

TEST(GameObject, FindsByNameAndChildPath) {
    Engine e;
    auto& root = e.activeScene().CreateObject("Menu");
    auto& image = e.activeScene().CreateObject("Image", &root.transform());
    auto& text = e.activeScene().CreateObject("WinGetCoinText", &image.transform());
    // A path given to an object starts at its children and leaves out its own name, while the
    // engine's path starts at a root object. A bare name given to the engine also finds an object
    // deep in the tree, as the third check shows.
    EXPECT_EQ(root.Find("Image/WinGetCoinText"), &text);
    EXPECT_EQ(e.Find("Menu/Image/WinGetCoinText"), &text);
    EXPECT_EQ(e.Find("WinGetCoinText"), &text);
    EXPECT_EQ(root.Find("Image/Missing"), nullptr);
}

TEST(GameObject, DestroyingParentDestroysChildrenAndExpiresHandles) {
    Engine e;
    auto& root = e.activeScene().CreateObject("R");
    auto& child = e.activeScene().CreateObject("C", &root.transform());
    // A handle can be tested after the object is gone, which the reference child cannot. It stays
    // true until the frame that carries out the Destroy has ended.
    auto handle = child.handle();
    root.Destroy();
    EXPECT_TRUE(handle);
    e.Frame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(e.activeScene().ObjectCount(), 0u);
}

TEST(Transform, WorldPositionFollowsParentRotationAndScale) {
    Engine e;
    auto& p = e.activeScene().CreateObject("P");
    auto& c = e.activeScene().CreateObject("C", &p.transform());
    p.transform().localPosition({10, 0, 0});
    p.transform().localRotation(90);
    p.transform().localScale({2, 2, 1});
    c.transform().localPosition({1, 0, 0});
    // The child's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by the
    // parent's (10, 0), giving (10, 2).
    Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // Setting the world position runs the same steps backwards: (10, 4) less (10, 0) is (0, 4),
    // turned back it is (4, 0), and divided by 2 it is (2, 0).
    c.transform().position({10, 4, 0});
    EXPECT_NEAR(c.transform().localPosition().x, 2, 1e-4);
    EXPECT_NEAR(c.transform().localPosition().y, 0, 1e-4);
}

TEST(Transform, ReparentKeepsWorldPosition) {
    Engine e;
    auto& a = e.activeScene().CreateObject("A");
    auto& b = e.activeScene().CreateObject("B");
    a.transform().localPosition({5, 5, 0});
    b.transform().localPosition({1, 2, 0});
    // The local position is recomputed to keep the world one: 1 - 5 = -4 on x.
    b.transform().SetParent(&a.transform());
    EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
    EXPECT_NEAR(b.transform().localPosition().x, -4, 1e-5);
}

namespace {
// The slot publishes this component in THIS while it lives and empties THIS when it is destroyed,
// so the type needs no callbacks of its own.
struct Singleton : Component {
    static inline Singleton* THIS = nullptr;
    InstanceSlot<Singleton> slot{THIS, this};
};
}  // namespace

TEST(Scene, LoadReplacesSceneAndKeepsSurvivors) {
    Engine e;
    // Captured by reference in the scene builder, so it must outlive the uses of the builder; it
    // ends at 2, one for each load.
    int built = 0;
    e.RegisterScene("game", [&](Scene& s) {
        ++built;
        s.CreateObject("Level").AddComponent<Singleton>();
    });
    e.LoadSceneNow("game");
    ASSERT_NE(Singleton::THIS, nullptr);
    auto& keeper = e.activeScene().CreateObject("Keeper");
    e.DontDestroyOnLoad(keeper);
    // The load destroys this Level and builds another of the same name, so only a handle can tell
    // that the old one is gone.
    auto level = e.Find("Level")->handle();
    e.LoadScene("game");
    EXPECT_TRUE(level);  // the load happens at the end of the frame
    e.Frame();
    EXPECT_FALSE(level);
    EXPECT_EQ(built, 2);
    EXPECT_NE(e.Find("Keeper"), nullptr);
    EXPECT_NE(Singleton::THIS, nullptr);
    // The old and the new Singleton share THIS. Clearing by the old one must not wipe out the new
    // one's entry, whichever of the two happens first.
    EXPECT_EQ(&Singleton::THIS->gameObject(), e.Find("Level"));
}

TEST(Scene, StaticInstanceClearedOnDestruction) {
    {
        Engine e;
        e.activeScene().CreateObject("S").AddComponent<Singleton>();
        EXPECT_NE(Singleton::THIS, nullptr);
        e.Find("S")->Destroy();
        e.Frame();
        EXPECT_EQ(Singleton::THIS, nullptr);
    }
}

TEST(Scene, TemplatesMakeFreshCopies) {
    Engine e;
    e.RegisterTemplate("Templates/Star",
                       [](GameObject& o) { o.engine().activeScene().CreateObject("Glow", &o.transform()); });
    auto* a = e.Instantiate("Templates/Star");
    auto* b = e.Instantiate("Templates/Star");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // The new object is named after the last part of the template path, without "Templates/".
    EXPECT_EQ(a->name(), "Star");
    EXPECT_NE(a->Find("Glow"), nullptr);
    EXPECT_EQ(e.Instantiate("Templates/Nope"), nullptr);
}

namespace {

// Only reacts: keeps the base Update and FixedUpdate.
struct Quiet : Component {};

// Overrides FixedUpdate alone, so it belongs in the walk of fixed steps and should add nothing to
// that of Updates.
struct Stepper : Component {
    std::vector<std::string>* log;
    std::string tag;
    Stepper(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void FixedUpdate() override { log->push_back(tag + ":Fixed"); }
};

// Adds a recorder to its object on its first Update.
struct Spawner : Component {
    std::vector<std::string>* log;
    bool spawned = false;
    explicit Spawner(std::vector<std::string>* l) : log(l) {}
    void Update() override {
        log->push_back("s:Update");
        // Adds to the very object whose component is being updated, in the middle of the walk. The
        // flag keeps later Updates from adding another recorder.
        if (!spawned) gameObject().AddComponent<Recorder>(log, "late");
        spawned = true;
    }
};

}  // namespace

// Components that only react drop out of the per-frame walks; the others keep their creation order,
// also once the quiet ones between them are gone, and a component added during the walk waits for
// the next frame.
TEST(GameObject, EveryFrameCallsSkipQuietComponentsAndKeepCreationOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still logs OnDisable/OnDestroy
    Engine e;
    auto& obj = e.activeScene().CreateObject("A");
    obj.AddComponent<Quiet>();
    obj.AddComponent<Recorder>(&log, "a");
    obj.AddComponent<Quiet>();
    obj.AddComponent<Stepper>(&log, "f");
    obj.AddComponent<Spawner>(&log);
    auto& other = e.activeScene().CreateObject("B");
    other.AddComponent<Recorder>(&log, "b");
    // Drops the Awake and OnEnable entries written while the components were being added.
    log.clear();
    e.Frame();  // fixed steps come before Start, so the first frame has none
    e.Frame();
    std::vector<std::string> updates;
    for (const auto& line : log)
        if (line.find(":Update") != std::string::npos || line.find(":Fixed") != std::string::npos)
            updates.push_back(line);
    // The first three entries are the first frame, where "late" is added but not yet updated. In
    // the second frame the fixed step comes before the Updates, and "late" runs after "b" although
    // its object is older, because the order follows the creation of components, not of objects.
    EXPECT_EQ(updates, (std::vector<std::string>{"a:Update", "s:Update", "b:Update", "f:Fixed", "a:Update",
                                                 "s:Update", "b:Update", "late:Update"}));
    // A destroyed updater leaves the walk with its object.
    other.Destroy();
    e.Frame();
    // The frame in which the object is destroyed may still update it, so only the frame after that
    // is counted.
    log.clear();
    e.Frame();
    EXPECT_EQ(std::count(log.begin(), log.end(), "b:Update"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "a:Update"), 1);
}
