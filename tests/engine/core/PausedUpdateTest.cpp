#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Logs its Update while awake; with nothing to do it pauses. On its Update it may wake another.
struct Sleeper : Component {
    std::vector<std::string>* log;
    std::string tag;
    bool awake = false;
    Sleeper* wakes = nullptr;
    Sleeper(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Update() override {
        if (wakes) {
            wakes->awake = true;
            wakes->ResumeUpdate();
            wakes = nullptr;
        }
        if (!awake) {
            PauseUpdate();
            return;
        }
        log->push_back(tag);
    }
};

struct World {
    std::vector<std::string> log;  // outlives the engine
    Engine e;
    std::vector<Sleeper*> all;
    World() {
        for (const char* n : {"a", "b", "c"})
            all.push_back(&e.activeScene().CreateObject(n).AddComponent<Sleeper>(&log, n));
        e.Frame();  // every one pauses
    }
};

}  // namespace

TEST(PausedUpdate, APausedComponentIsNotCalledUntilResumed) {
    World w;
    w.e.Frame();
    EXPECT_TRUE(w.log.empty());
    w.all[1]->awake = true;
    w.e.Frame();
    EXPECT_TRUE(w.log.empty()) << "waking takes ResumeUpdate";
    w.all[1]->ResumeUpdate();
    w.e.Frame();
    EXPECT_EQ(w.log, (std::vector<std::string>{"b"}));
}

TEST(PausedUpdate, ResumedComponentsKeepCreationOrder) {
    World w;
    w.all[2]->awake = true;
    w.all[2]->ResumeUpdate();
    w.all[0]->awake = true;
    w.all[0]->ResumeUpdate();
    w.e.Frame();
    EXPECT_EQ(w.log, (std::vector<std::string>{"a", "c"}));
}

// Woken during the frame's walk: one still ahead is called in that frame, one already passed in
// the next, each once, as if it had never left the walk.
TEST(PausedUpdate, ResumedDuringTheWalkIsCalledOnceAsIfItHadStayed) {
    struct Case {
        int waker;
        int woken;
        std::vector<std::string> firstFrame;
    };
    const Case cases[] = {{0, 2, {"a", "c"}}, {2, 0, {"c"}}, {1, 1, {"b"}}};
    for (const Case& c : cases) {
        World w;
        Sleeper& waker = *w.all[static_cast<std::size_t>(c.waker)];
        waker.awake = true;
        waker.ResumeUpdate();
        waker.wakes = w.all[static_cast<std::size_t>(c.woken)];
        w.e.Frame();
        EXPECT_EQ(w.log, c.firstFrame) << c.waker << " wakes " << c.woken;
        w.log.clear();
        w.e.Frame();
        std::vector<std::string> both;
        for (std::size_t i = 0; i < 3; ++i)
            if (w.all[i]->awake) both.push_back(w.all[i]->tag);
        EXPECT_EQ(w.log, both) << c.waker << " wakes " << c.woken;
    }
}
