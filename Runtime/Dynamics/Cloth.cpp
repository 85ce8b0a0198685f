/*
 * Runs a cloth in the physics kit and keeps the buffers it is drawn from. Setters check a value,
 * store it and pass it to the running kit cloth, while a pause count and a wake-up flag decide
 * whether that cloth sleeps. PrepareMeshBuffers welds and sizes the mesh data and must come before
 * FillClothDescription, which hands the kit pointers into those arrays and counters. When the kit
 * tears the cloth its counts rise, and UpdateRenderBuffers brings the drawn vertices and triangles
 * up to them.
 */
#include "Runtime/Dynamics/Cloth.h"

#include "Platform/PhysicsKit/KitCloth.h"
#include "Platform/PhysicsKit/KitCooking.h"
#include "Platform/PhysicsKit/KitMeshDesc.h"
#include "Platform/PhysicsKit/KitScene.h"
#include "Platform/PhysicsKit/KitSdk.h"
#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/CollisionMeshCooking.h"
#include "Runtime/Dynamics/MemoryStream.h"
#include "Runtime/Dynamics/PhysicsModuleState.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/BaseBehaviourManager.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

constexpr const char* kGreaterThanZero = "value must be greater than 0";
constexpr const char* kAtLeastZero = "value must be greater than or equal to 0";
constexpr const char* kAtMostOne = "value must be smaller than or equal to 1";
// Simulation indices are 16-bit.
constexpr uint64_t kMaxClothVertices = 65536;

void ReportSetterError(const char* message) {
    ReportLogMessage(message, 0, "", 0, kLogError, 0, 0);
}

bool SameBytes(const void* a, const void* b, size_t size) {
    return std::memcmp(a, b, size) == 0;
}

template <class T>
bool ResizeFilled(DynamicArray<T>& array, size_t count, const T& fill) {
    const size_t old = array.size();
    if (!array.resize_uninitialized(count))
        return false;
    for (size_t i = old; i < count; ++i)
        array[i] = fill;
    return true;
}

// A channel the mesh lacks leaves the output empty, which TakeTornVertices takes as nothing to
// carry along. Otherwise slots beyond the mesh's vertices stay zero.
template <class T>
void CopyChannel(const Mesh& mesh, int32_t channel, size_t count, DynamicArray<T>& out) {
    out.clear();
    const VertexData& vertices = mesh.GetVertexData();
    if (!vertices.HasChannel(channel))
        return;
    ResizeFilled(out, count, T{});
    const StrideIterator<T> source = vertices.MakeStrideIterator<T>(channel);
    const size_t copied = std::min(count, mesh.GetVertexCount());
    for (size_t i = 0; i < copied; ++i)
        out[i] = source.Get(i);
}

XorshiftRandom SeededRandom() {
    XorshiftRandom random;
    random.SetSeed(1);
    return random;
}

// Shared by all cloths, so what one cloth draws depends on the draws made before it. The fixed
// seed makes the sequence repeat after each ResetRandom.
XorshiftRandom g_ClothRandom = SeededRandom();

} // namespace

Cloth::Cloth(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode), m_FixedUpdateNode(this) {}

// The kit cloth must go before the members are destroyed, because its description pointed into
// this object's arrays and counters.
Cloth::~Cloth() {
    ReleaseKitCloth();
}

XorshiftRandom& Cloth::GetRandom() {
    return g_ClothRandom;
}

void Cloth::ResetRandom() {
    g_ClothRandom = SeededRandom();
}

void Cloth::Reset() {
    Behaviour::Reset();
    m_BendingStiffness = 0;
    m_StretchingStiffness = 1;
    m_Damping = 0;
    m_Thickness = 0.2f;
    m_UseGravity = true;
    m_SelfCollision = false;
    m_ExternalAcceleration = m_RandomAcceleration = Vector3f(0, 0, 0);
}

// Only a real change asks for a wake-up, and the waking itself waits for the next FixedUpdate.
bool Cloth::StoreValue(float& field, float value) {
    if (field == value)
        return false;
    field = value;
    m_WakeUpPending = true;
    return true;
}

void Cloth::SetKitFlag(uint32_t flag, bool raised) {
    if (m_KitCloth == nullptr)
        return;
    const uint32_t flags = m_KitCloth->getFlags();
    m_KitCloth->setFlags(raised ? flags | flag : flags & ~flag);
}

