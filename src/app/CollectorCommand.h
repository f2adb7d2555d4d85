#pragma once
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace app {

// `tavorin collector --port P --out F`: the development analytics collector on 127.0.0.1:P,
// until interrupted (Ctrl-C or SIGTERM). Exit 2 when it cannot listen or open F.
int RunCollector(std::uint16_t port, const std::filesystem::path& out, std::ostream& log,
                 std::ostream& errors);

}  // namespace app
