/*
 * Collects the parameters a GPU program declares and later writes their current values from a
 * property sheet into one packed block. The Add methods fill the lists and mark the table changed;
 * PrepareValues then sorts the value lists by name id and builds the index that FindParam reads.
 * FillParameterValues prepares if needed and writes values, constant-buffer values, textures and
 * buffers in that order. Given a patch list, it also records the offset of each value that may
 * change, so that a recorded block can be updated later.
 */
#include "Runtime/GfxDevice/GpuProgramParameters.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxPatchInfo.h"
#include "Runtime/GfxDevice/GfxShaderServices.h"
#include "Runtime/GfxDevice/GfxTextureBinding.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

namespace {

constexpr int32_t kMatrixFloatCount = 16;

int32_t Intern(const char* name) {
    int32_t id = FastPropertyName::kNotInitialised;
    FastPropertyName::Init(id, name);
    return id;
}

// Names that were never initialised or that carry a builtin flag bit are kept out of the set of
// used names.
bool IsOrdinaryName(int32_t id) {
    return id != FastPropertyName::kNotInitialised &&
           (static_cast<uint32_t>(id) & FastPropertyName::kBuiltinFlagMask) == 0;
}

// Keeps the names sorted and free of duplicates, and counts a size only when its name is new. A
// name used by two programs sharing the set therefore adds to valueSize once, with the size of its
// first use.
void NoteUsedName(PropertyNamesSet* usedNames, int32_t id, uint32_t size) {
    if (usedNames == nullptr || !IsOrdinaryName(id))
        return;
    const auto at = std::lower_bound(usedNames->names.begin(), usedNames->names.end(), id);
    if (at != usedNames->names.end() && *at == id)
        return;
    usedNames->names.insert(at, id);
    usedNames->valueSize += size;
}

// Returns the position just past the value, so calls can be chained. Copying bytes lets the value
// land at an address that is not aligned for its type, which happens in a packed block.
template <class T>
uint8_t* Write(uint8_t* out, const T& value) {
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}

// Records where a value sits in the block, as an offset from blockStart: a value written 84 bytes
// in gets offset 84. Values from a sheet's defaults get no patch. A value that was not found does
// get one, but with a null pointer, since the pointer then refers to a fallback and not to sheet
// storage.
void AddPatch(GfxPatchInfo* patches, void (GfxPatchInfo::*add)(const GfxPatchInfo::ValuePatch&), int32_t id,
              const void* value, int32_t source, const uint8_t* at, const uint8_t* blockStart) {
    if (patches == nullptr || !IsChangeablePropertySource(source))
        return;
    (patches->*add)(
        {id, source == kPropertyNoValue ? nullptr : value, static_cast<int32_t>(at - blockStart)});
}

} // namespace

// Takes -1 for the parameters outside any constant buffer, otherwise an index from
// AddConstantBuffer, and gives null for other numbers. The pointer goes stale when another
// constant buffer is added, as the vector may move.
std::vector<GpuProgramParameters::ValueParameter>* GpuProgramParameters::ListFor(int32_t constantBuffer) {
    if (constantBuffer == -1)
        return &m_ValueParams;
    if (constantBuffer < 0 || constantBuffer >= static_cast<int32_t>(m_ConstantBuffers.size()))
        return nullptr;
    return &m_ConstantBuffers[static_cast<size_t>(constantBuffer)].parameters;
}

int32_t GpuProgramParameters::BufferNameID(int32_t constantBuffer) const {
    if (constantBuffer < 0 || constantBuffer >= static_cast<int32_t>(m_ConstantBuffers.size()))
        return -1;
    return m_ConstantBuffers[static_cast<size_t>(constantBuffer)].nameID;
}

// Every parameter that takes room in the block has to pass through here: it adds to the block size
// and makes the next PrepareIfChanged rebuild the index.
void GpuProgramParameters::NoteChanged(uint32_t size) {
    m_ValuesSize += size;
    m_State = kChanged;
}

