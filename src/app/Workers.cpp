/*
 * Spreads numbered work items over forked processes and hands the results back in index order.
 * StartWorkers gives each child a pipe, on which RunWorker writes one record per item. The parent
 * polls the pipes in ReadSome, TakeRecords cuts the bytes into one slot per index, and
 * RunInWorkers passes the slots on as soon as the next one in order is filled. Collect then closes
 * the pipes and waits for the children. With a single job RunHere does the same in the calling
 * process.
 */
#include "app/Workers.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <optional>
#include <thread>
#include <vector>

namespace app {
namespace {

// A result on its way from a worker: index, whether it succeeded, size, then the bytes.
struct RecordHeader {
    // The header crosses the pipe as raw memory. Both ends are forks of one process, so layout and
    // byte order agree.
    std::int32_t index;
    std::uint32_t ok;
    std::uint32_t size;
};

// The parent's side of one child: fd is the read end of its pipe, -1 once closed, and buffer keeps
// bytes that do not yet make a whole record.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string buffer;
};

// When ok is false, bytes holds the reason instead of the result.
struct Outcome {
    bool ok = false;
    std::string bytes;
};

// One write may take only part of the data, so the loop moves on by what was taken and repeats a
// call that a signal interrupted.
bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Turns an exception into a failed item whose result is the message, replacing whatever the item
// had written there.
bool RunItem(const WorkItem& work, int index, std::string& result) {
    try {
        return work(index, result);
    } catch (const std::exception& e) {
        result = e.what();
    } catch (...) {
        result = "unknown error";
    }
    return false;
}

// With 3 jobs and 8 items, worker 1 runs items 1, 4 and 7. A failed item is still sent, so that
// the parent learns the reason, and then ends this worker's share.
[[noreturn]] void RunWorker(int fd, int first, int count, int jobs, const WorkItem& work) {
    int code = 0;
    for (int i = first; i < count; i += jobs) {
        std::string result;
        const bool ok = RunItem(work, i, result);
        const RecordHeader header{i, ok ? 1u : 0u, static_cast<std::uint32_t>(result.size())};
        if (!WriteAll(fd, reinterpret_cast<const char*>(&header), sizeof header) ||
            !WriteAll(fd, result.data(), result.size()) || !ok) {
            code = 1;
            break;
        }
    }
    ::close(fd);
    // NOTE: the parent's buffers and statics are its own: the copy leaves without flushing them.
    ::_exit(code);
}

// Moves every complete record out of the worker's buffer into `results`.
void TakeRecords(Worker& worker, std::vector<std::optional<Outcome>>& results) {
    std::size_t at = 0;
    while (worker.buffer.size() - at >= sizeof(RecordHeader)) {
        RecordHeader header;
        // A record can start at any offset in the buffer, so the header is copied out instead of
        // being read through a possibly misaligned pointer.
        std::memcpy(&header, worker.buffer.data() + at, sizeof header);
        // The payload is still arriving: header and bytes stay in the buffer until a later read
        // completes them.
        if (worker.buffer.size() - at - sizeof header < header.size) break;
        if (header.index >= 0 && header.index < static_cast<int>(results.size()))
            results[static_cast<std::size_t>(header.index)] =
                Outcome{header.ok != 0, worker.buffer.substr(at + sizeof header, header.size)};
        at += sizeof header + header.size;
    }
    worker.buffer.erase(0, at);
}

// Reads what is there from every open worker; false once all are closed.
bool ReadSome(std::vector<Worker>& workers, std::vector<std::optional<Outcome>>& results) {
    // Both lists skip closed workers in the same way, so polls[i] belongs to open[i].
    std::vector<pollfd> polls;
    std::vector<Worker*> open;
    for (Worker& w : workers)
        if (w.fd >= 0) {
            polls.push_back({w.fd, POLLIN, 0});
            open.push_back(&w);
        }
    if (polls.empty()) return false;
    // Waits without a time limit. An interrupted poll counts as a round that read nothing, so the
    // caller tries again; other errors end the reading.
    if (::poll(polls.data(), polls.size(), -1) < 0) return errno == EINTR;
    char chunk[1 << 16];
    for (std::size_t i = 0; i < polls.size(); ++i) {
        // A hang-up also sets revents; the read below then returns what is left, or 0 at the end
        // of the pipe.
        if (polls[i].revents == 0) continue;
        const ssize_t n = ::read(open[i]->fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(open[i]->fd);
            open[i]->fd = -1;
            continue;
        }
        open[i]->buffer.append(chunk, static_cast<std::size_t>(n));
        TakeRecords(*open[i], results);
    }
    return true;
}

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) return std::string("was killed by signal ") + ::strsignal(WTERMSIG(status));
    return "ended with exit code " + std::to_string(WEXITSTATUS(status));
}

