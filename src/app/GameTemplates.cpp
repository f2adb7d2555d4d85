/*
 * Registers, under path names, the functions that turn an empty object into a board, a score
 * number, an effect or a hint. A builder adds the components and sets their look; where an object
 * has both behaviour and a view, the two sit side by side on it. The explosions share one helper
 * and differ in colour, size and duration.
 */
#include "app/GameScene.h"
#include "engine/render/ui/UiBuilders.h"
#include "tavorin/rewards/BlockEffect.h"
#include "zestora/level/BoostAnimation.h"
#include "zestora/level/FieldBoard.h"
#include "zestora/level/TrailEffect.h"
#include "zestora/menus/RatePrompt.h"
#include "zestora/view/BannerView.h"
#include "zestora/view/BeamView.h"
#include "zestora/view/BlastView.h"
#include "zestora/view/FieldBoardView.h"
#include "zestora/view/FloatingScore.h"
#include "zestora/view/LightningView.h"
#include "zestora/view/ParticleBurst.h"
#include "zestora/view/ShownInState.h"
#include "zestora/view/TrailView.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
namespace View = Zestora::Scripts::View;
namespace Level = Zestora::Scripts::Level;

// Returns the new view so that a caller can set further fields on it, as the trail explosion does
// with destroyAfter.
View::BlastView& Blast(GameObject& o, Color color, float radius, float seconds) {
    auto& blast = o.AddComponent<View::BlastView>();
    blast.color = color;
    blast.radius = radius;
    blast.seconds = seconds;
    return blast;
}

}  // namespace

// A path is the link between a builder and the code that asks for it, so renaming one means
// changing its users as well. The lambdas capture nothing and work only on the object they are
// handed, so one builder can serve many copies.
void RegisterGameTemplates(engine::Engine& engine) {
    Zestora::Scripts::Menus::RegisterRateTemplate(engine);
    engine.RegisterTemplate("Templates/FieldBoard", [](GameObject& o) {
        o.AddComponent<Level::FieldBoard>();
        o.AddComponent<View::FieldBoardView>();
    });
    engine.RegisterTemplate("Templates/PopupScore", [](GameObject& o) {
        // The controller writes the number into the text; the view draws it in the world.
        o.AddComponent<engine::UiText>().color = Color::White();
        o.AddComponent<View::FloatingScore>();
    });
    engine.RegisterTemplate("Templates/Effects/_ExplosionAround",
                            [](GameObject& o) { Blast(o, Color::Rgb(0xffc46b), 2.2f, 0.5f); });
    engine.RegisterTemplate("Templates/Effects/Lightning",
                            [](GameObject& o) { o.AddComponent<View::LightningView>(); });
    engine.RegisterTemplate("Templates/StripesEffect",
                            [](GameObject& o) { o.AddComponent<View::BeamView>(); });
    engine.RegisterTemplate("Templates/WinTrail", [](GameObject& o) {
        o.AddComponent<Level::TrailEffect>();
        o.AddComponent<View::TrailView>();
    });
    // The blast lasts 0.35 seconds and destroyAfter is 0.4, which leaves 0.05 seconds of margin so
    // that the object does not go before its blast has ended.
    engine.RegisterTemplate("Templates/TrailExplosion", [](GameObject& o) {
        Blast(o, Color::Rgb(0xffe066), 1.0f, 0.35f).destroyAfter = 0.4f;
    });
    // Both boost explosions pair a BoostAnimation with a blast of 0.5 seconds; the area one
    // reaches 2.6 instead of 1.4. Neither sets destroyAfter here, unlike the trail explosion.
    engine.RegisterTemplate("Boosts/simple_explosion", [](GameObject& o) {
        o.AddComponent<Level::BoostAnimation>();
        Blast(o, Color::Rgb(0xff7a5c), 1.4f, 0.5f);
    });
    engine.RegisterTemplate("Boosts/area_explosion", [](GameObject& o) {
        o.AddComponent<Level::BoostAnimation>();
        Blast(o, Color::Rgb(0xffb84d), 2.6f, 0.5f);
    });
    // A broken block's sparks: two bursts, which the board paints in the block's face and rim.
    engine.RegisterTemplate("BlockEffect", [](GameObject& o) {
        auto& holder = o.AddComponent<BlockEffect>();
        // The loop visits the object itself and then a new child called "Rim", so BlockEffects[0]
        // is the burst on the object and BlockEffects[1] the one on the child. Code that paints
        // them by index depends on this order.
        for (GameObject* burstObject : {&o, &o.scene().CreateObject("Rim", &o.transform())}) {
            burstObject->AddComponent<View::ParticleBurst>().sortingOrder =
                View::ParticleBurst::kSortingOrder;
            holder.BlockEffects.push_back(burstObject->handle());
        }
    });
    engine.RegisterTemplate("Templates/TapToSkip", [](GameObject& o) {
        auto& rect = o.AddComponent<engine::UiRect>();
        // Anchored to the middle of the bottom edge and raised by 150, so the hint stays near the
        // bottom at different screen heights.
        rect.Place({0.5f, 0}, {400, 50}, {0, 150});
        auto& text = o.AddComponent<engine::UiText>();
        text.text = "Tap to skip";
        text.fontSize = 30;
        text.bold = true;
        text.color = Color::White().WithAlpha(0.85f);
        text.outlineColor = Color::Rgb(0x1a1040);
        o.AddComponent<View::BannerView>().showSeconds = 0;
        o.AddComponent<View::ShownInState>();
    });
}

}  // namespace app
