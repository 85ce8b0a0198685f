// Runtime/Procedural/ProceduralMaterial.cpp
// The material's data, its life from load to destruction, its input values and its rebuild
// requests to the queue.
#include "Runtime/Procedural/ProceduralMaterial.h"

#include "Platform/ProceduralKit/KitPackage.h"
#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Managed/WorldPlaying.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferReader.h"
#include "Runtime/ObjectModel/Serialize/BinaryTransferWriter.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/Procedural/PackSubstances.h"
#include "Runtime/Procedural/ProceduralObjectLock.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex {

namespace {

constexpr int32_t kCreatedAwakeMode = 4;
constexpr int32_t kMaxBudgetLevel = 3;

// Serializes input changes from every thread; recursive, as a queued change may set the value on
// the same thread again.
Mutex& GetInputLock() {
    // The local static is built on the first call, so the lock exists before any caller can take
    // it.
    static Mutex lock;
    return lock;
}

// The class check comes before the cast, so an ID that now names an object of another class yields
// null rather than a mistyped pointer.
template <class T>
T* ResolveThreadSafe(int32_t instanceID, int32_t classID) {
    Object* object = InstanceIDToObjectThreadSafe(instanceID);
    return object != nullptr && Object::IsDerivedFrom(object->GetClassID(), classID) ? static_cast<T*>(object)
                                                                                     : nullptr;
}

// A reference that does not resolve is reset in place, so the caller's stored field changes too
// and later transfers see a null reference.
template <class T>
T* ResolveReference(PPtr<T>& reference, bool threadSafe) {
    T* object = threadSafe ? ResolveThreadSafe<T>(reference.GetInstanceID(), T::kClassID)
                           : PPtr<T>::Resolve(reference.GetInstanceID());
    if (object == nullptr)
        reference = PPtr<T>();
    return object;
}

// Each of the count components of an integer input rounded half up, then clamped when asked.
void NormalizeScalars(const SubstanceInput& input, float scalar[4]) {
    const int32_t count = GetKitInputComponentCount(static_cast<uint32_t>(input.internalType));
    const bool integer = IsKitIntegerInput(static_cast<uint32_t>(input.internalType));
    const bool clamp = (input.flags & SubstanceInput::kClamp) != 0;
    for (int32_t c = 0; c < count; ++c) {
        if (integer) {
            // Adding a half before truncating turns 2.4 into 2 and 2.5 into 3.
            const float rounded = std::trunc(scalar[c] + 0.5f);
            if (clamp) {
                // The limits are truncated as well, so a clamped integer input stays whole: with a
                // range of 0.5 to 7.9, a value of 9 becomes 7 and a value of 0 stays 0.
                const float low = std::trunc(input.minimum);
                scalar[c] = rounded < low ? low : std::min(rounded, std::trunc(input.maximum));
            } else {
                scalar[c] = rounded;
            }
        } else if (clamp) {
            scalar[c] = std::clamp(scalar[c], input.minimum, input.maximum);
        }
    }
}

} // namespace

uint32_t GetSubstanceMemoryBudget(int32_t level) {
    switch (level) {
    case 0: return 67108864;
    case 1: return 134217728;
    case 2: return 268435456;
    case 3: return 0;
    // The default idle level of 4 lands here. The result is 1 because 0 already means no limit, so
    // the tightest budget has to be the smallest nonzero number.
    default: return 1;
    }
}

template <class TransferFunction>
void Hash128::Transfer(TransferFunction& transfer) {
    // Each byte is transferred as a field of its own, so these names and their order are part of
    // the serialized layout.
    static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",  "bytes[4]",  "bytes[5]",
                                           "bytes[6]",  "bytes[7]",  "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                           "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
    for (int i = 0; i < 16; ++i)
        transfer.Transfer(bytes[i], kNames[i]);
}

ProceduralMaterial::ProceduralMaterial(MemLabelId label, ObjectCreationMode mode) : Material(label, mode) {
    // Without a queue the batch number keeps its initial 0.
    if (SubstanceSystem* system = GetSubstanceSystem())
        m_QueueBatch = system->GetBatchNumber();
}

