/*
 * Turns an emitter's particles into view-space quads on the CPU and draws them in one dynamic
 * chunk. Render finds the emitter, sorts its particles when the mode asks for it, and has
 * WriteQuads fill the chunk; the device then draws with an identity view matrix, because the
 * vertices already carry the view transform. WriteQuads gathers what holds for the whole draw in a
 * DrawSetup, then builds four corners a particle. The sort buffers are shared without a lock, so
 * two sorts must not run at once.
 */
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/VectorUnitKernels.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"
#include "Runtime/Particles/Legacy/ParticleRenderer.h"
#include "Runtime/Particles/UnindexedQuads.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvex {

namespace {

struct QuadVertex {
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float u, v;
};
static_assert(sizeof(QuadVertex) == ParticleRenderer::kVertexSize, "a legacy quad vertex is 36 bytes");

struct SortEntry {
    float key;
    uint32_t index;
};

// Shared by every legacy renderer and kept between draws; only ever grows.
std::vector<SortEntry> g_SortKeys;
// Grows together with g_SortKeys, whose size alone is checked before both are used.
std::vector<Particle> g_SortScratch;

struct DrawSetup {
    Matrix4x4f toView;
    Vector3f cameraVelocity;
    // The size limit at view depth z is a + b × z.
    float a = 0.0f, b = 0.0f;
    Vector3f right, up;
    float totalFrames = 0.0f;
};

float Limited(float size, float limit) {
    return limit < size ? limit : size;
}

// Back to front by view depth; equal depths keep their order.
void SortBackToFront(ParticleArray& particles, const Matrix4x4f& toView) {
    const size_t count = particles.size();
    if (count < 2)
        return;
    if (g_SortKeys.size() < count) {
        g_SortKeys.resize(count);
        g_SortScratch.resize(count);
    }
    // The row's translation is left out: adding the same amount to every key can't change the
    // order.
    const float m20 = toView.Get(2, 0), m21 = toView.Get(2, 1), m22 = toView.Get(2, 2);
    for (size_t i = 0; i < count; ++i) {
        const Vector3f& p = particles[i].position;
        g_SortKeys[i] = SortEntry{m20 * p.x + m21 * p.y + m22 * p.z, static_cast<uint32_t>(i)};
    }
    // The view looks down negative z, so ascending keys put the farthest first: -20 comes before
    // -5.
    std::stable_sort(g_SortKeys.begin(), g_SortKeys.begin() + static_cast<std::ptrdiff_t>(count),
                     [](const SortEntry& l, const SortEntry& r) { return l.key < r.key; });
    // Copied out whole first; permuting in place would overwrite particles still to be read.
    std::memcpy(static_cast<void*>(g_SortScratch.data()), particles.data(), count * sizeof(Particle));
    for (size_t i = 0; i < count; ++i)
        particles[i] = g_SortScratch[g_SortKeys[i].index];
}

// Corners run top left, top right, bottom right, bottom left, matching the billboard corners in
// WriteQuads.
void FrameCoordinates(const Particle& p, const DrawSetup& setup, int32_t frameCount, const UVFrame* frames,
                      float (&uv)[4][2]) {
    if (frameCount < 1) {
        const float fixed[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        std::memcpy(uv, fixed, sizeof(uv));
        return;
    }
    // A zero startEnergy can give infinity or NaN; the next line makes positive infinity 1 and NaN
    // 0.
    float life = p.energy / p.startEnergy;
    life = life > 0.0f ? std::min(life, 1.0f) : 0.0f;
    // The modulo repeats the cycles and keeps the index inside the table. With 16 frames and 2
    // cycles totalFrames is 32; at a quarter of life left, 32 × 0.75 = 24, and 24 % 16 picks frame
    // 8.
    const uint32_t frame = SaturatingToUInt32(setup.totalFrames * (1.0f - life)) % static_cast<uint32_t>(frameCount);
    const UVFrame& f = frames[frame];
    uv[0][0] = f.x, uv[0][1] = f.y + f.height;
    uv[1][0] = f.x + f.width, uv[1][1] = f.y + f.height;
    uv[2][0] = f.x + f.width, uv[2][1] = f.y;
    uv[3][0] = f.x, uv[3][1] = f.y;
}

} // namespace

// target must hold four vertices for every particle. The result counts particles, not vertices.
// Particles are written in their present order, so sorting has to come before.
size_t ParticleRenderer::WriteQuads(ParticleEmitter& emitter, const Matrix4x4f& viewMatrix, uint8_t* target) {
    const ParticleArray& particles = emitter.GetParticles();
    const ParticleEmitterInfo& info = emitter.GetInfo();
    DrawSetup setup;
    const Transform& transform = GetTransform();
    if (info.useWorldSpace) {
        setup.toView = viewMatrix;
    } else {
        const Matrix4x4f pose = transform.GetLocalToWorldMatrixNoScale();
        MultiplyMatrices4x4(viewMatrix, pose, setup.toView);
    }
    const Camera* camera = GetRenderManager().GetCurrentCamera();
    setup.cameraVelocity = Vector3f();
    if (camera != nullptr) {
        // Stretching follows the motion relative to the camera, in the particles' space.
        setup.cameraVelocity = info.useWorldSpace ? camera->GetVelocity()
                                                  : transform.InverseTransformDirection(camera->GetVelocity());
        // The limit is a share of the visible width, which is the same at every depth in an
        // orthographic view and grows with distance in perspective. z is negative ahead of the
        // camera, hence the minus: far width 200, far distance 100 and maximum 0.25 give b = -0.5,
        // so at z = -10 the limit is 5.
        const float width = const_cast<Camera*>(camera)->GetFarPlaneWorldWidth();
        if (camera->GetOrthographic())
            setup.a = width * m_MaxParticleSize;
        else
            setup.b = -width * m_MaxParticleSize / camera->GetFar();
    } else {
        setup.a = std::numeric_limits<float>::infinity();
    }
    if (m_StretchParticles == kHorizontalBillboard) {
        setup.right = Vector3f(1, 0, 0);
        setup.up = Vector3f(0, 0, 1);
    } else if (m_StretchParticles == kVerticalBillboard) {
        const GameObject* cameraObject = camera != nullptr ? camera->GetGameObject() : nullptr;
        const Transform* cameraTransform = cameraObject != nullptr ? cameraObject->GetTransformComponent() : nullptr;
        Matrix3x3f rotation;
        if (cameraTransform != nullptr)
            QuaternionToMatrix3x3(cameraTransform->GetRotation(), rotation);
        else
            rotation.SetIdentity();
        // Only the camera's heading counts: forward (0, 0, 1) gives right (1, 0, 0). Looking
        // straight up or down leaves no heading; the zero vector avoids the division but gives
        // quads without width.
        const Vector3f f = rotation.MultiplyVector3(Vector3f(0, 0, 1));
        const float length = std::sqrt(f.z * f.z + f.x * f.x);
        setup.right = length > 0.00001f ? Vector3f(f.z, 0, -f.x) / length : Vector3f();
        setup.up = Vector3f(0, 1, 0);
    }
    setup.totalFrames = static_cast<float>(SaturatingToUInt32(static_cast<float>(m_UVFrameCount) * m_UVAnimation.cycles));

    // The sorted mode differs only in particle order and the vertical one only in its axes, so
    // each shares another mode's geometry.
    int32_t mode = m_StretchParticles;
    if (mode == kSortedBillboard)
        mode = kBillboard;
    else if (mode == kVerticalBillboard)
        mode = kHorizontalBillboard;
    const Matrix4x4f& m = setup.toView;
    bool rotated = false;
    auto* out = reinterpret_cast<QuadVertex*>(target);
    for (const Particle& p : particles) {
        Vector3f c[4];
        const float s = p.size;
        if (mode == kBillboard) {
            const Vector3f centre = m.MultiplyPoint3(p.position);
            const float h = Limited(s, setup.a + setup.b * centre.z) * 0.5f;
            float offsets[4][2] = {{-h, h}, {h, h}, {h, -h}, {-h, -h}};
            // Stays set after the first turned particle; later ones with zero rotation get cosine
            // 1 and sine 0, which change nothing.
            rotated = rotated || p.rotation != 0.0f;
            if (rotated) {
                const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
                for (auto& o : offsets) {
                    const float dx = o[0], dy = o[1];
                    o[0] = dx * cs + dy * sn;
                    o[1] = -dx * sn + dy * cs;
                }
            }
            for (int k = 0; k < 4; ++k)
                c[k] = Vector3f(centre.x + offsets[k][0], centre.y + offsets[k][1], centre.z);
        } else if (mode == kStretched || mode == kStretchedTrail) {
            const Vector3f relative = p.velocity - setup.cameraVelocity * m_CameraVelocityScale;
            // The stretch is speed × m_VelocityScale + size × m_LengthScale long: at speed 4,
            // scales 0.5 and 2 and size 1 it is 2 + 2 = 4. Near zero speed there is no direction,
            // so it is zero.
            const float speed2 = SqrMagnitude(relative);
            const Vector3f stretch = speed2 > 0.00001f
                                         ? relative * (m_VelocityScale + s * m_LengthScale / std::sqrt(speed2))
                                         : Vector3f();
            const Vector3f a = m.MultiplyPoint3(p.position);
            // One mode reaches ahead of the particle, the other trails behind it.
            const Vector3f b = m.MultiplyPoint3(mode == kStretched ? p.position + stretch : p.position - stretch);
            const float h = Limited(s, setup.a + setup.b * b.z) * 0.5f;
            float nx = 0.0f, ny = 0.0f;
            if (mode == kStretched) {
                float dx = b.x - a.x, dy = b.y - a.y;
                // Motion straight along the view has no length on screen; a fixed direction keeps
                // the division below defined.
                if (dx * dx + dy * dy < 0.00001f)
                    dx = 1.0f, dy = 0.0f;
                const float length = std::sqrt(dx * dx + dy * dy);
                nx = -dy * h / length;
                ny = dx * h / length;
            } else {
                const Vector3f d = b - a;
                // The x and y of d × a, which is perpendicular to both the trail and the line from
                // the eye at the origin, so the strip faces the viewer. A trail pointing at the
                // eye gets no width.
                const float cx = d.y * a.z - d.z * a.y, cy = d.z * a.x - d.x * a.z;
                const float length = std::sqrt(cx * cx + cy * cy);
                if (length > 0.0f)
                    nx = cx * h / length, ny = cy * h / length;
            }
            c[0] = Vector3f(a.x + nx, a.y + ny, a.z);
            c[1] = Vector3f(b.x + nx, b.y + ny, b.z);
            c[2] = Vector3f(b.x - nx, b.y - ny, b.z);
            c[3] = Vector3f(a.x - nx, a.y - ny, a.z);
        } else if (mode == kHorizontalBillboard) {
            const Vector3f& R = setup.right;
            const Vector3f& U = setup.up;
            const float depth = m.MultiplyPoint3(p.position).z;
            rotated = rotated || p.rotation != 0.0f;
            if (rotated) {
                const float h = Limited(s, setup.a + setup.b * depth) * 0.5f;
                const float cs = std::cos(p.rotation), sn = std::sin(p.rotation);
                c[0] = m.MultiplyPoint3(p.position + (R * cs + U * sn) * h);
                c[1] = m.MultiplyPoint3(p.position + (R * -sn + U * cs) * h);
                c[2] = m.MultiplyPoint3(p.position - (R * cs + U * sn) * h);
                c[3] = m.MultiplyPoint3(p.position + (R * sn - U * cs) * h);
            } else {
                // 0.7071 × s is half the diagonal of a square of side s, so the limit is taken at
                // the greatest depth a corner could reach: about 1.41 past the centre for s = 2.
                const float h = Limited(s, setup.a + setup.b * (depth - 0.70710677f * s)) * 0.5f;
                c[0] = m.MultiplyPoint3(p.position + (U - R) * h);
                c[1] = m.MultiplyPoint3(p.position + (R + U) * h);
                c[2] = m.MultiplyPoint3(p.position + (R - U) * h);
                c[3] = m.MultiplyPoint3(p.position + (-R - U) * h);
            }
        }
        float uv[4][2];
        FrameCoordinates(p, setup, m_UVFrameCount, m_UVFrames.data(), uv);
        for (int k = 0; k < 4; ++k)
            *out++ = QuadVertex{c[k], Vector3f(0, 0, 1), p.color, uv[k][0], uv[k][1]};
    }
    return particles.size();
}

void ParticleRenderer::Render(int32_t, const VertexChannelBindings& channels) {
    ParticleEmitter* emitter = FindEmitter();
    if (emitter == nullptr || emitter->GetParticles().empty())
        return;
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    if (m_StretchParticles == kSortedBillboard) {
        // Built as in WriteQuads, so the sort sees the depths that are drawn. The emitter's own
        // array stays reordered afterwards.
        Matrix4x4f toView = savedView;
        if (!emitter->GetInfo().useWorldSpace)
            MultiplyMatrices4x4(savedView, GetTransform().GetLocalToWorldMatrixNoScale(), toView);
        SortBackToFront(emitter->GetParticles(), toView);
    }
    DynamicVBO* vbo = device.GetDynamicVBO();
    const uint32_t vertexCount = static_cast<uint32_t>(emitter->GetParticles().size() * 4);
    void* vertices = nullptr;
    void* indices = nullptr;
    // A refused chunk can simply return: the device's view matrix hasn't been changed yet.
    if (vbo == nullptr || !vbo->GetChunk(kChannelMask, vertexCount, 0, kUnindexedQuads, &vertices, &indices))
        return;
    WriteQuads(*emitter, savedView, static_cast<uint8_t*>(vertices));
    vbo->ReleaseChunk(vertexCount, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    device.SetViewMatrix(identity);
    if (GetCustomProperties() != nullptr)
        ApplyCustomPropertiesToDevice();
    vbo->DrawChunk(channels);
    // The view matrix is device state; without this, later draws would inherit the identity.
    device.SetViewMatrix(savedView);
}

} // namespace Orvex
