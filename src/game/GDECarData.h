#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "src/game/GDEItemData.h"
#include "src/game/GDEProperties.h"
#include "src/game/GDERecord.h"
#include "src/game/GDEUnlockTypeData.h"

namespace parkgame {

// A car of the garage (schema "Car", keys "car1" to "car5"). The driving car's top speed is speed +
// speedAdd × nowLevel and its steering angle handl + handlAdd × nowLevel.
class GDECarData : public GDERecord<GDECarData>,
                   public IGDEPropertyIsunlcok,
                   public IGDEPropertyUnlockType,
                   public IGDEPropertyMoney,
                   public IGDEPropertySpeed,
                   public IGDEPropertyHandl,
                   public IGDEPropertyNowLevel,
                   public IGDEPropertySpeedAdd,
                   public IGDEPropertyHandlAdd,
                   public IGDEPropertyUpDateMoney,
                   public IGDEPropertyNowpaint,
                   public IGDEPropertyNowwheel,
                   public IGDEPropertyToshow,
                   public IGDEPropertyPaint_list,
                   public IGDEPropertyWheel_list {
public:
    static constexpr std::string_view className = "GDECarData";
    static constexpr std::string_view isunlcokKey = "isunlcok";
    static constexpr std::string_view unlockTypeKey = "unlockType";
    static constexpr std::string_view moneyKey = "money";
    static constexpr std::string_view speedKey = "speed";
    static constexpr std::string_view handlKey = "handl";
    static constexpr std::string_view nowLevelKey = "nowLevel";
    static constexpr std::string_view speedAddKey = "speedAdd";
    static constexpr std::string_view handlAddKey = "handlAdd";
    static constexpr std::string_view upDateMoneyKey = "upDateMoney";
    static constexpr std::string_view nowpaintKey = "nowpaint";
    static constexpr std::string_view nowwheelKey = "nowwheel";
    static constexpr std::string_view toshowKey = "toshow";
    static constexpr std::string_view paint_listKey = "paint_list";
    static constexpr std::string_view wheel_listKey = "wheel_list";

    // The car is owned.
    bool isunlcok() const override { return _isunlcok; }
    void setIsunlcok(bool value) override { ChangeField(isunlcokKey, _isunlcok, value); }
    // Which ways of unlocking the garage offers for the car.
    const std::shared_ptr<GDEUnlockTypeData>& unlockType() const override { return _unlockType; }
    void setUnlockType(const std::shared_ptr<GDEUnlockTypeData>& value) override {
        ChangeField(unlockTypeKey, _unlockType, value);
    }
    // The price in coins.
    int money() const override { return _money; }
    void setMoney(int value) override { ChangeField(moneyKey, _money, value); }
    // The base top speed in km/h and the base steering angle in degrees.
    float speed() const override { return _speed; }
    void setSpeed(float value) override { ChangeField(speedKey, _speed, value); }
    float handl() const override { return _handl; }
    void setHandl(float value) override { ChangeField(handlKey, _handl, value); }
    // The number of upgrades bought.
    int nowLevel() const override { return _nowLevel; }
    void setNowLevel(int value) override { ChangeField(nowLevelKey, _nowLevel, value); }
    // What each upgrade adds to the top speed and the steering angle.
    float speedAdd() const override { return _speedAdd; }
    void setSpeedAdd(float value) override { ChangeField(speedAddKey, _speedAdd, value); }
    float handlAdd() const override { return _handlAdd; }
    void setHandlAdd(float value) override { ChangeField(handlAddKey, _handlAdd, value); }
    // The price in coins of one upgrade.
    int upDateMoney() const override { return _upDateMoney; }
    void setUpDateMoney(int value) override { ChangeField(upDateMoneyKey, _upDateMoney, value); }
    // The paint and the wheels in use.
    const std::shared_ptr<GDEItemData>& nowpaint() const override { return _nowpaint; }
    void setNowpaint(const std::shared_ptr<GDEItemData>& value) override { ChangeField(nowpaintKey, _nowpaint, value); }
    const std::shared_ptr<GDEItemData>& nowwheel() const override { return _nowwheel; }
    void setNowwheel(const std::shared_ptr<GDEItemData>& value) override { ChangeField(nowwheelKey, _nowwheel, value); }
    // The showroom model: the garage template "ShowBus/" + toshow.
    const std::string& toshow() const override { return _toshow; }
    void setToshow(const std::string& value) override { ChangeField(toshowKey, _toshow, value); }
    // The car's paint and wheel items in garage order.
    const GDEItemList& paint_list() const override { return _paint_list; }
    void setPaint_list(const GDEItemList& value) override { ChangeField(paint_listKey, _paint_list, value); }
    const GDEItemList& wheel_list() const override { return _wheel_list; }
    void setWheel_list(const GDEItemList& value) override { ChangeField(wheel_listKey, _wheel_list, value); }

private:
    friend class GDERecord<GDECarData>;
    template <class Visit> void VisitFields(Visit&& visit) {
        visit(isunlcokKey, _isunlcok);
        visit(unlockTypeKey, _unlockType);
        visit(moneyKey, _money);
        visit(speedKey, _speed);
        visit(handlKey, _handl);
        visit(nowLevelKey, _nowLevel);
        visit(speedAddKey, _speedAdd);
        visit(handlAddKey, _handlAdd);
        visit(upDateMoneyKey, _upDateMoney);
        visit(nowpaintKey, _nowpaint);
        visit(nowwheelKey, _nowwheel);
        visit(toshowKey, _toshow);
        visit(paint_listKey, _paint_list);
        visit(wheel_listKey, _wheel_list);
    }

    bool _isunlcok = false;
    std::shared_ptr<GDEUnlockTypeData> _unlockType;
    int _money = 0;
    float _speed = 0;
    float _handl = 0;
    int _nowLevel = 0;
    float _speedAdd = 0;
    float _handlAdd = 0;
    int _upDateMoney = 0;
    std::shared_ptr<GDEItemData> _nowpaint;
    std::shared_ptr<GDEItemData> _nowwheel;
    std::string _toshow;
    GDEItemList _paint_list;
    GDEItemList _wheel_list;
};

} // namespace parkgame
