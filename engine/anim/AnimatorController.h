#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Asset.h"
#include "engine/core/EnumNames.h"

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEquals = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    int parameter = 0; // index into the controller's parameters
    float threshold = 0;
};

struct AnimatorStateTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0; // normalised time of the state being left
    float duration = 0; // seconds of cross-fade
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;
    float length = 1;
    float speed = 1;
    bool loop = false;
    std::vector<AnimationEvent> events;
    // Copied into every animator that plays the controller.
    std::vector<std::shared_ptr<const StateMachineBehaviour>> behaviours;
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    // Whether the animator's object gets OnAnimatorIK for this layer.
    bool ikPass = true;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;

    // By name or full path; -1 when there is none.
    int FindState(std::string_view name) const;
};

// The states, transitions and parameters an animator plays, from a JSON file with the extension
// ".controller" under the resources folder; engine/README.md describes the form.
class AnimatorController : public Asset {
public:
    // Throws std::runtime_error, saying where, for a damaged file.
    static std::shared_ptr<AnimatorController> Parse(std::string name, std::string_view json);

    const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }
    // -1 when there is none.
    int FindParameter(std::string_view name) const;

private:
    class Reader;
    std::vector<AnimatorControllerParameter> parameters_;
    std::vector<AnimatorControllerLayer> layers_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorControllerParameterType, {engine::AnimatorControllerParameterType::Float, "Float"},
                  {engine::AnimatorControllerParameterType::Int, "Int"},
                  {engine::AnimatorControllerParameterType::Bool, "Bool"},
                  {engine::AnimatorControllerParameterType::Trigger, "Trigger"})
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, {engine::AnimatorConditionMode::If, "If"},
                  {engine::AnimatorConditionMode::IfNot, "IfNot"}, {engine::AnimatorConditionMode::Greater, "Greater"},
                  {engine::AnimatorConditionMode::Less, "Less"}, {engine::AnimatorConditionMode::Equals, "Equals"},
                  {engine::AnimatorConditionMode::NotEquals, "NotEquals"})
