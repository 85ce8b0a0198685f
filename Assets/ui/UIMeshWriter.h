// Assets/ui/UIMeshWriter.h
#pragma once
// Moves a panel's batch into its dynamic mesh through the mesh's script setters: positions, texture
// coordinates, vertex colours and two triangles a quad.
#include "OrvexEngine/Api/Mesh.h"

namespace Game {

class UIQuadBuffer;

class UIMeshWriter {
public:
    // The mesh is cleared first, so a batch with fewer quads than the last never meets old indices.
    static void Write(const UIQuadBuffer& quads, OrvexEngine::Mesh mesh);
};

} // namespace Game
