/*
 * Keeps the lights in a circular, doubly linked list threaded through the lights themselves, with
 * the manager's head node closing the ring.
 */
#include "Runtime/Camera/LightManager.h"

#include "Runtime/Camera/Light.h"

namespace Orvex {

// Nulling both links marks the node as unlinked, so a second call does nothing.
void LightListNode::Unlink() {
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = next = nullptr;
}

// An empty list is a head pointing at itself, which spares the other methods null checks.
LightManager::LightManager() {
    m_Head.previous = m_Head.next = &m_Head;
}

void LightManager::Add(Light& light) {
    LightListNode& node = light.GetListNode();
    // Leaving the old place first keeps a light that is already listed from corrupting the ring.
    node.Unlink();
    node.previous = m_Head.previous;
    node.next = &m_Head;
    m_Head.previous->next = &node;
    m_Head.previous = &node;
}

void LightManager::Remove(Light& light) {
    light.GetListNode().Unlink();
}

void LightManager::Clear() {
    while (m_Head.next != &m_Head)
        m_Head.next->Unlink();
}

size_t LightManager::Count() const {
    size_t count = 0;
    ForEach([&count](const Light&) { ++count; });
    return count;
}

void LightManager::CollectLightsOfType(int32_t type, int32_t layer, std::vector<Light*>& out) const {
    ForEach([&](Light& light) {
        // The layer must be within 0 to 31 for the shift.
        if (light.GetType() == type && (light.GetCullingMask() & (1u << layer)) != 0)
            out.push_back(&light);
    });
}

LightManager& GetLightManager() {
    // Never deleted, so lights destroyed during shutdown can still unlink.
    static LightManager* const manager = new LightManager();
    return *manager;
}

} // namespace Orvex
