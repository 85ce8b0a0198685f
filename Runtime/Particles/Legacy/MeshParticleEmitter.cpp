#include "Runtime/Particles/Legacy/MeshParticleEmitter.h"

#include "Runtime/Core/Utilities/GlobalCallbacks.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Managers/TimeManager.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Renderers/MeshParticleEmitterServices.h"

#include <cmath>

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(MeshParticleEmitter, MeshParticleEmitter::kClassID, ParticleEmitter::kClassID,
                      &MeshParticleEmitter::InitializeClass, nullptr, &MeshParticleEmitter::CleanupClass)

namespace {

constexpr uint32_t kMeshSeed = 4;
// Redraws of a degenerate strip triangle before the search walks the strip from its start.
constexpr int kStripRedraws = 64;
Rand g_MeshRandom(kMeshSeed);

// The mesh filter's door to the emitter's mesh reference.
class MeshEmitterServices final : public MeshParticleEmitterServices {
public:
    PPtr<Mesh> GetEmitterMesh(const Component& emitter) const override {
        return static_cast<const MeshParticleEmitter&>(emitter).GetMesh();
    }
    void SetEmitterMesh(Component& emitter, PPtr<Mesh> mesh) override {
        static_cast<MeshParticleEmitter&>(emitter).SetMesh(mesh);
    }
};

MeshEmitterServices g_Services;

// A random integer in [a, b): a when they are equal, without a draw.
int32_t RandomInt(int32_t a, int32_t b) {
    if (a == b)
        return a;
    if (b > a)
        return a + static_cast<int32_t>(g_MeshRandom.Get() % static_cast<uint32_t>(b - a));
    return a - static_cast<int32_t>(g_MeshRandom.Get() % static_cast<uint32_t>(a - b));
}

bool Degenerate(const uint16_t* indices, int32_t i) {
    const uint16_t a = indices[i - 2], b = indices[i - 1], c = indices[i];
    return a == b || b == c || a == c;
}

int32_t FindStripTriangle(const uint16_t* indices, int32_t count) {
    int32_t i = RandomInt(2, count);
    for (int redraw = 0; Degenerate(indices, i); ++redraw) {
        if (redraw >= kStripRedraws) {
            // The strip holds a triangle (checked before): the walk from its start finds it.
            for (i = 2; Degenerate(indices, i); ++i) {
            }
            return i;
        }
        i = RandomInt(2, count);
        if (!Degenerate(indices, i))
            return i;
        while (i + 1 < count && Degenerate(indices, i))
            ++i;
    }
    return i;
}

} // namespace

struct MeshParticleEmitter::Frame {
    Vector3f velocityOffset;
    Matrix3x3f rotation;
    Matrix3x3f scale;
    Matrix3x3f normalMatrix;
    float dt;
};

void MeshParticleEmitter::InitializeClass() {
    GetGlobalCallbacks().levelLoaded.Register(&MeshParticleEmitter::ResetRandom);
    InstallModuleInterface<MeshParticleEmitterServices>(&g_Services);
}

void MeshParticleEmitter::CleanupClass() {
    GetGlobalCallbacks().levelLoaded.Unregister(&MeshParticleEmitter::ResetRandom);
    if (FindModuleInterface<MeshParticleEmitterServices>() == &g_Services)
        InstallModuleInterface<MeshParticleEmitterServices>(nullptr);
}

void MeshParticleEmitter::ResetRandom() {
    g_MeshRandom = Rand(kMeshSeed);
}

void MeshParticleEmitter::Reset() {
    ParticleEmitter::Reset();
    m_InterpolateTriangles = false;
    m_Systematic = false;
    m_MinNormalVelocity = 0.0f;
    m_MaxNormalVelocity = 0.0f;
}

void MeshParticleEmitter::TransferWrite(BinaryTransferWriter& transfer) {
    Transfer(transfer);
}

void MeshParticleEmitter::TransferRead(BinaryTransferReader& transfer) {
    Transfer(transfer);
}

void MeshParticleEmitter::TransferRemap(RemapPPtrTransfer& transfer) {
    Component::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh");
}

void MeshParticleEmitter::TransferTypeTree(TypeTreeTransfer& transfer) {
    transfer.BeginField("Base", "MeshParticleEmitter", this, kMetaNone);
    Transfer(transfer);
    transfer.EndField();
}

bool MeshParticleEmitter::HasUsableTriangles(const Mesh& mesh, const uint16_t* indices, uint32_t count, bool strip) {
    bool usable = indices != nullptr && count >= 3;
    for (uint32_t i = 0; usable && i < count; ++i)
        usable = indices[i] < mesh.GetVertexCount();
    bool hasTriangle = !strip;
    for (uint32_t i = 2; usable && strip && !hasTriangle && i < count; ++i)
        hasTriangle = !Degenerate(indices, static_cast<int32_t>(i));
    if (usable && hasTriangle)
        return true;
    if (!m_WarnedUnusableMesh) {
        m_WarnedUnusableMesh = true;
        ReportLogMessage("The mesh particle emitter's mesh has no triangles it can spawn on", 0, "", 0, kLogWarning,
                         GetInstanceID(), 0);
    }
    return false;
}

