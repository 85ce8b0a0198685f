/*
 * Stores shader properties by name id in one map per kind and resolves reads through a chain of
 * fallbacks. An id with built-in flag bits reads from the device; other ids try this sheet, then
 * the global sheet, then a constant default, and the source argument tells which one answered. A
 * texture property also points at two vectors, its _ST and _TexelSize companions, which the
 * texture setters keep in step with the texture environment. Float arrays share one storage vector
 * and are found by start index.
 */
#include "Runtime/Shaders/PropertySheet.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/ShaderLangModule.h"
#include "Runtime/Shaders/TexEnv.h"

#include <algorithm>
#include <string>

namespace ShaderLang {

using Orvex::FastPropertyName;
using Orvex::TexEnv;

namespace {

// Four floats, because vector reads share this fallback with float reads.
const float kZeros[4] = {0.0f, 0.0f, 0.0f, 0.0f};
const uint32_t kZeroBuffer = 0;
// Scale x and y come first, then offset x and y, the layout of every _ST vector here.
const PropertySheet::Vector kDefaultScaleOffset = {1.0f, 1.0f, 0.0f, 0.0f};
const PropertySheet::Vector kDefaultTexelSize = {1.0f, 1.0f, 1.0f, 1.0f};
constexpr int32_t kMatrixFloats = 16;

// Holds 16 floats, which is why GetFloatArray limits its fallback count to kMatrixFloats.
const float* IdentityMatrix() {
    static const Orvex::Matrix4x4f identity = Orvex::Matrix4x4f().SetIdentity();
    return identity.m_Data;
}

// An id of -1 has all its bits set and so seems to carry every flag; where that matters, test for
// -1 first.
uint32_t FlagsOf(int32_t id) {
    return static_cast<uint32_t>(id) & FastPropertyName::kBuiltinFlagMask;
}

int32_t IndexOf(int32_t id) {
    return static_cast<int32_t>(static_cast<uint32_t>(id) & ~FastPropertyName::kBuiltinFlagMask);
}

// The unnamed id -1 counts as ordinary, so it is looked up in the maps and not taken for a device
// built-in.
bool IsOrdinary(int32_t id) {
    return id == -1 || FlagsOf(id) == 0;
}

// The device's built-in vector of a vector-flagged id, null for other ids.
float* BuiltinVector(int32_t id) {
    if (id == -1 || FlagsOf(id) != FastPropertyName::kBuiltinVectorFlag ||
        IndexOf(id) >= Orvex::kBuiltinVectorParamCount)
        return nullptr;
    // The address of x stands for the four consecutive floats of the vector, and writes through it
    // change the device's value.
    return &Orvex::GetGfxDevice().GetBuiltinParamValues().GetVector(IndexOf(id)).x;
}

const TexEnv* BuiltinTexEnv(int32_t id) {
    if (FlagsOf(id) != FastPropertyName::kBuiltinTextureFlag ||
        IndexOf(id) >= Orvex::kBuiltinTextureParamCount)
        return nullptr;
    return Orvex::GetGfxDevice().GetBuiltinParamValues().GetTexEnv(IndexOf(id));
}

// An environment without a texture never matches, which lets a read fall through to the next
// source.
bool Matches(const TexEnv* environment, int32_t dimension) {
    return environment != nullptr && environment->HasTexture() &&
           (dimension == TexEnv::kDimensionAny || environment->GetDimension() == dimension);
}

// Looks up without inserting, unlike operator[], so reads leave the maps unchanged. The pointer
// leads to the value inside the map.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, int32_t id) {
    const auto found = map.find(id);
    return found != map.end() ? &found->second : nullptr;
}

} // namespace

PropertySheet::PropertySheet() = default;

