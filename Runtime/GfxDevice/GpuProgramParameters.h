// Runtime/GfxDevice/GpuProgramParameters.h
#pragma once
#include "Runtime/GfxDevice/BuiltinInstanceLocations.h"

#include <cstdint>
#include <vector>

namespace ShaderLang {
class PropertySheet;
}

namespace Orvex {

class GfxPatchInfo;

// The property ids a pass's programs read, sorted and unique, with the bytes their values take.
struct PropertyNamesSet {
    std::vector<int32_t> names;
    uint32_t valueSize = 0;
};

// A program's parameter table: the uniforms it reads, where and how large, grouped by constant
// buffer, and the per-draw values it needs. Before each draw it fills one contiguous value block
// from the material's property sheet; while a display list records, it notes what to patch.
class GpuProgramParameters {
public:
    struct ValueParameter {
        int32_t nameID;
        int32_t location;
        int32_t arraySize;
        int32_t compilerPosition;
        uint8_t rows;
        uint8_t columns;
        // 0 float, 1 int, 2 bool.
        uint8_t componentType;
        uint8_t spare;
    };
    struct NameIndexEntry {
        int32_t nameID;
        int16_t constantBuffer;
        uint16_t index;
    };
    struct TextureParameter {
        int32_t nameID;
        int32_t unit;
        int32_t samplerUnit;
        int32_t dimension;
    };
    struct BufferParameter {
        int32_t nameID;
        int32_t location;
    };
    struct ConstantBuffer {
        int32_t nameID;
        std::vector<ValueParameter> parameters;
        int32_t size;
        int32_t bindIndex;
    };
    enum State : uint8_t { kNew = 0, kChanged = 1, kPrepared = 2 };

    static constexpr uint32_t kVectorValueSize = 16;
    // A count word and 16 floats.
    static constexpr uint32_t kMatrixValueSize = 68;
    static constexpr uint32_t kTextureValueSize = 80;
    static constexpr uint32_t kBufferValueSize = 4;

    // A constant-buffer index of -1 is the global list; an index of no added buffer is refused.
    void AddVectorParam(int32_t location, int32_t compilerPosition, int32_t dimension, const char* name,
                        int32_t constantBuffer, PropertyNamesSet* usedNames, uint8_t componentType = 0);
    void AddMatrixParam(int32_t location, int32_t compilerPosition, const char* name, int32_t rows,
                        int32_t columns, int32_t constantBuffer, PropertyNamesSet* usedNames);
    void AddTextureParam(int32_t unit, int32_t samplerUnit, const char* name, int32_t dimension,
                         PropertyNamesSet* usedNames);
    void AddBufferParam(int32_t location, const char* name, PropertyNamesSet* usedNames);
    // Answers the new buffer's index; the bind slot is -1 when nothing binds the buffer.
    int32_t AddConstantBuffer(const char* name, int32_t size, int32_t bindIndex = -1);

    void PrepareValues();
    void PrepareIfChanged();

    // Null when the program does not read the property; the buffer index is -1 for the global list.
    const ValueParameter* FindParam(int32_t nameID, int32_t* outConstantBuffer = nullptr) const;
    const TextureParameter* FindTextureParam(int32_t nameID, int32_t dimension) const;

    // Writes the value block at out and answers the end of what was written. With patch info, values
    // from changeable sources are recorded as patches at their offsets from blockStart, and a texture
    // the sheet lacks sets outFailed.
    uint8_t* FillParameterValues(const ShaderLang::PropertySheet* sheet, uint8_t* out,
                                 const uint8_t* blockStart, GfxPatchInfo* patches, bool* outFailed);

    const std::vector<ValueParameter>& GetValueParams() const { return m_ValueParams; }
    const std::vector<TextureParameter>& GetTextureParams() const { return m_TextureParams; }
    const std::vector<BufferParameter>& GetBufferParams() const { return m_BufferParams; }
    const std::vector<ConstantBuffer>& GetConstantBuffers() const { return m_ConstantBuffers; }
    const BuiltinInstanceLocations& GetBuiltinLocations() const { return m_BuiltinLocations; }
    uint32_t GetValuesSize() const { return m_ValuesSize; }
    State GetState() const { return m_State; }

private:
    std::vector<ValueParameter>* ListFor(int32_t constantBuffer);
    int32_t BufferNameID(int32_t constantBuffer) const;
    void AddValueParam(const ValueParameter& parameter, int32_t constantBuffer, uint32_t size,
                       PropertyNamesSet* usedNames);
    void NoteChanged(uint32_t size);
    uint8_t* FillValue(const ValueParameter& parameter, const ShaderLang::PropertySheet* sheet, uint8_t* out,
                       const uint8_t* blockStart, GfxPatchInfo* patches);

    std::vector<ValueParameter> m_ValueParams;
    std::vector<NameIndexEntry> m_NameIndex;
    std::vector<TextureParameter> m_TextureParams;
    std::vector<BufferParameter> m_BufferParams;
    std::vector<ConstantBuffer> m_ConstantBuffers;
    BuiltinInstanceLocations m_BuiltinLocations;
    uint32_t m_ValuesSize = 0;
    State m_State = kNew;
};

} // namespace Orvex
