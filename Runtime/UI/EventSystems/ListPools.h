// Runtime/UI/EventSystems/ListPools.h
#pragma once
// The library's temporary lists of canvases and of components, taken for one search and given back
// emptied, so a frame's searches allocate nothing once the pools are warm. Callers return every
// list they take, once.
#include "OrvexEngine/Api/Canvas.h"
#include "OrvexEngine/Api/Component.h"

#include <vector>

namespace OrvexEngine::UI {

struct CanvasListPool {
    static std::vector<Canvas>* Get();
    static void Release(std::vector<Canvas>* toRelease);
};

struct ComponentListPool {
    static std::vector<Component>* Get();
    static void Release(std::vector<Component>* toRelease);
};

} // namespace OrvexEngine::UI
