/*
 * Multiplies matrices and runs vertex streams through them, four lanes at a time. A matrix is
 * loaded into registers as Columns, and the helpers work on those columns until the result is
 * stored. The vertex kernels walk from a start to an end pointer and append to a packed output
 * through a running pointer, which the store helpers return advanced. Their template arguments fix
 * the vertex layout at compile time, so the loops do not test it per vertex; callers pick an
 * instance from the tables at the end. The order of the additions differs between kernels and is
 * part of each result.
 */
#include "Runtime/Core/Math/VectorUnitKernels.h"

#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Core/Math/Matrix4x4.h"

#include <xmmintrin.h>

#include <cstdint>
#include <cstring>

namespace Orvex {
namespace {

// Vertex data is addressed through byte strides, so every access goes through memcpy. The helpers
// are forced inline: the compiler otherwise calls them and spills the matrix on every vertex.
struct Columns {
    __m128 c0, c1, c2, c3;
};

// The 16 floats lie column after column, so each group of four is one column and c3 is the
// translation. The unaligned loads ask nothing of the matrix's address.
[[gnu::always_inline]] inline Columns LoadColumns(const Matrix4x4f& m) {
    return {_mm_loadu_ps(m.m_Data), _mm_loadu_ps(m.m_Data + 4), _mm_loadu_ps(m.m_Data + 8),
            _mm_loadu_ps(m.m_Data + 12)};
}

[[gnu::always_inline]] inline void StoreColumns(const Columns& c, Matrix4x4f& m) {
    _mm_storeu_ps(m.m_Data, c.c0);
    _mm_storeu_ps(m.m_Data + 4, c.c1);
    _mm_storeu_ps(m.m_Data + 8, c.c2);
    _mm_storeu_ps(m.m_Data + 12, c.c3);
}

[[gnu::always_inline]] inline float LoadFloat(const unsigned char* p) {
    float f;
    std::memcpy(&f, p, sizeof(f));
    return f;
}

[[gnu::always_inline]] inline __m128 Splat(const unsigned char* p) {
    return _mm_set1_ps(LoadFloat(p));
}

// Through an integer so the address past the stream's end is never formed as a pointer into it.
[[gnu::always_inline]] inline void Prefetch(const void* p, size_t ahead) {
    _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(p) + ahead), _MM_HINT_T0);
}

// Writes the first `lanes` lanes; nothing past them is touched.
[[gnu::always_inline]] inline unsigned char* StoreLanes(unsigned char* out, __m128 v, size_t lanes) {
    // The detour through a local array is what limits the write: a direct four-lane store of a
    // position would also write the 4 bytes after it, which at the last vertex may lie past the
    // buffer.
    float lane[4];
    _mm_storeu_ps(lane, v);
    std::memcpy(out, lane, lanes * sizeof(float));
    return out + lanes * sizeof(float);
}

// a·b column by column: a.c0·b(0, j), then + a.c1·b(1, j), + a.c2·b(2, j), + a.c3·b(3, j).
[[gnu::always_inline]] inline Columns Multiply(const Columns& a, const float* b) {
    // The four result columns are collected before anything is stored, and b is read only in this
    // loop. That is what lets the callers write their output over a or b.
    __m128 r[4];
    for (int j = 0; j < 4; ++j) {
        const float* bj = b + 4 * j;
        __m128 v = _mm_mul_ps(a.c0, _mm_set1_ps(bj[0]));
        v = _mm_add_ps(v, _mm_mul_ps(a.c1, _mm_set1_ps(bj[1])));
        v = _mm_add_ps(v, _mm_mul_ps(a.c2, _mm_set1_ps(bj[2])));
        r[j] = _mm_add_ps(v, _mm_mul_ps(a.c3, _mm_set1_ps(bj[3])));
    }
    return {r[0], r[1], r[2], r[3]};
}