// A value that is not a number fails every range test, so it is refused like an out-of-range one.
void Cloth::SetThickness(float value) {
    if (!(value > 0)) {
        ReportSetterError(kGreaterThanZero);
        value = 0;
    }
    StoreValue(m_Thickness, value);
    if (m_KitCloth != nullptr) {
        m_KitCloth->setThickness(value);
        m_KitCloth->setSelfCollisionThickness(value);
    }
}

namespace {

// The 0..1 settings: below 0 (or not a number) becomes 0, above 1 becomes 1.
float CheckedUnit(float value) {
    if (!(value >= 0)) {
        ReportSetterError(kAtLeastZero);
        return 0;
    }
    if (value > 1) {
        ReportSetterError(kAtMostOne);
        return 1;
    }
    return value;
}

} // namespace

// Zero is expressed by lowering the bending flag, not by sending a zero coefficient. A value of
// 1.5 is reported, stored as 1 and sent with the flag raised; -0.2 is reported, stored as 0 and
// only lowers the flag.
void Cloth::SetBendingStiffness(float value) {
    value = CheckedUnit(value);
    StoreValue(m_BendingStiffness, value);
    if (m_KitCloth != nullptr && value > 0)
        m_KitCloth->setBendingStiffness(value);
    SetKitFlag(Kit::kClothBending, value > 0);
}

void Cloth::SetStretchingStiffness(float value) {
    if (!(value > 0)) {
        ReportSetterError(kGreaterThanZero);
        value = 0;
    } else if (value > 1) {
        ReportSetterError(kAtMostOne);
        value = 1;
    }
    StoreValue(m_StretchingStiffness, value);
    if (m_KitCloth != nullptr)
        m_KitCloth->setStretchingStiffness(value);
}

void Cloth::SetDamping(float value) {
    value = CheckedUnit(value);
    StoreValue(m_Damping, value);
    if (m_KitCloth != nullptr && value > 0)
        m_KitCloth->setDampingCoefficient(value);
    SetKitFlag(Kit::kClothDamping, value > 0);
}

// The flag is sent even when the field already holds the value: OnLoaded passes each field to its
// own setter, and a running cloth must still hear of it.
void Cloth::SetUseGravity(bool value) {
    if (m_UseGravity != value) {
        m_UseGravity = value;
        m_WakeUpPending = true;
    }
    SetKitFlag(Kit::kClothGravity, value);
}

void Cloth::SetSelfCollision(bool value) {
    if (m_SelfCollision != value) {
        m_SelfCollision = value;
        m_WakeUpPending = true;
    }
    SetKitFlag(Kit::kClothSelfCollision, value);
}

// The count adds up reasons to sleep, so two adds and one removal leave 1 and the cloth stays
// paused. With no kit cloth only the count changes, and OnLoaded applies it later.
void Cloth::ChangePauseCount(bool add) {
    m_PauseCount += add ? 1 : -1;
    if (m_KitCloth == nullptr)
        return;
    if (m_PauseCount != 0)
        Pause();
    else
        Resume();
}

// The flag records that this call caused the sleep. A cloth that had already come to rest leaves
// it down, so Resume will not wake that cloth.
void Cloth::Pause() {
    if (m_KitCloth != nullptr && !m_KitCloth->isSleeping()) {
        m_SleepingForPause = true;
        m_KitCloth->putToSleep();
    }
}

void Cloth::Resume() {
    if (m_SleepingForPause) {
        m_SleepingForPause = false;
        if (m_KitCloth != nullptr)
            m_KitCloth->wakeUp(kWakeCounter);
    }
}

// m_DisabledCounted tells whether being disabled already holds one share of the pause count.
// Disabling takes the share, moving a count of 0 to 1, and enabling gives it back. Enabling with
// no share taken leaves the count alone.
void Cloth::SetEnabled(bool enabled) {
    if (enabled == GetEnabled())
        return;
    Behaviour::SetEnabled(enabled);
    // Enabling takes back only a disabled state that was counted.
    if (enabled == m_DisabledCounted) {
        m_DisabledCounted = !enabled;
        ChangePauseCount(!enabled);
    }
}