// The plain maps are copied, but textures are rebuilt one by one: each sheet owns its
// environments, and the companion pointers must lead into this sheet's vectors, not the source's.
// The base is default-constructed, so the copy does not take over the state of the other's shared
// object.
PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors),
      m_FloatArrays(other.m_FloatArrays), m_ArrayStorage(other.m_ArrayStorage), m_Colors(other.m_Colors),
      m_Buffers(other.m_Buffers) {
    for (const auto& [id, source] : other.m_Textures) {
        TextureProperty& property = m_Textures[id];
        property.texEnv = std::make_unique<TexEnv>(*source.texEnv);
        property.texEnv->SetOwner(this);
        // The vectors were copied in the initialiser list, so this finds the companions already
        // there and only sets the pointers.
        AttachCompanions(id, property);
        if (source.scaleOffset != nullptr)
            std::copy(source.scaleOffset, source.scaleOffset + 4, property.scaleOffset);
        if (source.texelSize != nullptr)
            std::copy(source.texelSize, source.texelSize + 4, property.texelSize);
    }
}

PropertySheet::~PropertySheet() = default;

const PropertySheet& PropertySheet::OrGlobal(const PropertySheet* sheet) {
    if (sheet != nullptr)
        return *sheet;
    if (const PropertySheet* global = GetGlobalPropertySheet())
        return *global;
    // Made once and never deleted, so the reference stays valid for as long as the process runs.
    static const PropertySheet* const empty = new PropertySheet();
    return *empty;
}

// Null when this sheet is itself the global one, so a read there does not search the same maps
// twice.
const PropertySheet* PropertySheet::Global() const {
    const PropertySheet* global = GetGlobalPropertySheet();
    return global != this ? global : nullptr;
}

void PropertySheet::SetFloat(int32_t id, float value) {
    m_Floats[id] = value;
}

// Writes into the stored vector, so a texture property whose companion this is sees the new
// numbers through its pointer.
void PropertySheet::SetVector(int32_t id, const float value[4]) {
    std::copy(value, value + 4, m_Vectors[id].begin());
}

void PropertySheet::SetVectorXYZW(int32_t id, float x, float y, float z, float w) {
    m_Vectors[id] = {x, y, z, w};
}

void PropertySheet::SetVectorComponent(int32_t id, int32_t component, float value) {
    if (component < 0 || component > 3)
        return;
    // A new vector starts at zero, an existing one keeps its other components: setting component 2
    // to 5 on an unknown id gives 0, 0, 5, 0.
    m_Vectors.try_emplace(id, Vector{0.0f, 0.0f, 0.0f, 0.0f}).first->second[static_cast<size_t>(component)] =
        value;
}

// Reuses the array's range while the count fits its capacity. With capacity 4, three values stay
// in place; six values move to the end of the storage, so with 10 floats stored the array then
// starts at 10 and the storage grows to 16.
void PropertySheet::SetFloatArray(int32_t id, int32_t count, const float* values) {
    if (count < 0)
        return;
    FloatArray& array = m_FloatArrays[id];
    // The start is an index and not a pointer because the resize can move the whole storage. For
    // the same reason, pointers from the array getters do not survive a call that grows it.
    if (array.capacity < count) {
        // The old range stays behind; a range only grows, so repeated resizing cannot pile up copies.
        array.start = static_cast<int32_t>(m_ArrayStorage.size());
        array.capacity = count;
        m_ArrayStorage.resize(m_ArrayStorage.size() + static_cast<size_t>(count));
    }
    array.count = count;
    std::copy(values, values + count, m_ArrayStorage.begin() + array.start);
}

// For "_MainTex" and "_ST" this finds the vector "_MainTex_ST". When that name is a device
// built-in, the device's vector serves as the companion and nothing is stored in the sheet.
float* PropertySheet::FindOrCreateCompanion(int32_t id, const char* suffix, const Vector& initial) {
    const std::string name = std::string(FastPropertyName::GetName(id)) + suffix;
    int32_t companion = -1;
    FastPropertyName::Init(companion, name.c_str());
    if (float* builtin = BuiltinVector(companion))
        return builtin;
    // try_emplace leaves an existing vector alone, so the initial value applies to new companions
    // only.
    return m_Vectors.try_emplace(companion, initial).first->second.data();
}

void PropertySheet::AttachCompanions(int32_t id, TextureProperty& property) {
    property.scaleOffset = FindOrCreateCompanion(id, "_ST", kDefaultScaleOffset);
    property.texelSize = FindOrCreateCompanion(id, "_TexelSize", kDefaultTexelSize);
}

