#include "engine/base/ref.h"

#include <mutex>

#include "engine/base/type_name.h"

namespace Engine {
namespace {

// The tables never move, so testing a Ref needs no lock; pages that are never used cost nothing.
constexpr std::uint32_t SlotCount = 1 << 22;
std::uint32_t generations[SlotCount];
std::uint32_t freeSlots[SlotCount];
std::uint32_t freeCount = 0;
std::uint32_t nextSlot = 1;
/// The game has one thread, but the baker makes objects on several.
std::mutex slotsMutex;

}  // namespace

const std::uint32_t* Lifetime::s_generations = generations;

Tracked::Tracked() {
    const std::scoped_lock lock(slotsMutex);
    if (freeCount == 0 && nextSlot == SlotCount) throw std::length_error("too many objects");
    m_lifetime.m_slot = freeCount > 0 ? freeSlots[--freeCount] : nextSlot++;
    m_lifetime.m_generation = generations[m_lifetime.m_slot];
}

Tracked::~Tracked() { EndLifetime(); }

void Tracked::EndLifetime() {
    if (!m_lifetime.IsAlive()) return;
    const std::scoped_lock lock(slotsMutex);
    ++generations[m_lifetime.m_slot];
    freeSlots[freeCount++] = m_lifetime.m_slot;
}

NoneError::NoneError(const std::type_info& pointerType)
    : std::runtime_error("used a reference (" + TypeName(pointerType) + ") that is none") {}

}  // namespace Engine
