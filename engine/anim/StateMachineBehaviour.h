#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Animator;

// Code attached to a state of an animator controller. The controller file names the behaviours of
// each state by type, with optional field values; every animator gets its own copies.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) {
        (void)animator, (void)stateInfo, (void)layerIndex;
    }

    virtual std::unique_ptr<StateMachineBehaviour> Clone() const = 0;
};

// The state behaviour types by name.
class StateMachineBehaviours {
public:
    struct Kind {
        std::function<std::unique_ptr<StateMachineBehaviour>()> create;
        // The fields a controller file may set; null for a type without any.
        const RecordInfo* fields = nullptr;
    };

    static const Kind* Find(std::string_view typeName);

    template <class T> static bool Register(std::string_view typeName) {
        Kind kind{[] { return std::unique_ptr<StateMachineBehaviour>(new T()); }, nullptr};
        if constexpr (DescribedRecord<T>) {
            kind.fields = &RecordOf<T>();
        }
        Add(typeName, std::move(kind));
        return true;
    }

private:
    static void Add(std::string_view typeName, Kind kind);
};

} // namespace engine

// Declares a state behaviour type; it registers itself by its name when the program starts. Fields
// come from a static Describe(engine::RecordBuilder<Type>&).
#define ENGINE_STATE_MACHINE_BEHAVIOUR(Type)                                                                           \
public:                                                                                                                \
    std::unique_ptr<::engine::StateMachineBehaviour> Clone() const override {                                          \
        return std::unique_ptr<::engine::StateMachineBehaviour>(new Type(*this));                                      \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    static inline const bool stateBehaviourRegistration_ = ::engine::StateMachineBehaviours::Register<Type>(#Type);    \
                                                                                                                       \
public:
