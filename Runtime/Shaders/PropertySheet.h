// Runtime/Shaders/PropertySheet.h
#pragma once
// The named values a draw feeds into a shader: floats, vectors, float arrays, textures with their
// placement, and buffer handles, by property-name id. Materials and shaders own one each, and one
// global sheet holds values set for every shader. Readers never fail: a value missing here comes
// from the global sheet, else a fixed default, built-in names from the device, and each read says
// where its value came from.
#include "Runtime/GfxDevice/ThreadSharedObject.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Orvex {
class TexEnv;
class Texture;
} // namespace Orvex

namespace ShaderLang {

// Where a read was satisfied.
enum PropertySource : int32_t {
    kSourceOwn = 0,
    kSourceGlobal = 1,
    kSourceBuiltin = 2,
    kSourceNoName = 3,
    kSourceDefault = 4,
};

// The material a sheet belongs to, told when a texture environment changes under it.
class PropertySheetOwner {
public:
    virtual void MarkPropertiesChanged() = 0;

protected:
    ~PropertySheetOwner() = default;
};

class PropertySheet : public Orvex::ThreadSharedObject {
public:
    using Vector = std::array<float, 4>;
    // A texture property: its environment and its "_ST" and "_TexelSize" companion vectors, either
    // entries of this sheet or the device's built-in vectors of those names.
    struct TextureProperty {
        std::unique_ptr<Orvex::TexEnv> texEnv;
        float* scaleOffset = nullptr;
        float* texelSize = nullptr;
    };
    struct FloatArray {
        int32_t start = 0;
        int32_t count = 0;
        // Floats the range holds; a shorter array reuses it.
        int32_t capacity = 0;
    };

    PropertySheet();
    // Values as they are; environments copied with this sheet as owner and their companions found or
    // made here with the source's values; no owner.
    explicit PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet&) = delete;

    // The sheet, else the global sheet, else an empty one, so readers can be given none.
    static const PropertySheet& OrGlobal(const PropertySheet* sheet);

    void SetFloat(int32_t id, float value);
    void SetVector(int32_t id, const float value[4]);
    void SetVectorXYZW(int32_t id, float x, float y, float z, float w);
    // A new entry is zero but the component.
    void SetVectorComponent(int32_t id, int32_t component, float value);
    void SetFloatArray(int32_t id, int32_t count, const float* values);
    void SetTexture(int32_t id, Orvex::Texture* texture);
    void SetTextureWithPlacement(int32_t id, Orvex::Texture* texture, float scaleX, float scaleY,
                                 float offsetX, float offsetY);
    // A render-loop texture known only by its device id; 0 clears it.
    void SetTextureByID(int32_t id, int32_t textureID, int32_t width, int32_t height, float texelWidth,
                        float texelHeight, float uvScaleX, float uvScaleY);
    void SetTextureOffset(int32_t id, float x, float y);
    void SetTextureScale(int32_t id, float x, float y);
    void SetTextureScaleOffsetComponent(int32_t id, int32_t index, float value);
    // Stores an environment the shader declares, with its companions.
    void AddTexEnv(int32_t id, std::unique_ptr<Orvex::TexEnv> environment);
    void SetBuffer(int32_t id, uint32_t handle);
    void MarkColorProperty(int32_t id) { m_Colors.insert(id); }

    // This sheet only: a pointer to the value, or to the shared zero default.
    const float* GetOwnFloat(int32_t id) const;
    const float* GetOwnVector(int32_t id) const;
    const uint32_t* GetOwnBuffer(int32_t id) const;
    // Null and count 0 when absent.
    const float* GetOwnFloatArray(int32_t id, int32_t& count) const;
    const Orvex::TexEnv* FindTexEnv(int32_t id) const;
    Orvex::TexEnv* FindTexEnv(int32_t id);
    const TextureProperty* FindTextureProperty(int32_t id) const;
    bool IsColorProperty(int32_t id) const { return m_Colors.count(id) != 0; }
    // The colour set does not count.
    bool HasProperty(int32_t id) const;
    bool HasFloat(int32_t id) const { return m_Floats.count(id) != 0; }

    // With fallback; each writes where the value came from.
    const float* GetFloat(int32_t id, int32_t& source) const;
    const float* GetVector(int32_t id, int32_t& source) const;
    const float* GetFloatArray(int32_t id, int32_t wanted, int32_t& count, int32_t& source) const;
    const uint32_t* GetBuffer(int32_t id, int32_t& source) const;
    // An environment with a texture of the dimension (5 any), else the default environment of it.
    const Orvex::TexEnv* FindTexEnvForRead(int32_t id, int32_t dimension, int32_t& source) const;
    // Bound dimension and generation mode of the environment, (-1, -1) when none.
    std::pair<int32_t, int32_t> GetTextureBinding(int32_t id) const;

    // This sheet's own entries, for materials that save what their shader declares.
    const std::map<int32_t, float>& GetFloats() const { return m_Floats; }
    const std::map<int32_t, Vector>& GetVectors() const { return m_Vectors; }
    const std::map<int32_t, TextureProperty>& GetTextures() const { return m_Textures; }

    size_t GetMemorySize() const;
    size_t GetArrayStorageSize() const { return m_ArrayStorage.size(); }
    const FloatArray* FindFloatArray(int32_t id) const;

    PropertySheetOwner* GetOwner() const { return m_Owner; }
    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }

protected:
    ~PropertySheet() override;

private:
    TextureProperty& FindOrCreateTextureProperty(int32_t id);
    float* FindOrCreateCompanion(int32_t id, const char* suffix, const Vector& initial);
    void AttachCompanions(int32_t id, TextureProperty& property);
    void UpdateScaleOffset(const TextureProperty& property);
    const PropertySheet* Global() const;

    std::map<int32_t, float> m_Floats;
    std::map<int32_t, Vector> m_Vectors;
    std::map<int32_t, FloatArray> m_FloatArrays;
    std::vector<float> m_ArrayStorage;
    std::map<int32_t, TextureProperty> m_Textures;
    std::set<int32_t> m_Colors;
    std::map<int32_t, uint32_t> m_Buffers;
    PropertySheetOwner* m_Owner = nullptr;
};

} // namespace ShaderLang
