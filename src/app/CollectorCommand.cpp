/*
 * Serves the collector on the calling thread until SIGINT or SIGTERM, then logs its totals; the
 * signal handler and the serving loop share only the flag gStop.
 */
#include "app/CollectorCommand.h"

#include <atomic>
#include <csignal>
#include <ostream>

#include "app/Collector.h"

namespace app {
namespace {

std::atomic<bool> gStop{false};

extern "C" void StopCollector(int) {
    gStop.store(true);
}

}  // namespace

int RunCollector(std::uint16_t port, const std::filesystem::path& out, std::ostream& log,
                 std::ostream& errors) {
    Collector collector(port, out);
    if (!collector.ok()) {
        errors << "tavorin collector: " << collector.error() << '\n';
        return 2;
    }
    // Cleared before the handlers are installed, so that a signal arriving right after them is not
    // wiped out.
    gStop.store(false);
    std::signal(SIGINT, StopCollector);
    std::signal(SIGTERM, StopCollector);
    log << "collector: listening on " << collector.url() << ", appending events to " << out.string()
        << std::endl;
    collector.Run(gStop);
    log << "collector: " << collector.written() << " events written in " << collector.batches() << " batches"
        << std::endl;
    return 0;
}

}  // namespace app
