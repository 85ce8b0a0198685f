// Assets/ui/UIMeshWriter.cpp
#include "Assets/ui/UIMeshWriter.h"

#include "Assets/kit/ManagedTypeOf.h"
#include "Assets/ui/UIQuadBuffer.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <cstring>
#include <vector>

namespace Game {
namespace {

// The collector finds the array through the caller's stack until the setter has copied it.
template <typename T>
ArrayOf<T>* ToArray(const std::vector<T>& values) {
    auto* array = static_cast<ArrayOf<T>*>(
        Orvex::ManagedHeap::NewArray(ManagedClassFor<T>(), static_cast<int32_t>(values.size())));
    if (array != nullptr && !values.empty())
        std::memcpy(array->begin(), values.data(), values.size() * sizeof(T));
    return array;
}

} // namespace

void UIMeshWriter::Write(const UIQuadBuffer& quads, OrvexEngine::Mesh mesh) {
    mesh.Clear();
    mesh.vertices(ToArray(quads.GetPositions()));
    mesh.uv(ToArray(quads.GetUVs()));
    mesh.colors32(ToArray(quads.GetColors()));
    mesh.triangles(ToArray(quads.MakeTriangles()));
    mesh.RecalculateBounds();
}

} // namespace Game
