#pragma once

#include <string>
#include <string_view>

#include "engine/core/Types.h"
#include "src/game/GDEProperties.h"
#include "src/game/GDERecord.h"

namespace parkgame {

// A paint or wheel item of a car (schema "Item", keys "car1_Paint1" ... "car5_Wheel5").
class GDEItemData : public GDERecord<GDEItemData>,
                    public IGDEPropertyIsunlcok,
                    public IGDEPropertyMoney,
                    public IGDEPropertyResouce,
                    public IGDEPropertyIcon,
                    public IGDEPropertyPaintcolor {
public:
    static constexpr std::string_view className = "GDEItemData";
    static constexpr std::string_view isunlcokKey = "isunlcok";
    static constexpr std::string_view moneyKey = "money";
    static constexpr std::string_view resouceKey = "resouce";
    static constexpr std::string_view iconKey = "icon";
    static constexpr std::string_view paintcolorKey = "paintcolor";

    // The item is owned.
    bool isunlcok() const override { return _isunlcok; }
    void setIsunlcok(bool value) override { ChangeField(isunlcokKey, _isunlcok, value); }
    // The price in coins.
    int money() const override { return _money; }
    void setMoney(int value) override { ChangeField(moneyKey, _money, value); }
    // The texture name: the car applies the resource "CarTex/" + resouce.
    const std::string& resouce() const override { return _resouce; }
    void setResouce(const std::string& value) override { ChangeField(resouceKey, _resouce, value); }
    // The icon picture name: the resource "Icon/" + icon.
    const std::string& icon() const override { return _icon; }
    void setIcon(const std::string& value) override { ChangeField(iconKey, _icon, value); }
    // The swatch colour of a paint item.
    const engine::Color& paintcolor() const override { return _paintcolor; }
    void setPaintcolor(const engine::Color& value) override { ChangeField(paintcolorKey, _paintcolor, value); }

private:
    friend class GDERecord<GDEItemData>;
    template <class Visit> void VisitFields(Visit&& visit) {
        visit(isunlcokKey, _isunlcok);
        visit(moneyKey, _money);
        visit(resouceKey, _resouce);
        visit(iconKey, _icon);
        visit(paintcolorKey, _paintcolor);
    }

    bool _isunlcok = false;
    int _money = 0;
    std::string _resouce;
    std::string _icon;
    engine::Color _paintcolor;
};

} // namespace parkgame
