#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace app {

// The cores this process may run on (at least 1).
[[nodiscard]] int DefaultJobs();

// One piece of work: its result as bytes, or false with the reason in `result`.
using WorkItem = std::function<bool(int index, std::string& result)>;
// Receives the results in index order; false stops the work.
using WorkResult = std::function<bool(int index, const std::string& result)>;

enum class WorkEnd : std::int32_t {
    Done = 0,
    ItemFailed = 1,  // an item returned false; its reason is the error
    Stopped = 2,     // `done` returned false
    WorkerLost = 3,  // a worker could not start or ended before its share was done
};

// Runs `work` for every index from 0 to count - 1 over `jobs` worker processes, worker w taking
// w, w + jobs, w + 2 jobs, ... Every result reaches `done` in index order as soon as it and all
// before it are in, so the output is the same for any number of workers. One job (or one item)
// runs in this process. The workers are forked: each has its own copy of the game's statics.
// Anything but Done comes with the reason in `error`.
WorkEnd RunInWorkers(int count, int jobs, const WorkItem& work, const WorkResult& done, std::string& error);

}  // namespace app
