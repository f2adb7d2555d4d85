#pragma once

namespace Zestora::Scripts::Core {

// The continue offer shown after a failed level; its buttons later set Playing or GameOver.
class IContinueOffer {
public:
    static inline IContinueOffer* instance = nullptr;
    virtual ~IContinueOffer() = default;

    virtual void ShowPanel() = 0;
};

}  // namespace Zestora::Scripts::Core
