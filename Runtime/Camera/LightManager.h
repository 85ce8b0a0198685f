// Runtime/Camera/LightManager.h
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex {

class Light;

// A light's link in the manager's list; unlinked while both neighbours are null.
struct LightListNode {
    Light* owner = nullptr;
    LightListNode* previous = nullptr;
    LightListNode* next = nullptr;

    bool IsLinked() const { return next != nullptr; }
    void Unlink();
};

// The enabled lights on active game objects, in the order they were enabled; light culling walks
// it for every camera. The lights carry their own links, so joining and leaving allocate nothing.
class LightManager {
public:
    LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;
    ~LightManager() { Clear(); }

    // Appends at the end; a light already listed moves there.
    void Add(Light& light);
    void Remove(Light& light);
    void Clear();
    size_t Count() const;

    // Walks the lights in list order.
    template <class Visitor>
    void ForEach(Visitor&& visit) const {
        for (const LightListNode* node = m_Head.next; node != &m_Head;) {
            const LightListNode* next = node->next;
            visit(*node->owner);
            node = next;
        }
    }

    // Every light of the type whose culling mask holds the layer, in list order.
    void CollectLightsOfType(int32_t type, int32_t layer, std::vector<Light*>& out) const;

private:
    LightListNode m_Head;
};

LightManager& GetLightManager();

} // namespace Orvex
