/*
 * Turns shading-language text into Metal functions and feeds a draw's parameter values to the
 * device. Creation compiles the text and puts its entry point in function slot 0; slots 1 to 3 are
 * filled later, when a fog mode is first asked for, from patched copies of the kept text. At draw
 * time one packed run of bytes is read twice: from its start for the constants, and from a
 * computed offset for the texture records. Constants are converted from floats to the declared
 * component type and bounds-checked before they reach the block. The device, its constant block
 * and its built-in values are reached through the shared frame state.
 */
#include "Runtime/GfxDevice/Metal/GpuProgramMetal.h"

#include "Platform/Metal/MetalDevice.h"
#include "Platform/Metal/MetalLibrary.h"
#include "Runtime/Core/Math/FloatToHalfConverter.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/BuiltinParamValues.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"
#include "Runtime/GfxDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/Metal/MetalFogPatch.h"
#include "Runtime/GfxDevice/Metal/MetalFrameState.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

// The 8-character prefix and one separator come before the shading-language text.
constexpr size_t kProgramTextStart = 9;
// Looked up in the unfogged library and again in each fog variant, so patching must leave the
// entry point's name alone.
constexpr const char* kProgramEntryName = "xlatMtlMain";

// These sizes must match the strides in WriteConstantValue, because WriteConstants checks the
// block's bounds with them. Three halves (type 3) count as 6 bytes, three floats as 12.
int32_t ValueTypeBytes(int32_t type) {
    switch (type) {
    case 2:
        return 1;
    case 3:
    case 4:
        return 2;
    default:
        return 4;
    }
}

// A vector takes 16 bytes, a matrix its count and that many floats; answers the next value.
const uint8_t* ReadValue(const uint8_t* cursor, bool vector, float components[16]) {
    if (vector) {
        std::memcpy(components, cursor, sizeof(float) * 4);
        return cursor + GpuProgramParameters::kVectorValueSize;
    }
    int32_t given = 0;
    std::memcpy(&given, cursor, sizeof(given));
    // The count comes from the data, so it is held to the 16 floats that components has room for.
    // A count of 12 copies 48 bytes and moves the cursor by 52; components past the count keep
    // what the caller put there.
    given = std::clamp(given, 0, 16);
    std::memcpy(components, cursor + 4, sizeof(float) * static_cast<size_t>(given));
    return cursor + 4 + 4 * static_cast<size_t>(given);
}

// Built-in names carry their kind in the top bits and their index below.
bool ReadBuiltinValue(const BuiltinParamValues& builtins, int32_t nameID, bool vector, float components[16]) {
    const auto id = static_cast<uint32_t>(nameID);
    const uint32_t index = id & ~FastPropertyName::kBuiltinFlagMask;
    const uint32_t kind = id & FastPropertyName::kBuiltinFlagMask;
    // The kind must agree with the wanted shape: a matrix name asked for as a vector gives false,
    // as does an index past the table, and components stays untouched.
    if (vector && kind == FastPropertyName::kBuiltinVectorFlag && index < kBuiltinVectorParamCount) {
        std::memcpy(components, &builtins.GetVector(static_cast<int32_t>(index)), sizeof(float) * 4);
        return true;
    }
    if (!vector && kind == FastPropertyName::kBuiltinMatrixFlag && index < kBuiltinMatrixParamCount) {
        std::memcpy(components, builtins.GetMatrix(static_cast<int32_t>(index)).m_Data, sizeof(float) * 16);
        return true;
    }
    return false;
}

// Copying bytes rather than assigning through a T pointer lets the destination have any alignment.
template <class T>
void WriteComponents(uint8_t* destination, const T* values, int32_t count) {
    std::memcpy(destination, values, sizeof(T) * static_cast<size_t>(count));
}

} // namespace

GpuProgramMetal::GpuProgramMetal(int32_t kind) {
    // Any kind other than vertex becomes fragment, so the kind set here is one of the two.
    m_Kind = kind == kKindVertex ? kKindVertex : kKindFragment;
}

std::unique_ptr<GpuProgramMetal> GpuProgramMetal::CreateFromProgramText(const char* programText) {
    const std::string text = programText != nullptr ? programText : "";
    // The constructor is private, so make_unique cannot be used here. Comparing at position 0 is
    // valid even for an empty text, and every prefix other than "metal_vs" gives a fragment
    // program.
    std::unique_ptr<GpuProgramMetal> program(
        new GpuProgramMetal(text.compare(0, 8, "metal_vs") == 0 ? kKindVertex : kKindFragment));
    // The whole text is kept, prefix included, because GetFunctionForFog patches a copy and then
    // cuts the prefix off at the same position.
    program->m_Source = text;
    // Shorter texts have no program after their prefix.
    if (text.size() <= kProgramTextStart) {
        PrintfConsoleError("Metal: program text too short: '%s'\n", text.c_str());
        program->MarkUnsupported();
        return program;
    }
    const std::shared_ptr<MetalLibrary> library = CompileMetalLibrary(text.substr(kProgramTextStart));
    if (!program->TakeEntryPoint(library.get(), kProgramEntryName, 0))
        program->MarkUnsupported();
    return program;
}

