// The drawing of particle-system renderers: sorting, quads in camera space, mesh copies, and the
// batch drawing of consecutive renderers in shared chunks.
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexChannelBindings.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/Vector2f.h"
#include "Runtime/Meshes/Vector4f.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/ParticleRandom.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Particles/UnindexedQuads.h"
#include "Runtime/Renderers/BatchRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace Orvex {

namespace {

// Sort keys are told apart in steps of 1/40000 = 0.000025 units, and values beyond about 53,687
// units (2^31 / 40000) saturate; keys that collapse to one integer count as equal.
constexpr float kSortScale = 40000.0f;
constexpr size_t kStackSortKeys = 248;
// A shared group stays below 5,334 particles, so its quads fit one chunk of 5,333.
constexpr size_t kGroupLimit = ParticleSystemRenderer::kMaxParticlesPerChunk + 1;
constexpr uint32_t kMeshRandomConstant = 0xBC524E5Fu;
// 16-bit indices reach vertices 0 to 65535.
constexpr uint32_t kMaxMeshChunkVertices = 65536;
constexpr uint32_t kMaxMeshChunkIndices = 32000;

// SortParticles uses first as the sort key and afterwards as the destination index; second is the
// particle's index before sorting.
struct SortPair {
    int32_t first;
    uint32_t second;
};

// Written straight into the dynamic buffer's memory, so order and size must match
// kQuadChannelMask: 12 + 12 + 4 + 8 + 16 = 52 bytes per vertex.
struct SystemQuadVertex {
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float u, v;
    float nextU, nextV, blend, unused;
};
static_assert(sizeof(SystemQuadVertex) == ParticleSystemRenderer::kVertexSize, "a quad vertex is 52 bytes");

// A float key scaled to an integer: NaN counts as 0 and values past the integer range saturate,
// where a plain conversion would be undefined.
int32_t ToSortKey(float value) {
    const float scaled = value * kSortScale;
    if (!(scaled == scaled))
        return 0;
    if (scaled >= 2147483520.0f)
        return std::numeric_limits<int32_t>::max();
    if (scaled <= -2147483648.0f)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(scaled);
}

ParticleSystem* SystemOnObject(const GameObject* gameObject) {
    return gameObject != nullptr
               ? static_cast<ParticleSystem*>(gameObject->QueryComponentDerivedFrom(ParticleSystem::kClassID))
               : nullptr;
}

Matrix4x4f PoseMatrixOf(const ParticleSystem& system) {
    const GameObject* gameObject = system.GetGameObject();
    const Transform* transform = gameObject != nullptr ? gameObject->GetTransformComponent() : nullptr;
    Matrix4x4f matrix;
    if (transform != nullptr)
        matrix = transform->GetLocalToWorldMatrixNoScale();
    else
        matrix.SetIdentity();
    return matrix;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b) {
    Matrix4x4f out;
    MultiplyMatrices3x4(a, b, out);
    return out;
}

// What every quad of one draw shares.
struct QuadSetup {
    int32_t mode = kRenderModeBillboard;
    Matrix4x4f objectToCamera;
    Matrix4x4f cameraToWorld;
    // The size limit at camera-space depth z is depthFactor * z + sizeOffset, so one formula
    // serves perspective and orthographic cameras.
    float depthFactor = 0.0f;
    float sizeOffset = 0.0f;
    int32_t tilesX = 1, tilesY = 1;
    // A vertex normal is the corner's outward direction times cornerWeight plus the facing
    // direction times facingWeight.
    float cornerWeight = 0.0f;
    float facingWeight = 1.0f;
    float velocityScale = 0.0f, lengthScale = 0.0f;
    Vector3f cameraVelocity{0, 0, 0};
    // Modes 2 and 3: the two axes in camera space, and the facing axis in world space.
    Vector3f axisA{0, 0, 0}, axisB{0, 0, 0};
    Vector3f facingWorld{0, 0, 0};
};

struct SheetRect {
    float u0, u1, v0, v1;
};

// Frames run left to right from the top row, and row 0 has the highest v. With 4 x 2 tiles, frame
// 5 is column 1, row 1, which gives u 0.25 to 0.5 and v 0 to 0.5. Both tile counts must be at
// least 1.
SheetRect SheetFrame(int64_t frame, int32_t tilesX, int32_t tilesY) {
    const int64_t column = frame % tilesX, row = frame / tilesX;
    const float width = 1.0f / static_cast<float>(tilesX), height = 1.0f / static_cast<float>(tilesY);
    const float u0 = static_cast<float>(column) * width;
    const float v0 = (1.0f - height) - static_cast<float>(row) * height;
    return {u0, u0 + width, v0, v0 + height};
}

// Writes four vertices per particle, with positions in camera space and normals in world space.
// The index first applies to the particles and attributes only; output starts at target, which
// must have room for count * 4 vertices.
void WriteQuads(uint8_t* target, const ParticleBuffer& particles, const ParticleRenderAttributes& attributes,
                size_t first, size_t count, const QuadSetup& setup) {
    SystemQuadVertex* out = reinterpret_cast<SystemQuadVertex*>(target);
    const float cornerU[4] = {0, 1, 1, 0}, cornerV[4] = {1, 1, 0, 0};
    const int64_t frames = static_cast<int64_t>(setup.tilesX) * setup.tilesY;
    const Vector3f facingCamera = setup.mode <= kRenderModeStretched
                                      ? setup.cameraToWorld.MultiplyVector3(Vector3f(0, 0, 1))
                                      : setup.facingWorld;
    for (size_t p = first; p < first + count; ++p, out += 4) {
        const Vector3f c = setup.objectToCamera.MultiplyPoint3(particles.position[p]);
        const float size = attributes.sizes[p];
        // Limits how much of the view one particle can fill. A perspective camera looks down -z,
        // so with depthFactor -0.05 a particle at z = -10 is held to 0.5 units.
        const float clamped = std::min(size, setup.depthFactor * c.z + setup.sizeOffset);
        const float h = clamped * 0.5f;
        Vector3f corners[4], directions[4];
        switch (setup.mode) {
        case kRenderModeStretched: {
            const Vector3f velocity =
                setup.objectToCamera.MultiplyVector3(particles.velocity[p] + particles.animatedVelocity[p]) -
                setup.cameraVelocity;
            const float speedSquared = SqrMagnitude(velocity);
            // A particle nearly at rest has no direction to stretch along: the stretch stays zero,
            // both ends coincide and the quad covers no area.
            Vector3f stretch(0, 0, 0), side(1, 0, 0);
            if (speedSquared > 0.00001f) {
                const float speed = std::sqrt(speedSquared);
                // The streak's length is speed * velocityScale + lengthScale * size. Speed 4, size
                // 0.5, and scales 0.1 and 2 give 0.4 + 1 = 1.4. It uses the unclamped size; only
                // the width is limited.
                stretch = velocity * (setup.velocityScale + setup.lengthScale * size / speed);
                // The cross product is perpendicular to the plane through the camera and the
                // streak, so its x and y point across the streak on screen. They vanish when the
                // particle flies along the line of sight, hence the fallback to the x axis.
                const Vector3f across = Cross(c, c - stretch);
                const float length = std::sqrt(across.x * across.x + across.y * across.y);
                side = length > 0.0f ? Vector3f(across.x / length, across.y / length, 0) : Vector3f(1, 0, 0);
            }
            const Vector3f tail = c - stretch, offset = side * h;
            corners[0] = c + offset;
            corners[1] = tail + offset;
            corners[2] = tail - offset;
            corners[3] = c - offset;
            directions[0] = directions[1] = side;
            directions[2] = directions[3] = -side;
            break;
        }
        case kRenderModeHorizontal:
        case kRenderModeVertical: {
            // The extra 45 degrees turns the two axes towards the quad's corners, so each
            // direction is also a corner direction, in the order cornerU and cornerV expect.
            const float angle = particles.rotation[p] + 0.78539816f;
            const float cosine = std::cos(angle), sine = std::sin(angle);
            const Vector3f a = setup.axisA * cosine + setup.axisB * sine;
            const Vector3f b = setup.axisB * cosine - setup.axisA * sine;
            directions[0] = a;
            directions[1] = b;
            directions[2] = -a;
            directions[3] = -b;
            for (int k = 0; k < 4; ++k)
                corners[k] = c + directions[k] * h;
            break;
        }
        default: {
            // Positive rotation turns the quad clockwise on screen: at 90 degrees the corner (-1,
            // 1) goes to (1, 1).
            const float cosine = std::cos(particles.rotation[p]), sine = std::sin(particles.rotation[p]);
            const float offsets[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
            for (int k = 0; k < 4; ++k) {
                const float x = offsets[k][0], y = offsets[k][1];
                directions[k] = Vector3f(x * cosine + y * sine, y * cosine - x * sine, 0);
                corners[k] = c + directions[k] * h;
            }
            break;
        }
        }
        SheetRect rect{0, 1, 0, 1}, next{0, 0, 0, 0};
        float blend = 0.0f;
        const bool sheet = attributes.frames != nullptr;
        if (sheet) {
            // With 16 frames, a value of 0.53 gives f = 8.48: frame 8, blended 0.48 towards frame
            // 9.
            const float f = static_cast<float>(frames) * attributes.frames[p];
            // A value of 1 would name the frame past the last one; NaN reads the first.
            int64_t frame = f > 0.0f ? static_cast<int64_t>(std::min(f, static_cast<float>(frames - 1))) : 0;
            frame = std::min(frame, frames - 1);
            blend = f > 0.0f ? std::min(f - static_cast<float>(frame), 1.0f) : 0.0f;
            rect = SheetFrame(frame, setup.tilesX, setup.tilesY);
            // The modulo lets the last frame blend back into frame 0.
            next = SheetFrame((frame + 1) % frames, setup.tilesX, setup.tilesY);
        }
        for (int k = 0; k < 4; ++k) {
            SystemQuadVertex& vertex = out[k];
            vertex.position = corners[k];
            // Facing normals (normalDirection 1) need no corner direction.
            vertex.normal = setup.cornerWeight != 0.0f
                                ? setup.cameraToWorld.MultiplyVector3(directions[k]) * setup.cornerWeight +
                                      facingCamera * setup.facingWeight
                                : facingCamera * setup.facingWeight;
            vertex.color = attributes.colors[p];
            vertex.u = rect.u0 + (rect.u1 - rect.u0) * cornerU[k];
            vertex.v = rect.v0 + (rect.v1 - rect.v0) * cornerV[k];
            if (sheet) {
                vertex.nextU = next.u0 + (next.u1 - next.u0) * cornerU[k];
                vertex.nextV = next.v0 + (next.v1 - next.v0) * cornerV[k];
            } else {
                // Every field gets a value even without a sheet, so no leftover bytes of the chunk
                // reach the device.
                vertex.nextU = vertex.nextV = 0.0f;
            }
            vertex.blend = blend;
            vertex.unused = 0.0f;
        }
    }
}

// The arrays a draw computes for its particles, owned for that draw only.
struct AttributeStorage {
    DynamicArray<ColorRGBA32> colors{kMemParticles};
    DynamicArray<float> sizes{kMemParticles};
    DynamicArray<float> frames{kMemParticles};

    // Points out at this object's arrays, so the attributes are valid only while the storage
    // lives. Null frames tell WriteQuads that there is no animated sheet. On false the caller must
    // give up the draw, as out may be empty or only partly filled.
    bool Allocate(size_t count, bool withFrames, ParticleRenderAttributes& out) {
        if (!colors.resize_uninitialized(count) || !sizes.resize_uninitialized(count))
            return false;
        out.colors = colors.data();
        out.sizes = sizes.data();
        out.frames = nullptr;
        if (withFrames) {
            if (!frames.resize_uninitialized(count))
                return false;
            out.frames = frames.data();
        }
        return true;
    }
};

struct MeshSource {
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    const uint16_t* indices = nullptr;
    StrideIterator<Vector3f> positions{nullptr, 0};
    StrideIterator<Vector3f> normals{nullptr, 0};
    StrideIterator<Vector4f> tangents{nullptr, 0};
    StrideIterator<Vector2f> uvs{nullptr, 0};
    StrideIterator<ColorRGBA32> colors{nullptr, 0};
    bool hasNormals = false, hasTangents = false, hasUvs = false, hasColors = false;
};

} // namespace

void EnableRotationAxesForRendering(ParticleSystem& root) {
    ForEachDrawnSystem(root, [](ParticleSystem& system) { system.EnableRotationAxes(); });
}

// Sorts index pairs by integer key, turns the result into a destination per particle and then
// moves the particles in place. Without attributes given, the caller must compute them after the
// sort, or they would belong to the wrong particles.
void ParticleSystemRenderer::SortParticles(const Matrix4x4f& matrix, ParticleBuffer& particles,
                                           int32_t sortMode, ParticleRenderAttributes* attributes) {
    const size_t count = particles.GetCount();
    if (sortMode == kSortNone || count < 2)
        return;
    SortPair stackPairs[kStackSortKeys];
    DynamicArray<SortPair> heapPairs(kMemParticles);
    SortPair* pairs = stackPairs;
    if (count > kStackSortKeys) {
        if (!heapPairs.resize_uninitialized(count))
            return;
        pairs = heapPairs.data();
    }
    // Only the matrix's third row matters, since it yields the camera-space z. The translation is
    // left out because it adds the same amount to every key.
    const float m20 = matrix.Get(2, 0), m21 = matrix.Get(2, 1), m22 = matrix.Get(2, 2);
    for (size_t i = 0; i < count; ++i) {
        float key = 0.0f;
        if (sortMode == kSortByViewDepth) {
            const Vector3f& p = particles.position[i];
            // The camera looks down -z, so ascending order is far to near: z = -10 comes before z
            // = -2.
            key = p.x * m20 + p.y * m21 + p.z * m22;
        } else {
            // lifetime counts down: a start of 5 with 2 left is an age of 3. Negating the age puts
            // the oldest first.
            const float age = particles.startLifetime[i] - particles.lifetime[i];
            key = sortMode == kSortByAgeDescending ? -age : age;
        }
        pairs[i] = {ToSortKey(key), static_cast<uint32_t>(i)};
    }
    std::sort(pairs, pairs + count, [](const SortPair& a, const SortPair& b) { return a.first < b.first; });
    // destination[i]: where the particle now at i goes. The key slots are reused for it.
    for (size_t i = 0; i < count; ++i)
        pairs[pairs[i].second].first = static_cast<int32_t>(i);
    // Each swap sends one particle to its final place, so the work stays linear. Keys 30, 10, 20
    // give destinations 2, 0, 1; swapping 0 with 2 and then 0 with 1 leaves the order 10, 20, 30.
    for (size_t i = 0; i < count; ++i) {
        while (static_cast<size_t>(pairs[i].first) != i) {
            const size_t j = static_cast<size_t>(pairs[i].first);
            particles.SwapParticles(i, j);
            if (attributes != nullptr) {
                std::swap(attributes->colors[i], attributes->colors[j]);
                std::swap(attributes->sizes[i], attributes->sizes[j]);
                if (attributes->frames != nullptr)
                    std::swap(attributes->frames[i], attributes->frames[j]);
            }
            std::swap(pairs[i].first, pairs[j].first);
        }
    }
}

void ParticleSystemRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    // Update jobs must be finished first, because the draw reads the particle buffers and may sort
    // them in place.
    ParticleSystem::SyncJobs();
    ParticleSystem* system = SystemOnObject(GetGameObject());
    if (system == nullptr || GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    const size_t count = CountDrawnParticles(*system);
    if (count == 0)
        return;
    DrawParticles(*system, channels, nullptr, count);
}

// Gathers renderers into groups whose quads share one chunk and one draw call. Mesh renderers and
// those too large for a chunk are drawn on their own.
void ParticleSystemRenderer::RenderMultiple(const BatchInstance* instances, size_t count,
                                            const VertexChannelBindings& channels) {
    ParticleSystem::SyncJobs();
    if (GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    ParticleSystemRenderer* group[64];
    size_t counts[64];
    size_t members = 0, total = 0;
    for (size_t i = 0; i < count; ++i) {
        ParticleSystemRenderer* renderer = static_cast<ParticleSystemRenderer*>(instances[i].renderer);
        ParticleSystem* system = SystemOnObject(renderer->GetGameObject());
        if (system == nullptr)
            continue;
        const size_t particles = CountDrawnParticles(*system);
        // Mesh copies are not written into a shared chunk of quads.
        if (renderer->m_RenderMode == kRenderModeMesh) {
            if (particles != 0)
                renderer->DrawParticles(*system, channels, nullptr, particles);
            continue;
        }
        if (particles >= kGroupLimit) {
            DrawGroup(&renderer, &particles, 1, channels);
            continue;
        }
        // Flushes before the group would outgrow one chunk or its 64 entries: 5,000 particles
        // waiting and 400 more make 5,400, so the 5,000 are drawn first. The test must precede the
        // writes to group and counts.
        if (total + particles >= kGroupLimit || members == 64) {
            DrawGroup(group, counts, members, channels);
            members = 0;
            total = 0;
        }
        group[members] = renderer;
        counts[members] = particles;
        ++members;
        total += particles;
    }
    DrawGroup(group, counts, members, channels);
}

void ParticleSystemRenderer::DrawGroup(ParticleSystemRenderer* const* renderers, const size_t* counts,
                                       size_t n, const VertexChannelBindings& channels) {
    size_t total = 0;
    for (size_t i = 0; i < n; ++i)
        total += counts[i];
    if (n == 0 || total == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    if (renderers[0]->GetCustomProperties() != nullptr)
        renderers[0]->ApplyCustomPropertiesToDevice();
    // Only a group of one gets here, since RenderMultiple keeps shared groups within a chunk. A
    // null target makes DrawParticles split the work itself.
    if (total > kMaxParticlesPerChunk) {
        renderers[0]->DrawParticles(*SystemOnObject(renderers[0]->GetGameObject()), channels, nullptr, total);
        return;
    }
    const Matrix4x4f savedView = device.GetViewMatrix();
    DynamicVBO* vbo = device.GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    const uint32_t vertexCount = static_cast<uint32_t>(4 * total);
    if (vbo == nullptr ||
        !vbo->GetChunk(kQuadChannelMask, vertexCount, 0, kUnindexedQuads, &vertices, &indices))
        return;
    uint8_t* target = static_cast<uint8_t*>(vertices);
    // Each member fills its own stretch of the chunk. The step comes from the counted particles,
    // so a member has to write exactly counts[i] quads: 100 particles take 100 * 4 * 52 = 20,800
    // bytes.
    for (size_t i = 0; i < n; ++i) {
        if (counts[i] == 0)
            continue;
        renderers[i]->DrawParticles(*SystemOnObject(renderers[i]->GetGameObject()), channels, target,
                                    counts[i]);
        target += counts[i] * 4 * kVertexSize;
    }
    vbo->ReleaseChunk(vertexCount, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    // The vertices are already in camera space. The view is replaced only now because
    // DrawParticles reads it from the device for each member.
    device.SetViewMatrix(identity);
    vbo->DrawChunk(channels);
    if (n >= 2)
        device.AddBatchingStats(static_cast<uint32_t>(2 * total), vertexCount, static_cast<uint32_t>(n));
    device.SetViewMatrix(savedView);
}

// Picks the particle source, sorts it, computes colours and sizes, then writes quads or mesh
// copies. With a target it must neither draw nor change the view, since DrawGroup does both once
// for all members.
void ParticleSystemRenderer::DrawParticles(ParticleSystem& system, const VertexChannelBindings& channels,
                                           uint8_t* target, size_t count) {
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const bool meshMode = m_RenderMode == kRenderModeMesh;
    if (meshMode)
        EnableRotationAxesForRendering(system);

    // The particle source: the system's own buffer, or all drawn systems gathered in world space.
    ParticleBuffer combined;
    DynamicArray<uint8_t> block(kMemParticles);
    ParticleBuffer* particles = &system.GetParticles();
    AttributeStorage storage;
    ParticleRenderAttributes attributes;
    Matrix4x4f objectMatrix;
    objectMatrix.SetIdentity();
    // A count above the root's own particles means that children contribute, and everything is
    // copied into one buffer so that it can be sorted together.
    if (count > system.GetParticles().GetCount()) {
        // Comes before the size query and ViewOver, so that the block has room for the axes.
        if (meshMode)
            combined.EnableRotationAxes();
        if (!block.resize_uninitialized(count * combined.GetBytesPerParticle()) ||
            !storage.Allocate(count, false, attributes))
            return;
        combined.ViewOver(block.data(), count);
        size_t at = 0;
        ForEachDrawnSystem(system, [&](ParticleSystem& drawn) {
            const ParticleBuffer& source = drawn.GetParticles();
            // Capped to the room left, so no copy runs past the block.
            const size_t n = std::min(source.GetCount(), count - at);
            if (n == 0)
                return;
            for (size_t i = 0; i < n; ++i) {
                combined.position[at + i] = source.position[i];
                combined.velocity[at + i] = source.velocity[i];
                combined.animatedVelocity[at + i] = source.animatedVelocity[i];
                combined.rotation[at + i] = source.rotation[i];
                combined.size[at + i] = source.size[i];
                combined.color[at + i] = source.color[i];
                combined.randomSeed[at + i] = source.randomSeed[i];
                combined.lifetime[at + i] = source.lifetime[i];
                combined.startLifetime[at + i] = source.startLifetime[i];
                if (meshMode)
                    combined.axisOfRotation[at + i] =
                        source.UsesAxisOfRotation() ? source.axisOfRotation[i] : Vector3f(0, 1, 0);
            }
            // Local-space systems are moved into world space by their own pose, which is why
            // objectMatrix stays identity on this path.
            if (drawn.GetSettings().moveWithTransform) {
                const Matrix4x4f pose = PoseMatrixOf(drawn);
                for (size_t i = at; i < at + n; ++i) {
                    combined.position[i] = pose.MultiplyPoint3(combined.position[i]);
                    combined.velocity[i] = pose.MultiplyVector3(combined.velocity[i]);
                    combined.animatedVelocity[i] = pose.MultiplyVector3(combined.animatedVelocity[i]);
                    if (meshMode)
                        combined.axisOfRotation[i] = pose.MultiplyVector3(combined.axisOfRotation[i]);
                }
            }
            // Each system computes its own colours and sizes into its stretch of the arrays,
            // before sorting mixes the particles.
            drawn.ComputeRenderAttributes(attributes.colors + at, attributes.sizes + at, nullptr, 0, n);
            at += n;
        });
        count = at;
        particles = &combined;
        if (m_SortMode != kSortNone)
            SortParticles(savedView, combined, m_SortMode, &attributes);
    } else {
        if (system.GetSettings().moveWithTransform)
            objectMatrix = PoseMatrixOf(system);
        count = particles->GetCount();
        // Sorts the system's own buffer in place, so it must come before the attributes are
        // computed in the new order.
        if (m_SortMode != kSortNone)
            SortParticles(Multiply(savedView, objectMatrix), *particles, m_SortMode, nullptr);
        if (!storage.Allocate(count, system.GetUVModule().GetEnabled(), attributes))
            return;
        system.ComputeRenderAttributes(attributes.colors, attributes.sizes, attributes.frames, 0, count);
    }
    if (count == 0)
        return;

    if (meshMode) {
        if (target == nullptr)
            DrawMeshParticles(*particles, attributes, objectMatrix, channels);
        return;
    }

    QuadSetup setup;
    setup.mode = m_RenderMode;
    setup.objectToCamera = Multiply(savedView, objectMatrix);
    InvertMatrix4x4Affine(savedView, setup.cameraToWorld);
    setup.depthFactor = std::numeric_limits<float>::infinity();
    setup.sizeOffset = 0.0f;
    if (Camera* camera = GetRenderManager().GetCurrentCamera()) {
        const float width = camera->GetFarPlaneWorldWidth();
        if (camera->GetOrthographic()) {
            setup.depthFactor = 0.0f;
            // An orthographic view has one width at every depth: 20 units wide and a maximum of
            // 0.5 limit the size to 10.
            setup.sizeOffset = width * m_MaxParticleSize;
        } else {
            // The view widens linearly with distance. Width 100 at a far distance of 1000 and a
            // maximum of 0.5 give -0.05, which at z = -10 allows 0.5, half the view width there.
            setup.depthFactor = -(width * m_MaxParticleSize) / camera->GetFar();
        }
        // Stretching follows the motion relative to the camera, in camera space.
        setup.cameraVelocity = savedView.MultiplyVector3(camera->GetVelocity()) * m_CameraVelocityScale;
    }
    if (attributes.frames != nullptr) {
        system.GetUVModule().GetNumTiles(setup.tilesX, setup.tilesY);
        // SheetFrame divides by both counts, so neither may be 0.
        setup.tilesX = std::max(setup.tilesX, 1);
        setup.tilesY = std::max(setup.tilesY, 1);
    }
    // 0 to 1 becomes 0 to 90 degrees: at 0 the normals point outwards to the corners, and at 1
    // they all follow the facing direction.
    const float theta = m_NormalDirection * 1.57079633f;
    // At a full bend the weights are exact, so the four normals equal the facing direction.
    const bool facing = m_NormalDirection >= 1.0f;
    setup.cornerWeight = facing ? 0.0f : std::cos(theta) * (m_CachedMeshes[0] != nullptr ? 1.0f : 0.7071068f);
    setup.facingWeight = facing ? 1.0f : std::sin(theta);
    setup.velocityScale = m_VelocityScale;
    setup.lengthScale = m_LengthScale;
    if (m_RenderMode == kRenderModeHorizontal || m_RenderMode == kRenderModeVertical) {
        // World-space axes: flat on the ground plane, or for upright quads the world's y axis and
        // a horizontal one across the view.
        Vector3f a(-1, 0, 0), b(0, 0, 1);
        if (m_RenderMode == kRenderModeVertical) {
            b = Vector3f(0, 1, 0);
            const Vector3f view = setup.cameraToWorld.MultiplyVector3(Vector3f(0, 0, -1));
            const Vector3f flat(view.x, 0, view.z);
            const float length = Magnitude(flat);
            // Perpendicular to the horizontal view direction: looking along (0, 0, -1) gives (-1,
            // 0, 0). Looking straight up or down leaves no such direction, and a zero axis avoids
            // the division.
            a = length > 0.00001f ? Vector3f(flat.z / length, 0, -flat.x / length) : Vector3f(0, 0, 0);
        }
        setup.axisA = savedView.MultiplyVector3(a);
        setup.axisB = savedView.MultiplyVector3(b);
        const Vector3f facing = Cross(setup.axisA, setup.axisB);
        const float length = Magnitude(facing);
        setup.facingWorld =
            setup.cameraToWorld.MultiplyVector3(length > 0.0f ? facing * (1.0f / length) : Vector3f(0, 0, 0));
    }

    if (target != nullptr) {
        WriteQuads(target, *particles, attributes, 0, count, setup);
        return;
    }
    DynamicVBO* vbo = device.GetDynamicVBO();
    if (vbo == nullptr)
        return;
    Matrix4x4f identity;
    identity.SetIdentity();
    // 12,000 particles go out as chunks of 5,333, 5,333 and 1,334.
    for (size_t first = 0; first < count; first += kMaxParticlesPerChunk) {
        const size_t n = std::min(kMaxParticlesPerChunk, count - first);
        const uint32_t vertexCount = static_cast<uint32_t>(4 * n);
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!vbo->GetChunk(kQuadChannelMask, vertexCount, 0, kUnindexedQuads, &vertices, &indices))
            break;
        WriteQuads(static_cast<uint8_t*>(vertices), *particles, attributes, first, n, setup);
        vbo->ReleaseChunk(vertexCount, 0);
        // Identity only around the draw, as the quads are in camera space. Restoring the view in
        // each pass means that the early break above also leaves it as the caller set it.
        device.SetViewMatrix(identity);
        vbo->DrawChunk(channels);
        device.SetViewMatrix(savedView);
    }
}

// Copies whole meshes into shared chunks, one per particle, turned and scaled on the CPU. Unlike
// quads, the vertices stay in the particles' space, and the device applies objectMatrix and the
// view.
void ParticleSystemRenderer::DrawMeshParticles(const ParticleBuffer& particles,
                                               const ParticleRenderAttributes& attributes,
                                               const Matrix4x4f& objectMatrix,
                                               const VertexChannelBindings& channels) {
    MeshSource sources[kMaxMeshes];
    int n = 0;
    for (; n < kMaxMeshes; ++n) {
        const Mesh* mesh = m_CachedMeshes[n];
        // Only the unbroken run of usable slots from 0 takes part, so the choices below run from 0
        // to n - 1.
        if (mesh == nullptr || mesh->GetVertexCount() == 0 || m_CachedIndices[n].empty())
            break;
        const VertexData& data = mesh->GetVertexData();
        MeshSource& source = sources[n];
        source.vertexCount = static_cast<uint32_t>(mesh->GetVertexCount());
        source.indexCount = static_cast<uint32_t>(m_CachedIndices[n].size());
        source.indices = m_CachedIndices[n].data();
        source.positions = data.MakeStrideIterator<Vector3f>(kShaderChannelVertex);
        source.hasNormals = data.HasChannel(kShaderChannelNormal);
        source.hasTangents = data.HasChannel(kShaderChannelTangent);
        source.hasUvs = data.HasChannel(kShaderChannelTexCoord0);
        source.hasColors = data.HasChannel(kShaderChannelColor);
        if (source.hasNormals)
            source.normals = data.MakeStrideIterator<Vector3f>(kShaderChannelNormal);
        if (source.hasTangents)
            source.tangents = data.MakeStrideIterator<Vector4f>(kShaderChannelTangent);
        if (source.hasUvs)
            source.uvs = data.MakeStrideIterator<Vector2f>(kShaderChannelTexCoord0);
        if (source.hasColors)
            source.colors = data.MakeStrideIterator<ColorRGBA32>(kShaderChannelColor);
    }
    if (n == 0)
        return;
    const uint32_t normalBit = 1u << kShaderChannelNormal, tangentBit = 1u << kShaderChannelTangent;
    // Normals and tangents are written only when the channel bindings ask for them, and tangents
    // bring normals along. The write loop must follow this mask exactly, or the vertex stride
    // would be wrong.
    uint32_t normalTangentMask = channels.sourceMask & (normalBit | tangentBit);
    if (normalTangentMask & tangentBit)
        normalTangentMask |= normalBit;
    const bool withNormals = (normalTangentMask & normalBit) != 0;
    const bool withTangents = (normalTangentMask & tangentBit) != 0;
    const uint32_t mask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) |
                          (1u << kShaderChannelTexCoord0) | normalTangentMask;

    // Each particle's mesh, chosen once.
    const size_t count = particles.GetCount();
    DynamicArray<uint8_t> choice(kMemParticles);
    if (!choice.resize_uninitialized(count))
        return;
    for (size_t p = 0; p < count; ++p) {
        // Depends only on the particle's seed, so a particle keeps its mesh from frame to frame
        // while n stays the same.
        const float r = ParticleRandom01(particles.randomSeed[p], kMeshRandomConstant);
        int chosen = 0;
        for (int i = 0; i < n; ++i) {
            // Splits 0 to 1 into n equal ranges: with three meshes, 0.5 falls between 0.333 and
            // 0.667 and picks mesh 1. A value on a border goes to the lower one.
            if (static_cast<float>(i) / n <= r && r <= static_cast<float>(i + 1) / n) {
                chosen = i;
                break;
            }
        }
        choice[p] = static_cast<uint8_t>(chosen);
    }

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    DynamicVBO* vbo = device.GetDynamicVBO();
    if (vbo == nullptr)
        return;
    size_t next = 0;
    while (next < count) {
        // A chunk closes before a mesh would take it past what 16-bit indices address.
        uint32_t vertices = 0, indices = 0;
        size_t end = next;
        // Meshes of 1,000 vertices and 1,500 indices close a chunk after 22 particles, at 33,000
        // indices. The first particle is always accepted, so the outer loop moves on even for a
        // huge mesh.
        while (end < count && vertices < kMaxMeshChunkVertices && indices < kMaxMeshChunkIndices) {
            const MeshSource& source = sources[choice[end]];
            if (end > next && vertices + source.vertexCount > kMaxMeshChunkVertices)
                break;
            vertices += source.vertexCount;
            indices += source.indexCount;
            ++end;
        }
        void* vertexMemory = nullptr;
        void* indexMemory = nullptr;
        if (!vbo->GetChunk(mask, vertices, indices, DynamicVBO::kTriangles, &vertexMemory, &indexMemory))
            return;
        uint8_t* out = static_cast<uint8_t*>(vertexMemory);
        uint16_t* outIndices = static_cast<uint16_t*>(indexMemory);
        uint32_t base = 0;
        for (size_t p = next; p < end; ++p) {
            const MeshSource& source = sources[choice[p]];
            Vector3f axis = particles.UsesAxisOfRotation() ? particles.axisOfRotation[p] : Vector3f(0, 1, 0);
            const float axisLength = Magnitude(axis);
            // An axis too short to normalise falls back to up, as does a buffer without axes.
            axis = axisLength > 0.00001f ? axis * (1.0f / axisLength) : Vector3f(0, 1, 0);
            Matrix3x3f rotation;
            rotation.SetAxisAngle(axis, particles.rotation[p]);
            const float size = attributes.sizes[p];
            const Vector3f& position = particles.position[p];
            const ColorRGBA32 tint = attributes.colors[p];
            for (uint32_t v = 0; v < source.vertexCount; ++v) {
                const Vector3f turned = rotation.MultiplyVector3(source.positions.Get(v));
                const Vector3f placed = turned * size + position;
                // Fields are packed in channel order: position, normal, colour, texture
                // coordinate, tangent. memcpy puts up with any alignment of the byte pointer.
                std::memcpy(out, &placed, sizeof(Vector3f));
                out += sizeof(Vector3f);
                if (withNormals) {
                    // A mesh lacking a requested channel writes zeros, so the stride stays the
                    // same for all meshes in the chunk.
                    const Vector3f normal = source.hasNormals
                                                ? rotation.MultiplyVector3(source.normals.Get(v))
                                                : Vector3f(0, 0, 0);
                    std::memcpy(out, &normal, sizeof(Vector3f));
                    out += sizeof(Vector3f);
                }
                ColorRGBA32 meshColor;
                if (source.hasColors)
                    meshColor = source.colors.Get(v);
                else
                    meshColor.r = meshColor.g = meshColor.b = meshColor.a = 255;
                ColorRGBA32 color;
                // Multiplies two bytes without dividing by 255: a mesh value of 255 keeps a tint
                // of 200 (256 * 200 >> 8), 127 halves it to 100, and 0 gives 0.
                color.r = static_cast<uint8_t>(((meshColor.r + 1) * tint.r) >> 8);
                color.g = static_cast<uint8_t>(((meshColor.g + 1) * tint.g) >> 8);
                color.b = static_cast<uint8_t>(((meshColor.b + 1) * tint.b) >> 8);
                color.a = static_cast<uint8_t>(((meshColor.a + 1) * tint.a) >> 8);
                std::memcpy(out, &color, sizeof(ColorRGBA32));
                out += sizeof(ColorRGBA32);
                const Vector2f uv = source.hasUvs ? source.uvs.Get(v) : Vector2f{0, 0};
                std::memcpy(out, &uv, sizeof(Vector2f));
                out += sizeof(Vector2f);
                if (withTangents) {
                    Vector4f tangent{0, 0, 0, 0};
                    if (source.hasTangents) {
                        const Vector4f t = source.tangents.Get(v);
                        const Vector3f direction = rotation.MultiplyVector3(Vector3f(t.x, t.y, t.z));
                        tangent = Vector4f{direction.x, direction.y, direction.z, t.w};
                    }
                    std::memcpy(out, &tangent, sizeof(Vector4f));
                    out += sizeof(Vector4f);
                }
            }
            // The indices count from the mesh's own first vertex, so base shifts them to where
            // this copy starts in the chunk.
            for (uint32_t i = 0; i < source.indexCount; ++i)
                *outIndices++ = static_cast<uint16_t>(source.indices[i] + base);
            base += source.vertexCount;
        }
        vbo->ReleaseChunk(vertices, indices);
        device.SetViewMatrix(savedView);
        device.SetWorldMatrix(objectMatrix);
        vbo->DrawChunk(channels);
        next = end;
    }
}

} // namespace Orvex
