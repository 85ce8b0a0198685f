// Assets/ui/UIDrawCall.h
#pragma once
// One batch of a panel on screen: its dynamic mesh, filled from the batch's quads, drawn by a
// mesh renderer on a hidden child of the panel, on the panel's layer so that the UI camera sees it.
// The renderer draws with the panel's own copy of the batch's material, whose render queue places
// the batch after every batch of a shallower panel and after the earlier batches of its own.
#include "Assets/kit/ManagedRef.h"
#include "Assets/ui/UIMeshWriter.h"
#include "OrvexEngine/Api/GameObject.h"
#include "OrvexEngine/Api/Material.h"
#include "OrvexEngine/Api/Mesh.h"
#include "OrvexEngine/Api/Transform.h"

#include <cstddef>
#include <cstdint>

namespace Game {

class UIQuadBuffer;

class UIDrawCall {
public:
    // The first queue of the panels at depth 0; each depth step holds this many batches, and a
    // panel with more goes on into the queues of the depths above it, so that its batches keep
    // their order (a panel that close above it then shares queues with it).
    static constexpr int32_t kBaseQueue = 3000;
    static constexpr int32_t kQueuesPerDepth = 10;
    static int32_t RenderQueueOf(int32_t panelDepth, size_t batchIndex);

    // The batch it draws: its material's key and how many batches of that material come before.
    UIDrawCall(int32_t key, int32_t occurrence);

    // Refills the mesh; with a material, draws it under the panel with a copy of that material
    // at the queue. A batch without a material (a font with none) is filled but not drawn.
    void Draw(const UIQuadBuffer& quads, OrvexEngine::Material source, OrvexEngine::Transform panel,
              int32_t renderQueue);
    // Destroys what it made: at once, or, while the panel itself goes, the child at frame end.
    void Release(bool immediate);

    int32_t GetKey() const { return m_Key; }
    int32_t GetOccurrence() const { return m_Occurrence; }
    OrvexEngine::Mesh GetMesh() const { return m_Mesh.Get(); }
    // The hidden child and its material, null until the batch is drawn.
    OrvexEngine::GameObject GetObject() const { return m_Object.Get(); }
    OrvexEngine::Material GetMaterial() const { return m_Material.Get(); }

private:
    void MakeObject(OrvexEngine::Material source, OrvexEngine::Transform panel);
    // The child and the material copy.
    void ReleaseObject(bool immediate);

    int32_t m_Key;
    int32_t m_Occurrence;
    ManagedRef<OrvexEngine::Mesh> m_Mesh;
    UIMeshWriter m_Writer;
    ManagedRef<OrvexEngine::GameObject> m_Object;
    ManagedRef<OrvexEngine::Material> m_Source;
    ManagedRef<OrvexEngine::Material> m_Material;
};

} // namespace Game