// The source is not stored in the program, so GetFunctionForFog has nothing to patch and gives
// such a program's slot 0 for every mode.
std::unique_ptr<GpuProgramMetal> GpuProgramMetal::CreateFromSource(int32_t kind, const std::string& sourceText,
                                                                   const char* entryName) {
    const std::shared_ptr<MetalLibrary> library = CompileMetalLibrary(sourceText);
    if (library == nullptr)
        return nullptr;
    return CreateFromLibrary(kind, *library, entryName);
}

std::unique_ptr<GpuProgramMetal> GpuProgramMetal::CreateFromLibrary(int32_t kind, const MetalLibrary& library,
                                                                    const char* entryName) {
    std::unique_ptr<GpuProgramMetal> program(new GpuProgramMetal(kind));
    if (!program->TakeEntryPoint(&library, entryName, 0))
        return nullptr;
    return program;
}

// Slot 0 holds the unfogged function and a higher slot the fog mode of that number. A null library
// only clears the slot: CompileMetalLibrary has already printed a compile error, so nothing more
// is reported here.
bool GpuProgramMetal::TakeEntryPoint(const MetalLibrary* library, const char* name, int slot) {
    m_Functions[slot] = library != nullptr ? library->NewFunctionWithName(name) : nullptr;
    if (m_Functions[slot] == nullptr && library != nullptr)
        PrintfConsole("Metal: Failed to get shader entry point '%s'\n", name);
    return m_Functions[slot] != nullptr;
}

// The returned reference points into this program's slots, so it must not outlive the program.
const std::shared_ptr<MetalFunction>& GpuProgramMetal::GetFunctionForFog(int fogMode) {
    if (fogMode <= 0 || fogMode >= kFogModeCount)
        return m_Functions[0];
    // Each variant is tried once. A failure sets the mode's bit, 1 << 2 = 4 for mode 2, so later
    // draws go straight to slot 0 instead of patching and compiling again.
    if (m_Functions[fogMode] != nullptr || (m_FailedVariants & (1u << fogMode)) != 0)
        return m_Functions[fogMode] != nullptr ? m_Functions[fogMode] : m_Functions[0];
    std::string patched = m_Source;
    // The fragment edit does not depend on the mode, so a fragment program compiles the same
    // patched text once for each mode used; only vertex texts differ.
    const bool applied = !patched.empty() && (m_Kind == kKindVertex ? PatchVertexFog(patched, fogMode)
                                                                    : PatchFragmentFog(patched));
    // The temporary library lives until the whole condition has been evaluated, which keeps the
    // raw pointer valid inside TakeEntryPoint. A failed patch short-circuits, so half-edited text
    // is never compiled.
    if (!applied || !TakeEntryPoint(CompileMetalLibrary(patched.substr(kProgramTextStart)).get(), kProgramEntryName,
                                    fogMode)) {
        m_FailedVariants |= 1u << fogMode;
        return m_Functions[0];
    }
    return m_Functions[fogMode];
}

namespace {

// Textures follow every value of the block: the global list's, then each constant buffer's.
size_t TexturesOffset(const GpuProgramParameters& parameters) {
    size_t offset = 0;
    const auto add = [&offset](const std::vector<GpuProgramParameters::ValueParameter>& list) {
        // One row marks a vector, the same test WriteConstants uses. Two vectors and a matrix add
        // up to twice kVectorValueSize plus kMatrixValueSize.
        for (const GpuProgramParameters::ValueParameter& parameter : list)
            offset += parameter.rows == 1 ? GpuProgramParameters::kVectorValueSize
                                          : GpuProgramParameters::kMatrixValueSize;
    };
    add(parameters.GetValueParams());
    for (const GpuProgramParameters::ConstantBuffer& buffer : parameters.GetConstantBuffers())
        add(buffer.parameters);
    return offset;
}

} // namespace

void GpuProgramMetal::ApplyGpuProgram(const GpuProgramParameters& parameters, const uint8_t* values) {
    GfxDeviceMetal* device = GetMetalFrameState().owner;
    if (device == nullptr || values == nullptr)
        return;
    const auto& buffers = parameters.GetConstantBuffers();
    // The block is fetched anew for each call because its address moves as the constant buffer
    // advances or rotates. A negative size becomes 0, which leaves no room for any component.
    if (uint8_t* block = device->GetConstantBuffer().GetBlock(m_Kind); block != nullptr && !buffers.empty())
        WriteConstants(parameters, values, block, static_cast<size_t>(std::max(buffers.front().size, 0)));
    const uint8_t* record = values + TexturesOffset(parameters);
    for (const GpuProgramParameters::TextureParameter& texture : parameters.GetTextureParams()) {
        GfxTextureBinding binding;
        // Records are packed behind values of varying length, so each is copied into a local
        // binding instead of being read in place.
        std::memcpy(static_cast<void*>(&binding), record, sizeof(binding));
        record += sizeof(binding);
        // The flags pack several fields: 0x152 gives dimension 2 from the low four bits, 5 from
        // the next four, and true for bit 0x100.
        const int32_t dimension = binding.flags & 0xF;
        device->SetTexture(m_Kind, texture.unit, texture.samplerUnit, binding.textureID, dimension,
                           m_Kind == kKindFragment ? binding.mipBias : 0.0f);
        // Texture transforms are set for fragment units 0 to 7 only; vertex textures stop at
        // SetTexture, with a mip bias of 0.
        if (m_Kind == kKindFragment && texture.unit >= 0 && texture.unit <= 7)
            device->SetTextureTransform(texture.unit, dimension, (binding.flags >> 4) & 0xF,
                                        (binding.flags & 0x100) != 0, binding.matrix);
    }
}

