/*
 * Turns a table of names and types into abstract interfaces, each with a getter, a setter and a
 * virtual destructor. The interfaces hold no data: a record type inherits those for its fields and
 * implements them over its own members. The macro takes the setter suffix and the getter name
 * separately because their case can differ, and it is undefined at the end so that it does not
 * reach the including files.
 */
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Types.h"

namespace parkgame {

// Declarations are enough, since the interfaces only use these types inside std::shared_ptr.
// Including GDEItemData.h here would form a cycle, because it includes this file.
class GDEItemData;
class GDEUnlockTypeData;

// How a property passes its value: numbers and flags by value, everything else by reference.
template <class T> using GDEPropertyValue = std::conditional_t<std::is_scalar_v<T>, T, const T&>;

// One interface per record field, shared by every record type that has a field of that name, so
// that generic code can read and write `isunlcok`, `money` or `unlockType` of any record.
#define GDE_PROPERTY_INTERFACE(Name, field, Type)                                                                      \
    class IGDEProperty##Name {                                                                                         \
    public:                                                                                                            \
        virtual ~IGDEProperty##Name() = default;                                                                       \
        virtual GDEPropertyValue<Type> field() const = 0;                                                              \
        virtual void set##Name(GDEPropertyValue<Type> value) = 0;                                                      \
    };

using GDEItemList = std::vector<std::shared_ptr<GDEItemData>>;

// The type decides how a value passes: bool gives `bool isunlcok()`, while std::string gives
// `const std::string& nowcar()`, a reference that lasts no longer than the record. Case matters in
// the names: Nowlevel and NowLevel are two separate interfaces.
GDE_PROPERTY_INTERFACE(Isunlcok, isunlcok, bool)
GDE_PROPERTY_INTERFACE(Money, money, int)
GDE_PROPERTY_INTERFACE(Nowlevel, nowlevel, int)
GDE_PROPERTY_INTERFACE(Nowcar, nowcar, std::string)
GDE_PROPERTY_INTERFACE(Hp, hp, int)
GDE_PROPERTY_INTERFACE(NowStars, nowStars, int)
GDE_PROPERTY_INTERFACE(Time, Time, float)
GDE_PROPERTY_INTERFACE(G3st, g3st, float)
GDE_PROPERTY_INTERFACE(G2st, g2st, float)
GDE_PROPERTY_INTERFACE(G1st, g1st, float)
GDE_PROPERTY_INTERFACE(Best, best, float)
GDE_PROPERTY_INTERFACE(UnlockType, unlockType, std::shared_ptr<GDEUnlockTypeData>)
GDE_PROPERTY_INTERFACE(Speed, speed, float)
GDE_PROPERTY_INTERFACE(Handl, handl, float)
GDE_PROPERTY_INTERFACE(NowLevel, nowLevel, int)
GDE_PROPERTY_INTERFACE(SpeedAdd, speedAdd, float)
GDE_PROPERTY_INTERFACE(HandlAdd, handlAdd, float)
GDE_PROPERTY_INTERFACE(UpDateMoney, upDateMoney, int)
GDE_PROPERTY_INTERFACE(Nowpaint, nowpaint, std::shared_ptr<GDEItemData>)
GDE_PROPERTY_INTERFACE(Nowwheel, nowwheel, std::shared_ptr<GDEItemData>)
GDE_PROPERTY_INTERFACE(Toshow, toshow, std::string)
GDE_PROPERTY_INTERFACE(Paint_list, paint_list, GDEItemList)
GDE_PROPERTY_INTERFACE(Wheel_list, wheel_list, GDEItemList)
GDE_PROPERTY_INTERFACE(Resouce, resouce, std::string)
GDE_PROPERTY_INTERFACE(Icon, icon, std::string)
GDE_PROPERTY_INTERFACE(Paintcolor, paintcolor, engine::Color)
GDE_PROPERTY_INTERFACE(TypeName, TypeName, std::string)

#undef GDE_PROPERTY_INTERFACE

} // namespace parkgame