// Stops the workers still running (when `kill` is set) and collects them; the reason a worker
// ended early, if one did.
std::string Collect(std::vector<Worker>& workers, bool kill) {
    std::string early;
    for (Worker& w : workers) {
        // Closing the read end before the wait keeps a child from blocking forever on a full pipe
        // that nobody reads.
        if (w.fd >= 0) ::close(w.fd);
        w.fd = -1;
        if (kill) ::kill(w.pid, SIGTERM);
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // Workers stopped on purpose are not reported, and of several that ended badly the first
        // in start order is named.
        if (!kill && early.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            early = "a worker " + HowItEnded(status);
    }
    return early;
}

// On false, the workers already started remain in `workers` for the caller to collect.
bool StartWorkers(int count, int jobs, const WorkItem& work, std::vector<Worker>& workers,
                  std::string& error) {
    // Text still buffered at the fork would be copied into each child, where a flush would print
    // it again.
    std::cout.flush();
    std::cerr.flush();
    for (int w = 0; w < jobs; ++w) {
        int fds[2];
        if (::pipe(fds) != 0) {
            error = std::string("cannot open a pipe to a worker: ") + std::strerror(errno);
            return false;
        }
        const pid_t pid = ::fork();
        if (pid < 0) {
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            ::close(fds[0]);
            ::close(fds[1]);
            return false;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherits the read ends of earlier pipes. If it kept them, the parent
            // closing its own end would not make those workers' writes fail.
            for (const Worker& other : workers) ::close(other.fd);
            RunWorker(fds[1], w, count, jobs, work);
        }
        ::close(fds[1]);
        // The parent's write end is closed before the next fork, so no later child holds it and
        // the pipe ends when its own worker does.
        workers.push_back({pid, fds[0], {}});
    }
    return true;
}

WorkEnd RunHere(int count, const WorkItem& work, const WorkResult& done, std::string& error) {
    for (int i = 0; i < count; ++i) {
        std::string result;
        if (!RunItem(work, i, result)) {
            error = result;
            return WorkEnd::ItemFailed;
        }
        if (!done(i, result)) return WorkEnd::Stopped;
    }
    return WorkEnd::Done;
}

}  // namespace

int DefaultJobs() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask counts the cores this process is allowed, which can be fewer than the
    // machine has. The fallback may report 0, hence the minimum of 1.
    if (::sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

WorkEnd RunInWorkers(int count, int jobs, const WorkItem& work, const WorkResult& done, std::string& error) {
    // 8 jobs for 3 items become 3 workers. No items give 1 job, and RunHere then returns Done
    // without calling anything.
    jobs = std::max(1, std::min(jobs, count));
    if (jobs == 1) return RunHere(count, work, done, error);
    std::vector<Worker> workers;
    if (!StartWorkers(count, jobs, work, workers, error)) {
        Collect(workers, true);
        return WorkEnd::WorkerLost;
    }
    std::vector<std::optional<Outcome>> results(static_cast<std::size_t>(count));
    int next = 0;
    WorkEnd end = WorkEnd::Done;
    while (end == WorkEnd::Done && next < count && ReadSome(workers, results)) {
        // If items 1 and 2 arrive before item 0 they wait in their slots; once 0 is in, all three
        // go out in this one pass.
        for (; next < count && results[static_cast<std::size_t>(next)]; ++next) {
            Outcome outcome = std::move(*results[static_cast<std::size_t>(next)]);
            results[static_cast<std::size_t>(next)].reset();
            if (!outcome.ok) {
                error = outcome.bytes;
                end = WorkEnd::ItemFailed;
            } else if (!done(next, outcome.bytes)) {
                end = WorkEnd::Stopped;
            }
            if (end != WorkEnd::Done) break;
        }
    }
    // After a full run the workers are only waited for. After a failure or a stop they are sent
    // SIGTERM, as their remaining results are no longer wanted.
    const std::string early = Collect(workers, end != WorkEnd::Done);
    if (end == WorkEnd::Done && next < count) {
        error = (early.empty() ? "a worker ended" : early) + " before its share was done";
        return WorkEnd::WorkerLost;
    }
    return end;
}

}  // namespace app
