#pragma once
#include "tavorin/popups/TavorinPopup.h"

namespace Tavorin::Scripts::Popups {

// The holiday sale popup; its offers are content of the popup's template.
class ShengDanPanelPop : public TavorinPopup {
public:
    static constexpr const char* kPath = "Popups/ShengDanPanelPop";
    void OnCloseButtonPressed();
};

}  // namespace Tavorin::Scripts::Popups
