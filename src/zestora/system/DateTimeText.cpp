/*
 * Turns date-times into text and reads several date and time forms back. Both formatters split the
 * value into calendar fields with Split and print them. Parse goes the other way: a Scanner moves
 * over the trimmed text while ReadDate, ReadTime and ReadOffset each take their part, and the
 * fields are then checked and joined. A text with a UTC offset is converted to the device's local
 * time, and one without is taken as local already.
 */
#include "zestora/system/DateTimeText.h"

#include <cstdio>
#include <ctime>

namespace Zestora::Scripts::System {
namespace {

using namespace std::chrono;

// Calendar fields of one moment. The zero time matters to Parse, where a text holding only a date
// means midnight.
struct Civil {
    int year = 1;
    unsigned month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

Civil Split(DateTime value) {
    // Rounding down instead of towards zero keeps the time of day positive before 1970: one second
    // before the epoch is 23:59:59 on 31 December 1969.
    const local_days days = floor<std::chrono::days>(value);
    const year_month_day ymd{days};
    const hh_mm_ss<seconds> time{value - days};
    return Civil{static_cast<int>(ymd.year()),
                 static_cast<unsigned>(ymd.month()),
                 static_cast<unsigned>(ymd.day()),
                 static_cast<int>(time.hours().count()),
                 static_cast<int>(time.minutes().count()),
                 static_cast<int>(time.seconds().count())};
}

// A small cursor over the text; every reader either consumes what it read or leaves the cursor.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    [[nodiscard]] bool AtEnd() const { return pos_ == text_.size(); }
    // The '\0' at the end is no digit, space or separator, so the reading loops stop there without
    // a bounds check of their own.
    [[nodiscard]] char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // Reads between minDigits and maxDigits decimal digits; -1 when fewer than minDigits follow.
    int Number(std::size_t minDigits, std::size_t maxDigits) {
        std::size_t n = 0;
        int value = 0;
        // Stops at maxDigits even if more digits follow: "123" read with a maximum of 2 gives 12
        // and leaves the 3. Digits already read stay consumed when the result is -1, so callers
        // give up instead of trying another form.
        while (n < maxDigits && IsDigit(Peek())) {
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++n;
        }
        return n >= minDigits ? value : -1;
    }
    // Looks ahead without moving the cursor, which lets ReadDate choose a form before reading
    // anything.
    std::size_t DigitRun() const {
        std::size_t n = 0;
        while (pos_ + n < text_.size() && IsDigit(text_[pos_ + n])) ++n;
        return n;
    }
    void SkipDigits() {
        while (IsDigit(Peek())) ++pos_;
    }
    std::size_t SkipSpaces() {
        std::size_t n = 0;
        while (Peek() == ' ') {
            ++pos_;
            ++n;
        }
        return n;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    std::string_view text_;
    std::size_t pos_ = 0;
};

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// "yyyy-MM-dd", "yyyy/MM/dd" or "MM/dd/yyyy".
bool ReadDate(Scanner& in, Civil& out) {
    // Four leading digits can only be a year; "12/31/2024" starts with a run of two and takes the
    // month-first path below.
    if (in.DigitRun() == 4) {
        out.year = in.Number(4, 4);
        const char sep = in.Peek();
        // Tested before Take, so the '\0' that Peek gives at the end is not consumed as a
        // separator.
        if (sep != '-' && sep != '/') return false;
        in.Take(sep);
        const int month = in.Number(1, 2);
        // The second separator must equal the first: "2024-01/05" is refused. Month and day ranges
        // are left to Parse.
        if (month < 0 || !in.Take(sep)) return false;
        const int day = in.Number(1, 2);
        if (day < 0) return false;
        out.month = static_cast<unsigned>(month);
        out.day = static_cast<unsigned>(day);
        return true;
    }
    const int month = in.Number(1, 2);
    if (month < 0 || !in.Take('/')) return false;
    const int day = in.Number(1, 2);
    // Looking at the whole run of digits refuses a five-digit year, which Number(4, 4) would cut
    // short.
    if (day < 0 || !in.Take('/') || in.DigitRun() != 4) return false;
    out.year = in.Number(4, 4);
    out.month = static_cast<unsigned>(month);
    out.day = static_cast<unsigned>(day);
    return true;
}

// "H:mm", "HH:mm:ss", "HH:mm:ss.fffffff" (the fraction is dropped).
bool ReadTime(Scanner& in, Civil& out) {
    out.hour = in.Number(1, 2);
    if (out.hour < 0 || !in.Take(':')) return false;
    out.minute = in.Number(2, 2);
    if (out.minute < 0) return false;
    if (in.Take(':')) {
        out.second = in.Number(2, 2);
        if (out.second < 0) return false;
        if (in.Take('.')) {
            if (in.DigitRun() == 0) return false;
            in.SkipDigits();
        }
    }
    // Hour 24 and a leap second of 60 are refused.
    return out.hour <= 23 && out.minute <= 59 && out.second <= 59;
}

// "Z", "+hh:mm", "-hhmm" or "+hh": the offset from UTC in seconds.
bool ReadOffset(Scanner& in, std::optional<seconds>& out) {
    if (in.Take('Z')) {
        out = seconds{0};
        return true;
    }
    const char sign = in.Peek();
    // No offset is not an error: out stays empty and the cursor stays put, so Parse's end check
    // catches any other text left here.
    if (sign != '+' && sign != '-') return true;
    in.Take(sign);
    const int hours = in.Number(2, 2);
    if (hours < 0 || hours > 14) return false;
    // The colon is optional: "+05:30" gives 19800 seconds and "-0530" gives -19800.
    in.Take(':');
    int minutes = 0;
    if (in.DigitRun() > 0) {
        minutes = in.Number(2, 2);
        if (minutes < 0 || minutes > 59) return false;
    }
    const seconds offset = std::chrono::hours{hours} + std::chrono::minutes{minutes};
    out = sign == '-' ? -offset : offset;
    return true;
}

}  // namespace

// Month first, as in "03/05/2024 07:08:09" for 5 March, so these texts do not sort by date.
std::string DateTimeText::Format(DateTime value) {
    const Civil c = Split(value);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", c.month, c.day, c.year, c.hour,
                  c.minute, c.second);
    return buffer;
}

// Year first and zero-padded, so for four-digit years comparing the texts also compares the
// moments.
std::string DateTimeText::FormatSortable(DateTime value) {
    const Civil c = Split(value);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                  c.minute, c.second);
    return buffer;
}

