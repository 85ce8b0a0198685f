/*
 * Skins one mesh by drawing its vertices as points and capturing the results in the destination
 * vertex buffer. UpdateSourceData fills the source buffer, UpdateBonePoses picks a bone method and
 * writes the matrices, and SkinOnGPU queues a job that the shared queue runs through
 * RunSkinningJob. The two updates may come in either order, because GetSkinningProgram waits until
 * both a source buffer and a method exist. A nonzero m_VertexArray means that the program and the
 * layout are settled. These three entry points first compare context generations, so that names
 * from a lost context are dropped before use.
 */
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinningInfo.h"

#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/GfxDevice/GLES/GLES3VBO.h"
#include "Runtime/GfxDevice/GLES/GLESCaps.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"
#include "Runtime/GfxDevice/GLES/GfxDeviceGLES30.h"
#include "Runtime/GfxDevice/GLES/TextureTFMethod.h"
#include "Runtime/GfxDevice/GLES/TransformFeedbackSkinning.h"
#include "Runtime/GfxDevice/GLES/UniformBufferTFMethod.h"
#include "Runtime/GfxDevice/GLES/UniformTFMethod.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvex {

namespace {

constexpr int32_t kWordBytes = 4;

// Words of a vertex's bone record: one index; two weights and two indices; four of each.
int32_t BoneWords(int32_t bonesPerVertex) {
    return bonesPerVertex == 4 ? 8 : bonesPerVertex == 2 ? 4 : 1;
}

const void* AtByte(int32_t offset) {
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset));
}

} // namespace

// Taking the current generation here keeps the first update from being treated as a context loss.
TransformFeedbackSkinningInfo::TransformFeedbackSkinningInfo(GfxDeviceGLES30& device)
    : m_Device(device), m_Generation(TransformFeedbackSkinning::Get().GetGeneration()) {}

// The names are zeroed rather than deleted, since the new context may have given the same numbers
// to other objects. The size goes back to 0 as well, or EnsureSkinningSourceBuffer would make a
// name and allocate no storage for it. The method object survives and forgets only its own GL
// names.
void TransformFeedbackSkinningInfo::DropObjectsOfLostContext() {
    const uint32_t generation = TransformFeedbackSkinning::Get().GetGeneration();
    if (generation == m_Generation)
        return;
    m_Generation = generation;
    m_SourceBuffer = 0;
    m_SourceBufferSize = 0;
    m_VertexArray = 0;
    m_TransformFeedback = 0;
    m_Program = nullptr;
    if (m_Method != nullptr)
        m_Method->ForgetGLObjects();
}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo() {
    // The queue holds plain pointers to infos, so this one must leave it before its members go.
    TransformFeedbackSkinning::Get().Dequeue(*this);
    if (m_SourceBuffer != 0)
        GL().deleteBuffers(1, &m_SourceBuffer);
    if (m_VertexArray != 0)
        GL().deleteVertexArrays(1, &m_VertexArray);
    if (m_TransformFeedback != 0)
        GL().deleteTransformFeedbacks(1, &m_TransformFeedback);
}

// A stride of 40 with four bones gives 10 + 8 = 18 words, or 72 bytes a vertex; a stride of 24
// with one bone gives 6 + 1 = 7 words.
int32_t TransformFeedbackSkinningInfo::GetSkinningSourceWordsPerVertex(int32_t stride, int32_t bonesPerVertex) {
    return stride / kWordBytes + BoneWords(bonesPerVertex);
}

bool TransformFeedbackSkinningInfo::EnsureSkinningSourceBuffer() {
    bool made = false;
    if (m_SourceBuffer == 0) {
        GL().genBuffers(1, &m_SourceBuffer);
        made = true;
    }
    const int64_t needed = int64_t{GetSkinningSourceWordsPerVertex(GetStride(), GetBonesPerVertex())} *
                           kWordBytes * GetVertexCount();
    // Growing allocates new storage under the same buffer name, so a vertex array that already
    // refers to the buffer stays valid. The old contents are lost, which is why the caller is told
    // to write them again.
    if (m_SourceBufferSize < needed) {
        GL().bindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
        GL().bufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(needed), nullptr, GL_STATIC_DRAW);
        GL().bindBuffer(GL_UNIFORM_BUFFER, 0);
        m_SourceBufferSize = needed;
        made = true;
    }
    return made;
}

