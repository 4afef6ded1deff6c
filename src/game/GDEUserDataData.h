#pragma once

#include <string>
#include <string_view>

#include "src/game/GDEProperties.h"
#include "src/game/GDERecord.h"

namespace parkgame {

// The player's record (schema "UserData", key "UserData").
class GDEUserDataData : public GDERecord<GDEUserDataData>,
                        public IGDEPropertyMoney,
                        public IGDEPropertyNowlevel,
                        public IGDEPropertyNowcar {
public:
    static constexpr std::string_view className = "GDEUserDataData";
    static constexpr std::string_view moneyKey = "money";
    static constexpr std::string_view nowlevelKey = "nowlevel";
    static constexpr std::string_view nowcarKey = "nowcar";

    // The player's coins.
    int money() const override { return _money; }
    void setMoney(int value) override { ChangeField(moneyKey, _money, value); }
    // The level being played or last chosen, from 1.
    int nowlevel() const override { return _nowlevel; }
    void setNowlevel(int value) override { ChangeField(nowlevelKey, _nowlevel, value); }
    // The key of the current car record, also the name of its driving template.
    const std::string& nowcar() const override { return _nowcar; }
    void setNowcar(const std::string& value) override { ChangeField(nowcarKey, _nowcar, value); }

private:
    friend class GDERecord<GDEUserDataData>;
    template <class Visit> void VisitFields(Visit&& visit) {
        visit(moneyKey, _money);
        visit(nowlevelKey, _nowlevel);
        visit(nowcarKey, _nowcar);
    }

    int _money = 0;
    int _nowlevel = 0;
    std::string _nowcar;
};

} // namespace parkgame