// (c0·x + c1·y) + c2·z.
[[gnu::always_inline]] inline __m128 TransformDirection(const Columns& m, const unsigned char* v) {
    const __m128 r = _mm_add_ps(_mm_mul_ps(m.c0, Splat(v)), _mm_mul_ps(m.c1, Splat(v + 4)));
    return _mm_add_ps(r, _mm_mul_ps(m.c2, Splat(v + 8)));
}

// xyz transformed as a direction, w kept.
[[gnu::always_inline]] inline unsigned char* WriteTangent(unsigned char* out, const Columns& m,
                                                          const unsigned char* tangent) {
    // Only three lanes are stored, then the fourth float is copied as raw bytes, so the tangent's
    // sign value arrives unchanged whatever the matrix does.
    out = StoreLanes(out, TransformDirection(m, tangent), 3);
    std::memcpy(out, tangent + 12, 4);
    return out + 4;
}

// Group 0 writes the position, 1 adds the normal and 2 also the tangent; ExtraBytes go between
// normal and tangent. Group 2 with 12 extra bytes thus writes 12 + 12 + 12 + 16 = 52 bytes a
// vertex, and out must have room for that. The normal is expected 12 bytes into the source vertex.
template <int Group, size_t ExtraBytes>
void TransformVertices(const void* positionStart, const void* positionEnd, const void* extraData,
                       const Matrix4x4f& matrix, void* out, size_t stride, const void* tangent) {
    const Columns m = LoadColumns(matrix);
    const unsigned char* position = static_cast<const unsigned char*>(positionStart);
    const unsigned char* end = static_cast<const unsigned char*>(positionEnd);
    const unsigned char* extra = static_cast<const unsigned char*>(extraData);
    const unsigned char* tangentIn = static_cast<const unsigned char*>(tangent);
    unsigned char* dst = static_cast<unsigned char*>(out);
    // A count of zero writes nothing: the loop tests before its first vertex.
    while (position < end) {
        Prefetch(position, 512);
        // The sum starts from the translation and then adds x, y and z in turn. Regrouping it, for
        // instance to share TransformDirection, would change the rounding of the last bits.
        __m128 p = _mm_add_ps(m.c3, _mm_mul_ps(m.c0, Splat(position)));
        p = _mm_add_ps(p, _mm_mul_ps(m.c1, Splat(position + 4)));
        p = _mm_add_ps(p, _mm_mul_ps(m.c2, Splat(position + 8)));
        dst = StoreLanes(dst, p, 3);
        if constexpr (Group >= 1)
            dst = StoreLanes(dst, TransformDirection(m, position + 12), 3);
        if constexpr (ExtraBytes > 0) {
            // The extra data is interleaved as well, so it moves on by the full source stride
            // while the output grows only by ExtraBytes. Without extra bytes extraData is never
            // read, and likewise tangent outside group 2.
            std::memcpy(dst, extra, ExtraBytes);
            dst += ExtraBytes;
            extra += stride;
        }
        if constexpr (Group == 2) {
            dst = WriteTangent(dst, m, tangentIn);
            tangentIn += stride;
        }
        position += stride;
    }
}

// A vertex takes 24 bytes of output for member 0, 36 for member 1 and 52 for member 2. Normal and
// tangent come from the matrix alone, so they are worked out once before the loop.
template <int Member>
void TransformSpriteVertices(const void* sourceStart, const void* sourceEnd, const Matrix4x4f& matrix,
                             void* out, uint32_t color) {
    constexpr size_t kSourceSize = 20;
    const Columns m = LoadColumns(matrix);
    // Flipping the sign bit negates each lane exactly. The column is not normalised, so a scale in
    // the matrix shows in the normal's length, as it does in the tangent's.
    const __m128 normal = _mm_xor_ps(m.c2, _mm_set1_ps(-0.0f));
    float tangent[4];
    _mm_storeu_ps(tangent, m.c0);
    tangent[3] = -1.0f;
    const unsigned char* source = static_cast<const unsigned char*>(sourceStart);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    unsigned char* dst = static_cast<unsigned char*>(out);
    while (source < end) {
        Prefetch(source, 512);
        const __m128 xPart = _mm_add_ps(m.c3, _mm_mul_ps(m.c0, Splat(source)));
        // The y and z parts are summed on their own and then added to the x part, unlike the
        // running sum in TransformVertices; the two can differ in the last bit.
        const __m128 yzPart =
            _mm_add_ps(_mm_mul_ps(m.c1, Splat(source + 4)), _mm_mul_ps(m.c2, Splat(source + 8)));
        dst = StoreLanes(dst, _mm_add_ps(xPart, yzPart), 3);
        if constexpr (Member >= 1)
            dst = StoreLanes(dst, normal, 3);
        // The same colour goes into every vertex, followed by the 8 bytes of uv that sit behind
        // the source position. Both are copied as bits, without conversion.
        std::memcpy(dst, &color, 4);
        std::memcpy(dst + 4, source + 12, 8);
        dst += 12;
        if constexpr (Member == 2) {
            std::memcpy(dst, tangent, sizeof(tangent));
            dst += sizeof(tangent);
        }
        source += kSourceSize;
    }
}

