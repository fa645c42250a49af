#include "engine/base/world_local.h"

#include <utility>

namespace Engine {
namespace {
WorldLocalBase* newest = nullptr;
}

void WorldLocalBase::Enlist() { m_older = std::exchange(newest, this); }

void WorldLocalBase::ResetAll() {
    // A destructor may use a value that is already gone; that makes it anew, and it is reset again in its turn.
    while (newest) std::exchange(newest, newest->m_older)->Reset();
}

}  // namespace Engine
