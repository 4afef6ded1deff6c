#pragma once

#include <string>
#include <string_view>

#include "engine/core/EnumNames.h"
#include "src/game/GDEProperties.h"
#include "src/game/GDERecord.h"

namespace parkgame {

// The ways of unlocking, named as the unlock-type keys; a key offers each way whose name it contains.
enum class GDEUnlockTypeDataKeys { None = 0, Coin = 1, CoinAndWatchAd = 2, WatchAd = 3 };

// A way of unlocking a car (schema "UnlockType", keys "Coin", "WatchAd", "CoinAndWatchAd").
class GDEUnlockTypeData : public GDERecord<GDEUnlockTypeData>, public IGDEPropertyTypeName {
public:
    static constexpr std::string_view className = "GDEUnlockTypeData";
    static constexpr std::string_view TypeNameKey = "TypeName";

    // The display name of the way of unlocking.
    const std::string& TypeName() const override { return _typeName; }
    void setTypeName(const std::string& value) override { ChangeField(TypeNameKey, _typeName, value); }

private:
    friend class GDERecord<GDEUnlockTypeData>;
    template <class Visit> void VisitFields(Visit&& visit) { visit(TypeNameKey, _typeName); }

    // Not "_TypeName": a name of an underscore and a capital is reserved in C++.
    std::string _typeName;
};

} // namespace parkgame

ENGINE_ENUM_NAMES(parkgame::GDEUnlockTypeDataKeys, {parkgame::GDEUnlockTypeDataKeys::None, "None"},
                  {parkgame::GDEUnlockTypeDataKeys::Coin, "Coin"},
                  {parkgame::GDEUnlockTypeDataKeys::CoinAndWatchAd, "CoinAndWatchAd"},
                  {parkgame::GDEUnlockTypeDataKeys::WatchAd, "WatchAd"})
