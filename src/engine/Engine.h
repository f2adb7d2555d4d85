#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Application.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Physics2D.h"
#include "engine/core/Scene.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/net/Net.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/RandomStreams.h"
#include "engine/render/Graphics.h"
#include "engine/sdk/Services.h"
#include "engine/task/TaskScheduler.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"

namespace engine {

struct EngineOptions {
    bool realTime = false;  // false: virtual clock, a fixed step per frame
    double virtualStep = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::filesystem::path assetsRoot;  // empty: Assets::FindDefaultRoot()
    std::size_t tweenCapacity = 800;
};

// One running game: clock, scenes, components, frame tasks and the subsystems. Tests make a fresh
// one each. A frame runs, in this order: clock → input events → net pump → services pump → early
// hooks → fixed steps (FixedUpdate, then FixedStep waits) → Start of new components → Update in
// creation order → tasks whose wait is over → tweens → hooks → EndOfFrame waits → deferred
// destruction and scene loads → late hooks (render).
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    [[nodiscard]] Clock& clock() { return clock_; }
    [[nodiscard]] const Clock& clock() const { return clock_; }
    [[nodiscard]] TaskScheduler& tasks() { return tasks_; }
    [[nodiscard]] Tweens& tweens() { return tweens_; }
    [[nodiscard]] Input& input() { return input_; }
    [[nodiscard]] Net& net() { return net_; }
    // The outside services (remote configuration, analytics, ...), pumped after the net each frame.
    [[nodiscard]] Services& services() { return services_; }
    [[nodiscard]] Assets& assets() { return assets_; }
    [[nodiscard]] Audio& audio() { return audio_; }
    [[nodiscard]] EventBus& events() { return events_; }
    [[nodiscard]] RandomStreams& random() { return random_; }
    [[nodiscard]] Application& app() { return app_; }
    [[nodiscard]] Physics2D& physics() { return physics_; }
    [[nodiscard]] Graphics& graphics() { return graphics_; }
    // The preference store: in memory until a file store is set (the game opens one in its data folder).
    [[nodiscard]] Prefs& prefs() { return *prefs_; }
    void SetPrefs(std::unique_ptr<Prefs> prefs);

    // Scenes: builders registered by name; a load takes effect at the end of the frame.
    void RegisterScene(std::string name, std::function<void(Scene&)> builder);
    void LoadScene(std::string_view name);
    // Replaces the active scene at once (tests and start-up).
    void LoadSceneNow(std::string_view name);
    [[nodiscard]] Scene& activeScene() { return *active_; }
    [[nodiscard]] Scene& persistentScene() { return *persistent_; }
    [[nodiscard]] bool HasScene(std::string_view name) const;
    // Moves a root object (with its children) to the scene that survives scene loads.
    void DontDestroyOnLoad(GameObject& object);
    // Finds an object by name or root path in the active scene, then in the persistent one.
    [[nodiscard]] GameObject* Find(std::string_view nameOrPath) const;

    // Templates: named builders that make a fresh copy of an authored object.
    void RegisterTemplate(std::string path, std::function<void(GameObject&)> builder);
    [[nodiscard]] bool HasTemplate(std::string_view path) const;
    // The paths of the templates that start with `prefix`, in order.
    [[nodiscard]] std::vector<std::string> TemplatePaths(std::string_view prefix) const;
    // Copies a template into the active scene; null with a log line when the template is unknown.
    GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);

    void Frame();
    void RunFrames(int count);
    // Runs frames until the condition holds; false when maxFrames passed first.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);
    // Advances game time by whole frames for about the given scaled seconds.
    void RunSeconds(double seconds);
    // Lets up to `maxFrames` virtual frames pass without running them, as long as none of them
    // would resume a task: no task waits for a frame, a fixed step or a condition that holds, no
    // tween runs, nothing waits to start, be destroyed or load, and no timer falls due. The clock
    // (and its fixed steps) moves exactly as the frames would have moved it. The caller vouches
    // that components would do nothing in those frames (a bot on a still board). Returns the
    // frames skipped.
    int SkipIdleFrames(int maxFrames);
    // Unscaled seconds from now until a frame would have something to resume: 0 when the next
    // frame does (a task waits for a frame, a fixed step or a condition that holds, a tween runs,
    // something waits to start, be destroyed or load), the time to the earliest timer otherwise,
    // infinity when nothing is scheduled. A window uses it to sleep while nothing moves.
    [[nodiscard]] double SecondsUntilBusy() const;
    // A component whose picture changes as time passes outside any task or tween (a countdown
    // counted in Update) says, in its Update, how long until it next changes: in game (scaled)
    // seconds, or in real (unscaled) ones. SecondsUntilBusy is then no later. Forgotten at the
    // start of each frame, so a component asks again every frame it still counts.
    void WakeWithin(double seconds);
    void WakeWithinUnscaled(double seconds);

    // Hooks run every frame at fixed points of the frame (subsystems: tweens, net, render).
    enum class Hook : std::int32_t { BeforeUpdate, AfterTasks, Late };
    void AddHook(Hook when, std::function<void()> fn);

    // Called by GameObject and Component; not for game code.
    void Register(Component& c);
    void RefreshComponent(Component& c);
    void RefreshActiveTree(GameObject& root);
    void QueueDestroy(GameObject& object);
    void DestroyComponent(Component& c);
    void ResumeUpdate(Component& c);

private:
    void RunFixedSteps();
    void RunStarts();
    void RunUpdates();
    void RunDeferredDestruction();
    void DestroyNow(std::vector<GameObject*>& batch);
    void SwapScene(const std::string& name);
    void Enable(Component& c);
    void Disable(Component& c);
    void RunHooks(Hook when);

    Clock clock_;
    TaskScheduler tasks_;
    Application app_;
    RandomStreams random_;
    EventBus events_;
    Input input_;
    Assets assets_;
    std::unique_ptr<Prefs> prefs_;
    Net net_;
    Services services_;
    Audio audio_;
    Tweens tweens_;
    Physics2D physics_;
    Graphics graphics_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::map<std::string, std::function<void(Scene&)>, std::less<>> sceneBuilders_;
    std::map<std::string, std::function<void(GameObject&)>, std::less<>> templates_;
    std::string pendingScene_;
    std::vector<Component*> components_;  // creation order; null once destroyed
    // The components still to be called each frame / each fixed step, in creation order.
    std::vector<Component*> updaters_;
    std::vector<Component*> fixedUpdaters_;
    // The walk of updaters_ under way: the one being called and the end of this frame's walk.
    std::size_t updateAt_ = 0;
    std::size_t updateEnd_ = 0;
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> destroyComponentQueue_;
    std::vector<std::pair<Hook, std::function<void()>>> hooks_;
    std::uint64_t nextOrder_ = 1;
    bool inDestruction_ = false;
    // Unscaled time at which a component asked to be woken (WakeWithin); infinity: none.
    double wakeAt_ = std::numeric_limits<double>::infinity();
};

}  // namespace engine