// A running cloth gets each setting again through its setter, because loading writes the fields
// without telling the kit. The object's state then decides: without an active game object the
// cloth is released, otherwise an existing one is marked for waking and a missing one is created.
void Cloth::OnLoaded(int32_t awakeMode) {
    if (m_KitCloth != nullptr) {
        SetThickness(m_Thickness);
        SetBendingStiffness(m_BendingStiffness);
        SetStretchingStiffness(m_StretchingStiffness);
        SetDamping(m_Damping);
        SetUseGravity(m_UseGravity);
        SetSelfCollision(m_SelfCollision);
    }
    Behaviour::OnLoaded(awakeMode);
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActive())
        ReleaseKitCloth();
    else if (m_KitCloth != nullptr)
        m_WakeUpPending = true;
    else
        CreateKitCloth();
    // A stored disabled state counts as one reason to sleep, so enabling brings the count to 0.
    if (!GetEnabled() && !m_DisabledCounted) {
        m_DisabledCounted = true;
        // Raised directly instead of through ChangePauseCount, since the test below puts the cloth
        // to sleep for this and for pauses counted while there was no cloth.
        m_PauseCount += 1;
    }
    if (!GetEnabled() || m_PauseCount != 0)
        Pause();
}

// The pause count outlives the kit cloth, so the next one made by OnLoaded sleeps again if a
// reason still stands.
void Cloth::Deactivate(int32_t deactivateMode) {
    Behaviour::Deactivate(deactivateMode);
    ReleaseKitCloth();
}

// Cloth steps before the scripts' fixed updates.
void Cloth::AddToManager() {
    if (BaseBehaviourManager* manager = GetFixedBehaviourManager())
        manager->AddBehaviour(m_FixedUpdateNode, -1);
}

void Cloth::RemoveFromManager() {
    BaseBehaviourManager::RemoveBehaviour(m_FixedUpdateNode);
}

// Each axis adds a random share of m_RandomAcceleration to the external value: external 2, random
// 4 and a draw of 0.25 give 2 + 4 * 0.5 = 4. Separate statements fix the order of the draws, which
// the arguments of a single call would not.
Vector3f Cloth::DrawAcceleration() const {
    const float r1 = g_ClothRandom.GetFloat();
    const float r2 = g_ClothRandom.GetFloat();
    const float r3 = g_ClothRandom.GetFloat();
    const Vector3f& a = m_RandomAcceleration;
    return m_ExternalAcceleration + Vector3f(a.x * (1 - 2 * r1), a.y * (1 - 2 * r2), a.z * (1 - 2 * r3));
}

void Cloth::FixedUpdate() {
    if (m_KitCloth == nullptr)
        return;
    const Vector3f acceleration = DrawAcceleration();
    m_KitCloth->setExternalAcceleration({acceleration.x, acceleration.y, acceleration.z});
    // A wake-up asked for during a pause is dropped below without loss, because Resume wakes the
    // cloth itself.
    if (m_WakeUpPending && !m_SleepingForPause)
        m_KitCloth->wakeUp(kWakeCounter);
    m_WakeUpPending = false;
}

void Cloth::ReleaseKitCloth() {
    if (m_KitCloth != nullptr) {
        // The mesh is read while the cloth still exists and released after it, since the cloth is
        // built on it.
        Kit::ClothMesh* mesh = m_KitCloth->getClothMesh();
        m_KitScene->releaseCloth(*m_KitCloth);
        if (Kit::Sdk* sdk = GetPhysicsSDK())
            sdk->releaseClothMesh(mesh);
        m_KitCloth = nullptr;
        m_SleepingForPause = false;
    }
    m_SimVertexCount = m_KitVertexCount = m_SimIndexCount = m_KitIndexCount = 0;
    m_RenderVertexCount = m_RenderIndexCount = 0;
}

