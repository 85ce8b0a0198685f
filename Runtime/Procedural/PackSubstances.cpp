// Runtime/Procedural/PackSubstances.cpp
#include "Runtime/Procedural/PackSubstances.h"

#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Core/Utilities/Format.h"
#include "Runtime/Procedural/ProceduralLog.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceArchive.h"
#include "Runtime/Procedural/SubstanceSystem.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Orvex {

namespace {

constexpr uint32_t kLinkerEngine = 19;
constexpr uint32_t kShuffleKind = 2;
constexpr uint32_t kSelectClear = 2;
constexpr uint32_t kSelectOne = 1;

// The material the linker's UID callback renumbers for; one link runs at a time.
ProceduralMaterial* g_LinkingMaterial = nullptr;

// Different texture formats may share a kit format: 32 and 33 both give 7. A format not listed
// gives 0.
uint32_t GetKitOutputFormat(int32_t textureFormat) {
    switch (textureFormat) {
    case 10: return 1;
    case 12: return 17;
    case 32: case 33: return 7;
    case 34: return 11;
    default: return 0;
    }
}

SubstanceChannelLayout BuildChannelLayout(const ProceduralTexture& texture) {
    const uint32_t own = texture.GetLinkedUID();
    SubstanceChannelLayout layout;
    switch (texture.GetUsageMode()) {
    case 3:
        layout.levels = 1;
        for (int c = 0; c < 3; ++c)
            layout.channels[c] = {own, 1, 1.0f, 0.0f};
        layout.channels[3] = {own, 0, 0.0f, 1.0f};
        break;
    case 4:
        layout.levels = 1;
        layout.channels[0] = {own, 0, 0.0f, 1.0f};
        layout.channels[1] = {own, 1, 1.0f, 0.0f};
        layout.channels[2] = {own, 2, 0.0f, 1.0f};
        layout.channels[3] = {own, 3, 0.0f, 1.0f};
        break;
    default: {
        // Ordinary textures take their first three channels from their own output. The fourth
        // comes from the alpha source when one is set and has a linked UID, reading channel 0 of a
        // grayscale source and channel 3 otherwise; without a source it is the texture's own
        // channel 3.
        for (uint32_t c = 0; c < 3; ++c)
            layout.channels[c] = {own, c, 0.0f, 0.0f};
        const uint32_t alpha = texture.GetAlphaSource() != 0 && texture.GetAlphaSourceLinkedUID() != 0
                                   ? texture.GetAlphaSourceLinkedUID()
                                   : own;
        layout.channels[3] = {alpha, texture.IsAlphaSourceGrayscale() ? 0u : 3u, 0.0f, 0.0f};
    }
    }
    if (texture.GetTextureFormat() == ProceduralTexture::kFormatARGB32) {
        // ARGB32 wants alpha first, so the finished layout is rotated by one place: (c0, c1, c2,
        // alpha) becomes (alpha, c0, c1, c2). The copy is needed because the loop overwrites
        // entries it would still have to read.
        const SubstanceChannelLayout rgba = layout;
        layout.channels[0] = rgba.channels[3];
        for (int c = 0; c < 3; ++c)
            layout.channels[c + 1] = rgba.channels[c];
    }
    return layout;
}

uint32_t ShuffleOutputs(SubstanceLinkerHandle* linker, const std::vector<ProceduralTexture*>& textures,
                        std::vector<SubstanceInput>& inputs) {
    for (ProceduralTexture* texture : textures) {
        if (texture == nullptr)
            continue;
        // Saved before SetLinkedUID below replaces the linked UID with that of the shuffled
        // output. PackSubstances selects by this saved UID later on.
        texture->SetSelectedOutputUID(texture->GetLinkedUID());
        const SubstanceChannelLayout layout = BuildChannelLayout(*texture);
        uint32_t uid = 0;
        if (const uint32_t code = substanceLinkerHandleAddShuffledOutput(
                linker, &uid, GetKitOutputFormat(texture->GetTextureFormat()),
                static_cast<uint32_t>(texture->GetMipmapSetting()), kShuffleKind, &layout);
            code != 0)
            return code;
        texture->SetLinkedUID(uid);
        // The output now also depends on whatever drives its alpha source, so those inputs must
        // count it among the outputs they alter. If an input alters output 20 and texture 10 takes
        // its alpha from 20, the input gains 10 as well.
        if (texture->GetAlphaSource() != 0)
            for (SubstanceInput& input : inputs)
                if (input.Alters(texture->GetAlphaSourcePackageUID()))
                    input.AddAltered(texture->GetPackageUID());
    }
    return 0;
}

// Matches against the package UIDs, which stay fixed, and writes the linked ones, so a later
// renumbering of the same output simply replaces the earlier result. Kind 0 is for outputs and
// kind 1 for inputs.
void OnLinkerUIDChanged(SubstanceLinkerContext*, uint32_t kind, uint32_t oldUID, uint32_t newUID) {
    ProceduralMaterial* material = g_LinkingMaterial;
    if (material == nullptr)
        return;
    if (kind == 0) {
        // The search goes on after a match, because one output can be a texture's own and at the
        // same time the alpha source of others. Inputs stop at the first match.
        for (ProceduralTexture* texture : material->GetTextures()) {
            if (texture == nullptr)
                continue;
            if (texture->GetPackageUID() == oldUID)
                texture->SetLinkedUID(newUID);
            if (texture->GetAlphaSourcePackageUID() == oldUID)
                texture->SetAlphaSourceLinkedUID(newUID);
        }
    } else if (kind == 1) {
        for (SubstanceInput& input : material->GetInputs())
            if (input.internalIdentifier == oldUID) {
                input.linkedIdentifier = newUID;
                break;
            }
    }
}

// Owns a linker context and the handle made from it. Create may stop halfway: whatever was not
// made is null, and the destructor releases just the rest, the handle before the context it
// belongs to.
struct Linker {
    SubstanceLinkerContext* context = nullptr;
    SubstanceLinkerHandle* handle = nullptr;

