// Runtime/Procedural/ProceduralMaterial.h
#pragma once
// A material whose textures are generated at run time by the procedural-texture kit from one
// graph (its prototype) of a package held by an archive; its inputs drive the generation, which
// the procedural-material queue runs on its worker.
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/Procedural/SubstanceInput.h"
#include "Runtime/Shaders/Material.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace Orvex {

class ProceduralTexture;
class SubstanceArchive;
struct SubstanceHandle;
struct SubstanceImage;
struct SubstanceImageInput;
class ImageBuffer;

// A linked binary and the kit handle over it, shared by every material linked together.
struct SubstanceData {
    uint8_t* binary = nullptr;
    // False when the archive keeps the binary for every material of the prototype.
    bool ownsBinary = true;
    SubstanceHandle* handle = nullptr;
    int32_t referenceCount = 0;
};

struct Hash128 {
    static const char* GetTypeString() { return "Hash128"; }
    uint8_t bytes[16] = {};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

using SubstanceOutputs = std::map<ProceduralTexture*, SubstanceImage>;
using SubstanceUIDSet = std::set<uint32_t>;

class ProceduralMaterial : public Material {
public:
    static constexpr int32_t kClassID = 185;

    enum Flags : uint32_t {
        kAnimated = 0x4,
        kSharedTextures = 0x8,
        kConstantSizeAndSeed = 0x20,
        kGenerateOnceLinked = 0x40,
        kKeepLinkedData = 0x80,
        kBroken = 0x800,
        kReadable = 0x1000,
        kLastOfLinkBatch = 0x2000,
        kRemoved = 0x4000,
        kCacheWritten = 0x8000,
        kChangedSinceLoad = 0x10000,
    };

    struct TextureInput {
        Texture2D* texture = nullptr;
        ImageBuffer* image = nullptr;
        SubstanceImageInput* record = nullptr;
        uint16_t* buffer = nullptr;
    };

    ProceduralMaterial(MemLabelId label, ObjectCreationMode mode);
    ~ProceduralMaterial() override;

    static ProceduralMaterial* Create(int32_t awakeMode, MemLabelId label);
    // The renderer's own copy: same package, prototype, inputs and shared textures, unlinked.
    ProceduralMaterial* Clone();

    void OnLoaded(int32_t awakeMode) override;
    void OnLoadedThreaded() override;
    int32_t GetClassID() const override { return kClassID; }
    void TransferWrite(BinaryTransferWriter& transfer) override;
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;

    void ResolveReferences(bool threadSafe);
    void UpdateAlphaSourceUIDs();
    void RebuildTextures();
    void MakeTexturesUnique();
    static void ReloadAll(bool unload, bool reload);

    void SetInputValue(const EngineString& name, const SubstanceValue& value);
    void SetInputValueAsync(const EngineString& name, const float value[4]);
    void UpdateAnimation(float time);

    // The generation step, on the queue's worker: 1 when outputs were produced or loaded (or the
    // material is broken), 0 when there was nothing to compute.
    int32_t GenerateTextures(SubstanceOutputs& outputs);
    void FreeTextureInputImages();
    int32_t LoadFromCache(SubstanceUIDSet& cached);
    void SaveToCache(const SubstanceOutputs& outputs, const SubstanceUIDSet& cached);

    SubstanceHandle* GetSubstanceHandle() const { return m_SharedData != nullptr ? m_SharedData->handle : nullptr; }
    SubstanceData* GetSharedData() const { return m_SharedData; }
    void SetSharedData(SubstanceData* data) { m_SharedData = data; }
    void ReleaseSubstanceData();
    SubstanceInput* FindInput(const EngineString& name);

    int32_t GetMemoryBudgetLevel() const { return m_MemoryBudgetLevel; }
    void SetMemoryBudgetLevel(int32_t level) { m_MemoryBudgetLevel = level; }
    int32_t GetIdleMemoryBudgetLevel() const { return m_IdleMemoryBudgetLevel; }

