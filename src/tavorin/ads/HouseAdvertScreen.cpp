/*
 * Mirrors the local ad network's state onto the prepared objects once per frame. Update fetches
 * the network, announces this screen to it, then passes the current playback to ShowAdvert and the
 * network to ShowBanner. No playback state is kept here apart from the last second written, so the
 * network stays the one source of truth. The banner height worked out on the way is what
 * BannerHeight hands to other layouts.
 */
#include "tavorin/ads/HouseAdvertScreen.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/render/ui/UiBuilders.h"
#include "engine/sdk/LocalAdNetwork.h"
#include "zestora/core/LevelManager.h"

namespace Tavorin::Scripts::Ads {

using engine::Color;
using engine::GameObject;

void HouseAdvertScreen::Awake() {
    engine().DontDestroyOnLoad(gameObject());
}

// Gives null when the ad service is some other network; callers test for that, and the screen then
// shows neither advert nor banner.
engine::LocalAdNetwork* HouseAdvertScreen::Network() const {
    return dynamic_cast<engine::LocalAdNetwork*>(&engine().services().ads());
}

// Also answers 0 while no screen exists, so layouts may ask at any time.
float HouseAdvertScreen::BannerHeight() {
    return shown_ ? shown_->bannerHeight_ : 0;
}

void HouseAdvertScreen::Update() {
    engine::LocalAdNetwork* network = Network();
    if (network) network->AttachScreen(life().Watch());
    ShowAdvert(network ? network->playing() : nullptr);
    ShowBanner(network);
}

void HouseAdvertScreen::CloseClicked() {
    if (engine::LocalAdNetwork* network = Network()) network->CloseAdvert();
}

void HouseAdvertScreen::ShowAdvert(const engine::HouseAdvertPlayback* playing) {
    GameObject* root = advert.get();
    if (!root) return;
    if (root->activeSelf() != (playing != nullptr)) root->SetActive(playing != nullptr);
    if (!playing) {
        // No second is remembered between adverts, so the next one writes its texts on its first
        // frame even if it starts at the same count.
        shownSeconds_ = -1;
        return;
    }
    const float t = static_cast<float>(playing->elapsed);
    // The "video": the sweets hop one after another.
    for (std::size_t i = 0; i < sweets.size(); ++i)
        if (GameObject* sweet = sweets[i].get()) {
            // The absolute sine runs from 0 to 1 and back about once a second (pi / 3.2), lifting
            // a sweet by up to 36. The 0.7 per index shifts the phase so that neighbours do not
            // move together.
            const float hop = std::abs(std::sin(t * 3.2f + static_cast<float>(i) * 0.7f));
            sweet->transform().localPosition({0, 36 * hop, 0});
        }
    const bool rewarded = playing->rewarded();
    const float span = static_cast<float>(rewarded ? playing->length : playing->closableAfter);
    // A rewarded video counts to its full length, another advert to the moment it may be closed:
    // with closableAfter 5 and t = 2, done is 0.4 and the ring shows 0.6. A span of 0 counts as
    // done and avoids the division.
    const float done = span > 0 ? std::min(1.0f, t / span) : 1.0f;
    if (engine::UiImage* bar = progress.get()) bar->fillAmount = rewarded ? done : 1.0f;
    if (engine::UiImage* ring = countdownRing.get()) ring->fillAmount = 1 - done;
    // The countdown goes once there is nothing left to wait for.
    const bool waiting = rewarded ? !playing->rewardEarned : !playing->closable();
    if (GameObject* back = countdownBack.get(); back && back->activeSelf() != waiting)
        back->SetActive(waiting);
    const int seconds = playing->secondsLeft();
    const bool closable = playing->closable();
    if (GameObject* close = closeButton.get(); close && close->activeSelf() != closable)
        close->SetActive(closable);
    if (GameObject* note = rewardNote.get(); note && note->activeSelf() != playing->rewardEarned)
        note->SetActive(playing->rewardEarned);
    // The texts below are rebuilt only when the whole second changes, while the switches above
    // follow the playback on every frame.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    if (engine::UiText* text = tag.get()) text->text = playing->test ? "Test advert" : "Advert";
    if (engine::UiText* text = countdown.get()) text->text = seconds > 0 ? std::to_string(seconds) : "";
    if (engine::UiText* text = closeHint.get()) {
        if (rewarded) {
            text->text = playing->rewardEarned ? "Reward earned! Close the video to collect it."
                                               : "Watch to the end for your reward";
        } else {
            text->text = closable ? "Close the advert to play on"
                                  : "You can close this in " + std::to_string(seconds) + " s";
        }
    }
}

// The banner belongs to the map: in a level it would cover the boosts.
void HouseAdvertScreen::ShowBanner(engine::LocalAdNetwork* network) {
    std::shared_ptr<const engine::BannerView> view = network ? network->shownBanner() : nullptr;
    const auto* controller = Zestora::Scripts::Core::LevelManager::THIS;
    // Without a level manager the scene counts as the map.
    const bool onMap = !controller || controller->gameStatus() == Zestora::Scripts::Core::GameState::Map;
    const bool show = view && onMap && view->position() == engine::AdPosition::Bottom;
    // Set before the strip's handle is tested, and back to 0 when hidden, so widgets above the
    // banner drop down again.
    bannerHeight_ = show ? view->size().height : 0;
    GameObject* strip = banner.get();
    if (!strip) return;
    if (strip->activeSelf() != show) strip->SetActive(show);
    if (auto* rect = strip->GetComponent<engine::UiRect>(); rect && show) rect->size.y = view->size().height;
}

}  // namespace Tavorin::Scripts::Ads