    bool Create(bool withCallback) {
        if (substanceLinkerContextCreate(&context, kSubstanceLinkerVersion, kLinkerEngine) != 0) {
            context = nullptr;
            return false;
        }
        // The cast hides the callback's signature from the compiler, so a change to the parameters
        // of OnLinkerUIDChanged has to be matched by hand to what the kit calls.
        if (withCallback && substanceLinkerContextInstallCallback(context, kSubstanceLinkerCallbackUIDChanged,
                                                                  reinterpret_cast<SubstanceCallback>(&OnLinkerUIDChanged)) != 0)
            return false;
        return substanceLinkerHandleCreate(&handle, context) == 0 || (handle = nullptr, false);
    }
    ~Linker() {
        if (handle != nullptr)
            substanceLinkerHandleDestroy(handle);
        if (context != nullptr)
            substanceLinkerContextDestroy(context);
    }
};

SubstanceContext* GetEngineContext() {
    SubstanceSystem* system = GetSubstanceSystem();
    return system != nullptr ? system->GetContext() : nullptr;
}

// Reads each input's UID from the package linked alone; false when it cannot be linked.
bool ReadInputIdentifiers(ProceduralMaterial& material) {
    SubstanceArchive& archive = *material.GetPackage();
    Linker linker;
    const void* data = nullptr;
    size_t size = 0;
    // Created without the callback, because g_LinkingMaterial is already set when PushMaterial
    // gets here and this throwaway link must not renumber the material.
    if (!linker.Create(false) ||
        substanceLinkerHandlePushAssemblyMemory(linker.handle, archive.GetPackageData(), archive.GetPackageSize()) != 0 ||
        substanceLinkerHandleLink(linker.handle, &data, &size) != 0)
        return false;
    SubstanceHandle* handle = nullptr;
    if (substanceHandleInit(&handle, GetEngineContext(), data, size, 0) != 0)
        return true;
    // Works just while internalIndex still counts inputs of the package linked alone.
    // FindInputIndices later overwrites it with positions in the shared link, which is why the
    // UIDs are read first and kept in internalIdentifier.
    for (SubstanceInput& input : material.GetInputs()) {
        SubstanceInputInfo info;
        if (substanceHandleDescribeInput(handle, input.internalIndex, &info) == 0)
            input.internalIdentifier = info.uid;
    }
    substanceHandleDestroy(handle);
    return true;
}

// PackSubstances skips materials with this flag, so a broken one is not tried again while the flag
// stays set.
void MarkBroken(const std::vector<ProceduralMaterial*>& materials) {
    for (ProceduralMaterial* material : materials)
        material->SetFlag(ProceduralMaterial::kBroken);
}

// The material's half of the shared link; false when it broke.
bool PushMaterial(SubstanceLinkerHandle* linker, ProceduralMaterial& material) {
    SubstanceArchive& archive = *material.GetPackage();
    g_LinkingMaterial = &material;
    // Linked UIDs start out equal to the package's, so a repeated pack forgets its earlier
    // numbers. This has to precede the push: the callback writes just the UIDs that change, and a
    // reset afterwards would undo them.
    for (ProceduralTexture* texture : material.GetTextures())
        if (texture != nullptr)
            texture->SetLinkedUID(texture->GetPackageUID());
    std::vector<SubstanceInput>& inputs = material.GetInputs();
    // An identifier of 0 in the first input means the UIDs have not been read yet, so the extra
    // link is skipped once they are known.
    if (!inputs.empty() && inputs.front().internalIdentifier == 0 && !ReadInputIdentifiers(material)) {
        ReportProceduralError("Failed to initialize substance linker", material.GetInstanceID());
        material.SetFlag(ProceduralMaterial::kBroken);
        return false;
    }
    for (SubstanceInput& input : inputs)
        input.linkedIdentifier = input.internalIdentifier;
    for (ProceduralTexture* texture : material.GetTextures())
        if (texture != nullptr)
            texture->SetAlphaSourceLinkedUID(texture->GetAlphaSourcePackageUID());
    // Skips the push when this archive has already been pushed for the same prototype. For
    // materials with prototypes A, B and A from one archive, the first two push it and the third
    // reuses what is there.
    if (!archive.IsPackagePushed() || !archive.HasPushedPrototype(material.GetPrototypeName())) {
        if (substanceLinkerHandlePushAssemblyMemory(linker, archive.GetPackageData(), archive.GetPackageSize()) != 0) {
            ReportProceduralError("Failed to pack substance (substanceLinkerHandlePushAssemblyMemory)",
                                  material.GetInstanceID());
            material.SetFlag(ProceduralMaterial::kBroken);
            return false;
        }
        archive.SetPackagePushed(true);
    }
    archive.AddPushedPrototype(material.GetPrototypeName());
    // Comes after the push, since the layouts are built from linked UIDs that the callback may
    // have changed.
    if (const uint32_t code = ShuffleOutputs(linker, material.GetTextures(), inputs); code != 0) {
        ReportProceduralError(Format("Failed to pack substance (ShuffleOutputs, %d)", static_cast<int32_t>(code)).c_str());
        material.SetFlag(ProceduralMaterial::kBroken);
        return false;
    }
    if (material.HasFlag(ProceduralMaterial::kConstantSizeAndSeed))
        for (const SubstanceInput& input : inputs) {
            if (!input.IsSizeOrSeed())
                continue;
            int32_t value[4];
            // Size and seed become constants of the link, passed as integers, so a fraction is cut
            // off: 9.7 becomes 9. FindInputIndices accepts that such inputs can be absent from the
            // result.
            for (int c = 0; c < 4; ++c)
                value[c] = static_cast<int32_t>(input.value.scalar[c]);
            if (substanceLinkerHandleFixInput(linker, input.linkedIdentifier, value) != 0)
                break;
        }
    return true;
}

uint8_t* CopyBinary(const void* data, size_t size) {
    // At least one byte is requested, so an empty link does not look like a failed allocation. The
    // caller owns the copy and frees it under the same memory label.
    auto* copy = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemSubstance, std::max<size_t>(size, 1), 32));
    if (copy != nullptr)
        std::memcpy(copy, data, size);
    return copy;
}