void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertices, const void* influences, bool force) {
    DropObjectsOfLostContext();
    const int32_t count = GetVertexCount();
    const int32_t words = GetSkinningSourceWordsPerVertex(GetStride(), GetBonesPerVertex());
    // The product is formed in 64 bits, so the comparison itself cannot overflow. A rejected call
    // leaves the buffer and its contents as they were.
    if (vertices == nullptr || influences == nullptr || count <= 0 || GetStride() < 0 ||
        int64_t{words} * kWordBytes * count > std::numeric_limits<int32_t>::max())
        return;
    // The buffer check stands first so that it runs even when force is set; the upload below needs
    // a buffer of sufficient size either way.
    if (!EnsureSkinningSourceBuffer() && !force)
        return;
    const size_t vertexBytes = static_cast<size_t>(GetStride() / kWordBytes) * kWordBytes;
    const size_t boneBytes = static_cast<size_t>(BoneWords(GetBonesPerVertex())) * kWordBytes;
    std::vector<uint32_t> records(static_cast<size_t>(words) * static_cast<size_t>(count));
    const auto* vertex = static_cast<const uint8_t*>(vertices);
    const auto* bones = static_cast<const uint8_t*>(influences);
    auto* record = reinterpret_cast<uint8_t*>(records.data());
    for (int32_t index = 0; index < count; ++index) {
        std::memcpy(record, vertex, vertexBytes);
        std::memcpy(record + vertexBytes, bones, boneBytes);
        vertex += vertexBytes;
        bones += boneBytes;
        record += vertexBytes + boneBytes;
    }
    const auto size = static_cast<GLsizeiptr>(records.size() * sizeof(uint32_t));
    GL().bindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
    if (GetGLESCaps().avoidBufferSubData)
        GL().bufferData(GL_UNIFORM_BUFFER, size, records.data(), GL_STATIC_DRAW);
    else
        GL().bufferSubData(GL_UNIFORM_BUFFER, 0, size, records.data());
    GL().bindBuffer(GL_UNIFORM_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::UpdateBonePoses(int32_t boneCount, const Matrix4x4f* poses) {
    DropObjectsOfLostContext();
    // The upper limit keeps the addition of 7 below from overflowing.
    if (boneCount <= 0 || poses == nullptr || boneCount > std::numeric_limits<int32_t>::max() - 7)
        return;
    // 1 to 8 bones give 8 slots, 9 give 16.
    const int32_t rounded = (boneCount + 7) & ~7;
    // The rounded count is part of the program key, so a change of it makes the vertex array stale
    // even if the method can stay. Deleting the array is what lets GetSkinningProgram look up a
    // program again.
    if (rounded != m_MaxBoneCount && m_Method != nullptr) {
        if (!m_Method->SupportsBoneCount(rounded))
            m_Method.reset();
        if (m_VertexArray != 0)
            GL().deleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    m_MaxBoneCount = rounded;
    if (m_Method == nullptr)
        ChooseMethod();
    // The method and m_MaxBoneCount must be set by now, as both size the bone buffer. The matrices
    // are written on each call, whether or not the count changed.
    WriteBoneMatrices(boneCount, poses);
    GetSkinningProgram();
}

// Plain uniforms come first, then a uniform block; the texture method takes whatever count fits
// neither. UpdateBonePoses calls this only while there is no method.
void TransformFeedbackSkinningInfo::ChooseMethod() {
    if (UniformTFMethod::FitsBoneCount(m_MaxBoneCount))
        m_Method = std::make_unique<UniformTFMethod>();
    else if (UniformBufferTFMethod::FitsBoneCount(m_MaxBoneCount))
        m_Method = std::make_unique<UniformBufferTFMethod>();
    else
        m_Method = std::make_unique<TextureTFMethod>(m_Device);
}

void TransformFeedbackSkinningInfo::WriteBoneMatrices(int32_t boneCount, const Matrix4x4f* poses) {
    // With 9 bones there are 16 slots, and slots 9 to 15 hold copies of bone 8.
    float* out = m_Method->GetBoneBuffer(m_MaxBoneCount * TFMethod::kFloatsPerBone);
    // The first three rows of each column-major matrix, a vec4 each. The slots past the last bone
    // repeat it, so a bone index past the count reads the last bone; the program clamps indices
    // to the slots.
    for (int32_t bone = 0; bone < m_MaxBoneCount; ++bone)
        for (int32_t row = 0; row < 3; ++row)
            for (int32_t column = 0; column < 4; ++column)
                *out++ = poses[std::min(bone, boneCount - 1)].Get(row, column);
    // The pointer from GetBoneBuffer may be mapped GL memory, so nothing may be written through it
    // after this call.
    m_Method->CommitBones();
}

// Called from both UpdateBonePoses and SkinOnGPU, so a mesh whose poses arrived before its source
// data gets its program at the later call. With a vertex array in place it returns at once.
void TransformFeedbackSkinningInfo::GetSkinningProgram() {
    if (m_VertexArray != 0 || m_Unskinnable || m_Method == nullptr || m_SourceBuffer == 0)
        return;
    // Only position, normal and tangent shape the program.
    constexpr uint32_t kSkinnedChannels = TransformFeedbackSkinning::kChannelPosition |
                                          TransformFeedbackSkinning::kChannelNormal |
                                          TransformFeedbackSkinning::kChannelTangent;
    const SkinningProgramKey key{GetChannelMask() & kSkinnedChannels, GetBonesPerVertex(), m_Method->GetKind(),
                                 m_MaxBoneCount};
    m_Program = TransformFeedbackSkinning::Get().GetSkinningProgram(key);
    // The program's failure was reported; the mesh stays with the CPU from now on.
    if (m_Program == nullptr) {
        // Nothing here clears this flag again, not even a new context, so the lookup is not
        // repeated for this mesh.
        m_Unskinnable = true;
        return;
    }
    BuildVertexArray();
}

// Describes the interleaved records to the program. With normal, tangent, a stride of 40 and four
// bones, the position is at byte 0, the normal at 12, the tangent at 24, the weights at 40 and the
// indices at 56, in records of 72 bytes.
void TransformFeedbackSkinningInfo::BuildVertexArray() {
    using Skinning = TransformFeedbackSkinning;
    const int32_t bones = GetBonesPerVertex();
    const auto stride = static_cast<GLsizei>(GetSkinningSourceWordsPerVertex(GetStride(), bones) * kWordBytes);
    GL().genVertexArrays(1, &m_VertexArray);
    GL().bindVertexArray(m_VertexArray);
    GL().bindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    // A location of -1 means the program has no such input, and the attribute is left off. Each
    // pointer call captures the buffer bound to GL_ARRAY_BUFFER, so that binding must be in place
    // before and may be cleared afterwards.
    const auto floats = [&](int32_t attribute, GLint components, int32_t offset) {
        const int32_t location = m_Program->attributes[attribute];
        if (location < 0)
            return;
        GL().vertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, stride,
                                 AtByte(offset));
        GL().enableVertexAttribArray(static_cast<GLuint>(location));
    };
    const bool normal = (GetChannelMask() & Skinning::kChannelNormal) != 0;
    floats(Skinning::kInVertex, 3, 0);
    if (normal)
        floats(Skinning::kInNormal, 3, 12);
    if ((GetChannelMask() & Skinning::kChannelTangent) != 0)
        floats(Skinning::kInTangent, 4, normal ? 24 : 12);
    // The bone record follows the vertex's own bytes, whatever channels they hold.
    int32_t offset = GetStride() / kWordBytes * kWordBytes;
    if (bones == 2 || bones == 4) {
        floats(Skinning::kInBoneWeights, bones, offset);
        offset += bones * kWordBytes;
    }
    const int32_t indices = m_Program->attributes[Skinning::kInBoneIndices];
    if (indices >= 0) {
        // The integer variant hands the indices to the shader unconverted; the plain pointer call
        // would turn them into floats.
        GL().vertexAttribIPointer(static_cast<GLuint>(indices), bones == 2 || bones == 4 ? bones : 1, GL_INT,
                                  stride, AtByte(offset));
        GL().enableVertexAttribArray(static_cast<GLuint>(indices));
    }
    GL().bindVertexArray(0);
    GL().bindBuffer(GL_ARRAY_BUFFER, 0);
}

int32_t TransformFeedbackSkinningInfo::SkinOnGPU(bool last) {
    DropObjectsOfLostContext();
    TransformFeedbackSkinning& skinning = TransformFeedbackSkinning::Get();
    GetSkinningProgram();
    if (m_VertexArray != 0 && GetDestinationVBO() != nullptr && GetVertexCount() > 0) {
        if (m_TransformFeedback == 0)
            GL().genTransformFeedbacks(1, &m_TransformFeedback);
        // The program and this info's own feedback object identify the job, so asking twice before
        // the queue runs still skins the mesh once.
        skinning.Enqueue(m_Program->program, m_TransformFeedback, *this);
    }
    // The last call runs the whole queue, other meshes' jobs included, even if this mesh queued
    // nothing.
    return last ? skinning.RunQueuedSkinningJobs() : skinning.GetQueuedJobCount();
}

void TransformFeedbackSkinningInfo::RunSkinningJob() {
    auto& destination = static_cast<GLES3VBO&>(*GetDestinationVBO());
    if (GetGLESCaps().isMaliEmulator)
        GL().flush();
    // The indexed buffer binding belongs to the bound feedback object, so the object is bound
    // first. The destination is attached on each pass, so a replaced vertex buffer is picked up.
    GL().bindTransformFeedback(GL_TRANSFORM_FEEDBACK, m_TransformFeedback);
    GL().bindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, GetTransformFeedbackTargetGLES30(destination));
    m_Device.UseProgram(m_Program->program);
    m_Method->BindBones(m_Program->bonesLocation);
    GL().bindVertexArray(m_VertexArray);
    // The program has to be current before this call, since GL forbids changing it while feedback
    // is active. Points give one captured vertex for each input vertex, in order, so result i
    // lands at vertex i.
    GL().beginTransformFeedback(GL_POINTS);
    GL().drawArrays(GL_POINTS, 0, GetVertexCount());
    GL().endTransformFeedback();
    GL().bindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    // The method may give its bone buffer back here, so this has to follow the draw.
    m_Method->UnbindBones();
    GL().bindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
}

} // namespace Orvex