PropertySheet::TextureProperty& PropertySheet::FindOrCreateTextureProperty(int32_t id) {
    TextureProperty& property = m_Textures[id];
    if (property.texEnv == nullptr) {
        property.texEnv = std::make_unique<TexEnv>();
        property.texEnv->SetOwner(this);
    }
    // A null pointer means the companions were not attached yet; afterwards the name look-ups are
    // skipped.
    if (property.scaleOffset == nullptr)
        AttachCompanions(id, property);
    return property;
}

// Combines the texture's own UV scale with the scale set on the property: 0.5 times 2 gives 1.
// Offsets are copied without the UV scale. The property is const, but the vectors it points to are
// written.
void PropertySheet::UpdateScaleOffset(const TextureProperty& property) {
    const TexEnv& environment = *property.texEnv;
    property.scaleOffset[0] = environment.GetUVScaleX() * environment.GetScaleX();
    property.scaleOffset[1] = environment.GetUVScaleY() * environment.GetScaleY();
    property.scaleOffset[2] = environment.GetOffsetX();
    property.scaleOffset[3] = environment.GetOffsetY();
}

void PropertySheet::SetTexture(int32_t id, Orvex::Texture* texture) {
    TextureProperty& property = FindOrCreateTextureProperty(id);
    TexEnv& environment = *property.texEnv;
    if (texture != nullptr) {
        environment.SetTexture(static_cast<int32_t>(texture->GetTextureID()), texture->GetDimension(),
                               texture, property.scaleOffset);
        property.texelSize[0] = texture->GetTexelSizeX();
        property.texelSize[1] = texture->GetTexelSizeY();
        property.texelSize[2] = static_cast<float>(texture->GetDataWidth());
        property.texelSize[3] = static_cast<float>(texture->GetDataHeight());
        // A mismatch with the declared dimension is only reported; the texture stays assigned.
        const int32_t declared = environment.GetDeclaredDimension();
        if (declared != TexEnv::kDimensionAny && declared != texture->GetDimension())
            Orvex::ReportErrorFormat(
                0, "Error assigning %s texture to %s texture property '%s': Dimensions must match",
                Orvex::GetTextureDimensionName(texture->GetDimension()),
                Orvex::GetTextureDimensionName(declared), FastPropertyName::GetName(id));
    } else {
        environment.SetTexture(0, 0, nullptr, property.scaleOffset);
        // Without a texture the texel size goes back to ones, so no size of the former texture
        // remains.
        std::copy(kDefaultTexelSize.begin(), kDefaultTexelSize.end(), property.texelSize);
    }
    // Runs last, so the vector reflects the environment's scales as they stand after the texture
    // change.
    UpdateScaleOffset(property);
}

void PropertySheet::SetTextureWithPlacement(int32_t id, Orvex::Texture* texture, float scaleX, float scaleY,
                                            float offsetX, float offsetY) {
    TexEnv& environment = *FindOrCreateTextureProperty(id).texEnv;
    // Scale and offset go into the environment first, because SetTexture ends by copying them to
    // the _ST vector.
    environment.SetScale(scaleX, scaleY);
    environment.SetOffset(offsetX, offsetY);
    SetTexture(id, texture);
}

// Assigns a texture known only by its id. With no Texture object to ask, the sizes and UV scale
// come from the caller, the dimension is fixed at 2 and the declared dimension is not checked.
void PropertySheet::SetTextureByID(int32_t id, int32_t textureID, int32_t width, int32_t height,
                                   float texelWidth, float texelHeight, float uvScaleX, float uvScaleY) {
    TextureProperty& property = FindOrCreateTextureProperty(id);
    TexEnv& environment = *property.texEnv;
    if (textureID == 0) {
        environment.SetTexture(0, 0, nullptr, property.scaleOffset);
        std::copy(kDefaultTexelSize.begin(), kDefaultTexelSize.end(), property.texelSize);
    } else {
        environment.SetTexture(textureID, 2, nullptr, property.scaleOffset);
        // Must come before UpdateScaleOffset, which multiplies this UV scale into the _ST vector.
        environment.SetUVScale(uvScaleX, uvScaleY);
        property.texelSize[0] = texelWidth;
        property.texelSize[1] = texelHeight;
        property.texelSize[2] = static_cast<float>(width);
        property.texelSize[3] = static_cast<float>(height);
    }
    UpdateScaleOffset(property);
}