ProceduralMaterial::~ProceduralMaterial() {
    // The queue lets go of the material before anything below is freed, because its worker uses
    // the linked data and the texture input buffers. The ID map is unlocked only for this call;
    // the lookups further down use the variant that expects it locked.
    if (SubstanceSystem* system = GetSubstanceSystem()) {
        ObjectIDMapUnlockedScope unlocked;
        system->RemoveMaterial(*this);
    }
    ReleaseSubstanceData();
    for (TextureInput& input : m_TextureInputs) {
        delete input.record;
        delete input.image;
        if (input.buffer != nullptr)
            ORVEX_FREE(kMemSubstance, input.buffer);
    }
    // Textures that outlive the material forget it; those already gone are no longer in the map.
    for (const PPtr<ProceduralTexture>& reference : m_Textures) {
        Object* object = FindObjectInIDMapLocked(reference.GetInstanceID());
        // The owner is compared because textures can be shared: a clone that resolved the same
        // textures has made itself their owner, and that link must survive this material's death.
        if (object != nullptr && object->GetClassID() == ProceduralTexture::kClassID &&
            static_cast<ProceduralTexture*>(object)->GetOwnerMaterial() == this)
            static_cast<ProceduralTexture*>(object)->ClearOwnerMaterial();
    }
}

ProceduralMaterial* ProceduralMaterial::Create(int32_t awakeMode, MemLabelId label) {
    auto* material = static_cast<ProceduralMaterial*>(Object::Produce(kClassID, 0, label, kCreateObjectDefault));
    if (material == nullptr)
        return nullptr;
    // Reset comes before the load step, which already resolves references and may queue the
    // material.
    material->Reset();
    material->OnLoaded(awakeMode);
    return material;
}

