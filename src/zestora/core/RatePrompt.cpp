/*
 * Hides the prompt on either button, but only confirming opens the platform's store page and saves
 * the Rated flag.
 */
#include "zestora/core/RatePrompt.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "zestora/core/InitScript.h"
#include "zestora/core/PrefKeys.h"

namespace Zestora::Scripts::Core {

void RatePrompt::OnConfirm() {
    if (InitScript::Instance) {
        const bool ios = engine().app().platform() == engine::Platform::IOS;
        const std::string& url = ios ? InitScript::Instance->RateURLIOS : InitScript::Instance->RateURL;
        if (!engine().app().OpenUri(url))
            engine::Log("RatePrompt: the store page \"" + url + "\" cannot be opened");
    }
    // Also reached when no InitScript exists or the page could not be opened.
    engine().prefs().SetInt(PrefKeys::Rated, 1);
    engine().prefs().Save();
    gameObject().SetActive(false);
}

void RatePrompt::OnClose() {
    gameObject().SetActive(false);
}

}  // namespace Zestora::Scripts::Core