void PropertySheet::SetTextureOffset(int32_t id, float x, float y) {
    TextureProperty& property = FindOrCreateTextureProperty(id);
    property.texEnv->SetOffset(x, y);
    property.scaleOffset[2] = x;
    property.scaleOffset[3] = y;
}

void PropertySheet::SetTextureScale(int32_t id, float x, float y) {
    TextureProperty& property = FindOrCreateTextureProperty(id);
    property.texEnv->SetScale(x, y);
    // The environment keeps the plain scale and only the vector carries the product; storing the
    // product in both would apply the UV scale twice at the next UpdateScaleOffset.
    property.scaleOffset[0] = x * property.texEnv->GetUVScaleX();
    property.scaleOffset[1] = y * property.texEnv->GetUVScaleY();
}

// Indices 0 and 1 are the scales, 2 and 3 the offsets. Other indices are ignored before a property
// is created.
void PropertySheet::SetTextureScaleOffsetComponent(int32_t id, int32_t index, float value) {
    if (index < 0 || index > 3)
        return;
    TextureProperty& property = FindOrCreateTextureProperty(id);
    property.texEnv->SetScaleOffsetComponent(index, value);
    const float uvScale[2] = {property.texEnv->GetUVScaleX(), property.texEnv->GetUVScaleY()};
    // Only the scales take the UV factor: with a UV scale of 0.5, a value of 4 is written as 2 at
    // index 0 but as 4 at index 2.
    property.scaleOffset[index] = index < 2 ? value * uvScale[index] : value;
}

// Takes ownership of the environment, which must not be null, and replaces one already there.
// Companion vectors that exist keep their values.
void PropertySheet::AddTexEnv(int32_t id, std::unique_ptr<TexEnv> environment) {
    TextureProperty& property = m_Textures[id];
    property.texEnv = std::move(environment);
    property.texEnv->SetOwner(this);
    AttachCompanions(id, property);
}

// A handle of 0 reads as unset in GetBuffer, so storing 0 lets the global sheet's buffer show
// through.
void PropertySheet::SetBuffer(int32_t id, uint32_t handle) {
    m_Buffers[id] = handle;
}

// The GetOwn readers look at this sheet alone, without built-ins or the global sheet. A missing
// float, vector or buffer reads as zero, which cannot be told from a stored zero.
const float* PropertySheet::GetOwnFloat(int32_t id) const {
    const float* value = Find(m_Floats, id);
    return value != nullptr ? value : kZeros;
}

const float* PropertySheet::GetOwnVector(int32_t id) const {
    const Vector* value = Find(m_Vectors, id);
    return value != nullptr ? value->data() : kZeros;
}

const uint32_t* PropertySheet::GetOwnBuffer(int32_t id) const {
    const uint32_t* value = Find(m_Buffers, id);
    return value != nullptr ? value : &kZeroBuffer;
}

const PropertySheet::FloatArray* PropertySheet::FindFloatArray(int32_t id) const {
    return Find(m_FloatArrays, id);
}

// A missing array gives null and a count of 0. The pointer leads into the shared storage.
const float* PropertySheet::GetOwnFloatArray(int32_t id, int32_t& count) const {
    const FloatArray* array = FindFloatArray(id);
    count = array != nullptr ? array->count : 0;
    return array != nullptr ? m_ArrayStorage.data() + array->start : nullptr;
}

const TexEnv* PropertySheet::FindTexEnv(int32_t id) const {
    const TextureProperty* property = FindTextureProperty(id);
    return property != nullptr ? property->texEnv.get() : nullptr;
}

TexEnv* PropertySheet::FindTexEnv(int32_t id) {
    const auto found = m_Textures.find(id);
    return found != m_Textures.end() ? found->second.texEnv.get() : nullptr;
}

const PropertySheet::TextureProperty* PropertySheet::FindTextureProperty(int32_t id) const {
    return Find(m_Textures, id);
}

