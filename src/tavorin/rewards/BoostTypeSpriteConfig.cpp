/*
 * Turns boost kinds into picture names taken from one asset. LoadFromResource fills the static
 * cache on the first successful load and returns a pointer into it, getByEnum selects a field of
 * that object, and from_json fills the fields from keys spelled like the members.
 */
#include "tavorin/rewards/BoostTypeSpriteConfig.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

std::unique_ptr<BoostTypeSpriteConfig> BoostTypeSpriteConfig::_instance;

const BoostTypeSpriteConfig* BoostTypeSpriteConfig::LoadFromResource(engine::Assets& assets) {
    // A failed load leaves the cache empty, so a later call tries, and may log, again.
    if (!_instance) {
        if (auto loaded = assets.Load<BoostTypeSpriteConfig>(kPath))
            _instance = std::make_unique<BoostTypeSpriteConfig>(std::move(*loaded));
        if (!_instance) engine::Log(std::string("BoostTypeSpriteConfig: ") + kPath + " cannot be read");
    }
    // The cache keeps ownership: callers must not delete the pointer or use it after _instance is
    // reset.
    return _instance.get();
}

const std::string& BoostTypeSpriteConfig::getByEnum(Zestora::Scripts::Level::BoostType type) const {
    using Zestora::Scripts::Level::BoostType;
    switch (type) {
        case BoostType::ExtraMoves:
            return ExtraMovesSprite;
        case BoostType::Packages:
            return packageSprite;
        case BoostType::Stripes:
            return StripesSprite;
        case BoostType::ExtraTime:
            return ExtraTimeSprite;
        case BoostType::Bomb:
            return BombSprite;
        case BoostType::MulticolorCandy:
            return MulticolorCandySprite;
        case BoostType::FreeMove:
            return MFreeMoveSprite;
        case BoostType::ExplodeArea:
            return ExplodeAreaSprite;
        case BoostType::Marmalade:
            return MarmaladeSprite;
        // Listed without a default branch, so compiler switch warnings can point out a newly added
        // kind that has no case.
        case BoostType::None:
            break;
    }
    return StripesSprite;
}

void from_json(const nlohmann::json& j, BoostTypeSpriteConfig& c) {
    engine::Field(j, "ExtraMovesSprite", c.ExtraMovesSprite);
    engine::Field(j, "StripesSprite", c.StripesSprite);
    engine::Field(j, "ExtraTimeSprite", c.ExtraTimeSprite);
    engine::Field(j, "BombSprite", c.BombSprite);
    engine::Field(j, "MulticolorCandySprite", c.MulticolorCandySprite);
    engine::Field(j, "MFreeMoveSprite", c.MFreeMoveSprite);
    engine::Field(j, "ExplodeAreaSprite", c.ExplodeAreaSprite);
    engine::Field(j, "MarmaladeSprite", c.MarmaladeSprite);
    engine::Field(j, "packageSprite", c.packageSprite);
    // getByEnum has no case for this name; it is read through getLifeSprite.
    engine::Field(j, "lifeSprite", c.lifeSprite);
}