// Step 2: a mesh needs render copies when a duplicate welded away differs in uv or colour from the
// vertex it was welded into.
void Cloth::ExtractSeams(const Mesh& mesh, bool forSkinning) {
    if (forSkinning)
        return;
    const VertexData& vertices = mesh.GetVertexData();
    const size_t vertexCount = mesh.GetVertexCount();
    const auto coloursDiffer = [&](size_t i) {
        if (!vertices.HasChannel(kShaderChannelColor))
            return false;
        const StrideIterator<ColorRGBA32> colours = vertices.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
        const ColorRGBA32 own = colours.Get(i), welded = colours.Get(m_WeldRemap[i]);
        return !SameBytes(&own, &welded, sizeof own);
    };
    const auto floatsDiffer = [&](int32_t channel, size_t i) {
        if (!vertices.HasChannel(channel))
            return false;
        const StrideIterator<Vector2f> uvs = vertices.MakeStrideIterator<Vector2f>(channel);
        const Vector2f own = uvs.Get(i), welded = uvs.Get(m_WeldRemap[i]);
        return own.x != welded.x || own.y != welded.y;
    };
    // The first duplicate with a different uv or colour ends the search and keeps the remap, which
    // later selects render copies. If none differs, the welded vertices can be drawn directly and
    // the remap is dropped. Skinning keeps it either way.
    for (size_t i = m_SimVertexCount; i < vertexCount && i < m_WeldRemap.size(); ++i)
        if (floatsDiffer(kShaderChannelTexCoord0, i) || floatsDiffer(kShaderChannelTexCoord1, i) ||
            coloursDiffer(i))
            return;
    m_WeldRemap.clear();
}

// Reserves room for what tearing adds. With 100 vertices, 600 indices and a factor of 2 there are
// slots for 200 vertices, 1200 indices and 200 parents; a factor of 1 gives no parent list. Spare
// indices are 0, while spare positions and normals stay unset.
void Cloth::SizeSimulationArrays(uint32_t capacityFactor) {
    const uint32_t vertexCapacity =
        std::max({m_SimVertexCount, m_KitVertexCount, m_SimVertexCount * capacityFactor});
    const uint32_t indexCapacity = std::max(m_SimIndexCount, m_SimIndexCount * capacityFactor);
    m_SimPositions.resize_uninitialized(vertexCapacity);
    m_SimNormals.resize_uninitialized(vertexCapacity);
    ResizeFilled(m_SimIndices, indexCapacity, uint16_t(0));
    m_ParentIndices.clear();
    if (capacityFactor >= 2)
        ResizeFilled(m_ParentIndices, vertexCapacity, uint16_t(0));
}

// Render copies keep the mesh's unwelded vertices and add spare slots for torn ones: 120 mesh
// vertices welded to 100, with a factor of 2, need 120 + 100 = 220. The draw pointers then move to
// these copies.
void Cloth::FillRenderIndices(const Mesh& mesh, uint32_t capacityFactor) {
    std::vector<uint32_t> triangles;
    mesh.GetTriangles(triangles);
    m_RenderIndices.clear();
    m_RenderIndices.reserve(triangles.size() + size_t(capacityFactor - 1) * m_SimIndexCount);
    for (uint32_t index : triangles)
        m_RenderIndices.push_back(uint16_t(index));
    m_RenderIndexCount = uint32_t(triangles.size());
    m_RenderVertexCount = uint32_t(mesh.GetVertexCount());
    const size_t renderCapacity = m_RenderVertexCount + size_t(capacityFactor - 1) * m_SimVertexCount;
    m_RenderPositions.resize_uninitialized(renderCapacity);
    m_RenderNormals.resize_uninitialized(renderCapacity);
    m_DrawPositions = &m_RenderPositions;
    m_DrawNormals = &m_RenderNormals;
    m_DrawIndices = &m_RenderIndices;
    // Each welded vertex is drawn by the last mesh vertex welded into it.
    ResizeFilled(m_SimToRender, m_SimPositions.size(), uint16_t(0));
    for (size_t i = 0; i < m_WeldRemap.size(); ++i)
        m_SimToRender[m_WeldRemap[i]] = uint16_t(i);
}

void Cloth::CopyNormals(const Mesh& mesh) {
    if (!mesh.GetVertexData().HasChannel(kShaderChannelNormal)) {
        ReportLogMessage("Cloth simulation requires normals!", 0, "", 0, kLogWarning, GetInstanceID(), 0);
        for (Vector3f& normal : m_SimNormals)
            normal = Vector3f(0, 0, 0);
        return;
    }
    const StrideIterator<Vector3f> normals =
        mesh.GetVertexData().MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    if (!m_WeldRemap.empty()) {
        // Where several mesh vertices share a welded one, the last gives the normal, matching the
        // choice made in m_SimToRender.
        for (size_t i = 0; i < m_WeldRemap.size(); ++i)
            m_SimNormals[m_WeldRemap[i]] = normals.Get(i);
        return;
    }
    for (size_t i = 0; i < m_SimVertexCount; ++i)
        m_SimNormals[i] = normals.Get(i);
}