void GpuProgramParameters::AddValueParam(const ValueParameter& parameter, int32_t constantBuffer,
                                         uint32_t size, PropertyNamesSet* usedNames) {
    std::vector<ValueParameter>* list = ListFor(constantBuffer);
    // Refused before anything is counted, so a parameter with a bad buffer index leaves the size,
    // the state and the used names as they were.
    if (list == nullptr) {
        ReportErrorFormat(0, "Program parameter %s names constant buffer %d, which the program does not have",
                          FastPropertyName::GetName(parameter.nameID), constantBuffer);
        return;
    }
    list->push_back(parameter);
    NoteChanged(size);
    NoteUsedName(usedNames, parameter.nameID, size);
}

void GpuProgramParameters::AddVectorParam(int32_t location, int32_t compilerPosition, int32_t dimension,
                                          const char* name, int32_t constantBuffer,
                                          PropertyNamesSet* usedNames, uint8_t componentType) {
    FastPropertyName::EnsureRegistry();
    int32_t index = 0;
    // A builtin instance vector has only its location kept. It gets no slot in the block, so it
    // adds no size and FindParam does not find it.
    if (FindBuiltinInstanceVectorParamIndex(name, index)) {
        m_BuiltinLocations.scale = {location, static_cast<uint16_t>(dimension), BufferNameID(constantBuffer)};
        return;
    }
    // A vector is stored as one row with its dimension as columns, which is how FillValue tells it
    // from a matrix and a single float from a wider vector.
    const ValueParameter parameter{
        Intern(name), location, 1, compilerPosition, 1, static_cast<uint8_t>(dimension), componentType, 0};
    AddValueParam(parameter, constantBuffer, kVectorValueSize, usedNames);
}

void GpuProgramParameters::AddMatrixParam(int32_t location, int32_t compilerPosition, const char* name,
                                          int32_t rows, int32_t columns, int32_t constantBuffer,
                                          PropertyNamesSet* usedNames) {
    FastPropertyName::EnsureRegistry();
    int32_t index = 0;
    // As with builtin vectors, only the location, shape and buffer name are kept, here in the slot
    // for that matrix, and the block does not grow.
    if (FindBuiltinInstanceMatrixParamIndex(name, index)) {
        m_BuiltinLocations.matrices[index] = {location, static_cast<uint16_t>(rows),
                                              static_cast<uint16_t>(columns), BufferNameID(constantBuffer)};
        return;
    }
    const ValueParameter parameter{Intern(name),
                                   location,
                                   1,
                                   compilerPosition,
                                   static_cast<uint8_t>(rows),
                                   static_cast<uint8_t>(columns),
                                   0,
                                   0};
    AddValueParam(parameter, constantBuffer, kMatrixValueSize, usedNames);
}

void GpuProgramParameters::AddTextureParam(int32_t unit, int32_t samplerUnit, const char* name,
                                           int32_t dimension, PropertyNamesSet* usedNames) {
    const int32_t id = Intern(name);
    m_TextureParams.push_back({id, unit, samplerUnit, dimension});
    NoteChanged(kTextureValueSize);
    NoteUsedName(usedNames, id, kTextureValueSize);
}

void GpuProgramParameters::AddBufferParam(int32_t location, const char* name, PropertyNamesSet* usedNames) {
    const int32_t id = Intern(name);
    m_BufferParams.push_back({id, location});
    NoteChanged(kBufferValueSize);
    NoteUsedName(usedNames, id, kBufferValueSize);
}

// The returned index, 0 for the first buffer, is what the Add methods take as constantBuffer, so a
// buffer must be added before its parameters. An empty buffer takes no room in the block.
int32_t GpuProgramParameters::AddConstantBuffer(const char* name, int32_t size, int32_t bindIndex) {
    m_ConstantBuffers.push_back({Intern(name), {}, size, bindIndex});
    return static_cast<int32_t>(m_ConstantBuffers.size()) - 1;
}

