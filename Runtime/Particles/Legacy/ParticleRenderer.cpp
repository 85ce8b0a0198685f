/*
 * Prepares what drawing the emitter's particles needs: bounds in local and world space, the table
 * of texture sheet frames, and visibility. The emitter on the same game object is looked up anew
 * each time, and its array and info record are only read. UpdateSceneMembership shows the renderer
 * while there are particles and reports changed bounds; UpdateLocalAABB computes both boxes, and
 * UpdateTransformInfo copies them into the transform info.
 */
#include "Runtime/Particles/Legacy/ParticleRenderer.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Runtime/Particles/Legacy/ParticleEmitter.h"

namespace Orvex {

ORVEX_IMPLEMENT_CLASS(ParticleRenderer, ParticleRenderer::kClassID, Renderer::kClassID)

ParticleRenderer::ParticleRenderer(MemLabelId label, ObjectCreationMode mode)
    : Renderer(label, mode, kRendererParticle), m_UVFrames(kMemParticles) {
    // Starts hidden; UpdateSceneMembership shows it once the emitter has particles.
    SetVisible(false);
}

ParticleEmitter* ParticleRenderer::FindEmitter() const {
    const GameObject* gameObject = GetGameObject();
    return gameObject != nullptr
               ? static_cast<ParticleEmitter*>(gameObject->QueryComponentDerivedFrom(ParticleEmitter::kClassID))
               : nullptr;
}

void ParticleRenderer::OnLoaded(int32_t awakeMode) {
    Renderer::OnLoaded(awakeMode);
    // The frame table is not serialized in itself but derived from the tile counts, so it is built
    // once they are loaded.
    RebuildUVFrames();
}

void ParticleRenderer::CheckConsistency() {
    Renderer::CheckConsistency();
    // Written as a negated comparison so that NaN also becomes 0; a plain test for less than 0
    // would let it through.
    if (!(m_MaxParticleSize > 0.0f))
        m_MaxParticleSize = 0.0f;
    if (m_UVAnimation.xTile <= 1)
        m_UVAnimation.xTile = 1;
    if (m_UVAnimation.yTile <= 1)
        m_UVAnimation.yTile = 1;
    if (!(m_UVAnimation.cycles > 0.0f))
        m_UVAnimation.cycles = 0.0f;
}

void ParticleRenderer::Reset() {
    m_StretchParticles = kBillboard;
    m_LengthScale = 2.0f;
    m_VelocityScale = 0.0f;
    m_MaxParticleSize = 0.25f;
    m_UVAnimation = UVAnimation();
    m_CameraVelocityScale = 0.0f;
}

void ParticleRenderer::TransferWrite(BinaryTransferWriter& transfer) {
    Renderer::TransferWrite(transfer);
    Transfer(transfer);
}

void ParticleRenderer::TransferRead(BinaryTransferReader& transfer) {
    Renderer::TransferRead(transfer);
    Transfer(transfer);
}

void ParticleRenderer::TransferRemap(RemapPPtrTransfer& transfer) {
    Renderer::TransferRemap(transfer);
}

void ParticleRenderer::TransferTypeTree(TypeTreeTransfer& transfer) {
    // The named field encloses the base's fields and this class's own, so BeginField and EndField
    // must stay paired around both calls.
    transfer.BeginField("Base", "ParticleRenderer", this, kMetaNone);
    Renderer::TransferTypeTree(transfer);
    Transfer(transfer);
    transfer.EndField();
}

void ParticleRenderer::RebuildUVFrames() {
    UVAnimation& uv = m_UVAnimation;
    if (uv.xTile <= 0)
        uv.xTile = 1;
    if (uv.yTile <= 0)
        uv.yTile = 1;
    // In 64 bits: two large tile counts from a file overflowed and sized an unbounded table.
    const int64_t frames = static_cast<int64_t>(uv.xTile) * uv.yTile;
    m_UVFrames.clear();
    // Zero stands for no table. It stays so for a single tile, an oversized sheet or a failed
    // allocation, and is raised only once the array has its full size.
    m_UVFrameCount = 0;
    if (frames > kMaxUVFrames) {
        ReportLogMessage("The particle renderer's texture sheet has too many frames to animate", 0, "", 0,
                         kLogWarning, GetInstanceID(), 0);
        return;
    }
    if (frames == 1 || !m_UVFrames.resize_uninitialized(static_cast<size_t>(frames)))
        return;
    m_UVFrameCount = static_cast<int32_t>(frames);
    const float width = 1.0f / static_cast<float>(uv.xTile);
    const float height = 1.0f / static_cast<float>(uv.yTile);
    for (int32_t i = 0; i < m_UVFrameCount; ++i) {
        // Frames run left to right from the top row, while v counts from the bottom. On a sheet of
        // 4 by 2, frame 5 is row 1, column 1, with its corner at u = 0.25 and v = 0.5 − 0.5 = 0.
        const int32_t row = i / uv.xTile;
        const int32_t column = i - row * uv.xTile;
        m_UVFrames[static_cast<size_t>(i)] =
            UVFrame{static_cast<float>(column) * width, (1.0f - height) - static_cast<float>(row) * height, width, height};
    }
}

void ParticleRenderer::AdjustBoundsForStretch(const ParticleEmitter& emitter, Vector3f& min, Vector3f& max) const {
    for (const Particle& p : emitter.GetParticles()) {
        const float speed2 = SqrMagnitude(p.velocity);
        // Also avoids dividing by a speed near 0; such a particle has no direction to stretch
        // along.
        if (!(speed2 > 0.00001f))
            continue;
        // The trail's length is speed × m_VelocityScale + m_LengthScale × size. With scales 0 and
        // 2, size 0.5 and speed 4 it reaches 1 unit behind the particle. The head needs no step
        // here, as the caller starts from bounds built from the positions.
        const Vector3f tail = p.position - p.velocity * (m_VelocityScale + m_LengthScale * p.size / std::sqrt(speed2));
        min = Vector3f(std::min(min.x, tail.x), std::min(min.y, tail.y), std::min(min.z, tail.z));
        max = Vector3f(std::max(max.x, tail.x), std::max(max.y, tail.y), std::max(max.z, tail.z));
    }
}

void ParticleRenderer::UpdateLocalAABB() {
    const ParticleEmitter* emitter = FindEmitter();
    if (emitter == nullptr) {
        m_LocalAABB = m_WorldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
    } else {
        const ParticleEmitterInfo& info = emitter->GetInfo();
        Vector3f min = info.boundsMin, max = info.boundsMax;
        if (m_StretchParticles == kStretchedTrail)
            AdjustBoundsForStretch(*emitter, min, max);
        // Half the diagonal of a square of the largest size, so a particle turned to any angle
        // still fits: size 1 adds about 0.707 on each side.
        const float r = info.maxAnimatedSize * 0.70710677f;
        min -= Vector3f(r, r, r);
        max += Vector3f(r, r, r);
        const AABB box((min + max) * 0.5f, (max - min) * 0.5f);
        const Transform& transform = GetTransform();
        // The box is already in the space the particles are simulated in, so only the other one is
        // derived, from position and rotation without scale.
        if (info.useWorldSpace) {
            m_WorldAABB = box;
            InverseTransformAABBByPose(box, transform.GetPosition(), transform.GetRotation(), m_LocalAABB);
        } else {
            m_LocalAABB = box;
            TransformAABBByPose(box, transform.GetPosition(), transform.GetRotation(), m_WorldAABB);
        }
    }
    GetTransformInfoForUpdate().localAABB = m_LocalAABB;
}

void ParticleRenderer::UpdateTransformInfo() {
    // The base runs first, because the two boxes set below must replace any it has stored.
    Renderer::UpdateTransformInfo();
    // The particles' box is already in world space (or posed without scale): no matrix applies.
    TransformInfo& info = GetTransformInfoForUpdate();
    info.localAABB = m_LocalAABB;
    info.worldAABB = m_WorldAABB;
}

void ParticleRenderer::UpdateSceneMembership() {
    if (const ParticleEmitter* emitter = FindEmitter()) {
        const bool hasParticles = !emitter->GetParticles().empty();
        SetVisible(hasParticles);
        if (hasParticles)
            BoundsChanged();
    } else {
        // With no emitter there is nothing to follow, so the renderer drops out until an emitter's
        // update queues it again.
        SetInUpdateList(false);
    }
    Renderer::UpdateSceneMembership();
}

} // namespace Orvex