// Companions live in the vector map, so a texture property normally makes its _ST and _TexelSize
// names answer true as well.
bool PropertySheet::HasProperty(int32_t id) const {
    return m_Floats.count(id) != 0 || m_Vectors.count(id) != 0 || m_FloatArrays.count(id) != 0 ||
           m_Textures.count(id) != 0 || m_Buffers.count(id) != 0;
}

// Never answers null. A built-in id reads the first component of the device's vector, and a
// built-in id that is not a valid vector gives zero without trying the sheets.
const float* PropertySheet::GetFloat(int32_t id, int32_t& source) const {
    if (id == -1) {
        source = kSourceNoName;
        return kZeros;
    }
    if (!IsOrdinary(id)) {
        const float* builtin = BuiltinVector(id);
        source = builtin != nullptr ? kSourceBuiltin : kSourceDefault;
        return builtin != nullptr ? builtin : kZeros;
    }
    if (const float* own = Find(m_Floats, id)) {
        source = kSourceOwn;
        return own;
    }
    if (const PropertySheet* global = Global())
        if (const float* value = Find(global->m_Floats, id)) {
            source = kSourceGlobal;
            return value;
        }
    source = kSourceDefault;
    return kZeros;
}

// Resolves in the same order as GetFloat, and each outcome points to four readable floats.
const float* PropertySheet::GetVector(int32_t id, int32_t& source) const {
    if (id == -1) {
        source = kSourceNoName;
        return kZeros;
    }
    if (!IsOrdinary(id)) {
        const float* builtin = BuiltinVector(id);
        source = builtin != nullptr ? kSourceBuiltin : kSourceDefault;
        return builtin != nullptr ? builtin : kZeros;
    }
    if (const Vector* own = Find(m_Vectors, id)) {
        source = kSourceOwn;
        return own->data();
    }
    if (const PropertySheet* global = Global())
        if (const Vector* value = Find(global->m_Vectors, id)) {
            source = kSourceGlobal;
            return value->data();
        }
    source = kSourceDefault;
    return kZeros;
}

const uint32_t* PropertySheet::GetBuffer(int32_t id, int32_t& source) const {
    if (id == -1) {
        source = kSourceNoName;
        return &kZeroBuffer;
    }
    const uint32_t* own = Find(m_Buffers, id);
    // A zero handle counts as missing, so it does not hide a buffer set on the global sheet.
    if (own != nullptr && *own != 0) {
        source = kSourceOwn;
        return own;
    }
    if (const PropertySheet* global = Global()) {
        const uint32_t* value = Find(global->m_Buffers, id);
        if (value != nullptr && *value != 0) {
            source = kSourceGlobal;
            return value;
        }
    }
    source = kSourceDefault;
    return &kZeroBuffer;
}

const float* PropertySheet::GetFloatArray(int32_t id, int32_t wanted, int32_t& count, int32_t& source) const {
    // The fallback is a 16-float matrix, so a request for 100 values is answered with a count of
    // 16 and one for 4 with 4.
    const int32_t fallbackCount = std::clamp(wanted, 0, kMatrixFloats);
    if (id == -1 || !IsOrdinary(id)) {
        // The -1 test must come before the flag test, as -1 has all flag bits set. Built-in ids
        // that are not valid matrices get the identity.
        const bool isMatrix = id != -1 && FlagsOf(id) == FastPropertyName::kBuiltinMatrixFlag &&
                              IndexOf(id) < Orvex::kBuiltinMatrixParamCount;
        count = fallbackCount;
        source = id == -1 ? kSourceNoName : isMatrix ? kSourceBuiltin : kSourceDefault;
        return isMatrix ? Orvex::GetGfxDevice().GetBuiltinParamValues().GetMatrix(IndexOf(id)).m_Data
                        : IdentityMatrix();
    }
    const PropertySheet* const sheets[2] = {this, Global()};
    for (int32_t which = 0; which < 2; ++which) {
        if (sheets[which] == nullptr)
            continue;
        const FloatArray* array = sheets[which]->FindFloatArray(id);
        // A request of up to 16 values needs them all: with 16 wanted, an own array of 12 is
        // passed over for the global sheet's. A larger request accepts a shorter array, so 40
        // wanted gives those 12 with a count of 12.
        if (array == nullptr || (wanted <= kMatrixFloats && array->count < wanted))
            continue;
        count = std::min(array->count, wanted);
        source = which == 0 ? kSourceOwn : kSourceGlobal;
        return sheets[which]->m_ArrayStorage.data() + array->start;
    }
    count = fallbackCount;
    source = kSourceDefault;
    return IdentityMatrix();
}