// Without render copies the mesh can be longer than the drawn range: 120 vertices welded to 100,
// with 200 slots, copy 120 uvs, and the loop at the end clears slots 100 to 199.
void Cloth::CopyRenderChannels(const Mesh& mesh, size_t count) {
    CopyChannel(mesh, kShaderChannelTexCoord0, count, m_UV0);
    CopyChannel(mesh, kShaderChannelTexCoord1, count, m_UV1);
    CopyChannel(mesh, kShaderChannelColor, count, m_Colours);
    CopyChannel(mesh, kShaderChannelTangent, count, m_Tangents);
    // Only the first render-vertex-count values come from the mesh.
    for (DynamicArray<Vector2f>* uvs : {&m_UV0, &m_UV1})
        for (size_t i = m_RenderVertexCount; i < uvs->size(); ++i)
            (*uvs)[i] = Vector2f{};
}

// Positions take the full matrix, normals and tangents the one without scale, so scaling does not
// skew directions. Tangents are also normalised, or zeroed when no longer than 1e-5, and their w
// is left as it was.
void Cloth::TransformToWorld(const Mesh& mesh) {
    Transform* transform = GetGameObject()->GetTransformComponent();
    const Matrix4x4f toWorld = transform->GetLocalToWorldMatrix();
    const Matrix4x4f rotation = transform->GetLocalToWorldMatrixNoScale();
    for (size_t i = 0; i < m_SimVertexCount; ++i)
        m_SimPositions[i] = toWorld.MultiplyPoint3(m_SimPositions[i]);
    if (mesh.GetVertexData().HasChannel(kShaderChannelNormal))
        for (size_t i = 0; i < m_SimVertexCount; ++i)
            m_SimNormals[i] = rotation.MultiplyVector3(m_SimNormals[i]);
    for (size_t i = 0; i < m_SimVertexCount && i < m_Tangents.size(); ++i) {
        Vector4f& tangent = m_Tangents[i];
        Vector3f direction = rotation.MultiplyVector3(Vector3f(tangent.x, tangent.y, tangent.z));
        const float length = Magnitude(direction);
        direction = length > 1e-5f ? direction / length : Vector3f(0, 0, 0);
        tangent.x = direction.x;
        tangent.y = direction.y;
        tangent.z = direction.z;
    }
}

// The order matters: extraction gives the welded counts, the limit is tested before arrays grow,
// ExtractSeams settles whether render copies are needed, and normals are written only once their
// array is sized.
bool Cloth::PrepareMeshBuffers(bool toWorldSpace, bool forSkinning, uint32_t capacityFactor) {
    Mesh* mesh = PPtr<Mesh>::Resolve(m_Mesh.GetInstanceID());
    if (mesh == nullptr || !ExtractCollisionMeshData(*mesh, m_SimPositions, m_SimIndices, m_WeldRemap))
        return false;
    m_SimVertexCount = uint32_t(m_SimPositions.size());
    m_SimIndexCount = uint32_t(m_SimIndices.size());
    // Multiplied in 64 bits so that the product cannot wrap before the test. Spare slots count
    // too: 30000 vertices at factor 2 need 60000 and pass, 40000 need 80000 and are refused.
    if (uint64_t(std::max(m_SimVertexCount, m_KitVertexCount)) * capacityFactor > kMaxClothVertices) {
        ReportLogMessage("Cloth mesh has too many vertices to simulate", 0, "", 0, kLogError, GetInstanceID(), 0);
        m_SimVertexCount = m_SimIndexCount = 0;
        return false;
    }
    ExtractSeams(*mesh, forSkinning);
    SizeSimulationArrays(capacityFactor);
    size_t drawCount = m_SimPositions.size();
    if (!m_WeldRemap.empty() && !forSkinning) {
        FillRenderIndices(*mesh, capacityFactor);
        drawCount = m_RenderPositions.size();
    } else {
        m_RenderPositions.clear();
        m_RenderNormals.clear();
        m_RenderIndices.clear();
        m_SimToRender.clear();
        m_DrawPositions = &m_SimPositions;
        m_DrawNormals = &m_SimNormals;
        m_DrawIndices = &m_SimIndices;
        m_RenderVertexCount = m_SimVertexCount;
        m_RenderIndexCount = m_SimIndexCount;
    }
    CopyNormals(*mesh);
    if (!forSkinning)
        CopyRenderChannels(*mesh, drawCount);
    if (toWorldSpace)
        TransformToWorld(*mesh);
    // Starting level with the simulation count tells TakeTornVertices that nothing is torn yet.
    m_KitVertexCount = m_SimVertexCount;
    return true;
}

