#pragma once

#include "engine/core.h"

/// The base of a settings asset `T`, whose resource path is the name of its class.
template <class T>
class Settings : public Asset {
public:
    /// None while there is no such asset.
    static T* Instance() {
        if (!*m_instance) *m_instance = Resources::Load<T>(TypeOf<T>().Name());
        return *m_instance;
    }

private:
    static inline WorldLocal<Ref<T>> m_instance;
};