    // The worker and the main thread both change flags, each its own bits.
    uint32_t GetFlags() const { return m_Flags.load(std::memory_order_acquire); }
    bool HasFlag(uint32_t flag) const { return (GetFlags() & flag) != 0; }
    void SetFlag(uint32_t flag) { m_Flags.fetch_or(flag, std::memory_order_acq_rel); }
    void ClearFlag(uint32_t flag) { m_Flags.fetch_and(~flag, std::memory_order_acq_rel); }
    void SetFlags(uint32_t flags) { m_Flags.store(flags, std::memory_order_release); }
    int32_t GetLoadingBehavior() const { return m_LoadingBehavior; }
    // Behaviours 4 and 5 keep generated outputs in the cache.
    bool UsesCache() const { return m_LoadingBehavior == 4 || m_LoadingBehavior == 5; }
    void SetLoadingBehavior(int32_t behavior) { m_LoadingBehavior = behavior; }
    int32_t GetQueueBatch() const { return m_QueueBatch; }
    SubstanceArchive* GetPackage() const { return m_Package; }
    void SetSubstancePackage(int32_t instanceID) { m_SubstancePackage = PPtr<SubstanceArchive>(instanceID); }
    const EngineString& GetPrototypeName() const { return m_PrototypeName; }
    void SetPrototypeName(const char* name) { m_PrototypeName = name; }
    std::vector<PPtr<ProceduralTexture>>& GetTextureReferences() { return m_Textures; }
    const std::vector<ProceduralTexture*>& GetTextures() const { return m_ResolvedTextures; }
    std::vector<SubstanceInput>& GetInputs() { return m_Inputs; }
    std::vector<TextureInput>& GetTextureInputs() { return m_TextureInputs; }
    Hash128& GetHash() { return m_Hash; }
    void SetAnimationUpdateRate(int32_t rate) { m_AnimationUpdateRate = rate; }

protected:
    Material* CreateInstanceCopy() override { return Clone(); }
    void TransferDerivedTypeTree(TypeTreeTransfer& transfer) override;

private:
    template <class TransferFunction>
    void TransferFields(TransferFunction& transfer);
    void AfterFlagsTransfer(bool reading);
    void AfterPrototypeTransfer();
    void ApplyInputs(bool& pushed, int32_t pass, SubstanceUIDSet& altered);
    void ApplyOutputs(bool& pushed, int32_t pass, SubstanceUIDSet& altered, const SubstanceUIDSet& cached);

    int32_t m_MemoryBudgetLevel = 0;
    int32_t m_IdleMemoryBudgetLevel = 4;
    PPtr<SubstanceArchive> m_SubstancePackage;
    SubstanceArchive* m_Package = nullptr;
    SubstanceData* m_SharedData = nullptr;
    EngineString m_PrototypeName;
    int32_t m_Width = 9;
    int32_t m_Height = 9;
    bool m_GenerateMipmaps = true;
    std::vector<PPtr<ProceduralTexture>> m_Textures;
    std::vector<ProceduralTexture*> m_ResolvedTextures;
    std::vector<SubstanceInput> m_Inputs;
    Hash128 m_Hash;
    std::vector<TextureInput> m_TextureInputs;
    int32_t m_AnimationUpdateRate = 42;
    float m_LastAnimationTime = 0.0f;
    std::atomic<uint32_t> m_Flags{0};
    int32_t m_LoadingBehavior = 1;
    int32_t m_QueueBatch = 0;
};

ORVEX_DECLARE_CLASS(ProceduralMaterial)

// Bytes of kit memory a budget level allows: 64, 128 and 256 MiB, then 0 for no limit; 1 past it.
uint32_t GetSubstanceMemoryBudget(int32_t level);
// The image input the kit asks for while it computes the material's outputs.
void ApplyTextureInput(ProceduralMaterial& material, uint32_t inputIndex, const SubstanceImageInput& request);

} // namespace Orvex
