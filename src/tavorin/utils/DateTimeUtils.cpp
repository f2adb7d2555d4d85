/*
 * Compares calendar days by flooring both times to whole days, so 00:01 and 23:59 of one date are
 * equal.
 */
#include "tavorin/utils/DateTimeUtils.h"

#include <chrono>

#include "zestora/system/ServerTime.h"

namespace Tavorin::Scripts::Utils {

bool DateTimeUtils::isToday(Zestora::Scripts::System::DateTime dt) {
    using std::chrono::days;
    using std::chrono::floor;
    return floor<days>(dt) == floor<days>(Zestora::Scripts::System::ServerTime::DeviceNow());
}

}  // namespace Tavorin::Scripts::Utils
