#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "src/promo/PromotDebug.h"
#include "src/promo/PromotResourceType.h"

namespace parkgame {

// Records as the promotion server's JSON, through the engine's JSON utility.
class JsonCustom {
public:
    template <class T> static std::string ToJson(const T& record) { return engine::JsonUtility::ToJson(record); }

    // The record read from the text, or null with an error line naming the record, the text and the cause.
    template <class T> static std::shared_ptr<T> ToObject(std::string_view text, bool& success) {
        auto record = std::make_shared<T>();
        std::string error;
        success = engine::JsonUtility::FromJson(text, *record, error);
        if (!success) {
            PromotDebug::LogError("JsonTo " + std::string(T::kTypeName) + " Error:" + std::string(text) +
                                  " -> Exception:" + error);
            return nullptr;
        }
        return record;
    }
    template <class T> static std::shared_ptr<T> ToObject(std::string_view text) {
        bool success = false;
        return ToObject<T>(text, success);
    }

    // One decimal text per type, in order.
    static std::vector<std::string> EnumIntToString(const std::vector<PromotResourceType>& types);
};

} // namespace parkgame