// Cooks the vertices and triangles in use, not the spare slots. A triangle is three 16-bit
// indices, 6 bytes, so 600 indices make 200 triangles. Without an SDK, or when cooking fails, the
// answer is null with an error.
Kit::ClothMesh* Cloth::CookClothMesh(bool tearable) {
    Kit::ClothMeshDesc desc;
    desc.numVertices = m_SimVertexCount;
    desc.numTriangles = m_SimIndexCount / 3;
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = m_SimPositions.data();
    desc.triangles = m_SimIndices.data();
    desc.flags = Kit::kMesh16BitIndices | (tearable ? uint32_t(Kit::kClothMeshTearable) : 0u);
    MemoryStream stream;
    Kit::Sdk* sdk = GetPhysicsSDK();
    if (sdk == nullptr || !Kit::Cooking::cookClothMesh(desc, stream)) {
        ReportLogMessage("Failed cooking cloth", 0, "", 0, kLogError, GetInstanceID(), 0);
        return nullptr;
    }
    return sdk->createClothMesh(stream);
}

// The kit receives the addresses of this object's arrays and counters, so these arrays must not be
// resized while the cloth runs. The max fields give the capacity including spare slots, and the
// counter pointers lead to the kit's own counts.
void Cloth::FillClothDescription(Kit::ClothDesc& description, bool tearable) {
    Kit::ClothMeshData& data = description.meshData;
    data.verticesPosBegin = m_SimPositions.data();
    data.verticesNormalBegin = m_SimNormals.data();
    data.verticesPosByteStride = data.verticesNormalByteStride = sizeof(Vector3f);
    data.maxVertices = uint32_t(m_SimPositions.size());
    data.numVerticesPtr = &m_KitVertexCount;
    data.indicesBegin = m_SimIndices.data();
    data.indicesByteStride = sizeof(uint16_t);
    data.maxIndices = uint32_t(m_SimIndices.size());
    data.numIndicesPtr = &m_KitIndexCount;
    data.flags = 1;
    if (!m_ParentIndices.empty()) {
        data.parentIndicesBegin = m_ParentIndices.data();
        data.parentIndicesByteStride = sizeof(uint16_t);
        data.maxParentIndices = uint32_t(m_ParentIndices.size());
        data.numParentIndicesPtr = &m_KitParentIndexCount;
    }
    description.collisionGroup = uint16_t(GetGameObject()->GetLayer());
    description.clothMesh = CookClothMesh(tearable);
    description.bendingStiffness = m_BendingStiffness;
    description.stretchingStiffness = m_StretchingStiffness;
    description.dampingCoefficient = m_Damping;
    description.thickness = description.selfCollisionThickness = m_Thickness;
    description.userData = this;
    const auto flag = [&](uint32_t bit, bool raised) {
        description.flags = raised ? description.flags | bit : description.flags & ~bit;
    };
    flag(Kit::kClothBending, m_BendingStiffness > 0);
    flag(Kit::kClothDamping, m_Damping > 0);
    flag(Kit::kClothGravity, m_UseGravity);
    flag(Kit::kClothSelfCollision, m_SelfCollision);
}