ProceduralMaterial* ProceduralMaterial::Clone() {
    // Creating the copy runs its load step while its texture list is still empty, which marks it
    // broken. The fields are therefore filled in afterwards and the references resolved a second
    // time.
    ProceduralMaterial* copy = Create(kCreatedAwakeMode, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    copy->m_SubstancePackage = m_SubstancePackage;
    copy->m_PrototypeName = m_PrototypeName;
    copy->m_Width = m_Width;
    copy->m_Height = m_Height;
    copy->m_Textures = m_Textures;
    copy->m_AnimationUpdateRate = m_AnimationUpdateRate;
    copy->m_Inputs = m_Inputs;
    copy->m_LoadingBehavior = m_LoadingBehavior;
    // This store replaces the copy's whole flag word with one derived from the source, which also
    // drops the broken mark left by creation. The copy is marked as sharing textures, so its first
    // rebuild gives it textures of its own.
    copy->SetFlags((GetFlags() & ~(kConstantSizeAndSeed | kSharedTextures | kKeepLinkedData)) | kSharedTextures |
                   kKeepLinkedData);
    copy->ResolveReferences(false);
    return copy;
}

// Turns the serialized references into the raw pointers the other methods use and takes ownership
// of the textures. It sets the broken flag on failure but does not clear it on success, and it
// stops at the first failure, so later entries may stay unresolved.
void ProceduralMaterial::ResolveReferences(bool threadSafe) {
    if (m_Textures.empty()) {
        SetFlag(kBroken);
        return;
    }
    m_Package = ResolveReference(m_SubstancePackage, threadSafe);
    // Loading behaviour 3 may go without a package; every other behaviour needs one to link from.
    if (m_Package == nullptr && m_LoadingBehavior != 3) {
        SetFlag(kBroken);
        return;
    }
    size_t imageInputs = 0;
    for (SubstanceInput& input : m_Inputs) {
        // Slots in the texture input list are numbered by image inputs alone. With inputs of
        // float, image, float, image, the second and fourth use slots 0 and 1.
        if (static_cast<uint32_t>(input.internalType) != SubstanceInput::kImageInternalType)
            continue;
        // A slot is made only when it is missing, so resolving again reuses the records already
        // allocated.
        if (m_TextureInputs.size() < imageInputs + 1) {
            TextureInput made;
            made.record = new SubstanceImageInput();
            m_TextureInputs.push_back(made);
        }
        Texture2D* texture = nullptr;
        if (threadSafe) {
            texture = ResolveThreadSafe<Texture2D>(input.value.texture.GetInstanceID(), Texture2D::kClassID);
            // A missing image does not break the material; its slot simply holds a null texture.
            if (texture == nullptr)
                input.value.texture = PPtr<Texture2D>();
        } else {
            texture = ResolveReference(input.value.texture, false);
        }
        m_TextureInputs[imageInputs++].texture = texture;
    }
    // New entries start as null, and an early return below leaves them so, which is why users of
    // this list test each pointer.
    m_ResolvedTextures.resize(m_Textures.size(), nullptr);
    for (size_t i = 0; i < m_Textures.size(); ++i) {
        ProceduralTexture* texture = ResolveReference(m_Textures[i], threadSafe);
        if (texture == nullptr) {
            SetFlag(kBroken);
            return;
        }
        m_ResolvedTextures[i] = texture;
        // The last material to resolve a shared texture becomes its owner.
        texture->SetOwnerMaterial(this);
    }
}

// Gives each output that takes its alpha from another output the package UID of that source.
// Outputs with no alpha source, or with a UID already set, are left alone; if several outputs have
// the wanted type, the first in the list wins.
void ProceduralMaterial::UpdateAlphaSourceUIDs() {
    for (ProceduralTexture* texture : m_ResolvedTextures) {
        if (texture == nullptr || texture->GetAlphaSource() == 0 || texture->GetAlphaSourcePackageUID() != 0)
            continue;
        for (ProceduralTexture* source : m_ResolvedTextures)
            if (source != nullptr && source->GetType() == texture->GetAlphaSource()) {
                texture->SetAlphaSourcePackageUID(source->GetPackageUID());
                break;
            }
    }
}

void ProceduralMaterial::OnLoadedThreaded() {
    ResolveReferences(true);
    UpdateAlphaSourceUIDs();
    // These two behaviours can be queued for linking straight from the loading thread, once their
    // references are in place.
    if (m_LoadingBehavior == 1 || m_LoadingBehavior == 4)
        if (SubstanceSystem* system = GetSubstanceSystem())
            system->QueueForLinking(*this);
}

void ProceduralMaterial::OnLoaded(int32_t awakeMode) {
    Material::OnLoaded(awakeMode);
    SubstanceSystem* system = GetSubstanceSystem();
    // Mode bit 2 skips the resolving and queueing done here. Mode 4, used for clones, does not
    // contain that bit, so both steps run for them.
    if ((awakeMode & 2) == 0) {
        ResolveReferences(false);
        UpdateAlphaSourceUIDs();
        // Behaviours 0 and 5 do not generate on load; they wait for an explicit rebuild.
        if (m_LoadingBehavior != 0 && m_LoadingBehavior != 5 && system != nullptr)
            system->QueueGeneration(*this);
    }
    if (system != nullptr)
        system->AddAnimated(*this);
}

// Replaces textures shared with other materials by private copies, then links again. The shared
// flag is cleared first, so the next rebuild goes directly to the generation queue.
void ProceduralMaterial::MakeTexturesUnique() {
    ClearFlag(kSharedTextures);
    if (IsWorldPlaying() && m_LoadingBehavior == 3)
        return;
    for (PPtr<ProceduralTexture>& reference : m_Textures) {
        const ProceduralTexture* source = PPtr<ProceduralTexture>::Resolve(reference.GetInstanceID());
        ProceduralTexture* copy = source != nullptr ? ProceduralTexture::Clone(*source, this) : nullptr;
        // A failed copy leaves a null reference, which the resolve below turns into the broken
        // flag.
        reference = PPtr<ProceduralTexture>(copy != nullptr ? copy->GetInstanceID() : 0);
    }
    // The material is about to be linked anew, so every input is marked to be pushed, changed or
    // not.
    for (SubstanceInput& input : m_Inputs)
        input.flags |= SubstanceInput::kPushNextStep;
    // Emptying the list keeps pointers to the formerly shared textures from surviving if resolving
    // stops early.
    m_ResolvedTextures.clear();
    ResolveReferences(false);
    // These behaviours are not generated by loading, so the request is recorded as a flag that
    // outlasts the linking.
    if (m_LoadingBehavior == 0 || m_LoadingBehavior == 5)
        SetFlag(kGenerateOnceLinked);
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueForLinking(*this);
}

void ProceduralMaterial::RebuildTextures() {
    // Generating into shared textures would change the look of every material using them. Making
    // them unique queues the linking itself, so no generation is queued here.
    if (HasFlag(kSharedTextures)) {
        MakeTexturesUnique();
        return;
    }
    if (IsWorldPlaying() && m_LoadingBehavior == 3)
        return;
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueGeneration(*this);
}

// Resets the upload state of generated and baked textures and, on reload, rebuilds the materials
// that had any. With unload alone, textures leave the device and nothing is queued; with both,
// only behaviour 3 unloads and uploads its textures directly.
void ProceduralMaterial::ReloadAll(bool unload, bool reload) {
    DynamicArray<Object*> objects;
    if (Object::FindAllObjectsOfType(kClassID, &objects, true) == 0)
        return;
    SubstanceSystem* system = GetSubstanceSystem();
    // Pending results are integrated first, so that none arrives on a texture whose state has just
    // been reset.
    if (system != nullptr)
        system->WaitForIntegration(nullptr);
    for (Object* object : objects) {
        auto& material = static_cast<ProceduralMaterial&>(*object);
        bool rebuild = false;
        for (ProceduralTexture* texture : material.m_ResolvedTextures)
            if (texture != nullptr && (texture->GetUploadState() == ProceduralTexture::kBaked ||
                                       texture->GetUploadState() == ProceduralTexture::kGenerated)) {
                texture->ResetUploadState();
                rebuild = reload;
            }
        if (material.m_LoadingBehavior == 3 || (unload && !reload))
            for (ProceduralTexture* texture : material.m_ResolvedTextures) {
                if (texture == nullptr)
                    continue;
                if (unload)
                    texture->UnloadFromGfxDevice();
                if (reload)
                    texture->UploadToGfxDevice();
            }
        if (rebuild)
            material.RebuildTextures();
    }
    // The second wait keeps the call from returning before the rebuilds queued above are
    // integrated.
    if (system != nullptr)
        system->WaitForIntegration(nullptr);
}

SubstanceInput* ProceduralMaterial::FindInput(const EngineString& name) {
    for (SubstanceInput& input : m_Inputs)
        if (input.name == name)
            return &input;
    return nullptr;
}

// Normalizes the value, stores it and flags the input when it differs. An unknown name is ignored.
void ProceduralMaterial::SetInputValue(const EngineString& name, const SubstanceValue& value) {
    MutexLock lock(GetInputLock());
    SubstanceInput* input = FindInput(name);
    if (input == nullptr)
        return;
    SubstanceValue normalized = value;
    if (input->type == SubstanceInput::kEnumType && !input->enumValues.empty()) {
        const auto wanted = static_cast<int32_t>(normalized.scalar[0]);
        // A value outside the list falls back to its first entry: with items 0, 2 and 5, a request
        // for 3 stores 0.
        if (std::none_of(input->enumValues.begin(), input->enumValues.end(),
                         [wanted](const SubstanceEnumItem& item) { return item.value == wanted; }))
            normalized.scalar[0] = static_cast<float>(input->enumValues.front().value);
    } else {
        NormalizeScalars(*input, normalized.scalar);
    }
    bool changed = false;
    if (input->type == SubstanceInput::kTextureType) {
        input->value.texture = normalized.texture;
        // Textures are not compared, so assigning the same one again still counts as a change.
        changed = true;
    } else {
        // Only the components the input has are compared and copied; a two-component input looks
        // at 8 bytes and ignores the rest of the value.
        const size_t bytes = sizeof(float) * GetKitInputComponentCount(static_cast<uint32_t>(input->internalType));
        if (bytes != 0 && std::memcmp(input->value.scalar, normalized.scalar, bytes) != 0) {
            std::memcpy(input->value.scalar, normalized.scalar, bytes);
            changed = true;
        }
    }
    if (changed) {
        input->flags |= SubstanceInput::kChanged;
        if (UsesCache())
            SetFlag(kChangedSinceLoad);
    }
    // The linked data was made with size and seed held constant, so touching either needs a new
    // link. The flag is cleared before relinking, which makes this a one-time cost, and the old
    // data is released before new data is attached. The input lock held here is the one packing
    // requires.
    if (HasFlag(kConstantSizeAndSeed) && (input->IsSizeOrSeed())) {
        ClearFlag(kConstantSizeAndSeed);
        ReleaseSubstanceData();
        PackSubstances({this});
    }
}

// Queues the change instead of applying it. All four floats are copied, so the array must hold
// four even for a scalar input.
void ProceduralMaterial::SetInputValueAsync(const EngineString& name, const float value[4]) {
    MutexLock lock(GetInputLock());
    if (FindInput(name) == nullptr)
        return;
    SubstanceValue queued;
    std::memcpy(queued.scalar, value, sizeof(queued.scalar));
    if (SubstanceSystem* system = GetSubstanceSystem())
        system->QueueInput(*this, name, queued);
}

void ProceduralMaterial::UpdateAnimation(float time) {
    if (m_AnimationUpdateRate < 1)
        return;
    // The rate is in milliseconds: at 42, an update at 1.0 s is followed by the next one after
    // 1.042 s. A clock that has moved backwards, as after a restart, updates at once instead of
    // waiting to catch up.
    if (!(m_LastAnimationTime > time || m_LastAnimationTime + m_AnimationUpdateRate / 1000.0f < time))
        return;
    m_LastAnimationTime = time;
    const float value[4] = {time, 0.0f, 0.0f, 0.0f};
    // The time is queued ahead of the rebuild it is meant for.
    SetInputValueAsync("$time", value);
    RebuildTextures();
}

void ProceduralMaterial::ReleaseSubstanceData() {
    if (m_SharedData != nullptr) {
        // The last holder destroys the handle before the binary beneath it, and the shared record
        // last. A binary kept by the archive is left alone.
        if (m_SharedData->referenceCount == 1) {
            substanceHandleDestroy(m_SharedData->handle);
            if (m_SharedData->ownsBinary && !HasFlag(kKeepLinkedData))
                ORVEX_FREE(kMemSubstance, m_SharedData->binary);
            ORVEX_FREE(kMemSubstance, m_SharedData);
        } else {
            --m_SharedData->referenceCount;
        }
    }
    m_SharedData = nullptr;
    // A later handle knows none of the values pushed to this one, so all inputs must be pushed
    // again.
    for (SubstanceInput& input : m_Inputs)
        input.flags |= SubstanceInput::kPushNextStep;
}

void ProceduralMaterial::AfterFlagsTransfer(bool reading) {
    // This mark describes the running material only. It is cleared after the flags have been
    // transferred, so writing also clears it on the live object, and a stored copy of it is
    // dropped on reading.
    ClearFlag(kChangedSinceLoad);
    if (reading)
        ClearFlag(0x1);
}

void ProceduralMaterial::AfterPrototypeTransfer() {
    // The fallback relies on the object's name being present, which holds on reading because the
    // base class is transferred first.
    if (m_PrototypeName.empty())
        m_PrototypeName = GetName();
}

// The order, names and alignment here define the stored layout, and the same body serves reading,
// writing and the type tree so that they cannot drift apart.
template <class TransferFunction>
void ProceduralMaterial::TransferFields(TransferFunction& transfer) {
    constexpr bool reading = std::is_same_v<TransferFunction, BinaryTransferReader>;
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_GenerateMipmaps, "m_GenerateMipmaps");
    transfer.Align();
    transfer.Transfer(m_Textures, "m_Textures");
    // The flags are atomic, so they pass through a plain local copy and are stored back in either
    // direction.
    uint32_t flags = GetFlags();
    transfer.Transfer(flags, "m_Flags");
    SetFlags(flags);
    AfterFlagsTransfer(reading);
    transfer.Transfer(m_LoadingBehavior, "m_LoadingBehavior");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    transfer.Transfer(m_Inputs, "m_Inputs");
    // Freshly read inputs have not reached any handle, so whatever push state was stored is
    // replaced by a pending push.
    if constexpr (reading)
        for (SubstanceInput& input : m_Inputs)
            input.flags = (input.flags & ~(SubstanceInput::kAlwaysHint | SubstanceInput::kPushNextStep)) |
                          SubstanceInput::kPushNextStep;
    transfer.Transfer(m_PrototypeName, "m_PrototypeName");
    transfer.Align();
    AfterPrototypeTransfer();
    transfer.Transfer(m_AnimationUpdateRate, "m_AnimationUpdateRate");
    transfer.Transfer(m_Hash, "m_Hash");
}