// Sorts each list in place, which also settles the order of values in the block: ids 9 and 4,
// added in that order, end up as 4 then 9. Returns at once unless parameters were added since the
// last run.
void GpuProgramParameters::PrepareValues() {
    if (m_State != kChanged)
        return;
    m_NameIndex.clear();
    const auto byName = [](const ValueParameter& a, const ValueParameter& b) { return a.nameID < b.nameID; };
    const auto indexList = [this, &byName](std::vector<ValueParameter>& list, int16_t buffer) {
        // The list must be sorted before its positions are entered, or the index would point at
        // the wrong parameters.
        std::sort(list.begin(), list.end(), byName);
        for (size_t i = 0; i < list.size(); ++i)
            m_NameIndex.push_back({list[i].nameID, buffer, static_cast<uint16_t>(i)});
    };
    // The plain list is entered as buffer -1, the same number ListFor uses; FindParam tests for it
    // by sign.
    indexList(m_ValueParams, -1);
    for (size_t buffer = 0; buffer < m_ConstantBuffers.size(); ++buffer)
        indexList(m_ConstantBuffers[buffer].parameters, static_cast<int16_t>(buffer));
    std::sort(m_NameIndex.begin(), m_NameIndex.end(),
              [](const NameIndexEntry& a, const NameIndexEntry& b) { return a.nameID < b.nameID; });
    m_State = kPrepared;
}

void GpuProgramParameters::PrepareIfChanged() {
    if (m_State == kChanged)
        PrepareValues();
}

// Reads the index of the last PrepareValues, so parameters added since are not found. The pointer
// leads into a list and holds only until parameters are added or sorted again. For a name present
// in several lists, one of them is returned, with no rule as to which.
const GpuProgramParameters::ValueParameter*
GpuProgramParameters::FindParam(int32_t nameID, int32_t* outConstantBuffer) const {
    for (const NameIndexEntry& entry : m_NameIndex) {
        if (entry.nameID != nameID)
            continue;
        if (outConstantBuffer != nullptr)
            *outConstantBuffer = entry.constantBuffer;
        const std::vector<ValueParameter>& list =
            entry.constantBuffer < 0
                ? m_ValueParams
                : m_ConstantBuffers[static_cast<size_t>(entry.constantBuffer)].parameters;
        return &list[entry.index];
    }
    return nullptr;
}

// The dimension has to match as well, so one name can stand for several textures. Reads the list
// directly and needs no preparation.
const GpuProgramParameters::TextureParameter*
GpuProgramParameters::FindTextureParam(int32_t nameID, int32_t dimension) const {
    for (const TextureParameter& parameter : m_TextureParams)
        if (parameter.nameID == nameID && parameter.dimension == dimension)
            return &parameter;
    return nullptr;
}

// Writes one value at out and returns the position after it: 68 bytes for a matrix or array, 16
// for a float or vector. Each patch is added before out moves on, so that its offset is the start
// of the value.
uint8_t* GpuProgramParameters::FillValue(const ValueParameter& parameter,
                                         const ShaderLang::PropertySheet* sheet, uint8_t* out,
                                         const uint8_t* blockStart, GfxPatchInfo* patches) {
    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    int32_t source = kPropertyNoValue;
    if (parameter.rows != 1 || parameter.arraySize > 1) {
        // A matrix slot holds exactly 16 floats whatever the sheet holds, zero-filled past its values.
        int32_t count = 0;
        const float* values = shaders.GetValueArray(sheet, parameter.nameID, count, source);
        float floats[kMatrixFloatCount] = {};
        // The clamp keeps the copy inside the slot: an array of 20 floats is cut to 16, and one of
        // 9 leaves the last 7 at zero.
        if (values != nullptr)
            std::memcpy(floats, values,
                        sizeof(float) * static_cast<size_t>(std::clamp(count, 0, kMatrixFloatCount)));
        AddPatch(patches, &GfxPatchInfo::AddMatrixPatch, parameter.nameID, values, source, out, blockStart);
        // The count written is 16 even when the sheet held fewer values or none, so the size of
        // the slot never varies.
        out = Write(out, kMatrixFloatCount);
        return Write(out, floats);
    }
    float vector[4] = {};
    if (parameter.columns == 1) {
        const float* value = shaders.GetFloat(sheet, parameter.nameID, source);
        // A single float still takes a slot of four, with the other three at zero. The pointer is
        // read unchecked, so the services must answer with a default and not with null.
        vector[0] = *value;
        AddPatch(patches, &GfxPatchInfo::AddFloatPatch, parameter.nameID, value, source, out, blockStart);
    } else {
        const float* value = shaders.GetVector(sheet, parameter.nameID, source);
        std::memcpy(vector, value, sizeof(vector));
        AddPatch(patches, &GfxPatchInfo::AddVectorPatch, parameter.nameID, value, source, out, blockStart);
    }
    return Write(out, vector);
}

