// Assets/ui/UIMeshWriter.cpp
#include "Assets/ui/UIMeshWriter.h"

#include "Assets/ui/UIQuadBuffer.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <cstring>

namespace Game {

// Copies a quad buffer's vectors into managed arrays and hands those to a mesh. Write clears the
// mesh, sets the vertex data and then the triangles; Refill reuses a held array when its length
// matches and otherwise makes a new one and holds that instead.
template <typename T>
ArrayOf<T>* UIMeshWriter::Refill(ManagedRef<ArrayOf<T>*>& held, const std::vector<T>& values) {
    const auto length = static_cast<int32_t>(values.size());
    ArrayOf<T>* array = held.Get();
    if (array == nullptr || Orvex::ManagedArrayGetLength(array) != length) {
        array = static_cast<ArrayOf<T>*>(Orvex::ManagedHeap::NewArray(ManagedClassFor<T>(), length));
        held.Reset(array);
    }
    // An empty batch skips the copy, since data() of an empty vector may be null.
    if (array != nullptr && length != 0)
        std::memcpy(array->begin(), values.data(), values.size() * sizeof(T));
    return array;
}

void UIMeshWriter::Write(const UIQuadBuffer& quads, OrvexEngine::Mesh mesh) {
    mesh.Clear();
    mesh.vertices(Refill(m_Positions, quads.GetPositions()));
    mesh.uv(Refill(m_UVs, quads.GetUVs()));
    mesh.colors32(Refill(m_Colors, quads.GetColors()));
    // Indices depend on the quad count alone: an array of the right length already holds them.
    ArrayOf<int32_t>* triangles = m_Triangles.Get();
    if (triangles == nullptr ||
        Orvex::ManagedArrayGetLength(triangles) != static_cast<int32_t>(quads.QuadCount() * 6))
        triangles = Refill(m_Triangles, quads.MakeTriangles());
    // Set after the positions, because the indices refer to those vertices.
    mesh.triangles(triangles);
    mesh.RecalculateBounds();
}

} // namespace Game
