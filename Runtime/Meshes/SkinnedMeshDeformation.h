// Runtime/Meshes/SkinnedMeshDeformation.h
#pragma once
// The processor's deformation of a skinned mesh: blend shapes added to the rest pose, then up to
// four bone matrices per vertex.
#include <cstdint>

namespace Orvex {

struct SkinMeshInfo;

// Blend shapes, then bones; with neither the source is copied as it stands.
void DeformSkinnedMesh(SkinMeshInfo& info);
// The same as a job of the job scheduler.
void* DeformSkinnedMeshJob(void* info);

// The source copied to output (source stride × vertex count bytes), then every active channel's
// frames added at their interpolated weights.
void ApplyBlendShapes(const SkinMeshInfo& info, uint8_t* output);
// One frame's deltas at weight (at most 1); nothing at or below 0.0001.
void ApplyBlendShapeFrame(int32_t frame, float weight, const SkinMeshInfo& info, uint8_t* output);

// The vector-unit kernels; false when the layout is not theirs (tangents without normals, or
// strides and offsets other than the packed position, normal, tangent vertex).
bool SkinMeshOptimized(const SkinMeshInfo& info);
// The same results in portable code for any strides and offsets.
void SkinMeshGeneric(const SkinMeshInfo& info);

} // namespace Orvex
