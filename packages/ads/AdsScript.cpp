/*
 * Turns the JSON text of an ad script into an AdsScript, starting from the struct's defaults and
 * writing over them member by member. Small factory functions make readers bound to one field, and
 * ReadMembers picks the reader for a member by its name. Nested objects work the same way, because
 * the readers of errors and ad kinds call ReadMembers again with a longer path. Only text that is
 * no JSON object makes the whole parse fail; trouble inside it is logged and reading goes on.
 */
#include "packages/ads/AdsScript.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"

#include "engine/log/Debug.h"

namespace ads {

namespace {

using Json = nlohmann::json;
using MemberReader = std::function<void(const Json& value, const std::string& at)>;

void ReportBad(const std::string& at, std::string_view wanted, const Json& value) {
    engine::Debug::LogError("Ads script: " + at + " should be " + std::string(wanted) + ", not " +
                            engine::Excerpt(value) + "; the default is kept");
}

// Calls the reader of each member; members without one are reported and skipped.
void ReadMembers(const Json& object, const std::string& at, const std::map<std::string, MemberReader>& readers) {
    if (!object.is_object()) {
        ReportBad(at, "an object", object);
        return;
    }
    // The path grows by one name per level, so a bad delay of the banner in a.json is reported as
    // a.json.banner.delay.
    for (const auto& [name, value] : object.items()) {
        auto reader = readers.find(name);
        if (reader == readers.end()) {
            engine::Debug::LogWarning("Ads script: " + at + "." + name + " means nothing and is ignored");
            continue;
        }
        reader->second(value, at + "." + name);
    }
}

// The reader keeps a reference to the field, so it must be called while the field's owner is
// alive. This holds for the other factories too.
MemberReader Flag(bool& field) {
    return [&field](const Json& value, const std::string& at) {
        if (!value.is_boolean()) {
            return ReportBad(at, "true or false", value);
        }
        field = value.get<bool>();
    };
}

MemberReader Seconds(double& field) {
    return [&field](const Json& value, const std::string& at) {
        // The type test comes first because get<double> throws on a value that is no number, such
        // as a string.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
            return ReportBad(at, "a number of seconds, 0 or more", value);
        }
        field = value.get<double>();
    };
}

MemberReader WholeNumber(int& field) {
    return [&field](const Json& value, const std::string& at) {
        constexpr double lowest = std::numeric_limits<int>::min();
        constexpr double highest = std::numeric_limits<int>::max();
        // The range is compared as double before get<int> narrows the value: 3000000000 is
        // reported instead of wrapping. 3.0 is refused too, since the JSON library holds it as a
        // floating-point number.
        if (!value.is_number_integer() || value.get<double>() < lowest || value.get<double>() > highest) {
            return ReportBad(at, "a whole number", value);
        }
        field = value.get<int>();
    };
}

MemberReader Text(std::string& field) {
    return [&field](const Json& value, const std::string& at) {
        if (!value.is_string()) {
            return ReportBad(at, "a text", value);
        }
        field = value.get<std::string>();
    };
}

MemberReader Error(AdError& field) {
    return [&field](const Json& value, const std::string& at) {
        ReadMembers(value, at, {{"code", WholeNumber(field.code)}, {"description", Text(field.description)}});
    };
}

MemberReader OptionalError(std::optional<AdError>& field) {
    return [&field](const Json& value, const std::string& at) {
        if (value.is_null()) {
            field.reset();
            return;
        }
        // The optional may be empty and so has no AdError to bind readers to; a local one is
        // filled first and then copied in.
        AdError error;
        Error(error)(value, at);
        field = error;
    };
}

MemberReader Kind(AdScript& kind, Placement* reward = nullptr) {
    return [&kind, reward](const Json& value, const std::string& at) {
        std::map<std::string, MemberReader> readers{{"fill", Flag(kind.fill)},
                                                    {"delay", Seconds(kind.delay)},
                                                    {"showDuration", Seconds(kind.showDuration)},
                                                    {"loadFailure", Error(kind.loadFailure)},
                                                    {"showFailure", OptionalError(kind.showFailure)}};
        // Only the rewarded video passes a reward. For the other kinds these two names have no
        // reader and end as a warning.
        if (reward != nullptr) {
            readers.emplace("placement", Text(reward->placementName));
            // The pointer is captured by value, so this inner reader does not depend on the outer
            // lambda's variables.
            readers.emplace("reward", [reward](const Json& member, const std::string& where) {
                ReadMembers(member, where,
                            {{"name", Text(reward->rewardName)}, {"amount", WholeNumber(reward->rewardAmount)}});
            });
        }
        ReadMembers(value, at, readers);
    };
}

} // namespace

std::optional<AdsScript> AdsScript::Parse(std::string_view json, std::string_view where) {
    const std::string file(where);
    std::string error;
    std::optional<Json> parsed = engine::ParseJson<Json>(json, error);
    if (!parsed || !parsed->is_object()) {
        // The parser's error text is added only when parsing failed; valid JSON of another type,
        // such as an array, has none.
        engine::Debug::LogError("Ads script " + file + " is no JSON object" + (parsed ? "" : " (" + error + ")") +
                                "; it is not used");
        return std::nullopt;
    }
    const Json& root = *parsed;
    AdsScript script;
    ReadMembers(root, file,
                {{"banner", Kind(script.banner)},
                 {"interstitial", Kind(script.interstitial)},
                 {"rewardedVideo", Kind(script.rewardedVideo, &script.reward)}});
    return script;
}

} // namespace ads