std::optional<DateTime> DateTimeText::Parse(std::string_view text) {
    Scanner in{Trim(text)};
    Civil c;
    if (!ReadDate(in, c)) return std::nullopt;
    std::optional<seconds> offset;
    if (!in.AtEnd()) {
        const bool hasT = in.Take('T');
        // The time must be set off by a 'T' or at least one space.
        if (!hasT && in.SkipSpaces() == 0) return std::nullopt;
        if (!ReadTime(in, c)) return std::nullopt;
        in.SkipSpaces();
        // Anything left after the offset makes the whole text invalid.
        if (!ReadOffset(in, offset) || !in.AtEnd()) return std::nullopt;
    }
    const year_month_day ymd{year{c.year}, month{c.month}, day{c.day}};
    // ok() refuses dates such as 30 February but accepts year 0, hence the separate test.
    if (c.year < 1 || !ymd.ok()) return std::nullopt;
    const DateTime civil = local_days{ymd} + hours{c.hour} + minutes{c.minute} + seconds{c.second};
    if (!offset) return civil;
    // An offset may carry the moment past year 1 or year 9999, which no stored form can hold.
    const DateTime local = ToLocal(sys_seconds{civil.time_since_epoch() - *offset});
    if (local < MinValue() || local > Make(9999, 12, 31, 23, 59, 59)) return std::nullopt;
    return local;
}

DateTime DateTimeText::ToLocal(sys_seconds instant) {
    const std::time_t t = static_cast<std::time_t>(instant.time_since_epoch().count());
    std::tm parts{};
    // If the system cannot convert the moment, its UTC fields are returned unshifted.
    if (localtime_r(&t, &parts) == nullptr) return DateTime{instant.time_since_epoch()};
    // The offset belongs to this very instant, so summer time is included when it was in force.
    return DateTime{instant.time_since_epoch() + seconds{parts.tm_gmtoff}};
}

std::string DateTimeText::ZeroDateText() {
    return Format(MinValue());
}

// Checks nothing: hour 24 rolls into the next day, so callers must pass real values.
DateTime DateTimeText::Make(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    return local_days{std::chrono::year{year} / month / day} + hours{hour} + minutes{minute} +
           seconds{second};
}

}  // namespace Zestora::Scripts::System