// Step 1: vertices the kit tore off get render copies that take their parent's channels.
void Cloth::TakeTornVertices() {
    if (m_KitVertexCount <= m_SimVertexCount)
        return;
    const uint32_t added = m_KitVertexCount - m_SimVertexCount;
    uint32_t firstRender = m_SimVertexCount;
    if (!m_WeldRemap.empty()) {
        // Copies go behind the existing entries: with 120 entries, 100 simulated vertices and a
        // kit count of 103, entries 120 to 122 point at vertices 100 to 102, and
        // m_SimToRender[100] becomes 120.
        firstRender = uint32_t(m_WeldRemap.size());
        for (uint32_t k = 0; k < added; ++k) {
            m_WeldRemap.push_back(uint16_t(m_SimVertexCount + k));
            m_SimToRender[m_SimVertexCount + k] = uint16_t(firstRender + k);
        }
    }
    for (uint32_t k = 0; k < added; ++k) {
        const uint16_t parent = m_ParentIndices.empty() ? 0 : m_ParentIndices[m_SimVertexCount + k];
        const uint32_t target = firstRender + k;
        if (!m_UV0.empty())
            m_UV0[target] = m_UV0[parent];
        if (!m_UV1.empty())
            m_UV1[target] = m_UV1[parent];
        if (!m_Colours.empty())
            m_Colours[target] = m_Colours[parent];
        if (!m_Tangents.empty())
            m_Tangents[target] = m_Tangents[parent];
    }
    // Raised only now, as the loops above need the old count to find the new vertices. Another
    // call without further tearing then does nothing.
    m_SimVertexCount = m_KitVertexCount;
    m_RenderVertexCount += added;
}

// Steps 2 and 3: triangles the kit added, addressing the render copies when there are any.
void Cloth::TakeNewIndices() {
    // Without copies the drawn arrays are the simulation's own, so only the counts have to follow.
    if (m_WeldRemap.empty()) {
        if (m_KitIndexCount > m_SimIndexCount)
            m_SimIndexCount = m_RenderIndexCount = m_KitIndexCount;
        return;
    }
    for (size_t i = 0; i < m_WeldRemap.size(); ++i) {
        m_RenderPositions[i] = m_SimPositions[m_WeldRemap[i]];
        m_RenderNormals[i] = m_SimNormals[m_WeldRemap[i]];
    }
    if (m_KitIndexCount <= m_SimIndexCount)
        return;
    for (uint32_t i = m_SimIndexCount; i < m_KitIndexCount; ++i)
        m_RenderIndices.push_back(m_SimToRender[m_SimIndices[i]]);
    m_RenderIndexCount += m_KitIndexCount - m_SimIndexCount;
    m_SimIndexCount = m_KitIndexCount;
}

// Torn vertices come first, because TakeNewIndices looks them up in the m_SimToRender and
// m_WeldRemap entries that TakeTornVertices adds.
void Cloth::UpdateRenderBuffers() {
    TakeTornVertices();
    TakeNewIndices();
}

// One field order serves writing, reading and the type tree, so a change here alters the stored
// layout in all three. The pause state is not stored; OnLoaded rebuilds the disabled share from
// the enabled state.
template <class TransferFunction>
void Cloth::Transfer(TransferFunction& transfer) {
    Behaviour::Transfer(transfer);
    transfer.Transfer(m_BendingStiffness, "m_BendingStiffness", kMetaNone);
    transfer.Transfer(m_StretchingStiffness, "m_StretchingStiffness", kMetaNone);
    transfer.Transfer(m_Damping, "m_Damping", kMetaNone);
    transfer.Transfer(m_Thickness, "m_Thickness", kMetaNone);
    transfer.Transfer(m_UseGravity, "m_UseGravity", kMetaNone);
    transfer.Transfer(m_SelfCollision, "m_SelfCollision", kMetaNone);
    transfer.Align();
    TransferPhysicsVector(transfer, m_ExternalAcceleration, "m_ExternalAcceleration", kMetaNone);
    TransferPhysicsVector(transfer, m_RandomAcceleration, "m_RandomAcceleration", kMetaNone);
}

void Cloth::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void Cloth::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void Cloth::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "Cloth", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

// The interactive and skinned cloths transfer their base through these.
template void Cloth::Transfer(BinaryTransferWriter&);
template void Cloth::Transfer(BinaryTransferReader&);
template void Cloth::Transfer(TypeTreeTransfer&);

namespace {

// Every scene load starts the random sequence again.
void RegisterRandomReset() {
    GetGlobalCallbacks().levelLoaded.Register(&Cloth::ResetRandom);
}

// Exists for its initialiser: the comma expression registers the callback while globals are being
// set up, then yields true.
const bool g_RandomResetRegistered = (RegisterRandomReset(), true);

} // namespace

ORVEX_IMPLEMENT_ABSTRACT_CLASS(Cloth, Cloth::kClassID, Behaviour::kClassID)

} // namespace Orvex
