// Runtime/Procedural/ProceduralMaterialGenerate.cpp
// One generation step of a procedural material, on the queue's worker: changed inputs and wanted
// outputs pushed to the kit handle, hints for the kit's own caching, the computation started and
// its results saved to the generated-texture cache; and the image inputs the kit asks for.
#include "Platform/ProceduralKit/KitPackage.h"
#include "Platform/ProceduralKit/ProceduralKit.h"
#include "Runtime/Core/Memory/Allocation.h"
#include "Runtime/Graphics/ImageBuffer.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Procedural/ProceduralLog.h"
#include "Runtime/Procedural/ProceduralMaterial.h"
#include "Runtime/Procedural/ProceduralTexture.h"
#include "Runtime/Procedural/SubstanceSystem.h"

#include <cstring>

namespace Orvex {

namespace {

// The value pass must come first: the hint pass clears the input flags that the value pass reads.
constexpr int32_t kValuePass = 0;
constexpr int32_t kHintPass = 1;

// The extracted image's format for a kit pixel format, and the samples per pixel when the kit
// wants them widened to 16 bits; false for a format image inputs cannot take.
bool GetImageInputFormat(uint8_t kitFormat, int32_t& textureFormat, int32_t& widenedSamples) {
    // Reset before the switch, so formats that need no widening report 0. On false textureFormat
    // is left as the caller had it.
    widenedSamples = 0;
    switch (kitFormat) {
    case 0: textureFormat = 4; return true;
    case 1: textureFormat = 10; return true;
    case 8: textureFormat = 3; return true;
    case 9: textureFormat = 11; return true;
    case 12: textureFormat = 1; return true;
    // Formats 16 and 24 are extracted exactly like 0 and 8; ApplyTextureInput then widens their 4
    // or 3 samples per pixel into a separate buffer.
    case 16: textureFormat = 4; widenedSamples = 4; return true;
    case 17: textureFormat = 12; return true;
    case 24: textureFormat = 3; widenedSamples = 3; return true;
    default: return false;
    }
}

void ClearImage(const ImageBuffer& image, float r, float g, float b, float a) {
    // The components must lie in 0 to 1: the cast cuts the fraction, so 1 gives 255 and 0.5 gives
    // 127.
    const uint8_t colour[4] = {static_cast<uint8_t>(r * 255.0f), static_cast<uint8_t>(g * 255.0f),
                               static_cast<uint8_t>(b * 255.0f), static_cast<uint8_t>(a * 255.0f)};
    image.ClearImage(colour, 3);
}

} // namespace

// Returns 0 only when there was nothing to compute. A broken material, a full cache hit and a
// started computation all return 1, and so does a computation that failed to start, which is only
// reported.
int32_t ProceduralMaterial::GenerateTextures(SubstanceOutputs& outputs) {
    if (HasFlag(kBroken))
        return 1;
    SubstanceUIDSet cached;
    if (LoadFromCache(cached) == 1) {
        // The pixels came from files, so the pending push is dropped. kChanged is left alone, and
        // an input carrying it still reaches the kit in a later step that gets past the cache.
        for (SubstanceInput& input : m_Inputs)
            input.flags &= ~SubstanceInput::kPushNextStep;
        return 1;
    }
    SubstanceSystem* system = GetSubstanceSystem();
    if (system != nullptr)
        system->SwitchBudgetOwner();
    bool pushed = false;
    SubstanceUIDSet altered;
    // The order matters: the value pass over the inputs collects the textures they alter, and
    // ApplyOutputs turns that set into requests. The two hint calls then repeat the work for the
    // kit's caching and settle the final value of pushed.
    ApplyInputs(pushed, kValuePass, altered);
    // A readable material asks for all its resolved textures, whatever inputs changed, apart from
    // those the cache supplied.
    if (HasFlag(kReadable))
        for (ProceduralTexture* texture : m_ResolvedTextures)
            if (texture != nullptr)
                altered.insert(texture->GetPackageUID());
    ApplyOutputs(pushed, kValuePass, altered, cached);
    ApplyInputs(pushed, kHintPass, altered);
    ApplyOutputs(pushed, kHintPass, altered, cached);
    SubstanceHandle* handle = GetSubstanceHandle();
    // pushed survives the last ApplyOutputs only if some output was wanted, so an input change
    // that alters no texture starts no computation. Readable materials compute regardless.
    if (HasFlag(kReadable) || pushed) {
        if (substanceHandleCompute(handle, 0) != 0)
            ReportProceduralError("Failed to start substance computation", GetInstanceID());
        substanceHandleDiscard(handle, 12);
        // cached goes along so that files just read are not written again.
        SaveToCache(outputs, cached);
        return 1;
    }
    substanceHandleDiscard(handle, 0);
    return 0;
}

void ProceduralMaterial::ApplyInputs(bool& pushed, int32_t pass, SubstanceUIDSet& altered) {
    SubstanceHandle* handle = GetSubstanceHandle();
    size_t imageInputs = 0;
    for (SubstanceInput& input : m_Inputs) {
        const bool image = static_cast<uint32_t>(input.internalType) == SubstanceInput::kImageInternalType;
        // Counted before any skip, because m_TextureInputs has one entry per image input in this
        // same order. For number, image, number, image the images get 0 and 1.
        const size_t imageIndex = image ? imageInputs++ : 0;
        if (HasFlag(kConstantSizeAndSeed) && input.IsSizeOrSeed())
            continue;
        if (pass == kHintPass) {
            // An always-hint input gets here on every step, changed or not. kNeverHint holds back
            // only the queue call; the flag is still cleared and pushed is still set.
            if ((input.flags & (SubstanceInput::kChanged | SubstanceInput::kAlwaysHint)) != 0) {
                if ((input.flags & SubstanceInput::kNeverHint) == 0 &&
                    substanceHandleQueueInput(handle, kSubstancePushHint, input.internalIndex,
                                              static_cast<uint32_t>(input.internalType), nullptr, 0) != 0)
                    ReportProceduralError("Failed to apply substance input as hint", GetInstanceID());
                pushed = true;
                input.flags &= ~SubstanceInput::kChanged;
            }
            // This flag asks for one push. The value pass has acted on it by now, so it is dropped
            // here.
            if ((input.flags & SubstanceInput::kPushNextStep) != 0) {
                pushed = true;
                input.flags &= ~SubstanceInput::kPushNextStep;
            }
            continue;
        }
        if ((input.flags & (SubstanceInput::kChanged | SubstanceInput::kPushNextStep)) == 0)
            continue;
        uint32_t code = 0;
        const uint32_t type = static_cast<uint32_t>(input.internalType);
        if (type <= 3) {
            code = substanceHandleQueueInput(handle, 0, input.internalIndex, type, input.value.scalar, 0);
        } else if (IsKitIntegerInput(type)) {
            // The values are stored as scalars, and integer inputs need them converted. All four
            // are converted whatever number the type uses, and a fraction would be cut off.
            int32_t integers[4];
            for (int c = 0; c < 4; ++c)
                integers[c] = static_cast<int32_t>(input.value.scalar[c]);
            code = substanceHandleQueueInput(handle, 0, input.internalIndex, type, integers, 0);
        } else if (image) {
            // The kit is given the record itself, the same one ApplyTextureInput fills with pixels
            // when the kit asks for them.
            if (imageIndex < m_TextureInputs.size())
                code = substanceHandleQueueInput(handle, 0, input.internalIndex, type, m_TextureInputs[imageIndex].record, 0);
            else
                ReportProceduralError("failed to apply substance input image", GetInstanceID());
        } else {
            ReportProceduralError("unsupported substance input type", GetInstanceID());
        }
        if (code != 0)
            ReportProceduralError("Failed to apply substance input", GetInstanceID());
        // Done even when the push failed, so the textures depending on this input are still asked
        // for.
        altered.insert(input.alteredTexturesUID.begin(), input.alteredTexturesUID.end());
    }
}

void ProceduralMaterial::ApplyOutputs(bool& pushed, int32_t pass, SubstanceUIDSet& altered,
                                      const SubstanceUIDSet& cached) {
    // A texture that reports width 0 has no data yet, so it is wanted even if none of its inputs
    // changed.
    if (pass == kValuePass)
        for (ProceduralTexture* texture : m_ResolvedTextures)
            if (texture != nullptr && texture->GetDataWidth() == 0) {
                altered.insert(texture->GetPackageUID());
                pushed = true;
            }
    SubstanceSystem* system = GetSubstanceSystem();
    if (system == nullptr)
        return;
    // Built afresh in both passes, keyed by linked UID, the number used to ask the kit for an
    // output. The altered and cached sets hold package UIDs, so the two must not be mixed.
    std::map<uint32_t, ProceduralTexture*>& outputMap = system->GetOutputMap();
    outputMap.clear();
    std::vector<uint32_t> uids;
    for (ProceduralTexture* texture : m_ResolvedTextures)
        if (texture != nullptr && altered.contains(texture->GetPackageUID()) && !cached.contains(texture->GetPackageUID())) {
            outputMap[texture->GetLinkedUID()] = texture;
            uids.push_back(texture->GetLinkedUID());
        }
    // With no output wanted, the input changes alone are no reason to compute. This undoes the
    // pushed that ApplyInputs or the loop above may have set.
    if (uids.empty()) {
        altered.clear();
        pushed = false;
        return;
    }
    const uint32_t flags = pass == kValuePass ? kSubstanceOutputsByUID : kSubstanceOutputsByUID | kSubstancePushHint;
    if (substanceHandleQueueOutputs(GetSubstanceHandle(), flags, uids.data(), static_cast<uint32_t>(uids.size()), 0) != 0)
        ReportProceduralError("Failed to apply substance texture outputs", GetInstanceID());
}

void ProceduralMaterial::FreeTextureInputImages() {
    for (TextureInput& input : m_TextureInputs) {
        delete input.image;
        // The null makes the next ApplyTextureInput build a new image, since its reuse test
        // requires one.
        input.image = nullptr;
    }
}

void ApplyTextureInput(ProceduralMaterial& material, uint32_t inputIndex, const SubstanceImageInput& request) {
    // Counts the image inputs ahead of the requested one, giving the same index ApplyInputs uses.
    // If the inputs are number, image, image, a request for the last one finds index 1.
    size_t imageIndex = 0;
    const SubstanceInput* found = nullptr;
    for (const SubstanceInput& input : material.GetInputs()) {
        const bool image = static_cast<uint32_t>(input.internalType) == SubstanceInput::kImageInternalType;
        if (input.internalIndex == inputIndex) {
            found = &input;
            break;
        }
        if (image)
            ++imageIndex;
    }
    std::vector<ProceduralMaterial::TextureInput>& inputs = material.GetTextureInputs();
    if (found == nullptr || imageIndex >= inputs.size()) {
        ReportProceduralError("Failed to push Substance texture input", material.GetInstanceID());
        return;
    }
    int32_t format = 0, widened = 0;
    // Checked before the record is touched, so a refused request leaves the input's earlier image
    // and record as they were.
    if (!GetImageInputFormat(request.requestedPixelFormat, format, widened)) {
        ReportProceduralError("Failed to push Substance texture input : unsupported format", material.GetInstanceID());
        return;
    }
    ProceduralMaterial::TextureInput& input = inputs[imageIndex];
    SubstanceImageInput& record = *input.record;
    // Same size and format as last time: the memory is kept and only the pixels are refreshed. The
    // buffer test makes a request after a failed allocation try again.
    const bool reuse = input.image != nullptr && record.image.buffer != nullptr && record.requestedWidth == request.requestedWidth &&
                       record.requestedHeight == request.requestedHeight &&
                       record.requestedPixelFormat == request.requestedPixelFormat;
    const auto width = static_cast<int32_t>(request.requestedWidth);
    const auto height = static_cast<int32_t>(request.requestedHeight);
    if (!reuse) {
        record = request;
        record.image.width = static_cast<uint16_t>(request.requestedWidth);
        record.image.height = static_cast<uint16_t>(request.requestedHeight);
        record.image.pixelFormat = request.requestedPixelFormat;
        record.image.channelsOrder = 0;
        record.image.mipmapCount = request.requestedMipmapCount;
        if (input.image == nullptr)
            input.image = new ImageBuffer();
        input.image->Reformat(width, height, format, true);
        // The old widened buffer goes before a new one is made, and both pointers are cleared,
        // since the new format may need no such buffer.
        if (input.buffer != nullptr)
            ORVEX_FREE(kMemSubstance, input.buffer);
        input.buffer = nullptr;
        record.image.buffer = nullptr;
        if (widened != 0) {
            // Two bytes per sample: 256 by 256 with 4 samples takes 524288 bytes. The leading
            // size_t keeps the whole product out of 32-bit arithmetic.
            input.buffer = static_cast<uint16_t*>(
                ORVEX_MALLOC_ALIGNED(kMemSubstance, size_t(width) * height * 2 * widened, 16));
            if (input.buffer == nullptr) {
                // The record must not keep pointing at the freed buffer; the kit gets no pixels.
                record.image.width = record.image.height = 0;
                ReportProceduralError("Could not allocate memory for textureInput.buffer (ApplyTextureInput)");
                return;
            }
            record.image.buffer = input.buffer;
        } else {
            // Without widening the kit reads the image's own pixels, so this pointer is good only
            // while input.image keeps its data.
            record.image.buffer = input.image->GetData();
        }
    }
    ImageBuffer& image = *input.image;
    if (input.texture == nullptr) {
        // An input without a texture is not an error: the kit gets transparent black.
        ClearImage(image, 0, 0, 0, 0);
    } else if (input.texture->ExtractImage(image, 0)) {
        // Only extracted pixels are flipped; the cleared images are one colour and look the same
        // either way.
        image.FlipImageY();
    } else {
        ReportProceduralError("Incorrect ProceduralMaterial input", material.GetInstanceID());
        ReportProceduralError(input.texture->GetRawImageData() != nullptr
                                  ? "ProceduralMaterial: Texture input is compressed in undecompressable format, you "
                                    "should switch it to RAW, then reimport the material"
                                  : "ProceduralMaterial: Unexpected error (Texture input is not in RAM), try a reimport",
                              input.texture->GetInstanceID());
        // The kit still gets defined pixels, opaque red, instead of whatever the image held
        // before.
        ClearImage(image, 1, 0, 0, 1);
    }
    if (widened != 0) {
        const uint8_t* samples = image.GetData();
        const size_t count = size_t(width) * height * widened;
        // Multiplying by 257 copies the byte into both halves, so the full range is kept: 0 stays
        // 0, 128 becomes 32896 and 255 becomes 65535.
        for (size_t i = 0; i < count; ++i)
            input.buffer[i] = static_cast<uint16_t>(samples[i] * 257);
    }
}

} // namespace Orvex
