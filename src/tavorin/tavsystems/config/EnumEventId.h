#pragma once
#include "zestora/core/EnumEventId.h"

namespace Tavorin::Scripts::TavSystems::Config {

using Zestora::Scripts::Core::EnumEventId;
using Zestora::Scripts::Core::EventName;

}  // namespace Tavorin::Scripts::TavSystems::Config