// Finds an environment that has a texture of the wanted dimension. A built-in id goes from the
// device straight to the default. Other ids try this sheet, the default texture named by its
// environment, the global sheet under the same id, and last the default for the dimension. A
// texture of the wrong dimension is passed over like a missing one.
const TexEnv* PropertySheet::FindTexEnvForRead(int32_t id, int32_t dimension, int32_t& source) const {
    if (id != -1 && !IsOrdinary(id)) {
        const TexEnv* builtin = BuiltinTexEnv(id);
        if (Matches(builtin, dimension)) {
            source = kSourceBuiltin;
            return builtin;
        }
    } else {
        const TexEnv* own = FindTexEnv(id);
        if (Matches(own, dimension)) {
            source = kSourceOwn;
            return own;
        }
        const PropertySheet* global = Global();
        if (own != nullptr) {
            // Reached when the sheet's own environment exists but does not match. An ordinary
            // default name is looked up in the global sheet only, a flagged one on the device.
            const int32_t fallback = own->GetDefaultTexture();
            const TexEnv* named = IsOrdinary(fallback)
                                      ? (global != nullptr ? global->FindTexEnv(fallback) : nullptr)
                                      : BuiltinTexEnv(fallback);
            if (Matches(named, dimension)) {
                source = IsOrdinary(fallback) ? kSourceGlobal : kSourceBuiltin;
                return named;
            }
        }
        const TexEnv* globalEnvironment = global != nullptr ? global->FindTexEnv(id) : nullptr;
        if (Matches(globalEnvironment, dimension)) {
            source = kSourceGlobal;
            return globalEnvironment;
        }
    }
    source = kSourceDefault;
    // The clamp keeps the argument between 0 and kDimensionAny, whatever the caller asked for.
    return GetDefaultTexEnv(std::clamp(dimension, 0, TexEnv::kDimensionAny));
}

// Gives the dimension and texture generation mode, or -1 for both when no environment exists.
// Unlike FindTexEnvForRead, it takes this sheet's environment even when no texture is set, so the
// global one is tried only when the id is missing here.
std::pair<int32_t, int32_t> PropertySheet::GetTextureBinding(int32_t id) const {
    const TexEnv* environment = nullptr;
    if (IsOrdinary(id)) {
        environment = FindTexEnv(id);
        if (environment == nullptr)
            if (const PropertySheet* global = Global())
                environment = global->FindTexEnv(id);
    } else {
        environment = BuiltinTexEnv(id);
    }
    if (environment == nullptr)
        return {-1, -1};
    return {environment->GetDimension(), environment->GetTexGen()};
}

size_t PropertySheet::GetMemorySize() const {
    // Map nodes carry about four words of links and colour beside their value.
    constexpr size_t kNode = 4 * sizeof(void*);
    // An estimate from element counts. The array storage counts by capacity, which includes spare
    // room and ranges that arrays have outgrown.
    return sizeof(PropertySheet) + m_Floats.size() * (kNode + sizeof(int32_t) + sizeof(float)) +
           m_Colors.size() * (kNode + sizeof(int32_t)) + m_Buffers.size() * (kNode + 2 * sizeof(int32_t)) +
           m_Vectors.size() * (kNode + sizeof(int32_t) + sizeof(Vector)) +
           m_FloatArrays.size() * (kNode + sizeof(int32_t) + sizeof(FloatArray)) +
           m_Textures.size() * (kNode + sizeof(int32_t) + sizeof(TextureProperty) + sizeof(TexEnv)) +
           m_ArrayStorage.capacity() * sizeof(float);
}

} // namespace ShaderLang