[[gnu::always_inline]] inline __m128 Weighted(__m128 column, __m128 weight) {
    return _mm_mul_ps(column, weight);
}

// One bone: its matrix. More: bones[i0]·w0, then + bones[ik]·wk in index order, element by element.
template <int Bones>
[[gnu::always_inline]] inline Columns BlendBones(const Matrix4x4f* bones, const unsigned char* influence) {
    int32_t index[Bones];
    float weight[Bones];
    // With several bones the weights come first and the indices follow, at byte 8 for two bones
    // and 16 for four. A single bone has no weight, so its index is at byte 0.
    std::memcpy(index, influence + (Bones == 1 ? 0 : sizeof(weight)), sizeof(index));
    Columns m = LoadColumns(bones[index[0]]);
    if constexpr (Bones > 1) {
        std::memcpy(weight, influence, sizeof(weight));
        __m128 w = _mm_set1_ps(weight[0]);
        // The weights are used as they come, so they should sum to 1 or the vertex is scaled.
        // Translations of 4 and 8 along x with weights 0.75 and 0.25 blend to 3 + 2 = 5.
        m = {Weighted(m.c0, w), Weighted(m.c1, w), Weighted(m.c2, w), Weighted(m.c3, w)};
        for (int k = 1; k < Bones; ++k) {
            const Columns b = LoadColumns(bones[index[k]]);
            w = _mm_set1_ps(weight[k]);
            m = {_mm_add_ps(m.c0, Weighted(b.c0, w)), _mm_add_ps(m.c1, Weighted(b.c1, w)),
                 _mm_add_ps(m.c2, Weighted(b.c2, w)), _mm_add_ps(m.c3, Weighted(b.c3, w))};
        }
    }
    return m;
}

template <int Bones, int Channels>
void SkinVertices(const Matrix4x4f* bones, const void* sourceStart, const void* sourceEnd,
                  const void* influences, void* out) {
    // One int32 index per vertex, or a BoneInfluence2 / BoneInfluence record.
    constexpr size_t kInfluenceSize =
        Bones == 1 ? sizeof(int32_t) : (Bones == 2 ? sizeof(BoneInfluence2) : sizeof(BoneInfluence));
    // Sizes of the packed layouts: position 12, with normal 24, with the four-float tangent 40.
    // Source and output advance by the same amount.
    constexpr size_t kVertexSize = Channels == 1 ? 12 : (Channels == 2 ? 24 : 40);
    const unsigned char* source = static_cast<const unsigned char*>(sourceStart);
    const unsigned char* end = static_cast<const unsigned char*>(sourceEnd);
    const unsigned char* influence = static_cast<const unsigned char*>(influences);
    unsigned char* dst = static_cast<unsigned char*>(out);
    while (source < end) {
        Prefetch(source, 256);
        const Columns m = BlendBones<Bones>(bones, influence);
        // The translation is added last here, after the three products, where TransformVertices
        // begins with it. Keep the order, since it fixes the rounding.
        dst = StoreLanes(dst, _mm_add_ps(TransformDirection(m, source), m.c3), 3);
        // Directions leave out c3, so moving a bone does not shift them. They are not renormalised
        // after blending, and their length follows the blended matrix.
        if constexpr (Channels >= 2)
            dst = StoreLanes(dst, TransformDirection(m, source + 12), 3);
        if constexpr (Channels == 3)
            dst = WriteTangent(dst, m, source + 24);
        source += kVertexSize;
        influence += kInfluenceSize;
    }
}

} // namespace

void CopyMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination) {
    // memmove rather than memcpy, because source and destination may be the same matrix.
    std::memmove(destination.m_Data, source.m_Data, sizeof(destination.m_Data));
}

void TransposeMatrix4x4(const Matrix4x4f& source, Matrix4x4f& destination) {
    Columns c = LoadColumns(source);
    // The macro rewrites its four arguments in place, so c holds the transposed columns afterwards
    // and the source is no longer needed.
    _MM_TRANSPOSE4_PS(c.c0, c.c1, c.c2, c.c3);
    StoreColumns(c, destination);
}

void MultiplyMatrices4x4(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out) {
    StoreColumns(Multiply(LoadColumns(a), b.m_Data), out);
}

// Aliasing holds element by element: out may be a or b itself. An out shifted one element ahead of
// an input would overwrite a[i + 1] or b[i + 1] before it is read.
void MultiplyMatrixArray4x4(const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count) {
    for (size_t i = 0; i < count; ++i)
        StoreColumns(Multiply(LoadColumns(a[i]), b[i].m_Data), out[i]);
}

void MultiplyMatrixArrayWithBase4x4(const Matrix4x4f& base, const Matrix4x4f* a, const Matrix4x4f* b,
                                    Matrix4x4f* out, size_t count) {
    // Loaded once before the loop, which saves a reload per element and means that later writes to
    // out cannot change the base.
    const Columns baseColumns = LoadColumns(base);
    for (size_t i = 0; i < count; ++i) {
        // Multiply takes its right operand as floats in memory, so the inner product is stored
        // here first. Multiplying base by a[i] first would be equal on paper but round
        // differently.
        Matrix4x4f t;
        StoreColumns(Multiply(LoadColumns(a[i]), b[i].m_Data), t);
        StoreColumns(Multiply(baseColumns, t.m_Data), out[i]);
    }
}

// The index is group · 6 + ExtraBytes / 4. Group 1 with colour and one uv set gives 6 + 1 + 2 = 9,
// the instance <1, 12>; which of the two uv sets it is makes no difference, as only the byte count
// matters. Entries must stay in this order.
const TransformVerticesKernel TransformVerticesKernelTable[18] = {
    TransformVertices<0, 0>,  TransformVertices<0, 4>,  TransformVertices<0, 8>,  TransformVertices<0, 12>,
    TransformVertices<0, 16>, TransformVertices<0, 20>, TransformVertices<1, 0>,  TransformVertices<1, 4>,
    TransformVertices<1, 8>,  TransformVertices<1, 12>, TransformVertices<1, 16>, TransformVertices<1, 20>,
    TransformVertices<2, 0>,  TransformVertices<2, 4>,  TransformVertices<2, 8>,  TransformVertices<2, 12>,
    TransformVertices<2, 16>, TransformVertices<2, 20>};

const TransformSpriteVerticesKernel TransformSpriteVerticesKernelTable[3] = {
    TransformSpriteVertices<0>, TransformSpriteVertices<1>, TransformSpriteVertices<2>};

// The rows stand for 1, 2 and 4 bones, so four bones are row 2, not row 3. Four bones with
// position and normal are [2][1], the instance <4, 2>.
const SkinVerticesKernel SkinVerticesKernelTable[3][3] = {
    {SkinVertices<1, 1>, SkinVertices<1, 2>, SkinVertices<1, 3>},
    {SkinVertices<2, 1>, SkinVertices<2, 2>, SkinVertices<2, 3>},
    {SkinVertices<4, 1>, SkinVertices<4, 2>, SkinVertices<4, 3>}};

} // namespace Orvex