void ProceduralMaterial::TransferWrite(BinaryTransferWriter& transfer) {
    Material::TransferWrite(transfer);
    TransferFields(transfer);
}

void ProceduralMaterial::TransferRead(BinaryTransferReader& transfer) {
    Material::TransferRead(transfer);
    TransferFields(transfer);
}

// Visits only the fields that hold object references; a new reference field has to be added here
// as well as to the full transfer.
void ProceduralMaterial::TransferRemap(RemapPPtrTransfer& transfer) {
    Material::TransferRemap(transfer);
    transfer.Transfer(m_Textures, "m_Textures");
    transfer.Transfer(m_SubstancePackage, "m_SubstancePackage");
    for (SubstanceInput& input : m_Inputs)
        transfer.Transfer(input.value.texture, "texture");
}

// Describes the base part only; the fields of this class are added by TransferDerivedTypeTree.
void ProceduralMaterial::TransferTypeTree(TypeTreeTransfer& transfer) {
    Material::TransferTypeTree(transfer);
}

void ProceduralMaterial::TransferDerivedTypeTree(TypeTreeTransfer& transfer) {
    TransferFields(transfer);
}

ORVEX_IMPLEMENT_CLASS(ProceduralMaterial, ProceduralMaterial::kClassID, Material::kClassID)

} // namespace Orvex
