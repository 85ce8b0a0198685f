// Assets/ui/UIMeshWriter.h
#pragma once
// Moves a panel's batch into its dynamic mesh through the mesh's script setters: positions, texture
// coordinates, vertex colours and two triangles a quad. The managed arrays it hands the setters
// are kept for the next refill of the same size, so a screen that redraws unchanged in size makes
// no garbage each frame.
#include "Assets/kit/ManagedRef.h"
#include "Assets/kit/ManagedTypeOf.h"
#include "OrvexEngine/Api/Mesh.h"

#include <cstdint>
#include <vector>

namespace Game {

class UIQuadBuffer;

class UIMeshWriter {
public:
    // The mesh is cleared first, so a batch with fewer quads than the last never meets old indices.
    void Write(const UIQuadBuffer& quads, OrvexEngine::Mesh mesh);

private:
    template <typename T>
    static ArrayOf<T>* Refill(ManagedRef<ArrayOf<T>*>& held, const std::vector<T>& values);

    ManagedRef<ArrayOf<Orvex::Vector3Layout>*> m_Positions;
    ManagedRef<ArrayOf<Orvex::Vector2Layout>*> m_UVs;
    ManagedRef<ArrayOf<Orvex::Color32Layout>*> m_Colors;
    ManagedRef<ArrayOf<int32_t>*> m_Triangles;
};

} // namespace Game
