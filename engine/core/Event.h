#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace engine {

// A call that a scene or template binds to an event: an operation of a target object or
// component, with an optional constant argument.
struct PersistentCall {
    Ref<Object> target;
    std::string operation;
    bool hasArgument = false;
    Value argument;

    // Calls the operation; an event's own argument is passed when the call has no constant one.
    void Call(const Value& eventArgument) const;
};

template <> struct FieldCodec<Value> {
    static void Read(Value& field, const DataNode& node, FieldReadContext& context);
    static void Copy(Value& to, const Value& from, const CloneContext& context);
};

template <> struct FieldCodec<PersistentCall> {
    static void Read(PersistentCall& field, const DataNode& node, FieldReadContext& context);
    static void Copy(PersistentCall& to, const PersistentCall& from, const CloneContext& context);
};

using ListenerId = std::uint64_t;

namespace detail {
ListenerId NextListenerId();
void ReportListenerException(const std::exception& error);

template <class... Args> Value EventArgument(const Args&... args) {
    if constexpr (sizeof...(Args) == 1 && (std::is_constructible_v<Value, const Args&> && ...)) {
        return Value(args...);
    } else {
        return Value{};
    }
}
} // namespace detail

// A scene-bound event. Invoke calls the persistent calls first, then the run-time listeners; an
// exception in one of them is logged and the others still run. Listeners may be added or removed
// while the event is invoked; the change counts from the next Invoke.
template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        ListenerId id = detail::NextListenerId();
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }

    void Invoke(Args... args) const {
        Value argument = detail::EventArgument<Args...>(args...);
        std::vector<PersistentCall> calls = persistentCalls;
        for (const PersistentCall& call : calls) {
            call.Call(argument);
        }
        std::vector<Entry> listeners = listeners_;
        for (const Entry& entry : listeners) {
            try {
                entry.listener(args...);
            } catch (const std::exception& error) {
                detail::ReportListenerException(error);
            }
        }
    }

    std::vector<PersistentCall> persistentCalls;

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
};

// Read from {"calls": [{"target": {"ref": 3, "component": "Loading"}, "op": "StartLoadScene", "argument": 1}]}.
template <class... Args> struct FieldCodec<Event<Args...>> {
    static void Read(Event<Args...>& field, const DataNode& node, FieldReadContext& context) {
        DataNode calls = node.isObject() ? node.member("calls") : node;
        FieldCodec<std::vector<PersistentCall>>::Read(field.persistentCalls, calls, context);
    }
    static void Copy(Event<Args...>& to, const Event<Args...>& from, const CloneContext& context) {
        FieldCodec<std::vector<PersistentCall>>::Copy(to.persistentCalls, from.persistentCalls, context);
    }
};

} // namespace engine