void GpuProgramMetal::WriteConstantValue(uint8_t* destination, int32_t type, const float* floats, int32_t count) {
    // Floats need no conversion and are copied in one go. The early return also keeps type 0 away
    // from the switch, whose default would turn it into int32.
    if (type == 0) {
        WriteComponents(destination, floats, count);
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        switch (type) {
        case 2:
            // Any nonzero value counts as true, so 0.5 is stored as 1 here, while the integer
            // cases below cut it to 0.
            destination[i] = floats[i] != 0.0f ? 1 : 0;
            break;
        case 3: {
            const uint16_t half = FloatToHalfConverter::Convert(floats[i]);
            WriteComponents(destination + 2 * i, &half, 1);
            break;
        }
        case 4: {
            const auto value = static_cast<int16_t>(floats[i]);
            WriteComponents(destination + 2 * i, &value, 1);
            break;
        }
        default: {
            const auto value = static_cast<int32_t>(floats[i]);
            WriteComponents(destination + 4 * i, &value, 1);
            break;
        }
        }
    }
}

void GpuProgramMetal::WriteConstants(const GpuProgramParameters& parameters, const uint8_t* values, uint8_t* block,
                                     size_t blockSize) {
    const auto& buffers = parameters.GetConstantBuffers();
    if (buffers.empty())
        return;
    const GfxDeviceMetal* owner = GetMetalFrameState().owner;
    // Without a Metal owner in the frame state, the built-in values come from the current graphics
    // device.
    const BuiltinParamValues& builtins =
        owner != nullptr ? owner->GetBuiltinParamValues() : GetGfxDevice().GetBuiltinParamValues();
    const uint8_t* cursor = values;
    for (const GpuProgramParameters::ValueParameter& parameter : buffers.front().parameters) {
        const bool vector = parameter.rows == 1;
        float components[16] = {};
        // A vector writes just its declared columns, so a float3 covers 12 bytes and leaves the
        // next 4 alone. A matrix writes all 16 components, with zeros where the data gave fewer.
        const int32_t count = vector ? std::clamp<int32_t>(parameter.columns, 0, 4) : 16;
        // The source is the same for the whole table, since ReadValue never turns a non-null
        // cursor into null. Reading happens before the bounds check so that a skipped parameter
        // still moves the cursor to the next value.
        if (cursor != nullptr) {
            cursor = ReadValue(cursor, vector, components);
        } else if (!ReadBuiltinValue(builtins, parameter.nameID, vector, components)) {
            PrintfConsoleError("Metal: constant %i is no built-in value\n", parameter.nameID);
            continue;
        }
        const size_t bytes = static_cast<size_t>(count) * ValueTypeBytes(parameter.componentType);
        // Offsets come from the compiler's reflection and are not trusted to fit the block.
        if (parameter.location < 0 || static_cast<size_t>(parameter.location) + bytes > blockSize) {
            PrintfConsoleError("Metal: constant at offset %i (%zu bytes) lies outside the %zu-byte block\n",
                               parameter.location, bytes, blockSize);
            continue;
        }
        WriteConstantValue(block + parameter.location, parameter.componentType, components, count);
    }
}

// A missing device gives null without a message; a compile error is printed with the source, line
// by line, so that it can be matched to the text.
std::shared_ptr<MetalLibrary> CompileMetalLibrary(const std::string& sourceText) {
    const MetalDevice* device = GetMetalFrameState().device;
    if (device == nullptr)
        return nullptr;
    MetalCompileError error;
    std::shared_ptr<MetalLibrary> library = device->NewLibraryWithSource(sourceText, &error);
    if (library == nullptr) {
        PrintfConsole("%s\n%s\n\n", error.localizedDescription.empty() ? "<unknown>" : error.localizedDescription.c_str(),
                      error.localizedFailureReason.c_str());
        PrintMessageLines(sourceText.c_str());
    }
    return library;
}

// Nothing is written to the output argument; a failed compile shows in the program's unsupported
// mark, not in a null result.
std::unique_ptr<GpuProgram> CreateGpuProgramMetal(const char* text, GpuProgramOutput&) {
    return GpuProgramMetal::CreateFromProgramText(text);
}

} // namespace Orvex
