// Runtime/Terrain/Tests/TreeDatabaseTest.h
#pragma once
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Renderers/MeshFilter.h"
#include "Runtime/Renderers/MeshRenderer.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/Tests/TerrainDeviceTest.h"

#include <string>
#include <vector>

namespace Orvex {

// A prefab "Oak" whose mesh spans (-1, 0, -0.5) to (1, 4, 0.5) under a renderer of one material.
class TreeDatabaseTest : public TerrainDeviceTest {
protected:
    void TearDown() override {
        // Emptying the prototypes and refreshing drops the records made from the prefabs before
        // the prefabs and their assets are destroyed. The base TearDown comes last, since these
        // steps still need m_Data.
        m_Data->GetTreeDatabase().GetTreePrototypes().clear();
        m_Data->GetTreeDatabase().RefreshPrototypes();
        // Prefabs go before the meshes and materials that their components refer to.
        for (GameObject* gameObject : m_GameObjects)
            DestroyObjectHighLevel(gameObject, true);
        for (Object* object : m_Assets)
            DestroySingleObject(object);
        TerrainDeviceTest::TearDown();
    }
    template <class T>
    T& Make(int32_t classID) {
        // The cast is unchecked, so classID must be the class ID of T. The object is noted for
        // TearDown, and callers must not destroy it themselves.
        auto* object = static_cast<T*>(Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Assets.push_back(object);
        return *object;
    }
    GameObject& Oak(bool withRenderer) {
        auto* oak = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        oak->SetName("Oak");
        m_GameObjects.push_back(oak);
        std::string error;
        auto* filter = static_cast<MeshFilter*>(oak->ProduceAndAttachComponent(MeshFilter::kClassID, error));
        auto& mesh = Make<Mesh>(Mesh::kClassID);
        // The first two points are the corners of the bounds; the third lies midway between them
        // and changes nothing. The bounds must be recalculated, as a prototype's record takes its
        // sizes from them.
        mesh.SetVertices(std::vector<Vector3f>{{-1, 0, -0.5f}, {1, 4, 0.5f}, {0, 2, 0}});
        mesh.RecalculateBounds();
        filter->SetSharedMesh(PPtr<Mesh>(mesh.GetInstanceID()));
        if (withRenderer) {
            auto* renderer =
                static_cast<Renderer*>(oak->ProduceAndAttachComponent(MeshRenderer::kClassID, error));
            renderer->SetMaterialCount(1);
            renderer->SetMaterial(PPtr<Material>(Make<Material>(Material::kClassID).GetInstanceID()), 0);
        }
        return *oak;
    }
    void AddPrototype(const GameObject* prefab) {
        TreePrototype prototype;
        // A null prefab is stored as instance ID 0, which stands for a missing one. The caller
        // still has to run RefreshPrototypes to get a record for the prototype.
        prototype.prefab = PPtr<GameObject>(prefab != nullptr ? prefab->GetInstanceID() : 0);
        prototype.bendFactor = 0.5f;
        m_Data->GetTreeDatabase().GetTreePrototypes().push_back(prototype);
    }

    std::vector<GameObject*> m_GameObjects;
    std::vector<Object*> m_Assets;
};

} // namespace Orvex
