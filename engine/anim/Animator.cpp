/*
 * Runs a layered state machine for each enabled animator. A step applies requested plays, moves
 * state times on, fires events and takes transitions, and then runs the inverse-kinematics pass.
 * Play and CrossFade only leave a request for the layer's next step, and parameters are read when
 * transitions are tested. layers_, values_ and behaviours_ run parallel to the controller's lists,
 * which Build and Rebind see to. State behaviours and events call game code in the middle of a
 * step, so a controller set at that time waits until the layers are done.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/anim/AnimationEvent.h"
#include "engine/anim/LiveList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Systems.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using ParameterType = AnimatorControllerParameterType;

LiveList<Animator>& LiveAnimators() {
    static LiveList<Animator> animators;
    return animators;
}

void StepAnimators() {
    LiveAnimators().ForEach([](Animator& animator) {
        // The clock is chosen per animator, so one on unscaled time keeps moving while game time
        // is slowed or stopped.
        const float seconds =
            animator.updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
        World::Get().CallGuarded(&animator, [&] {
            animator.Advance(seconds);
            // Asked again because Advance may have run game code that disabled the animator.
            if (animator.isActiveAndEnabled()) {
                animator.RunInverseKinematics();
            }
        });
    });
}

const SystemRegistration stepRegistration(Stage::Animation, 10, &StepAnimators);
const SystemRegistration resetRegistration(Stage::Reset, 0, [] { LiveAnimators().Clear(); });

// Limits a weight to 0 to 1, so 1.5 becomes 1. NaN is caught first, since the comparisons in clamp
// would let it through.
float Weight(float weight, const Object& owner) {
    if (std::isnan(weight)) {
        Debug::LogError("Animator: an inverse-kinematics weight can't be NaN; it counts as 0", &owner);
        return 0;
    }
    return std::clamp(weight, 0.0f, 1.0f);
}

// Turns an enum key into a pointer to its slot, or null with an error. A negative key becomes a
// huge unsigned index, so one comparison covers both ends. The cast on the null gives both returns
// the same type, which is const for const slots.
template <class Slots, class Key> auto* Slot(Slots& slots, Key key, const Object& owner) {
    const auto index = static_cast<std::size_t>(key);
    if (index >= slots.size()) {
        Debug::LogError("Animator: no inverse-kinematics goal or hint number " + std::to_string(static_cast<int>(key)),
                        &owner);
        return static_cast<decltype(&slots[0])>(nullptr);
    }
    return &slots[index];
}

// Searches depth first and does not test the parent itself. A match deep below the first child
// therefore wins over a second child of the same name.
Transform* FindBelow(const Transform& parent, std::string_view name) {
    for (Transform* child : parent.children()) {
        if (child->name() == name) {
            return child;
        }
        if (Transform* found = FindBelow(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

// 32-bit FNV-1a. The cast to unsigned char gives bytes above 127 the same hash whether or not char
// is signed. The result is often negative as an int: an empty name gives -2128831035.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    return static_cast<int>(hash);
}

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.property("controller", &Animator::controller, &Animator::setController)
        .field("speed", &Animator::speed)
        .field("updateMode", &Animator::updateMode)
        .field("keepAnimatorStateOnDisable", &Animator::keepAnimatorStateOnDisable)
        .field("limbs", &Animator::limbs);
}

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    // A running step holds references into the controller and behaviours_, so the change is put
    // off until Advance has finished its layers. If several are set in one step, the last one
    // counts.
    if (stepping_) {
        pendingController_ = std::move(controller);
        return;
    }
    // Setting the same controller again leaves states and parameters as they are.
    if (controller == controller_) {
        return;
    }
    controller_ = std::move(controller);
    Build();
}

// Clones every state's behaviours, so animators with the same controller don't share the
// prototypes. The nesting is behaviours_[layer][state], the order by which Notify looks them up.
// Clearing reported_ lets warnings appear afresh for the new controller.
void Animator::Build() {
    behaviours_.clear();
    reported_.clear();
    if (controller_) {
        for (const AnimatorControllerLayer& layer : controller_->layers()) {
            auto& perState = behaviours_.emplace_back();
            for (const AnimatorState& state : layer.states) {
                auto& copies = perState.emplace_back();
                for (const auto& prototype : state.behaviours) {
                    copies.push_back(prototype->Clone());
                }
            }
        }
    }
    Rebind();
}

// Puts every layer back to its default state and every parameter back to its default value. No
// exit callbacks are sent, and the behaviour clones are kept. Without a controller the lists stay
// empty, so there are no layers to step or ask about.
void Animator::Rebind() {
    layers_.clear();
    values_.clear();
    ik_ = InverseKinematics{};
    if (!controller_) {
        return;
    }
    for (const AnimatorControllerLayer& layer : controller_->layers()) {
        Layer fresh;
        fresh.current = layer.defaultState;
        layers_.push_back(fresh);
    }
    for (const AnimatorControllerParameter& parameter : controller_->parameters()) {
        values_.push_back(ParameterValue{parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    }
}

int Animator::layerCount() const {
    return static_cast<int>(layers_.size());
}

void Animator::Report(const std::string& key, const std::string& message) const {
    // insert tells whether the key is new, so a faulty call made every frame warns once. The key
    // is the parameter's name, so a later call with the same name but another type stays silent
    // too.
    if (reported_.insert(key).second) {
        Debug::LogWarning("Animator on '" + name() + "': " + message, this);
    }
}

// Gives an index that fits both the controller's parameters and values_, or -1 for an unknown name
// or a wrong type. Setters then do nothing, and getters return false or 0.
int Animator::Parameter(std::string_view name, ParameterType type) const {
    if (!controller_) {
        Report("", "there is no controller");
        return -1;
    }
    const int index = controller_->FindParameter(name);
    if (index < 0 || controller_->parameters()[index].type != type) {
        Report(std::string(name), "no " + EnumToString(type) + " parameter named '" + std::string(name) + "'");
        return -1;
    }
    return index;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Parameter(name, ParameterType::Bool); i >= 0) {
        values_[i].flag = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    int i = Parameter(name, ParameterType::Bool);
    return i >= 0 && values_[i].flag;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Parameter(name, ParameterType::Int); i >= 0) {
        values_[i].integer = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    int i = Parameter(name, ParameterType::Int);
    return i >= 0 ? values_[i].integer : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Parameter(name, ParameterType::Float); i >= 0) {
        values_[i].number = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    int i = Parameter(name, ParameterType::Float);
    return i >= 0 ? values_[i].number : 0.0f;
}

// A trigger shares the flag field with bools. It stays set until a transition that has it as a
// condition is taken, or until ResetTrigger.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0) {
        values_[i].flag = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0) {
        values_[i].flag = false;
    }
}

bool Animator::GetTrigger(std::string_view name) const {
    int i = Parameter(name, ParameterType::Trigger);
    return i >= 0 && values_[i].flag;
}

bool Animator::HasLayer(int layer, const char* call) const {
    if (layer >= 0 && layer < layerCount()) {
        return true;
    }
    Debug::LogError(std::string("Animator.") + call + " on '" + name() + "': no layer " + std::to_string(layer), this);
    return false;
}

int Animator::LayerFor(std::string_view stateName, int layer, const char* call) const {
    if (!controller_) {
        Report("", "there is no controller");
        return -1;
    }
    const auto& layers = controller_->layers();
    // With -1 the first layer that has the state wins.
    if (layer == -1) {
        for (std::size_t i = 0; i < layers.size(); ++i) {
            if (layers[i].FindState(stateName) >= 0) {
                return static_cast<int>(i);
            }
        }
    } else if (HasLayer(layer, call) && layers[layer].FindState(stateName) >= 0) {
        return layer;
    } else if (layer < 0 || layer >= layerCount()) {
        // HasLayer has already logged the bad number, so this returns without a second message. A
        // valid layer that lacks the state falls through to the error below.
        return -1;
    }
    Debug::LogError(std::string("Animator.") + call + " on '" + name() + "': no state named '" +
                        std::string(stateName) + "'",
                    this);
    return -1;
}

void Animator::Ask(std::string_view stateName, int layer, Request request, const char* call) {
    const int index = LayerFor(stateName, layer, call);
    if (index < 0) {
        return;
    }
    request.state = controller_->layers()[index].FindState(stateName);
    // Only stored here; ApplyRequest acts on it in the layer's next step. A later request for the
    // same layer replaces it.
    layers_[index].request = request;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // A time that isn't finite means none was given, and the state then goes on undisturbed if it
    // is already playing. An explicit 0 restarts it.
    const bool given = std::isfinite(normalizedTime);
    Ask(stateName, layer, Request{0, given ? normalizedTime : 0.0f, 0, !given}, "Play");
}

void Animator::CrossFade(std::string_view stateName, float duration, int layer, float normalizedTime) {
    // A negative or non-finite duration becomes 0, which ApplyRequest treats as an immediate
    // switch.
    const float fade = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    const float start = std::isfinite(normalizedTime) ? normalizedTime : 0.0f;
    Ask(stateName, layer, Request{0, start, fade, false}, "CrossFade");
}

AnimatorStateInfo Animator::StateInfo(int layer, int state, double time) const {
    const AnimatorState& data = controller_->layers()[layer].states[state];
    // The normalized time is not wrapped: 3 s into a state of 2 s gives 1.5, one full round and a
    // half.
    return AnimatorStateInfo{data.fullPathHash, data.nameHash, static_cast<float>(time / data.length),
                             data.length,       data.speed,    data.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!HasLayer(layer, "GetCurrentAnimatorStateInfo")) {
        return {};
    }
    return StateInfo(layer, layers_[layer].current, layers_[layer].time);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!HasLayer(layer, "GetNextAnimatorStateInfo") || layers_[layer].next < 0) {
        return {};
    }
    return StateInfo(layer, layers_[layer].next, layers_[layer].nextTime);
}

bool Animator::IsInTransition(int layer) const {
    return HasLayer(layer, "IsInTransition") && layers_[layer].next >= 0;
}

void Animator::Advance(float seconds) {
    if (!controller_) {
        return;
    }
    solver_.Prefetch();
    stepping_ = true;
    const double step = static_cast<double>(seconds) * speed;
    // Both conditions are read again for each layer, as a callback in one layer may disable the
    // animator.
    for (int i = 0; i < layerCount() && isActiveAndEnabled(); ++i) {
        StepLayer(i, step);
    }
    stepping_ = false;
    // Must come after stepping_ is cleared, or setController would only put the change off again.
    // The optional tells "nothing pending" apart from a pending null controller.
    if (pendingController_) {
        auto controller = std::move(*pendingController_);
        pendingController_.reset();
        setController(std::move(controller));
    }
}

// Callbacks into game code (state behaviours, events) may disable the animator, which rebuilds its
// layers, so no reference to a layer is kept across one.
void Animator::StepLayer(int index, double seconds) {
    ApplyRequest(index);
    // The default state is announced on the first step rather than in Rebind. If a request was
    // just applied, Switch has already marked the layer as entered, and the default state is never
    // announced.
    if (!layers_[index].entered && isActiveAndEnabled()) {
        layers_[index].entered = true;
        Notify(index, layers_[index].current, layers_[index].time, true);
    }
    if (!isActiveAndEnabled()) {
        return;
    }
    // Kept for the exit-time test, which needs to know what this step passed over.
    const double previous = layers_[index].time;
    MoveOn(index, false, seconds);
    if (!isActiveAndEnabled()) {
        return;
    }
    // Transitions are looked for only while no fade runs, so a fade can be cut short by a request
    // but not by another transition. A state entered here first moves in the next step.
    if (layers_[index].next < 0) {
        TakeTransition(index, previous);
        return;
    }
    // During a fade both states advance and fire their events.
    MoveOn(index, true, seconds);
    if (!isActiveAndEnabled() || layers_[index].next < 0) {
        return;
    }
    Layer& layer = layers_[index];
    // The absolute value lets a fade end when speed is negative too. With a fade of 0.25 s and
    // steps of 0.1 s, the total reaches 0.3 on the third step and the fade finishes.
    layer.fadeElapsed += std::abs(seconds);
    if (layer.fadeElapsed >= layer.fadeDuration) {
        FinishTransition(index);
    }
}

void Animator::ApplyRequest(int index) {
    if (!layers_[index].request) {
        return;
    }
    // Copied and cleared before acting on it, so that a Play made from a callback below survives
    // as the request for the next step.
    const Request request = *layers_[index].request;
    layers_[index].request.reset();
    const Layer& layer = layers_[index];
    if (request.keepIfPlaying && layer.entered && layer.next < 0 && layer.current == request.state) {
        return;
    }
    // Converts to seconds: 0.5 of a state of 2 s starts at 1 s.
    const double start = request.normalizedTime * controller_->layers()[index].states[request.state].length;
    // A layer that has not entered a state yet has nothing to fade from, so it switches at once.
    if (request.fade <= 0 || !layer.entered) {
        Switch(index, request.state, start);
        return;
    }
    // A fade already running is completed first: its target becomes the current state, and the new
    // fade starts from there.
    if (layer.next >= 0) {
        FinishTransition(index);
        if (!isActiveAndEnabled()) {
            return;
        }
    }
    Layer& target = layers_[index];
    target.next = request.state;
    target.nextTime = start;
    target.nextFresh = true;
    target.fadeDuration = request.fade;
    target.fadeElapsed = 0;
    Notify(index, request.state, start, true);
}

void Animator::MoveOn(int index, bool next, double seconds) {
    Layer& layer = layers_[index];
    const int state = next ? layer.next : layer.current;
    double& time = next ? layer.nextTime : layer.time;
    bool& fresh = next ? layer.nextFresh : layer.fresh;
    const AnimatorState& data = controller_->layers()[index].states[state];
    const double before = time;
    // Playing backwards stops at 0. Forwards there is no upper limit; a state that doesn't loop
    // runs past its length, where no more events lie.
    time = std::max(0.0, time + seconds * data.speed);
    const double after = time;
    const bool fromStart = fresh;
    // Time and flag are written before the events run, because an event may disable the animator
    // and rebuild layers_, leaving these references dangling. `data` stays valid, as a change of
    // controller is put off during a step.
    fresh = false;
    FireAnimationEvents(*gameObject(), data.events, before, after, data.length, data.loop, fromStart, data.name);
}

void Animator::TakeTransition(int index, double previousTime) {
    const AnimatorControllerLayer& data = controller_->layers()[index];
    const int current = layers_[index].current;
    const AnimatorState& state = data.states[current];
    // Transitions from any state come first, as they would interrupt the state's own.
    for (bool fromAny : {true, false}) {
        for (const AnimatorStateTransition& transition : data.transitions) {
            // A transition from any state into the current one is ignored; otherwise it would
            // restart the state for as long as its conditions hold.
            const bool applies = fromAny
                                     ? transition.from == AnimatorStateTransition::kAnyState && transition.to != current
                                     : transition.from == current;
            if (!applies || !ConditionsHold(transition) ||
                (transition.hasExitTime && !ExitTimeReached(transition, state, previousTime, layers_[index].time))) {
                continue;
            }
            // Triggers are used up only by the transition taken, and before its callbacks, so one
            // set again in OnStateEnter is kept. Parameters belong to the whole animator: a
            // trigger used by layer 0 is gone when layer 1 is tested in the same step.
            for (const AnimatorCondition& condition : transition.conditions) {
                if (controller_->parameters()[condition.parameter].type == ParameterType::Trigger) {
                    values_[condition.parameter].flag = false;
                }
            }
            StartTransition(index, transition);
            return;
        }
    }
}

// All conditions must hold. A transition without conditions passes, which leaves the decision to
// its exit time, if it has one.
bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue& value = values_[condition.parameter];
        const bool isFloat = controller_->parameters()[condition.parameter].type == ParameterType::Float;
        const double number = isFloat ? value.number : value.integer;
        bool holds = false;
        switch (condition.mode) {
        case AnimatorConditionMode::If:
            holds = value.flag;
            break;
        case AnimatorConditionMode::IfNot:
            holds = !value.flag;
            break;
        case AnimatorConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case AnimatorConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // The threshold is cut to a whole number, so 2.9 compares as 2.
            holds = value.integer == static_cast<int>(condition.threshold);
            break;
        case AnimatorConditionMode::NotEquals:
            holds = value.integer != static_cast<int>(condition.threshold);
            break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

// Exit times are counted in state lengths, so the times are divided by the length first.
bool Animator::ExitTimeReached(const AnimatorStateTransition& transition, const AnimatorState& state,
                               double previousTime, double time) const {
    const double before = previousTime / state.length;
    const double now = time / state.length;
    const double exit = transition.exitTime;
    // A looping state offers an exit time below 1 on every round.
    if (state.loop && exit < 1) {
        // True only in the step that crosses the exit point. With length 2 and exit 0.75, going
        // from 1.4 to 1.6 s gives 0.7 and 0.8, whose differences from the exit floor to -1 and 0,
        // so it holds. A condition met at 0.9 of a round waits for the next one.
        return std::floor(before - exit) < std::floor(now - exit);
    }
    // Stays true once passed. For a looping state an exit of 2.5 means after two and a half
    // rounds.
    return now >= exit;
}

void Animator::StartTransition(int index, const AnimatorStateTransition& transition) {
    if (transition.duration <= 0) {
        Switch(index, transition.to, 0);
        return;
    }
    Layer& layer = layers_[index];
    layer.next = transition.to;
    layer.nextTime = 0;
    layer.nextFresh = true;
    layer.fadeDuration = transition.duration;
    layer.fadeElapsed = 0;
    // Comes last, as the callback may rebuild layers_ and invalidate `layer`. The new state is
    // told of its entry when the fade begins, the old one of its exit when the fade ends.
    Notify(index, transition.to, 0, true);
}

void Animator::FinishTransition(int index) {
    Layer& layer = layers_[index];
    // The outgoing state and its time are saved before being overwritten, since the exit callback
    // reports them.
    const int left = layer.current;
    const double leftAt = layer.time;
    layer.current = layer.next;
    layer.time = layer.nextTime;
    // Carries the flag over, so a state that has not moved yet still fires its event at the start.
    layer.fresh = layer.nextFresh;
    layer.next = -1;
    Notify(index, left, leftAt, false);
}

void Animator::Switch(int index, int state, double time) {
    Layer& layer = layers_[index];
    // A copy, because the layer is overwritten next and the callbacks may rebuild it.
    const Layer before = layer;
    layer.current = state;
    layer.time = time;
    layer.fresh = true;
    layer.next = -1;
    layer.entered = true;
    if (before.entered) {
        Notify(index, before.current, before.time, false);
    }
    // The target of an interrupted fade was told of its entry, so it gets an exit as well.
    // Switching to the state already playing also sends an exit and then an entry.
    if (before.next >= 0) {
        Notify(index, before.next, before.nextTime, false);
    }
    Notify(index, state, time, true);
}

// Builds the info once, so each behaviour of the state sees the same values. The clone list can be
// walked while game code runs, because a new controller waits for the step to end and Rebind
// leaves behaviours_ alone.
void Animator::Notify(int index, int state, double time, bool entering) {
    const AnimatorStateInfo info = StateInfo(index, state, time);
    for (const auto& behaviour : behaviours_[index][state]) {
        World::Get().CallGuarded(this, [&] {
            if (entering) {
                behaviour->OnStateEnter(*this, info, index);
            } else {
                behaviour->OnStateExit(*this, info, index);
            }
        });
    }
}

void Animator::RunInverseKinematics() {
    if (!controller_) {
        return;
    }
    // Goals and hints last for one pass, so receivers have to set them again each time. Values set
    // before this point are lost.
    ik_ = InverseKinematics{};
    // Handles, kept in a list that is reused: a receiver may add or destroy components.
    ikReceivers_.clear();
    for (const auto& component : gameObject()->components()) {
        if (component->GetType().IsA(Behaviour::StaticType())) {
            ikReceivers_.emplace_back(static_cast<Behaviour*>(component.get()));
        }
    }
    const auto& layers = controller_->layers();
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        if (!layers[layer].ikPass) {
            continue;
        }
        // A receiver is called once for each layer with an IK pass, so two such layers mean two
        // calls. It is checked every time, as an earlier receiver may have destroyed or disabled
        // it.
        for (const Ref<Behaviour>& receiver : ikReceivers_) {
            if (Behaviour* live = receiver.get(); live != nullptr && live->isActiveAndEnabled()) {
                World::Get().CallGuarded(live, [&] { live->OnAnimatorIK(static_cast<int>(layer)); });
            }
        }
    }
    SolveLimbs();
}

void Animator::SolveLimbs() {
    if (limbs.empty()) {
        return;
    }
    // Binding is repeated only when the list differs from the one last bound. The comparison is by
    // content, so edits to the public `limbs` are noticed.
    if (limbs != boundLimbs_) {
        solver_.Bind(*transform(), limbs);
        boundLimbs_ = limbs;
    }
    // Goals, hints and targets are matched by index, so the goal and hint enums must list the
    // limbs in the same order.
    for (std::size_t i = 0; i < limbTargets_.size(); ++i) {
        const Goal& goal = ik_.goals[i];
        const Hint& hint = ik_.hints[i];
        limbTargets_[i] = {goal.position,       goal.rotation, goal.positionWeight,
                           goal.rotationWeight, hint.position, hint.weight};
    }
    solver_.Solve(limbTargets_);
}

// Takes effect when called from OnAnimatorIK, which runs between the clearing of the goals and
// SolveLimbs.
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 position) {
    if (Goal* slot = Slot(ik_.goals, goal, *this)) {
        slot->position = position;
    }
}

Vector3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    const Goal* slot = Slot(ik_.goals, goal, *this);
    return slot ? slot->position : Vector3{0, 0, 0};
}

void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion rotation) {
    if (Goal* slot = Slot(ik_.goals, goal, *this)) {
        slot->rotation = rotation;
    }
}

Quaternion Animator::GetIKRotation(AvatarIKGoal goal) const {
    const Goal* slot = Slot(ik_.goals, goal, *this);
    return slot ? slot->rotation : Quaternion{1, 0, 0, 0};
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    if (Goal* slot = Slot(ik_.goals, goal, *this)) {
        slot->positionWeight = Weight(weight, *this);
    }
}

float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    const Goal* slot = Slot(ik_.goals, goal, *this);
    return slot ? slot->positionWeight : 0.0f;
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    if (Goal* slot = Slot(ik_.goals, goal, *this)) {
        slot->rotationWeight = Weight(weight, *this);
    }
}

float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    const Goal* slot = Slot(ik_.goals, goal, *this);
    return slot ? slot->rotationWeight : 0.0f;
}

void Animator::SetIKHintPosition(AvatarIKHint hint, Vector3 position) {
    if (Hint* slot = Slot(ik_.hints, hint, *this)) {
        slot->position = position;
    }
}

Vector3 Animator::GetIKHintPosition(AvatarIKHint hint) const {
    const Hint* slot = Slot(ik_.hints, hint, *this);
    return slot ? slot->position : Vector3{0, 0, 0};
}

void Animator::SetIKHintPositionWeight(AvatarIKHint hint, float weight) {
    if (Hint* slot = Slot(ik_.hints, hint, *this)) {
        slot->weight = Weight(weight, *this);
    }
}

float Animator::GetIKHintPositionWeight(AvatarIKHint hint) const {
    const Hint* slot = Slot(ik_.hints, hint, *this);
    return slot ? slot->weight : 0.0f;
}

void Animator::SetLookAtPosition(Vector3 position) {
    ik_.lookAt.position = position;
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight) {
    // Each weight is limited on its own, so a NaN is stored as 0 and leaves the other four as
    // given.
    ik_.lookAt.weight = Weight(weight, *this);
    ik_.lookAt.bodyWeight = Weight(bodyWeight, *this);
    ik_.lookAt.headWeight = Weight(headWeight, *this);
    ik_.lookAt.eyesWeight = Weight(eyesWeight, *this);
    ik_.lookAt.clampWeight = Weight(clampWeight, *this);
}

// Null when no descendant bears the name; the animator's own object is not considered.
Transform* Animator::GetBoneTransform(std::string_view boneName) const {
    return FindBelow(*transform(), boneName);
}

// Only joins the stepped list. The layers were set up when the controller was assigned, so kept
// state resumes where it stopped.
void Animator::OnEnable() {
    LiveAnimators().Add(this);
}

void Animator::OnDisable() {
    LiveAnimators().Remove(this);
    // Rebind drops states and parameters without exit callbacks. It can run in the middle of a
    // step when game code disables the animator, which is why StepLayer checks isActiveAndEnabled
    // after its calls.
    if (!keepAnimatorStateOnDisable) {
        Rebind();
    }
}

} // namespace engine
