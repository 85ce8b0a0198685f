// The hottest matrix and vertex loops, written for the four-lane vector unit. Every result is
// fixed bit for bit by its order of single-precision multiplies and adds (never fused).
#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvex {

struct Matrix4x4f;

// Each block operation reads all its inputs before writing, so out may be one of the inputs.
void CopyMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination);
void TransposeMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination);
void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out);
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count);
// out[i] = base · (a[i] · b[i]).
void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, size_t count);

// Bakes interleaved vertices into a packed stream: position, normal (groups 1, 2), the extra bytes
// copied from extraData, tangent (group 2, read at tangent). All source pointers advance by stride.
using TransformVerticesKernel = void (*)(const void* positionStart, const void* positionEnd,
                                         const void* extraData, const Matrix4x4f& matrix, void* out,
                                         size_t stride, const void* tangent);
// Index group · 6 + (colour ? 1 : 0) + (uv0 ? 2 : 0) + (uv1 ? 2 : 0); extra bytes 0, 4, ... 20.
extern const TransformVerticesKernel TransformVerticesKernelTable[18];

// Source vertices of 20 bytes (position, uv); member 0 writes position, colour, uv; member 1 adds
// the normal −c2 after the position; member 2 also appends the tangent (c0.xyz, −1).
using TransformSpriteVerticesKernel = void (*)(const void* sourceStart, const void* sourceEnd,
                                               const Matrix4x4f& matrix, void* out, uint32_t color);
extern const TransformSpriteVerticesKernel TransformSpriteVerticesKernelTable[3];

// Source and output vertices are packed alike: position, normal, tangent as the member's channels
// say. influences holds one int32 index, a BoneInfluence2 or a BoneInfluence per vertex; indices
// must name bones of the array.
using SkinVerticesKernel = void (*)(const Matrix4x4f* bones, const void* sourceStart, const void* sourceEnd,
                                    const void* influences, void* out);
// [bones per vertex 1, 2, 4][channels: position; position and normal; position, normal, tangent].
extern const SkinVerticesKernel SkinVerticesKernelTable[3][3];

} // namespace Orvex
