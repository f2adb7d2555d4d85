/*
 * Builds a mailto address from two settings and hands it to the application, logging when there is
 * no address or the opening fails.
 */
#include "tavorin/menus/EmailBtn.h"

#include "engine/Engine.h"
#include "engine/app/AbsoluteUri.h"
#include "engine/log/Log.h"

namespace Tavorin::Scripts::Menus {

void EmailBtn::Awake() {
    const std::optional<nlohmann::json> json = engine().assets().LoadJson(kPath);
    if (!json || !json->is_object()) return;
    // A value already set on the component wins over the one in the file.
    if (email.empty()) email = json->value("email", "");
    if (productName.empty()) productName = json->value("productName", "");
}

std::string EmailBtn::MailtoUri() const {
    const std::string product = productName.empty() ? std::string(engine().app().productName()) : productName;
    return engine::AbsoluteUri("mailto:" + email + "?subject=" + product).value_or("");
}

void EmailBtn::Open() {
    const std::string uri = MailtoUri();
    // The address is checked on its own because without it the text would still read
    // "mailto:?subject=..." and need not come back empty.
    if (email.empty() || uri.empty() || !engine().app().OpenUri(uri))
        engine::Log("EmailBtn: no address to write to");
}

}  // namespace Tavorin::Scripts::Menus
