// Platform/PhysicsKit/KitSdk.h
#pragma once
#include "Platform/PhysicsKit/KitCallbacks.h"
#include "Platform/PhysicsKit/KitDescriptors.h"
#include "Platform/PhysicsKit/KitParameterTable.h"

#include <memory>
#include <vector>

namespace Orvex::Kit {

class ClothMesh;
class ConvexMesh;
class HeightField;
class Scene;
class Stream;
class TriangleMesh;

// The kit's root: its parameters, its scenes and the engine's allocator and message stream.
class Sdk {
public:
    // Null for another version, an invalid descriptor, or while tests ask creation to fail.
    static Sdk* create(uint32_t version, UserAllocator* allocator, UserOutputStream* stream,
                       const SdkDesc& desc);
    static void SetCreationFailsForTesting(bool fails);
    // Cooking of collision meshes; ready once the stream is there.
    static bool initCooking(UserOutputStream* stream);
    void release();

    bool setParameter(int32_t number, float value);
    float getParameter(int32_t number) const;

    Scene* createScene(const SceneDesc& desc);
    void releaseScene(Scene& scene);
    size_t getNbScenes() const { return m_Scenes.size(); }

    // Collision meshes read from cooked streams; null when the stream holds none. A released mesh
    // stays with the shapes that use it until they go.
    ConvexMesh* createConvexMesh(const Stream& stream);
    TriangleMesh* createTriangleMesh(const Stream& stream);
    void releaseConvexMesh(ConvexMesh& mesh);
    void releaseTriangleMesh(TriangleMesh& mesh);
    // A cloth mesh from a cooked stream, null when it holds none; releasing null does nothing.
    ClothMesh* createClothMesh(const Stream& stream);
    void releaseClothMesh(ClothMesh* mesh);
    size_t getNbClothMeshes() const { return m_ClothMeshes.size(); }
    size_t getNbConvexMeshes() const { return m_ConvexMeshes.size(); }
    size_t getNbTriangleMeshes() const { return m_TriangleMeshes.size(); }
    // Null for an invalid descriptor; a released field stays with its shapes until they go.
    HeightField* createHeightField(const HeightFieldDesc& desc);
    void releaseHeightField(HeightField& field);
    size_t getNbHeightFields() const { return m_HeightFields.size(); }

    UserOutputStream* getOutputStream() const { return m_Stream; }
    void reportError(int32_t code, const char* message, const char* file, int line) const;

private:
    // Out of line, where a scene is a complete type for the members' clean-up.
    Sdk(UserOutputStream* stream);
    ~Sdk();

    UserOutputStream* m_Stream;
    ParameterTable m_Parameters;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::vector<std::shared_ptr<ConvexMesh>> m_ConvexMeshes;
    std::vector<std::shared_ptr<TriangleMesh>> m_TriangleMeshes;
    std::vector<std::shared_ptr<ClothMesh>> m_ClothMeshes;
    std::vector<std::shared_ptr<HeightField>> m_HeightFields;
};

} // namespace Orvex::Kit
