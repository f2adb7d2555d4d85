#pragma once
#include "engine/core/Component.h"

namespace Tavorin::Scripts::Ads {

// An empty advert component; no placement derives from it.
class BaseAds : public engine::Component {};

}  // namespace Tavorin::Scripts::Ads
