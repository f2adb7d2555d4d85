#include "zestora/core/CrosssceneData.h"

namespace Zestora::Scripts::Core {}  // namespace Zestora::Scripts::Core
