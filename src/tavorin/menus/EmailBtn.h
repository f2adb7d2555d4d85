#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Tavorin::Scripts::Menus {

// The support e-mail button: a mailto address with the product name as subject. The address and
// the product name are settings ("Configs/Support").
class EmailBtn : public engine::Component {
public:
    static constexpr const char* kPath = "Configs/Support";

    std::string email;
    // Empty: the application's product name.
    std::string productName;

    void Awake() override;
    // The mailto text, URI-normalised; empty when it cannot be one.
    [[nodiscard]] std::string MailtoUri() const;
    void Open();
};

}  // namespace Tavorin::Scripts::Menus
