#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace parkgame::Orvane::Widget {

// The one component of type T in the loaded scenes: found there when first asked for (never
// created), and kept while it lives. A later copy destroys its own object.
template <class T> class wSingleton {
public:
    static T* Instance() {
        if (!m_instance) {
            m_instance = engine::Objects::FindObjectOfType<T>();
        }
        return m_instance.get();
    }

protected:
    // The creation step of the singleton; false when this copy's object was destroyed.
    static bool ClaimInstance(T* self) {
        if (m_instance && m_instance.get() != self) {
            engine::Object::Destroy(self->gameObject());
            return false;
        }
        m_instance = self;
        return true;
    }

    static inline engine::Ref<T> m_instance;
};

} // namespace parkgame::Orvane::Widget
