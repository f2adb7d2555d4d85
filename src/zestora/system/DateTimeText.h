#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Zestora::Scripts::System {

// A local civil date and time (no time zone attached), to the whole second.
using DateTime = std::chrono::local_seconds;

// The game's one culture for date-and-time text. Every time text the game stores is written by
// Format or FormatSortable and read back by Parse, so a stored text always round-trips.
class DateTimeText {
public:
    // "MM/dd/yyyy HH:mm:ss", 24-hour clock: "03/05/2024 17:04:09".
    [[nodiscard]] static std::string Format(DateTime value);
    // "yyyy-MM-dd HH:mm:ss", 24-hour clock: "2024-03-05 17:04:09".
    [[nodiscard]] static std::string FormatSortable(DateTime value);

    // Reads either form above, and what time servers commonly answer: ISO 8601 with 'T',
    // fractions of a second and a "Z" or "+hh:mm" suffix (converted to the device's local time),
    // "yyyy/MM/dd", a time without seconds, or a date alone (midnight). Surrounding white space
    // is ignored. Nullopt for anything else, including impossible dates such as 02/30/2024.
    [[nodiscard]] static std::optional<DateTime> Parse(std::string_view text);

    // The smallest date, 0001-01-01 00:00:00; also the "zero date" of a never-set time.
    [[nodiscard]] static constexpr DateTime MinValue() {
        return DateTime{std::chrono::local_days{std::chrono::year{1} / 1 / 1}};
    }
    // Format(MinValue()): "01/01/0001 00:00:00".
    [[nodiscard]] static std::string ZeroDateText();

    // The device's local date and time at an instant (the system's time zone, not the locale).
    [[nodiscard]] static DateTime ToLocal(std::chrono::sys_seconds instant);

    [[nodiscard]] static DateTime Make(int year, unsigned month, unsigned day, int hour = 0, int minute = 0,
                                       int second = 0);
};

}  // namespace Zestora::Scripts::System