void MeshParticleEmitter::SetupParticle(Particle& p, const Frame& frame, const Vector3f& point, const Vector3f* normal) {
    p.position = m_PreviousEmitterPosition;
    p.position += frame.velocityOffset * g_MeshRandom.Range(0.0f, frame.dt);
    p.position += (m_EmitterPosition - m_PreviousEmitterPosition) * g_MeshRandom.GetFloat();
    p.position += frame.rotation.MultiplyVector3(frame.scale.MultiplyVector3(point));
    Vector3f n;
    if (normal != nullptr) {
        n = frame.normalMatrix.MultiplyVector3(*normal);
        const float length = Magnitude(n);
        n = length > 0.0f ? n / length : Vector3f();
    }
    p.velocity = frame.velocityOffset + n * g_MeshRandom.Range(m_MinNormalVelocity, m_MaxNormalVelocity);
    p.velocity += frame.rotation.MultiplyVector3(DrawRandomVelocity(g_MeshRandom));
    p.rotation = m_RndRotation ? g_MeshRandom.Range(0.0f, kLegacyTwoPi) : 0.0f;
    p.angularVelocity = DrawAngularVelocity(g_MeshRandom);
    p.color = ColorRGBA32(0xFFFFFFFFu);
    p.size = g_MeshRandom.Range(m_MinSize, m_MaxSize);
}

void MeshParticleEmitter::SetupParticles(ParticleArray& particles, const Vector3f& velocityOffset,
                                         const Matrix3x3f& rotation, size_t first) {
    const Mesh* mesh = PPtr<Mesh>::Resolve(m_Mesh.GetInstanceID());
    Frame frame;
    frame.velocityOffset = velocityOffset;
    frame.rotation = rotation;
    const GameObject* gameObject = GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    if (transform != nullptr)
        frame.scale = transform->GetWorldScaleMatrix3x3();
    else
        frame.scale.SetIdentity();
    frame.normalMatrix = rotation;
    frame.normalMatrix.MultiplyBy(frame.scale);
    frame.normalMatrix.InvertTranspose();
    const TimeManager* time = GetTimeManager();
    frame.dt = time != nullptr ? time->GetDeltaTime() : 0.0f;

    const bool hasGeometry = mesh != nullptr && mesh->GetSubMeshCount() > 0 && mesh->GetSubMesh(0).indexCount > 0 &&
                             mesh->GetVertexCount() > 0;
    if (!hasGeometry) {
        for (size_t i = first; i < particles.size(); ++i) {
            InitParticleEnergy(g_MeshRandom, particles[i], frame.dt);
            SetupParticle(particles[i], frame, Vector3f(), nullptr);
            m_Info.GrowBounds(particles[i].position);
        }
        return;
    }
    const VertexData& data = mesh->GetVertexData();
    const StrideIterator<Vector3f> positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
    const bool hasNormals = data.HasChannel(kShaderChannelNormal);
    const StrideIterator<Vector3f> normals = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
    const int32_t vertexCount = static_cast<int32_t>(mesh->GetVertexCount());

    auto vertexParticle = [&](Particle& p, int32_t vertex) {
        InitParticleEnergy(g_MeshRandom, p, frame.dt);
        const Vector3f normal = hasNormals ? normals.Get(vertex) : Vector3f();
        SetupParticle(p, frame, positions.Get(vertex), hasNormals ? &normal : nullptr);
    };
    auto triangleParticle = [&](Particle& p, uint16_t a, uint16_t b, uint16_t c) {
        const float v0 = g_MeshRandom.GetFloat();
        float u = g_MeshRandom.GetFloat(), v = v0;
        if (u + v > 1.0f) {
            u = 1.0f - u;
            v = 1.0f - v;
        }
        const float w = 1.0f - u - v;
        const Vector3f point = positions.Get(a) * v + positions.Get(b) * u + positions.Get(c) * w;
        const Vector3f normal = hasNormals ? normals.Get(a) * v + normals.Get(b) * u + normals.Get(c) * w : Vector3f();
        SetupParticle(p, frame, point, hasNormals ? &normal : nullptr);
    };

    const SubMesh& subMesh = mesh->GetSubMesh(0);
    const uint16_t* indices = mesh->GetSubMeshIndexPointer(0);
    const bool strip = subMesh.topology == kPrimitiveTriangleStrip;
    const bool triangles = m_InterpolateTriangles && !m_Systematic &&
                           (strip || subMesh.topology == kPrimitiveTriangles) &&
                           HasUsableTriangles(*mesh, indices, subMesh.indexCount, strip);
    if (m_InterpolateTriangles && !m_Systematic && !triangles)
        return;
    for (size_t i = first; i < particles.size(); ++i) {
        Particle& p = particles[i];
        if (m_Systematic) {
            if (m_VertexIndex >= vertexCount || m_VertexIndex < 0)
                m_VertexIndex = 0;
            vertexParticle(p, m_VertexIndex);
            m_VertexIndex = (m_VertexIndex + 1) % vertexCount;
        } else if (!m_InterpolateTriangles) {
            vertexParticle(p, RandomInt(0, vertexCount));
        } else if (strip) {
            InitParticleEnergy(g_MeshRandom, p, frame.dt);
            const int32_t t = FindStripTriangle(indices, static_cast<int32_t>(subMesh.indexCount));
            triangleParticle(p, indices[t - 2], indices[t - 1], indices[t]);
        } else {
            InitParticleEnergy(g_MeshRandom, p, frame.dt);
            const int32_t t = RandomInt(0, static_cast<int32_t>(subMesh.indexCount / 3));
            triangleParticle(p, indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]);
        }
        m_Info.GrowBounds(p.position);
    }
}

} // namespace Orvex
