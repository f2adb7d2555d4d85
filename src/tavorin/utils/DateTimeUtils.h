#pragma once
#include "zestora/system/DateTimeText.h"

namespace Tavorin::Scripts::Utils {

class DateTimeUtils {
public:
    // True when dt falls on the device's local date today; the time of day is ignored.
    [[nodiscard]] static bool isToday(Zestora::Scripts::System::DateTime dt);
};

}  // namespace Tavorin::Scripts::Utils
