#pragma once

#include <string_view>

#include "src/game/GDEProperties.h"
#include "src/game/GDERecord.h"

namespace parkgame {

// A level (schema "LevelData", keys "level1" to "level40").
class GDELevelDataData : public GDERecord<GDELevelDataData>,
                         public IGDEPropertyIsunlcok,
                         public IGDEPropertyHp,
                         public IGDEPropertyNowStars,
                         public IGDEPropertyMoney,
                         public IGDEPropertyTime,
                         public IGDEPropertyG3st,
                         public IGDEPropertyG2st,
                         public IGDEPropertyG1st,
                         public IGDEPropertyBest {
public:
    static constexpr std::string_view className = "GDELevelDataData";
    static constexpr std::string_view isunlcokKey = "isunlcok";
    static constexpr std::string_view hpKey = "hp";
    static constexpr std::string_view nowStarsKey = "nowStars";
    static constexpr std::string_view moneyKey = "money";
    static constexpr std::string_view TimeKey = "Time";
    static constexpr std::string_view g3stKey = "g3st";
    static constexpr std::string_view g2stKey = "g2st";
    static constexpr std::string_view g1stKey = "g1st";
    static constexpr std::string_view bestKey = "best";

    // The level can be played.
    bool isunlcok() const override { return _isunlcok; }
    void setIsunlcok(bool value) override { ChangeField(isunlcokKey, _isunlcok, value); }
    int hp() const override { return _hp; }
    void setHp(int value) override { ChangeField(hpKey, _hp, value); }
    // The best star count reached so far, 0 to 3.
    int nowStars() const override { return _nowStars; }
    void setNowStars(int value) override { ChangeField(nowStarsKey, _nowStars, value); }
    // Coins paid for each newly earned star.
    int money() const override { return _money; }
    void setMoney(int value) override { ChangeField(moneyKey, _money, value); }
    // The time limit in seconds.
    float Time() const override { return _time; }
    void setTime(float value) override { ChangeField(TimeKey, _time, value); }
    // Three, two and one stars need more than this many seconds left.
    float g3st() const override { return _g3st; }
    void setG3st(float value) override { ChangeField(g3stKey, _g3st, value); }
    float g2st() const override { return _g2st; }
    void setG2st(float value) override { ChangeField(g2stKey, _g2st, value); }
    float g1st() const override { return _g1st; }
    void setG1st(float value) override { ChangeField(g1stKey, _g1st, value); }
    float best() const override { return _best; }
    void setBest(float value) override { ChangeField(bestKey, _best, value); }

private:
    friend class GDERecord<GDELevelDataData>;
    template <class Visit> void VisitFields(Visit&& visit) {
        visit(isunlcokKey, _isunlcok);
        visit(hpKey, _hp);
        visit(nowStarsKey, _nowStars);
        visit(moneyKey, _money);
        visit(TimeKey, _time);
        visit(g3stKey, _g3st);
        visit(g2stKey, _g2st);
        visit(g1stKey, _g1st);
        visit(bestKey, _best);
    }

    bool _isunlcok = false;
    int _hp = 0;
    int _nowStars = 0;
    int _money = 0;
    // Not "_Time": a name of an underscore and a capital is reserved in C++.
    float _time = 0;
    float _g3st = 0;
    float _g2st = 0;
    float _g1st = 0;
    float _best = 0;
};

} // namespace parkgame