// One float, one matrix, one texture and one buffer take 16 + 68 + 80 + 4 = 168 bytes, with the
// texture at 84 and the buffer at 164 from where out started. The caller must provide that room.
// Patch offsets count from blockStart, which may lie before out when the values follow other data.
uint8_t* GpuProgramParameters::FillParameterValues(const ShaderLang::PropertySheet* sheet, uint8_t* out,
                                                   const uint8_t* blockStart, GfxPatchInfo* patches,
                                                   bool* outFailed) {
    // Has to come before the loops, because sorting changes the order in which values are written.
    PrepareIfChanged();
    for (const ValueParameter& parameter : m_ValueParams)
        out = FillValue(parameter, sheet, out, blockStart, patches);
    for (const ConstantBuffer& buffer : m_ConstantBuffers)
        for (const ValueParameter& parameter : buffer.parameters)
            out = FillValue(parameter, sheet, out, blockStart, patches);

    GfxShaderServices& shaders = GetModuleInterface<GfxShaderServices>();
    for (const TextureParameter& texture : m_TextureParams) {
        // Starts from texture 0 and an identity matrix, so a look-up that fills in nothing still
        // leaves a complete binding of 80 bytes to write.
        GfxTextureBinding binding;
        binding.nameID = texture.nameID;
        binding.flags = static_cast<uint16_t>(texture.dimension & 0xF);
        binding.matrix.SetIdentity();
        if (patches != nullptr) {
            // The binding is resolved in place so that its patch offset is its place in the block.
            auto* placed = reinterpret_cast<GfxTextureBinding*>(out);
            std::memcpy(static_cast<void*>(placed), &binding, sizeof(binding));
            // outFailed is only ever set to true, so the caller must clear it first; one
            // unresolved texture marks the whole block while filling carries on.
            if (!ResolveTexturePatch(patches, texture.nameID, -1, texture.dimension, placed, blockStart,
                                     sheet) &&
                outFailed != nullptr)
                *outFailed = true;
            out += sizeof(GfxTextureBinding);
            continue;
        }
        // Without a patch list the binding is looked up directly and outFailed stays untouched.
        // Whether the matrix is changeable matters only for patches, so that answer is dropped.
        int32_t source = kPropertyNoValue;
        const TexEnv* environment = shaders.GetTexEnv(sheet, texture.nameID, texture.dimension, source);
        shaders.PrepareTextureBinding(environment, texture.nameID, -1, sheet, binding);
        out = Write(out, binding);
    }
    for (const BufferParameter& buffer : m_BufferParams) {
        int32_t source = kPropertyNoValue;
        const uint32_t* handle = shaders.GetBuffer(sheet, buffer.nameID, source);
        // A missing buffer writes the default handle and still gets a patch with a null pointer,
        // so it can be supplied at replay.
        AddPatch(patches, &GfxPatchInfo::AddBufferPatch, buffer.nameID, handle, source, out, blockStart);
        out = Write(out, *handle);
    }
    return out;
}

} // namespace Orvex
