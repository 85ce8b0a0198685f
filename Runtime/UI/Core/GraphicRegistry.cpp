// Runtime/UI/Core/GraphicRegistry.cpp
#include "Runtime/UI/Core/GraphicRegistry.h"

#include "Assets/kit/ManagedRef.h"
#include "OrvexEngine/Api/ScriptBehaviour.h"
#include "Runtime/UI/Core/Graphic.h"
#include "Runtime/UI/Core/IndexedSet.h"

#include <unordered_map>

namespace OrvexEngine::UI {
namespace {

// Native memory the collector does not scan: the handles keep the wrappers reachable.
struct CanvasSet {
    // Gives the iteration order, while the map gives the handle for each ID. Both must hold the
    // same IDs, because GetGraphicsForCanvas uses at(), which throws for a missing key.
    IndexedSet<int32_t> ids;
    std::unordered_map<int32_t, Game::ManagedRef<Graphic*>> graphics;
};

std::unordered_map<int32_t, CanvasSet>& Sets() {
    static std::unordered_map<int32_t, CanvasSet> s_Graphics;
    return s_Graphics;
}

int32_t IdOf(Graphic* graphic) {
    return ScriptBehaviour(graphic).GetInstanceID();
}

} // namespace

void GraphicRegistry::RegisterGraphicForCanvas(Canvas c, Graphic* graphic) {
    if (!c || graphic == nullptr)
        return;
    // The subscript creates the canvas's set on its first registration.
    CanvasSet& set = Sets()[c.GetInstanceID()];
    const int32_t id = IdOf(graphic);
    if (set.ids.Contains(id))
        return;
    set.ids.Add(id);
    set.graphics.emplace(id, Game::ManagedRef<Graphic*>(graphic));
}

void GraphicRegistry::UnregisterGraphicForCanvas(Canvas c, Graphic* graphic) {
    if (!c || graphic == nullptr)
        return;
    // A find, so that unregistering never creates a set.
    const auto found = Sets().find(c.GetInstanceID());
    if (found == Sets().end())
        return;
    const int32_t id = IdOf(graphic);
    // Removal moves the last ID into the gap: A, B, C without A becomes C, B. Raycasts see that
    // order among graphics of equal depth.
    found->second.ids.Remove(id);
    found->second.graphics.erase(id);
}

std::vector<Graphic*> GraphicRegistry::GetGraphicsForCanvas(Canvas canvas) {
    std::vector<Graphic*> graphics;
    const auto found = canvas ? Sets().find(canvas.GetInstanceID()) : Sets().end();
    if (found == Sets().end())
        return graphics;
    for (int32_t index = 0; index < found->second.ids.Count(); ++index) {
        Graphic* graphic = found->second.graphics.at(found->second.ids[index]).Get();
        // A destroyed graphic is only skipped; its entry stays until it is unregistered or the
        // registry is reset.
        if (ScriptBehaviour(graphic))
            graphics.push_back(graphic);
    }
    return graphics;
}

void GraphicRegistry::Reset() {
    Sets().clear();
}

} // namespace OrvexEngine::UI
