/*
 * Runs the game's frame and the lives of its scenes, objects and components. Frame fixes the order
 * in which input, fixed steps, starts, updates, tasks, tweens, destruction, scene change and
 * drawing happen. QueueDestroy, DestroyComponent and LoadScene only note a request, which Frame
 * carries out near its end. RefreshComponent is where a component wakes up and switches between
 * live and not live, and the order number from Register keeps the update list sorted.
 * SkipIdleFrames and SecondsUntilBusy tell how long nothing is due.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine {

// Preferences stay in memory until SetPrefs brings others. The active scene starts without a name,
// beside the persistent one that outlives scene changes.
Engine::Engine(EngineOptions options)
    : clock_(options.realTime ? Clock::Real() : Clock::Virtual(options.virtualStep)),
      tasks_(clock_),
      random_(options.seed),
      assets_(options.assetsRoot.empty() ? Assets::FindDefaultRoot() : options.assetsRoot),
      prefs_(Prefs::InMemory()),
      services_(net_, clock_),
      tweens_(options.tweenCapacity),
      active_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {}

void Engine::SetPrefs(std::unique_ptr<Prefs> prefs) {
    if (prefs) prefs_ = std::move(prefs);
}

Engine::~Engine() {
    // Tear down as a scene unload: every component gets OnDisable and OnDestroy.
    for (Scene* s : {active_.get(), persistent_.get()})
        for (GameObject* root : s->RootObjects()) root->Destroy();
    // Done here, while both scenes and the other members still exist, because OnDisable and
    // OnDestroy may use them.
    RunDeferredDestruction();
}

void Engine::RegisterScene(std::string name, std::function<void(Scene&)> builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return sceneBuilders_.find(name) != sceneBuilders_.end();
}

// Only notes the name; Frame makes the change after its destruction pass. A later call in the same
// frame replaces an earlier one, and an unknown name leaves an earlier request standing.
void Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log("scene not found: " + std::string(name));
        return;
    }
    pendingScene_ = std::string(name);
}

// Swaps within the call instead of at the frame's end, so a caller must not go on using objects of
// the old scene.
void Engine::LoadSceneNow(std::string_view name) {
    if (!HasScene(name)) {
        Log("scene not found: " + std::string(name));
        return;
    }
    SwapScene(std::string(name));
}

// The old objects go while their scene is still the active one. The new scene is active before its
// builder runs, so Find and Instantiate called there work on it.
void Engine::SwapScene(const std::string& name) {
    for (GameObject* root : active_->RootObjects()) root->Destroy();
    RunDeferredDestruction();
    active_ = std::make_unique<Scene>(*this, name);
    auto it = sceneBuilders_.find(name);
    if (it != sceneBuilders_.end()) it->second(*active_);
}

// Moves the whole tree from its topmost object, so that parent and children stay in one scene.
void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->transform().parent()) root = &root->transform().parent()->gameObject();
    if (&root->scene() == persistent_.get()) return;
    std::vector<GameObject*> tree{root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform().children()) tree.push_back(&c->gameObject());
    // Only the owner changes: each object is released by its scene and adopted by the persistent
    // one, and pointers to it stay good.
    for (GameObject* o : tree) {
        Scene& from = o->scene();
        if (auto owned = from.Release(*o)) persistent_->Adopt(std::move(owned));
    }
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    if (GameObject* o = active_->Find(nameOrPath)) return o;
    return persistent_->Find(nameOrPath);
}

void Engine::RegisterTemplate(std::string path, std::function<void(GameObject&)> builder) {
    templates_[std::move(path)] = std::move(builder);
}

bool Engine::HasTemplate(std::string_view path) const {
    return templates_.find(path) != templates_.end();
}

std::vector<std::string> Engine::TemplatePaths(std::string_view prefix) const {
    std::vector<std::string> paths;
    for (const auto& [path, builder] : templates_)
        if (std::string_view(path).substr(0, prefix.size()) == prefix) paths.push_back(path);
    return paths;
}

GameObject* Engine::Instantiate(std::string_view path, Transform* parent) {
    auto it = templates_.find(path);
    if (it == templates_.end()) {
        Log("template not found: " + std::string(path));
        return nullptr;
    }
    // "UI/Button" names the object "Button"; a path without a slash is used whole.
    auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    // A child joins its parent's scene, which may be the persistent one; without a parent the
    // object goes to the active scene.
    Scene& scene = parent ? parent->gameObject().scene() : *active_;
    GameObject& obj = scene.CreateObject(name, parent);
    it->second(obj);
    return &obj;
}

void Engine::AddHook(Hook when, std::function<void()> fn) {
    hooks_.emplace_back(when, std::move(fn));
}

void Engine::RunHooks(Hook when) {
    // Hooks run in the order they were added. A hook must not add another, since growing the list
    // would break this walk.
    for (auto& [w, fn] : hooks_)
        if (w == when) fn();
}

void Engine::Frame() {
    clock_.BeginFrame();
    // Wake requests last for one frame, so whoever needs the next wake asks again in each frame.
    wakeAt_ = std::numeric_limits<double>::infinity();
    input_.BeginFrame();
    net_.Pump();
    services_.Pump();
    RunHooks(Hook::BeforeUpdate);
    RunFixedSteps();
    // Starts come before updates, so a component has had Start before its first Update. One
    // enabled during the updates starts in the next frame.
    RunStarts();
    RunUpdates();
    tasks_.ResumeFrame();
    tweens_.Tick(clock_.deltaTime(), clock_.unscaledDeltaTime());
    RunHooks(Hook::AfterTasks);
    tasks_.ResumeEndOfFrame();
    RunDeferredDestruction();
    if (!pendingScene_.empty()) {
        // The name is cleared before the swap, so a LoadScene called by the new scene's builder is
        // kept for the next frame.
        std::string name = std::exchange(pendingScene_, {});
        SwapScene(name);
    }
    RunHooks(Hook::Late);
    if (graphics_.backend()) graphics_.Render();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// The condition is checked before each frame and once after the last, so even a maxFrames of 0
// tests it.
bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        Frame();
    }
    return condition();
}

void Engine::RunSeconds(double seconds) {
    // One second at a step of 0.1 allows 10 * 4 + 4 = 44 frames. The small tolerance in the loop
    // keeps rounding from adding a frame.
    double end = clock_.time() + seconds;
    // Guards against a zero time scale, under which scaled time never advances.
    int limit = static_cast<int>(std::ceil(seconds / clock_.virtualStep())) * 4 + 4;
    while (clock_.time() + 1e-9 < end && limit-- > 0) Frame();
}

// Moves a virtual clock over frames in which nothing is due, without running their updates, hooks
// or input. Work already queued or an active tween gives 0.
int Engine::SkipIdleFrames(int maxFrames) {
    if (!clock_.isVirtual() || !pendingScene_.empty() || !destroyQueue_.empty() ||
        !destroyComponentQueue_.empty() || !startQueue_.empty() || tweens_.ActiveCount() > 0)
        return 0;
    const TaskScheduler::Wake wake = tasks_.NextWake();
    if (wake.soon) return 0;
    int skipped = 0;
    while (skipped < maxFrames) {
        // Each step is tried on a copy and kept only if it reaches no timer. From time 0 with a
        // step of 0.1 and a timer at 0.35, the frames at 0.1, 0.2 and 0.3 are skipped and the one
        // at 0.4 is left to run.
        Clock next = clock_;
        next.BeginFrame();
        // The same tolerance as the scheduler's: the frame that reaches a timer is run for real.
        if (next.time() >= wake.scaled - 1e-6 || next.unscaledTime() >= wake.unscaled - 1e-6) break;
        // Uses up the fixed steps of the skipped frame, which would otherwise pile up for the next
        // real one.
        while (next.TakeFixedStep()) {
        }
        clock_ = next;
        ++skipped;
    }
    return skipped;
}

// A result of 0 means the next frame should run without waiting.
double Engine::SecondsUntilBusy() const {
    // The start queue also keeps components disabled before their first frame, until they are
    // enabled again; only those that would start on the next frame count.
    const bool startDue = std::any_of(startQueue_.begin(), startQueue_.end(), [](const Component* c) {
        return c->live_ && !c->started_ && !c->destroyPending_;
    });
    if (!pendingScene_.empty() || !destroyQueue_.empty() || !destroyComponentQueue_.empty() || startDue ||
        tweens_.ActiveCount() > 0)
        return 0;
    const TaskScheduler::Wake wake = tasks_.NextWake();
    if (wake.soon) return 0;
    // These two times are on the unscaled clock, and one already past gives 0. A scaled timer is
    // converted below: 3 s away at scale 2, it is due in 1.5 s.
    double seconds = std::max(0.0, std::min(wake.unscaled, wakeAt_) - clock_.unscaledTime());
    // Scaled time runs at the time scale; at scale 0 its timers never fall due.
    if (clock_.timeScale() > 0 && std::isfinite(wake.scaled))
        seconds = std::min(seconds, std::max(0.0, (wake.scaled - clock_.time()) / clock_.timeScale()));
    return seconds;
}

// Takes game seconds: 2 of them at time scale 0.5 become 4 unscaled ones.
void Engine::WakeWithin(double seconds) {
    // Scaled time runs at the time scale; at scale 0 game seconds never pass.
    if (clock_.timeScale() > 0) WakeWithinUnscaled(seconds / clock_.timeScale());
}

void Engine::WakeWithinUnscaled(double seconds) {
    // The earliest request of the frame wins, and a negative time counts as now.
    wakeAt_ = std::min(wakeAt_, clock_.unscaledTime() + std::max(0.0, seconds));
}

// Order numbers only grow, so appending keeps the update list sorted, which ResumeUpdate's binary
// search needs. The refresh comes last because Awake and OnEnable may already need the component
// to be listed.
void Engine::Register(Component& c) {
    c.order_ = nextOrder_++;
    components_.push_back(&c);
    updaters_.push_back(&c);
    fixedUpdaters_.push_back(&c);
    RefreshComponent(c);
}

// Brings a component in line with its own and its object's active state. Awake runs once, when the
// object is first active, even if the component itself is disabled.
void Engine::RefreshComponent(Component& c) {
    bool shouldLive = c.isActiveAndEnabled();
    if (c.owner_->activeInHierarchy() && !c.awoken_ && !c.destroyPending_) {
        // Set before the call, so a refresh from inside Awake does not run it twice.
        c.awoken_ = true;
        c.Awake();
        // Awake may have switched the component or its object on or off, so the state is read
        // again.
        shouldLive = c.isActiveAndEnabled();
    }
    if (shouldLive && !c.live_)
        Enable(c);
    else if (!shouldLive && c.live_)
        Disable(c);
}

void Engine::Enable(Component& c) {
    c.live_ = true;
    c.OnEnable();
    // Start is left to RunStarts. A component switched off and on before that is queued twice, and
    // the started_ check there drops the second entry.
    if (!c.started_) startQueue_.push_back(&c);
}

void Engine::Disable(Component& c) {
    c.live_ = false;
    c.OnDisable();
}

void Engine::RefreshActiveTree(GameObject& root) {
    // The tree is listed in full before any callback, since Awake, OnEnable and OnDisable may
    // change the children. Parents come before their children.
    std::vector<GameObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (Transform* ch : tree[i]->transform().children()) tree.push_back(&ch->gameObject());
    // Walks by index because a callback may add components to the object.
    for (GameObject* o : tree)
        for (std::size_t i = 0; i < o->components_.size(); ++i) RefreshComponent(*o->components_[i]);
}

void Engine::RunFixedSteps() {
    while (clock_.TakeFixedStep()) {
        // The count is taken first, so a component registered during the walk waits for the next
        // step.
        const std::size_t count = fixedUpdaters_.size();
        bool drop = false;
        for (std::size_t i = 0; i < count; ++i)
            if (Component* c = fixedUpdaters_[i]; c && c->live_ && c->started_) {
                c->FixedUpdate();
                drop = drop || c->noFixedUpdate_;
            }
        // Removal waits until the walk is over, as erasing during it would shift entries and skip
        // some.
        if (drop) std::erase_if(fixedUpdaters_, [](Component* c) { return c->noFixedUpdate_; });
        // Runs after every fixed step, so tasks waiting on one may resume several times in a
        // frame, or not at all.
        tasks_.ResumeFixedStep();
    }
}

void Engine::RunStarts() {
    // The queue is taken out whole: whatever a Start enables lands in the fresh queue and starts
    // in the next frame.
    auto queue = std::exchange(startQueue_, {});
    for (Component* c : queue) {
        if (c->started_ || !c->live_ || c->destroyPending_) {
            if (!c->started_ && !c->destroyPending_) startQueue_.push_back(c);  // starts when enabled again
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

void Engine::RunUpdates() {
    // The walk's place and end are members because ResumeUpdate may insert while it runs.
    // Components registered meanwhile lie past the end and wait for the next frame.
    updateEnd_ = updaters_.size();
    bool drop = false;
    for (updateAt_ = 0; updateAt_ < updateEnd_; ++updateAt_)
        if (Component* c = updaters_[updateAt_]; c && c->live_ && c->started_) {
            c->Update();
            drop = drop || c->noUpdate_ || c->updatePaused_;
        }
    // With both at 0, ResumeUpdate knows that no walk is running and leaves them alone.
    updateAt_ = updateEnd_ = 0;
    if (!drop) return;
    // A component with noUpdate_ set leaves the list without a mark; a paused one is marked as off
    // the list so that it can be put back. One whose pause ended before this point simply stays.
    std::erase_if(updaters_, [](Component* c) {
        if (c->noUpdate_) return true;
        c->offUpdateWalk_ = c->updatePaused_;
        return c->updatePaused_;
    });
}

// The component must be off the list, or it would be entered, and updated, twice.
void Engine::ResumeUpdate(Component& c) {
    c.offUpdateWalk_ = false;
    const auto at =
        std::lower_bound(updaters_.begin(), updaters_.end(), c.order_,
                         [](const Component* x, std::uint64_t order) { return x->order_ < order; });
    // With the walk at 5 of 10, an insert at 3 pushes the current component to 6. Place and end
    // both go up by one, so the current one is not called again.
    const auto index = static_cast<std::size_t>(at - updaters_.begin());
    updaters_.insert(at, &c);
    // During a walk: one already passed is not called again this frame; one still ahead is,
    // just as if it had never left.
    if (index <= updateAt_ && updateAt_ < updateEnd_) ++updateAt_;
    // With the walk at 5 of 10, an insert at 8 moves only the end, so the resumed component still
    // gets its turn.
    if (index <= updateEnd_ && updateEnd_ > 0) ++updateEnd_;
}

void Engine::QueueDestroy(GameObject& object) {
    destroyQueue_.push_back(&object);
}

void Engine::DestroyComponent(Component& c) {
    // A repeated request is ignored, so the component is queued only once.
    if (c.destroyPending_) return;
    c.destroyPending_ = true;
    destroyComponentQueue_.push_back(&c);
}

void Engine::RunDeferredDestruction() {
    // A call from inside OnDisable or OnDestroy returns here; the loop of the outer call picks up
    // what was queued.
    if (inDestruction_) return;
    inDestruction_ = true;
    // Callbacks may queue more destruction, so this repeats until both queues are empty.
    while (!destroyQueue_.empty() || !destroyComponentQueue_.empty()) {
        auto comps = std::exchange(destroyComponentQueue_, {});
        for (Component* c : comps) {
            if (c->owner_->destroyPending_) continue;  // goes with its object below
            if (c->live_) Disable(*c);
            // A component that never had Awake gets no OnDestroy.
            if (c->awoken_) c->OnDestroy();
            tasks_.StopAllOf(c);
            c->life_.Expire();
            std::erase(components_, c);
            std::erase(updaters_, c);
            std::erase(fixedUpdaters_, c);
            std::erase(startQueue_, c);
            auto& list = c->owner_->components_;
            // The owner's list comes last because removal there ends the component; by now no
            // other list points to it.
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        auto batch = std::exchange(destroyQueue_, {});
        DestroyNow(batch);
    }
    inDestruction_ = false;
}

// Works in passes over the whole batch: all OnDisable calls, then all OnDestroy calls, and only
// then removal. During the callbacks every object of the batch therefore still exists.
void Engine::DestroyNow(std::vector<GameObject*>& batch) {
    for (GameObject* o : batch)
        for (auto& c : o->components_) {
            if (c->live_) Disable(*c);
        }
    for (GameObject* o : batch)
        for (auto& c : o->components_) {
            if (c->awoken_) c->OnDestroy();
            tasks_.StopAllOf(c.get());
            c->life_.Expire();
        }
    for (GameObject* o : batch) o->life_.Expire();
    // The owner's flag picks out the components, so one pass per list clears the whole batch.
    std::erase_if(components_, [](Component* c) { return c->owner_->destroyPending_; });
    std::erase_if(updaters_, [](Component* c) { return c->owner_->destroyPending_; });
    std::erase_if(fixedUpdaters_, [](Component* c) { return c->owner_->destroyPending_; });
    std::erase_if(startQueue_, [](Component* c) { return c->owner_->destroyPending_; });
    for (GameObject* o : batch) {
        Transform* parent = o->transform().parent();
        // A parent that lives on must forget the child; one that is being destroyed too needs no
        // detaching.
        if (parent && !parent->gameObject().destroyPending_) parent->DetachChild(&o->transform());
    }
    for (GameObject* o : batch) {
        // Links are cut before the object is freed, so that none leads to a member of the batch
        // that is already gone.
        o->transform_.children_.clear();
        o->transform_.parent_ = nullptr;
        auto owned = o->scene().Release(*o);
        owned.reset();
    }
}

}  // namespace engine
