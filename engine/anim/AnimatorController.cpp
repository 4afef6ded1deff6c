/*
 * Turns the JSON text of a ".controller" resource into an AnimatorController and rejects text that
 * breaks the controller's rules. The registered loader reads the file and passes its text to
 * Parse, where a Reader walks the tree from the root down to parameters, layers, states and
 * transitions. Names are resolved to list indexes during the walk, so whatever is referred to has
 * to be read before whatever refers to it. Each problem detected here ends the load with a
 * std::runtime_error whose text starts with the place in the document.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/core/JsonText.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/anim/AnimationJson.h"
#include "engine/anim/Animator.h"
#include "engine/core/DataNode.h"
#include "engine/core/FieldCodec.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {

using animation_json::Json;
namespace read = animation_json;

// Being noreturn lets StateIndex end in a call to this without a return value, and lets callers go
// on as if their check had passed.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

// Nested calls build up the path: "hero.controller" gives "hero.controller.layers[0]", which in
// turn gives "hero.controller.layers[0].states[2]".
std::string Item(const std::string& where, const char* list, std::size_t index) {
    return where + "." + list + "[" + std::to_string(index) + "]";
}

// Field values of a state behaviour: plain values and assets, no scene objects.
class BehaviourFields : public FieldReadContext {
public:
    explicit BehaviourFields(std::string where) : where_(std::move(where)) {}

    // Collects the problem instead of throwing; ThrowIfAny raises it after the read. The path is
    // put together now because path_ changes as fields are entered and left.
    void Error(std::string_view message) override {
        std::string path = where_;
        for (const std::string& part : path_) {
            path += "." + part;
        }
        errors_.push_back(path + ": " + std::string(message));
    }
    void ResolveReference(const DataNode&, std::function<void(Object*)>) override {
        Error("a controller can't refer to scene objects");
    }
    // A missing asset still returns null to the field reader; the recorded error is what makes the
    // load fail later.
    std::shared_ptr<Asset> LoadAsset(const std::type_info& type, const std::string& path) override {
        std::shared_ptr<Asset> asset = Resources::Load(type, path);
        if (!asset) {
            Error("the asset '" + path + "' is missing");
        }
        return asset;
    }
    // Calls must pair up with LeaveField, whose pop_back needs a non-empty path_.
    void EnterField(std::string_view name) override { path_.emplace_back(name); }
    void LeaveField() override { path_.pop_back(); }

    // Reports the first collected error only; later ones are dropped.
    void ThrowIfAny() const {
        if (!errors_.empty()) {
            throw std::runtime_error(errors_.front());
        }
    }

private:
    std::string where_;
    // The fields being read right now, outermost first.
    std::vector<std::string> path_;
    std::vector<std::string> errors_;
};

// The controller is named after the last part of the resource path, extension included:
// "anim/hero.controller" becomes "hero.controller".
std::shared_ptr<Asset> LoadController(const std::filesystem::path& file, const std::string& path) {
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return AnimatorController::Parse(std::filesystem::path(path).filename().string(), text.str());
}

// Nothing refers to this object by name; it exists for its constructor, which runs during static
// initialisation.
const ResourceLoaderRegistration controllers(typeid(AnimatorController), {".controller"}, LoadController);

// A Trigger can only be tested for being set, a Float only with Greater and Less, while an Int
// takes all four comparisons.
bool ModeFits(AnimatorConditionMode mode, AnimatorControllerParameterType type) {
    using Mode = AnimatorConditionMode;
    using Type = AnimatorControllerParameterType;
    switch (mode) {
    case Mode::If:
        return type == Type::Bool || type == Type::Trigger;
    case Mode::IfNot:
        return type == Type::Bool;
    case Mode::Greater:
    case Mode::Less:
        return type == Type::Float || type == Type::Int;
    case Mode::Equals:
    case Mode::NotEquals:
        return type == Type::Int;
    }
    return false;
}

} // namespace

// Writes straight into the controller it is given, so a throw leaves that controller partly
// filled. Parse doesn't hand it out in that case.
class AnimatorController::Reader {
public:
    Reader(AnimatorController& controller, std::string name) : controller_(controller), where_(std::move(name)) {}

    void Read(const Json& root) {
        const Json& top = read::Members(root, where_);
        // Parameters come before layers because ReadCondition looks them up in the controller's
        // finished list.
        const Json& parameters = read::List(top, "parameters", where_);
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            ReadParameter(parameters[i], Item(where_, "parameters", i));
        }
        const Json& layers = read::List(top, "layers", where_);
        if (layers.empty()) {
            Fail(where_, "no layers");
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            ReadLayer(layers[i], i, Item(where_, "layers", i));
        }
    }

private:
    void ReadParameter(const Json& node, const std::string& where) {
        const Json& item = read::Members(node, where);
        AnimatorControllerParameter parameter;
        parameter.name = read::Text(item, "name", where);
        // Lookup by name returns the first match, so a second parameter of the same name could
        // never be reached.
        if (controller_.FindParameter(parameter.name) >= 0) {
            Fail(where, "a second parameter named '" + parameter.name + "'");
        }
        auto type = EnumParse<AnimatorControllerParameterType>(read::Text(item, "type", where));
        if (!type) {
            Fail(where + ".type", "expected Float, Int, Bool or Trigger, got " + Excerpt(item["type"]));
        }
        parameter.type = *type;
        if (parameter.type == AnimatorControllerParameterType::Bool) {
            parameter.defaultBool = read::Flag(item, "default", false, where);
        } else {
            // Float, Int and Trigger all come through here, and the number is stored both ways:
            // 2.7 gives a defaultFloat of 2.7 and a defaultInt of 2, cut towards zero.
            double value = read::Number(item, "default", 0, where);
            parameter.defaultFloat = static_cast<float>(value);
            parameter.defaultInt = static_cast<int>(value);
        }
        controller_.parameters_.push_back(std::move(parameter));
    }

    void ReadLayer(const Json& node, std::size_t index, const std::string& where) {
        const Json& item = read::Members(node, where);
        AnimatorControllerLayer layer;
        layer.name = read::OptionalText(item, "name", where);
        // The name must be settled before the states are read, since it goes into their full path
        // hashes. An unnamed second layer, index 1, becomes "Layer 1".
        if (layer.name.empty()) {
            layer.name = index == 0 ? "Base Layer" : "Layer " + std::to_string(index);
        }
        layer.ikPass = read::Flag(item, "ikPass", true, where);
        const Json& states = read::List(item, "states", where);
        // At least one state is required, which is what makes the fallback to state 0 below a
        // valid index.
        if (states.empty()) {
            Fail(where, "no states");
        }
        for (std::size_t i = 0; i < states.size(); ++i) {
            ReadState(layer, states[i], Item(where, "states", i));
        }
        std::string defaultState = read::OptionalText(item, "defaultState", where);
        layer.defaultState = defaultState.empty() ? 0 : StateIndex(layer, defaultState, where + ".defaultState");
        // Read after the states, because StateIndex searches the states already in the layer.
        const Json& transitions = read::List(item, "transitions", where);
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            ReadTransition(layer, transitions[i], Item(where, "transitions", i));
        }
        controller_.layers_.push_back(std::move(layer));
    }

    // Matches the bare state name only; unlike FindState, it doesn't accept "Layer.State".
    static int StateIndex(const AnimatorControllerLayer& layer, const std::string& name, const std::string& where) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) {
                return static_cast<int>(i);
            }
        }
        Fail(where, "no state named '" + name + "'");
    }

    void ReadState(AnimatorControllerLayer& layer, const Json& node, const std::string& where) {
        const Json& item = read::Members(node, where);
        AnimatorState state;
        state.name = read::Text(item, "name", where);
        // FindState also matches full paths, so in the layer "Base Layer" with a state "Run", a
        // new state named "Base Layer.Run" is refused too.
        if (layer.FindState(state.name) >= 0) {
            Fail(where, "a second state named '" + state.name + "'");
        }
        state.nameHash = Animator::StringToHash(state.name);
        state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
        // Kept as a double so that the events are read against the length before it is narrowed to
        // float.
        double length = read::Length(item, 1, where);
        state.length = static_cast<float>(length);
        state.speed = static_cast<float>(read::Number(item, "speed", 1, where));
        state.loop = read::Flag(item, "loop", false, where);
        state.events = read::Events(item, length, where);
        const Json& behaviours = read::List(item, "behaviours", where);
        for (std::size_t i = 0; i < behaviours.size(); ++i) {
            state.behaviours.push_back(ReadBehaviour(behaviours[i], Item(where, "behaviours", i)));
        }
        layer.states.push_back(std::move(state));
    }

    // The result is shared and const: it serves as the template from which each animator makes its
    // own copies.
    static std::shared_ptr<const StateMachineBehaviour> ReadBehaviour(const Json& node, const std::string& where) {
        const Json& item = read::Members(node, where);
        std::string type = read::Text(item, "type", where);
        const StateMachineBehaviours::Kind* kind = StateMachineBehaviours::Find(type);
        if (kind == nullptr) {
            Fail(where, "no state behaviour type named '" + type + "'");
        }
        std::shared_ptr<StateMachineBehaviour> behaviour = kind->create();
        auto fields = item.find("fields");
        // Without "fields" the behaviour stays as its kind created it.
        if (fields == item.end()) {
            return behaviour;
        }
        if (kind->fields == nullptr) {
            Fail(where, "the state behaviour '" + type + "' has no fields");
        }
        BehaviourFields context(where + ".fields");
        kind->fields->Read(behaviour.get(), DataNode(&*fields), context);
        // Has to follow the read: errors are only collected there, and without this call a partly
        // read behaviour would be returned.
        context.ThrowIfAny();
        return behaviour;
    }

    void ReadTransition(AnimatorControllerLayer& layer, const Json& node, const std::string& where) {
        const Json& item = read::Members(node, where);
        AnimatorStateTransition transition;
        const bool fromAny = read::Flag(item, "any", false, where);
        const bool hasFrom = item.contains("from");
        // Equal flags mean that both or neither were given. "any": false beside a "from" is
        // accepted, but on its own it is refused.
        if (fromAny == hasFrom) {
            Fail(where, "needs either \"from\" or \"any\": true");
        }
        if (hasFrom) {
            transition.from = StateIndex(layer, read::Text(item, "from", where), where + ".from");
        }
        transition.to = StateIndex(layer, read::Text(item, "to", where), where + ".to");
        // Presence decides, not the value: "exitTime": 0 is an exit time, while leaving it out
        // also stores 0 but clears the flag.
        transition.hasExitTime = item.contains("exitTime");
        transition.exitTime = static_cast<float>(read::Number(item, "exitTime", 0, where));
        transition.duration = static_cast<float>(read::Number(item, "duration", 0, where));
        if (transition.exitTime < 0 || transition.duration < 0) {
            Fail(where, "the exit time and the duration can't be negative");
        }
        const Json& conditions = read::List(item, "conditions", where);
        for (std::size_t i = 0; i < conditions.size(); ++i) {
            transition.conditions.push_back(ReadCondition(conditions[i], Item(where, "conditions", i)));
        }
        if (transition.conditions.empty() && !transition.hasExitTime) {
            Fail(where, "a transition needs a condition or an exit time");
        }
        // Appending keeps the document's order, which matters because the animator takes the first
        // transition that holds.
        layer.transitions.push_back(std::move(transition));
    }

    AnimatorCondition ReadCondition(const Json& node, const std::string& where) const {
        const Json& item = read::Members(node, where);
        AnimatorCondition condition;
        std::string parameter = read::Text(item, "parameter", where);
        // The condition keeps an index rather than the name, so the parameter list must not be
        // reordered or shortened afterwards.
        condition.parameter = controller_.FindParameter(parameter);
        if (condition.parameter < 0) {
            Fail(where, "no parameter named '" + parameter + "'");
        }
        auto mode = EnumParse<AnimatorConditionMode>(read::Text(item, "mode", where));
        if (!mode) {
            Fail(where + ".mode",
                 "expected If, IfNot, Greater, Less, Equals or NotEquals, got " + Excerpt(item["mode"]));
        }
        const AnimatorControllerParameterType type = controller_.parameters_[condition.parameter].type;
        if (!ModeFits(*mode, type)) {
            Fail(where, "the mode " + EnumToString(*mode) + " does not fit the " + EnumToString(type) + " parameter '" +
                            parameter + "'");
        }
        condition.mode = *mode;
        // Read for every mode, If and IfNot included, and held as a float even when the parameter
        // is an Int.
        condition.threshold = static_cast<float>(read::Number(item, "threshold", 0, where));
        return condition;
    }

    AnimatorController& controller_;
    std::string where_;
};

// Accepts "Run" or "Base Layer.Run" without building a string. For the latter the size must be 10
// + 1 + 3 = 14 with a dot at position 10. The size test comes first, which keeps the index into
// the name within bounds. Returns the first match, or -1.
int AnimatorControllerLayer::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        const std::string& own = states[i].name;
        bool fullPath = name.size() == this->name.size() + 1 + own.size() && name.starts_with(this->name) &&
                        name[this->name.size()] == '.' && name.ends_with(own);
        if (own == name || fullPath) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string name, std::string_view json) {
    auto controller = std::make_shared<AnimatorController>();
    // The Reader takes its own copy of the name, so the original is still intact to be moved into
    // the controller below.
    Reader(*controller, name).Read(animation_json::Parse(json));
    controller->name = std::move(name);
    return controller;
}

// Compares exactly, including case. The reader uses -1 both to accept a new name and to reject a
// condition on an unknown one.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace engine