// Every live input of the material found among the handle's descriptions.
bool FindInputIndices(ProceduralMaterial& material, SubstanceHandle* handle) {
    for (SubstanceInput& input : material.GetInputs()) {
        // Cleared first so that an index from an earlier link cannot pass for a match. The kit's
        // descriptions are then read from 0 until one fails, looking for the linked UID.
        input.internalIndex = SubstanceInput::kNoIndex;
        SubstanceInputInfo info;
        for (uint32_t i = 0; substanceHandleDescribeInput(handle, i, &info) == 0; ++i)
            if (info.uid == input.linkedIdentifier) {
                input.internalIndex = i;
                break;
            }
        if (input.internalIndex == SubstanceInput::kNoIndex &&
            !(material.HasFlag(ProceduralMaterial::kConstantSizeAndSeed) && input.IsSizeOrSeed()))
            return false;
    }
    return true;
}

} // namespace

// Links all the given materials into one binary and one kit handle that they share through a
// counted SubstanceData record. Each material is pushed first, then the outputs of those that
// succeeded are selected, then the link is made or taken from the archive, and last the inputs are
// matched to the new handle. A failure in one material's push, selection or input match breaks
// that material alone; a failure in a shared step breaks all that were still packed. The pointers
// in the list must not be null.
void PackSubstances(const std::vector<ProceduralMaterial*>& materials) {
    if (materials.empty())
        return;
    Linker linker;
    if (!linker.Create(true)) {
        ReportProceduralError("Failed to initialize substance linker");
        MarkBroken(materials);
        return;
    }
    std::vector<ProceduralMaterial*> packed;
    for (ProceduralMaterial* material : materials)
        if (!material->HasFlag(ProceduralMaterial::kBroken) && material->GetPackage() != nullptr &&
            PushMaterial(linker.handle, *material))
            packed.push_back(material);
    // From here on the callback returns at once, so the link further down cannot renumber the last
    // material pushed.
    g_LinkingMaterial = nullptr;
    // The push marks describe this linker alone, so they are cleared on the ways out that follow a
    // push. Left set, the next pack would skip pushing a package its own linker has never seen.
    const auto resetArchives = [&] {
        for (ProceduralMaterial* material : materials)
            if (SubstanceArchive* archive = material->GetPackage())
                archive->ResetPushState();
    };
    if (!packed.empty()) {
        // Everything is deselected first, so outputs added by a material that broke during its
        // push stay out of the link unless selected again below.
        if (substanceLinkerHandleSelectOutputs(linker.handle, kSelectClear, 0) != 0) {
            ReportProceduralError("Failed to pack substances (substanceLinkerHandleSelectOutputs)");
            MarkBroken(packed);
            resetArchives();
            return;
        }
        // Runs backwards so that erasing entry i leaves the entries still to visit in place. After
        // an erase the inner loop has to stop, as packed[i] then names another material or none.
        for (size_t i = packed.size(); i-- > 0;)
            for (ProceduralTexture* texture : packed[i]->GetTextures()) {
                if (texture == nullptr)
                    continue;
                if (const uint32_t code = substanceLinkerHandleSelectOutputs(linker.handle, kSelectOne,
                                                                             texture->GetSelectedOutputUID());
                    code != 0) {
                    ReportProceduralError(
                        Format("Failed to pack substance (Substance_Linker_Select_Select, %d)", static_cast<int32_t>(code)).c_str());
                    packed[i]->SetFlag(ProceduralMaterial::kBroken);
                    packed.erase(packed.begin() + static_cast<std::ptrdiff_t>(i));
                    break;
                }
            }
    }
    if (packed.empty()) {
        resetArchives();
        return;
    }
    auto* record = static_cast<SubstanceData*>(ORVEX_MALLOC_ALIGNED(kMemSubstance, sizeof(SubstanceData), 32));
    if (record == nullptr) {
        ReportProceduralError("Could not allocate memory for Substance data (PackSubstances)");
        MarkBroken(packed);
        resetArchives();
        return;
    }
    // The record is raw memory until this constructs it, and it is released here by ORVEX_FREE
    // with no destructor call, so SubstanceData must not gain members that need one.
    new (record) SubstanceData();
    ProceduralMaterial& first = *packed.front();
    // The archive keeps linked data by prototype name, which fits just a link holding a single
    // material; a binary shared by several would be stored under the name of one.
    const bool alone = packed.size() == 1 && first.HasFlag(ProceduralMaterial::kKeepLinkedData);
    SubstanceArchive& firstArchive = *first.GetPackage();
    bool archiveHolds = false;
    size_t linkSize = 0;
    // Frees the record but not its binary, so a caller that has already made a copy must free that
    // first, as the substanceHandleInit branch does.
    const auto fail = [&](const char* message, int32_t instanceID) {
        ReportProceduralError(message, instanceID);
        MarkBroken(packed);
        ORVEX_FREE(kMemSubstance, record);
        resetArchives();
    };
    if (alone && firstArchive.HasLinkedData(first.GetPrototypeName())) {
        record->binary = firstArchive.GetLinkedData(first.GetPrototypeName());
        archiveHolds = true;
    } else {
        const void* data = nullptr;
        if (substanceLinkerHandleLink(linker.handle, &data, &linkSize) != 0)
            return fail("Failed to pack substances (substanceLinkerHandleLink)", first.GetInstanceID());
        // Once saved, the archive's copy is used and no second one is made, so the archive must
        // keep it for as long as the record's handle needs it.
        if (alone && firstArchive.SaveLinkedData(first.GetPrototypeName(), data, linkSize)) {
            record->binary = firstArchive.GetLinkedData(first.GetPrototypeName());
            archiveHolds = true;
        } else {
            if (alone)
                ReportLogMessage(Format("Failed to save SBSBIN data for material %s", first.GetName()).c_str(), 0, "",
                                 0, kLogWarning, 0, 0);
            // The linked bytes are copied because the record outlives the local linker, which is
            // destroyed when this function returns.
            record->binary = CopyBinary(data, linkSize);
            if (record->binary == nullptr)
                return fail("Could not allocate memory for Substance linked data", 0);
        }
    }
    // On the cached path no link ran and linkSize is still 0, so the size has to come from the
    // archive.
    if (archiveHolds)
        linkSize = firstArchive.GetLinkedDataSize(first.GetPrototypeName());
    resetArchives();
    // Tells whoever releases the record later whether the binary is its own to free or belongs to
    // the archive.
    record->ownsBinary = !archiveHolds;
    if (substanceHandleInit(&record->handle, GetEngineContext(), record->binary, linkSize, 0) != 0) {
        record->handle = nullptr;
        if (!archiveHolds)
            ORVEX_FREE(kMemSubstance, record->binary);
        return fail("Failed to pack substances (substanceHandleInit)", first.GetInstanceID());
    }
    // A reference is counted for each material that receives the record. If three are packed and
    // one lacks an input, that one is marked broken and the count ends at 2.
    for (ProceduralMaterial* material : packed) {
        if (!FindInputIndices(*material, record->handle)) {
            ReportProceduralError("Failed to pack substances (SubstanceInputDesc)", material->GetInstanceID());
            material->SetFlag(ProceduralMaterial::kBroken);
            continue;
        }
        material->SetSharedData(record);
        ++record->referenceCount;
    }
    // No material took the record, so nobody else would release it. The handle goes first because
    // it was initialised on the binary, then the binary if it is a copy, then the record.
    if (record->referenceCount == 0) {
        substanceHandleDestroy(record->handle);
        if (!archiveHolds)
            ORVEX_FREE(kMemSubstance, record->binary);
        ORVEX_FREE(kMemSubstance, record);
    }
}

} // namespace Orvex
