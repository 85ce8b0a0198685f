// Runtime/GfxDevice/GLES/TransformFeedbackSkinning.h
#pragma once
// What every mesh skinned by transform feedback shares: the generated skinning programs, one per
// vertex layout, bones per vertex, bone method and rounded bone count, kept for the device's life;
// and the queue of skins of a batch, run together in program order with rasterization off.
#include <compare>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace Orvex {

class TransformFeedbackSkinningInfo;

struct SkinningProgramKey {
    uint32_t channelMask = 0;
    int32_t bonesPerVertex = 0;
    int32_t methodKind = 0;
    int32_t maxBoneCount = 0;

    auto operator<=>(const SkinningProgramKey&) const = default;
};

struct SkinningProgram {
    uint32_t program = 0;
    uint32_t vertexShader = 0;
    // The uniform location, or the uniform block's index for the block method.
    int32_t bonesLocation = -1;
    // "in_vertex", "in_normal", "in_tangent", "in_boneIndices", "in_boneWeights".
    int32_t attributes[5] = {-1, -1, -1, -1, -1};
};

class TransformFeedbackSkinning {
public:
    static constexpr uint32_t kChannelPosition = 1u << 0;
    static constexpr uint32_t kChannelNormal = 1u << 1;
    static constexpr uint32_t kChannelTangent = 1u << 5;
    enum Attribute { kInVertex, kInNormal, kInTangent, kInBoneIndices, kInBoneWeights };

    static TransformFeedbackSkinning& Get();

    static std::string GenerateVertexShaderSource(const SkinningProgramKey& key);
    // The cached program of the key, built on first need; null when it cannot be built, reported
    // once for the key.
    const SkinningProgram* GetSkinningProgram(const SkinningProgramKey& key);
    // A skin of the info into its feedback object; an equal job is queued once. The jobs queued.
    int32_t Enqueue(uint32_t program, uint32_t transformFeedback, TransformFeedbackSkinningInfo& info);
    // A destroyed info leaves the queue.
    void Dequeue(const TransformFeedbackSkinningInfo& info);
    // The jobs run.
    int32_t RunQueuedSkinningJobs();
    int32_t GetQueuedJobCount() const { return static_cast<int32_t>(m_Queue.size()); }
    // Deletes the programs and the fragment shader; the device's end.
    void ReleaseSkinningPrograms();
    // The context went with the programs: their names are dropped without a GL call, and each is
    // built again in place at its next use. Infos of an older generation drop their own objects.
    void OnContextLost();
    uint32_t GetGeneration() const { return m_Generation; }
    int32_t GetProgramCount() const { return static_cast<int32_t>(m_Programs.size()); }

private:
    bool EnsureFragmentShader();
    bool BuildProgram(const SkinningProgramKey& key, SkinningProgram& entry);

    uint32_t m_FragmentShader = 0;
    uint32_t m_Generation = 0;
    std::map<SkinningProgramKey, SkinningProgram> m_Programs;
    std::set<SkinningProgramKey> m_FailedKeys;
    std::map<std::pair<uint32_t, uint32_t>, TransformFeedbackSkinningInfo*> m_Queue;
};

} // namespace Orvex
