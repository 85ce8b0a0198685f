// Runtime/UI/EventSystems/ListPools.cpp
#include "Runtime/UI/EventSystems/ListPools.h"

#include "Runtime/UI/EventSystems/ObjectPool.h"

namespace OrvexEngine::UI {
namespace {

// Two static pools, one per element type, stand behind the four calls: each is built on first use
// and shared from then on. The release action empties a list, but clearing a std::vector keeps its
// capacity, so the next Get can fill it without growing.
template <typename T>
ObjectPool<std::vector<T>>& PoolOf() {
    static ObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
    return pool;
}

} // namespace

std::vector<Canvas>* CanvasListPool::Get() {
    return PoolOf<Canvas>().Get();
}

void CanvasListPool::Release(std::vector<Canvas>* toRelease) {
    PoolOf<Canvas>().Release(toRelease);
}

std::vector<Component>* ComponentListPool::Get() {
    return PoolOf<Component>().Get();
}

void ComponentListPool::Release(std::vector<Component>* toRelease) {
    PoolOf<Component>().Release(toRelease);
}

} // namespace OrvexEngine::UI
