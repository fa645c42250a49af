#pragma once

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/assets/content_check.h"
#include "engine/base/ref.h"

namespace Engine {

class SceneElement;

/// Logs, with the owner's path, that content gave it no `what`.
void LogMissing(const SceneElement& owner, std::string_view what);

/// For what authored content must give an object, where going on without it is safe but wrong: the reference, and
/// when it is none a logged error that names the object and what it lacks, so that the fault is not silent.
///
///     if (auto* label = Required(*this, m_label, "m_label")) label->SetText(text);
template <class T>
T* Required(const SceneElement& owner, T* reference, std::string_view what) {
    if (!reference) LogMissing(owner, what);
    return reference;
}
template <class T>
T* Required(const SceneElement& owner, const Ref<T>& reference, std::string_view what) {
    return Required(owner, reference.Get(), what);
}

/// For a `Check`, so that the check reports first what `Required` would log in play: a problem for each of the
/// references that is none.
///
///     CheckGiven(check, {{m_label, "m_label"}, {m_panel, "m_panel"}});
inline void CheckGiven(ContentCheck& check, std::initializer_list<std::pair<bool, std::string_view>> references) {
    for (const auto& [given, name] : references) {
        if (!given) check.Problem("{0} must be given: the code needs it", name);
    }
}

}  // namespace Engine
