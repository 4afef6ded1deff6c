#pragma once

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorLimb.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AvatarIK.h"
#include "engine/anim/LimbSolver.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Types.h"

namespace engine {

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 2 };

// Where a look-at pulls the head and body, as set in the last inverse-kinematics pass.
struct AnimatorLookAt {
    Vector3 position{0, 0, 0};
    float weight = 0;
    float bodyWeight = 0;
    float headWeight = 1;
    float eyesWeight = 0;
    float clampWeight = 0.5f;
};

// Plays the states of an animator controller. In the render step of every frame each layer moves
// its state on (game time times `speed` and the state's speed, or real time), calls the animation
// events it passes, and takes the first transition whose conditions hold; then the object's
// behaviours get OnAnimatorIK for each layer with an inverse-kinematics pass. Play and CrossFade
// take effect in that step. Nothing is posed: the inverse-kinematics goals are recorded.
class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator, Behaviour)
public:
    static void Describe(TypeBuilder<Animator>& t);
    static int StringToHash(std::string_view name);

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    // Unless set, disabling returns the animator to its default states and parameter values.
    bool keepAnimatorStateOnDisable = false;
    // The limbs that the inverse-kinematics goals bend after each pass; without any, goals are only recorded.
    std::vector<AnimatorLimb> limbs;

    const std::shared_ptr<AnimatorController>& controller() const { return controller_; }
    void setController(std::shared_ptr<AnimatorController> controller);
    int layerCount() const;

    // A name that is no parameter of that type is reported once and changes nothing.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition that tests it is taken.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // Plays the state at once, from `normalizedTime`; without one, a state already playing goes on.
    // Layer -1 is the first layer that has the state.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    // Fades from the playing state to this one over `duration` seconds.
    void CrossFade(std::string_view stateName, float duration, int layer = -1, float normalizedTime = 0);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to; empty outside a transition.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Back to the default states and parameter values.
    void Rebind();

    // The inverse-kinematics goals. They are cleared before every pass; weights are 0..1.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    Quaternion GetIKRotation(AvatarIKGoal goal) const;
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKRotationWeight(AvatarIKGoal goal) const;
    void SetIKHintPosition(AvatarIKHint hint, Vector3 position);
    Vector3 GetIKHintPosition(AvatarIKHint hint) const;
    void SetIKHintPositionWeight(AvatarIKHint hint, float weight);
    float GetIKHintPositionWeight(AvatarIKHint hint) const;
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight, float bodyWeight = 0, float headWeight = 1, float eyesWeight = 0,
                         float clampWeight = 0.5f);
    const AnimatorLookAt& lookAt() const { return ik_.lookAt; }

    // A transform below the animator's object by name, searched depth first; null when none is.
    Transform* GetBoneTransform(std::string_view boneName) const;

    // The animation system's step: states, events and transitions, then the inverse-kinematics pass.
    void Advance(float seconds);
    void RunInverseKinematics();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Request {
        int state = 0;
        float normalizedTime = 0;
        float fade = 0;
        bool keepIfPlaying = false;
    };
    struct Layer {
        int current = 0;
        double time = 0;
        bool fresh = true;
        bool entered = false;
        int next = -1;
        double nextTime = 0;
        bool nextFresh = true;
        double fadeDuration = 0;
        double fadeElapsed = 0;
        std::optional<Request> request;
    };
    struct ParameterValue {
        float number = 0;
        int integer = 0;
        bool flag = false;
    };
    struct Goal {
        Vector3 position{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        float positionWeight = 0;
        float rotationWeight = 0;
    };
    struct Hint {
        Vector3 position{0, 0, 0};
        float weight = 0;
    };
    struct InverseKinematics {
        std::array<Goal, 4> goals;
        std::array<Hint, 4> hints;
        AnimatorLookAt lookAt;
    };

    void Build();
    void SolveLimbs();
    void Report(const std::string& key, const std::string& message) const;
    int Parameter(std::string_view name, AnimatorControllerParameterType type) const;
    bool HasLayer(int layer, const char* call) const;
    int LayerFor(std::string_view stateName, int layer, const char* call) const;
    AnimatorStateInfo StateInfo(int layer, int state, double time) const;
    void Ask(std::string_view stateName, int layer, Request request, const char* call);

    void StepLayer(int index, double seconds);
    void ApplyRequest(int index);
    void MoveOn(int index, bool next, double seconds);
    void TakeTransition(int index, double previousTime);
    bool ConditionsHold(const AnimatorStateTransition& transition) const;
    bool ExitTimeReached(const AnimatorStateTransition& transition, const AnimatorState& state, double previousTime,
                         double time) const;
    void StartTransition(int index, const AnimatorStateTransition& transition);
    void FinishTransition(int index);
    void Switch(int index, int state, double time);
    void Notify(int index, int state, double time, bool entering);

    std::shared_ptr<AnimatorController> controller_;
    std::vector<Layer> layers_;
    std::vector<ParameterValue> values_;
    // Per layer and state: this animator's copies of the state behaviours.
    std::vector<std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>>> behaviours_;
    InverseKinematics ik_;
    LimbSolver solver_;
    std::vector<AnimatorLimb> boundLimbs_;
    std::array<LimbTarget, 4> limbTargets_;
    std::vector<Ref<Behaviour>> ikReceivers_;
    // A controller set from inside a step takes over once the step is done.
    bool stepping_ = false;
    std::optional<std::shared_ptr<AnimatorController>> pendingController_;
    mutable std::set<std::string, std::less<>> reported_;
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorUpdateMode, {engine::AnimatorUpdateMode::Normal, "Normal"},
                  {engine::AnimatorUpdateMode::UnscaledTime, "UnscaledTime"})
