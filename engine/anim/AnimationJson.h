#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationEvent.h"

namespace engine::animation_json {

// Reading the animation data files (clips and controllers). Every fault throws std::runtime_error
// that says where in the file it is.
using Json = nlohmann::ordered_json;

Json Parse(std::string_view text);
const Json& Members(const Json& node, const std::string& where);
// A list member; an empty list when it is missing.
const Json& List(const Json& object, const char* key, const std::string& where);
double Number(const Json& object, const char* key, double fallback, const std::string& where);
bool Flag(const Json& object, const char* key, bool fallback, const std::string& where);
std::string Text(const Json& object, const char* key, const std::string& where);
std::string OptionalText(const Json& object, const char* key, const std::string& where);
// A length in seconds, above zero.
double Length(const Json& object, double fallback, const std::string& where);
// The "events" list of a clip or state of `length` seconds, sorted by time.
std::vector<AnimationEvent> Events(const Json& owner, double length, const std::string& where);

} // namespace engine::animation_json
