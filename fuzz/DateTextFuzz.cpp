// libFuzzer harness: a stored date text ("DateOfExit" and the like) and the time endpoint's
// answer, both read by DateTimeText::Parse. A text that parses must format back to a text that
// parses to the same moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "zestora/system/DateTimeText.h"

using Zestora::Scripts::System::DateTimeText;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parsed = DateTimeText::Parse({reinterpret_cast<const char*>(data), size});
    if (!parsed) return 0;
    const auto again = DateTimeText::Parse(DateTimeText::Format(*parsed));
    if (!again || *again != *parsed) std::abort();
    return 0;
}
