/*
 * Creates the root object of the kit and keeps what is made through it. Scenes belong to the root
 * alone, while meshes and height fields are shared with the shapes that use them, so a release
 * here gives up only the root's share. The create and release calls are entered in CallRecord
 * before their arguments are checked, so a refused call leaves a record too. Callers get plain
 * pointers that they must not delete.
 */
#include "Platform/PhysicsKit/KitSdk.h"

#include "Platform/PhysicsKit/KitBullet.h"
#include "Platform/PhysicsKit/KitCallRecord.h"
#include "Platform/PhysicsKit/KitClothMesh.h"
#include "Platform/PhysicsKit/KitConvexMesh.h"
#include "Platform/PhysicsKit/KitHeightField.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitTriangleMesh.h"

#include <algorithm>
#include <atomic>

namespace Orvex::Kit {

namespace {

std::atomic<bool> g_CreationFails{false};

// Null passes straight through, so a failed read adds nothing to the list. The returned pointer
// stays good while the list grows, because only the shared pointers move, not the mesh.
template <class T>
T* Keep(std::vector<std::shared_ptr<T>>& meshes, std::shared_ptr<T> mesh) {
    if (mesh == nullptr)
        return nullptr;
    meshes.push_back(std::move(mesh));
    return meshes.back().get();
}

// Matches by address, not by content; a mesh that is not in the list changes nothing.
template <class T>
void Drop(std::vector<std::shared_ptr<T>>& meshes, const T& mesh) {
    std::erase_if(meshes, [&](const auto& kept) { return kept.get() == &mesh; });
}

} // namespace

void SetBackEndAllocator(UserAllocator* allocator);

Sdk* Sdk::create(uint32_t version, UserAllocator* allocator, UserOutputStream* stream, const SdkDesc& desc) {
    CallRecord::Add("createSDK", version, desc.pageSize, desc.pageMax, desc.convexMax, desc.cookerThreadMask,
                    desc.flags, desc.heapSize, desc.meshCacheSize);
    // All refusals come before the settings and the allocator are installed, so a refused call
    // leaves both as they were.
    if (g_CreationFails.load() || version != kSdkVersion || !desc.isValid())
        return nullptr;
    InstallBackEndSettings();
    SetBackEndAllocator(allocator);
    return new Sdk(stream);
}

void Sdk::SetCreationFailsForTesting(bool fails) {
    g_CreationFails.store(fails);
}

bool Sdk::initCooking(UserOutputStream* stream) {
    CallRecord::Add("initCooking");
    return stream != nullptr;
}

Sdk::Sdk(UserOutputStream* stream) : m_Stream(stream) {}

Sdk::~Sdk() = default;

// The destructor is private, so this is the way to end an Sdk. Its remaining scenes go with it,
// and the pointer is dead afterwards.
void Sdk::release() {
    CallRecord::Add("releaseSDK");
    delete this;
}

bool Sdk::setParameter(int32_t number, float value) {
    CallRecord::Add("setParameter", number, value);
    // A refused value is both reported to the stream and returned as false.
    if (m_Parameters.set(number, value))
        return true;
    reportError(kErrorInvalidParameter, "setParameter: parameter value out of range.", __FILE__, __LINE__);
    return false;
}

float Sdk::getParameter(int32_t number) const {
    return m_Parameters.get(number);
}

Scene* Sdk::createScene(const SceneDesc& desc) {
    CallRecord::Add("createScene", desc.gravity, desc.maxTimestep, desc.maxIter, int32_t(desc.timeStepMethod),
                    desc.flags, desc.subdivisionLevel, desc.staticStructure, desc.dynamicStructure,
                    desc.dynamicTreeRebuildRateHint, desc.solverBatchSize);
    if (!desc.isValid())
        return nullptr;
    m_Scenes.push_back(std::unique_ptr<Scene>(new Scene(*this, desc)));
    return m_Scenes.back().get();
}

void Sdk::releaseScene(Scene& scene) {
    CallRecord::Add("releaseScene");
    // A scene this Sdk does not own is ignored; for one it does, the erase destroys the scene and
    // the caller's reference dangles.
    const auto found =
        std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const auto& own) { return own.get() == &scene; });
    if (found != m_Scenes.end())
        m_Scenes.erase(found);
}

ConvexMesh* Sdk::createConvexMesh(const Stream& stream) {
    CallRecord::Add("createConvexMesh");
    return Keep(m_ConvexMeshes, ConvexMesh::read(stream));
}

TriangleMesh* Sdk::createTriangleMesh(const Stream& stream) {
    CallRecord::Add("createTriangleMesh");
    return Keep(m_TriangleMeshes, TriangleMesh::read(stream));
}

ClothMesh* Sdk::createClothMesh(const Stream& stream) {
    CallRecord::Add("createClothMesh");
    return Keep(m_ClothMeshes, ClothMesh::read(stream));
}

void Sdk::releaseClothMesh(ClothMesh* mesh) {
    CallRecord::Add("releaseClothMesh", mesh != nullptr);
    if (mesh != nullptr)
        Drop(m_ClothMeshes, *mesh);
}

void Sdk::releaseConvexMesh(ConvexMesh& mesh) {
    CallRecord::Add("releaseConvexMesh");
    Drop(m_ConvexMeshes, mesh);
}

void Sdk::releaseTriangleMesh(TriangleMesh& mesh) {
    CallRecord::Add("releaseTriangleMesh");
    Drop(m_TriangleMeshes, mesh);
}

HeightField* Sdk::createHeightField(const HeightFieldDesc& desc) {
    CallRecord::Add("createHeightField", desc.nbRows, desc.nbColumns);
    return Keep(m_HeightFields, HeightField::create(desc));
}

void Sdk::releaseHeightField(HeightField& field) {
    CallRecord::Add("releaseHeightField");
    Drop(m_HeightFields, field);
}

// Without a stream the message is dropped silently.
void Sdk::reportError(int32_t code, const char* message, const char* file, int line) const {
    if (m_Stream != nullptr)
        m_Stream->reportError(code, message, file, line);
}

} // namespace Orvex::Kit
