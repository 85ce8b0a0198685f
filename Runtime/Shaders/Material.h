// Runtime/Shaders/Material.h
#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Utilities/EngineString.h"
#include "Runtime/ObjectModel/ClassRegistration.h"
#include "Runtime/ObjectModel/NamedObject.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex {

class Shader;
class Texture;
struct VertexChannelBindings;

// A shader paired with values for its properties, keywords and render queue. The values are kept
// twice: as saved properties (what is stored, by property name) and as a property sheet, built on
// demand from the shader's defaults and the saved values, which the passes read. Three hashes let
// passes and shadows reuse device state per distinct set of values.
class Material : public NamedObject, public ShaderLang::PropertySheetOwner {
public:
    static constexpr int32_t kClassID = 21;

    struct Vector2f {
        static const char* GetTypeString() { return "Vector2f"; }
        float x = 0.0f;
        float y = 0.0f;

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer) {
            transfer.Transfer(x, "x");
            transfer.Transfer(y, "y");
        }
    };
    struct OrvexTexEnv {
        static const char* GetTypeString() { return "OrvexTexEnv"; }
        PPtr<Texture> m_Texture;
        Vector2f m_Scale{1.0f, 1.0f};
        Vector2f m_Offset{0.0f, 0.0f};

        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    struct SavedProperties {
        std::map<int32_t, OrvexTexEnv> texEnvs;
        std::map<int32_t, float> floats;
        std::map<int32_t, ColorRGBAf> colors;
    };

    Material(MemLabelId label, ObjectCreationMode mode);
    ~Material() override;

    void OnLoaded(int32_t awakeMode) override;
    // Default queue, no saved values; the shader and keywords stay.
    void Reset() override;
    uint32_t GetRuntimeMemorySize() const override;
    int32_t GetClassID() const override { return kClassID; }
    // Writes every property of the shader, each list in the bytewise order of the names.
    void TransferWrite(BinaryTransferWriter& transfer) override;
    // Of two stored entries of one name the first is kept.
    void TransferRead(BinaryTransferReader& transfer) override;
    void TransferRemap(RemapPPtrTransfer& transfer) override;
    void TransferTypeTree(TypeTreeTransfer& transfer) override;
    void MarkPropertiesChanged() override { m_PropertiesChanged = true; }

    // A registered material, reset and loaded with the awake mode.
    static Material* NewMaterial(int32_t awakeMode, MemLabelId label);
    static Material* CreateMaterial(Shader& shader, uint32_t hideFlags);
    // The source's name, shader and saved values; neither keywords nor render queue.
    static Material* CreateCopy(const Material& source, uint32_t hideFlags);
    // Made from "Diffuse" (else the error shader) and made again when it no longer resolves.
    static Material* GetDefaultMaterial();
    // A material without shader, drawn with the error shader; kept for the process.
    static Material* GetErrorMaterial();
    // The copy owned by the renderer (instance ID, 0 for none): the material itself when it is that
    // copy, else a new one named "<name> (Instance)". Null stands for the default material.
    static Material* GetInstantiatedMaterial(Material* material, int32_t rendererInstanceID);

    // The shader, else the error shader.
    Shader* GetShader() const;
    const PPtr<Shader>& GetShaderPPtr() const { return m_Shader; }
    // Null clears the reference and keeps everything else.
    void SetShader(Shader* shader);
    const std::vector<EngineString>& GetShaderKeywords() const { return m_ShaderKeywords; }
    void SetShaderKeywords(const std::vector<EngineString>& keywords);
    ShaderKeywordSet GetKeywordBits() const { return m_KeywordBits; }
    // The custom queue when 0 or more, else the shader's.
    int32_t GetRenderQueue() const;
    void SetCustomRenderQueue(int32_t queue) { m_CustomRenderQueue = queue; }
    int32_t GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    EngineString GetTag(const char* tag, bool searchAllSubShaders, const char* defaultValue) const;
    // Passes of the shader's active sub-shader; 0 without any run-time form.
    int32_t GetPassCount() const;

    // Each applies the pass with the material's sheet and keywords added to the global set for the
    // duration; null without a run-time form.
    const VertexChannelBindings* SetPass(int32_t pass, int32_t subShader);
    const VertexChannelBindings* SetPassWithShader(int32_t pass, Shader* shader, int32_t subShader);
    const VertexChannelBindings* SetShadowCasterPass(Shader* shader, int32_t subShader);
    const VertexChannelBindings* SetShadowCollectorPass(Shader* shader, int32_t subShader);

    void SetFloat(int32_t name, float value);
    // 0 when absent.
    float GetFloat(int32_t name);
    void SetColor(int32_t name, const ColorRGBAf& color);
    // (0, 0, 0, 0) when absent.
    ColorRGBAf GetColor(int32_t name);
    void SetColorComponent(int32_t name, int32_t component, float value);
    void SetMatrix(int32_t name, const float values[16]);
    void SetTexture(int32_t name, Texture* texture);
    // Null when the name is absent.
    Texture* GetTexture(int32_t name);
    // Records the texture among the saved properties alone, as an asset writer does where no
    // shader is parsed; the sheet takes it once the shader is.
    void SetSavedTexture(int32_t name, const PPtr<Texture>& texture) {
        m_SavedProperties.texEnvs[name].m_Texture = texture;
    }
    void SetSavedColor(int32_t name, const ColorRGBAf& color) { m_SavedProperties.colors[name] = color; }
    void SetTextureOffset(int32_t name, float x, float y);
    void SetTextureScale(int32_t name, float x, float y);
    // Component 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTextureScaleOffsetComponent(int32_t name, int32_t component, float value);
    bool HasProperty(int32_t name);
    // Saved values and sheet copied; shader and keywords kept.
    void CopyPropertiesFromMaterial(Material& other);

    void UpdateStateHashes();
    void ReleaseCachedPassState() { m_PropertiesChanged = false; }
    void DropPropertySheet();

    const SavedProperties& GetSavedProperties() const { return m_SavedProperties; }
    // Null until built.
    ShaderLang::PropertySheet* GetPropertySheet() const { return m_Sheet; }
    uint32_t GetStateKey() const { return m_StateKey; }
    uint32_t GetShadowCasterHash() const { return m_ShadowCasterHash; }
    // The same, the sheet built first when missing (building it sets the key).
    uint32_t GetShadowCasterKey() {
        EnsureSheet();
        return m_ShadowCasterHash;
    }
    uint32_t GetShadowCollectorHash() const { return m_ShadowCollectorHash; }

protected:
    // The blank copy a renderer's instantiation fills in; a procedural material makes its own kind.
    virtual Material* CreateInstanceCopy();
    // Fields a derived class stores after the material's, inside the material's type-tree node.
    virtual void TransferDerivedTypeTree(TypeTreeTransfer& /*transfer*/) {}

private:
    void ReleaseSheet();
    void BuildPropertySheet();
    // The sheet, built first when missing; null when even the error shader has no run-time form.
    ShaderLang::PropertySheet* EnsureSheet();
    bool AddShaderDefaults(const Shader& shader);
    void FillPropertySheet();
    void UpdateKeywordBits();
    void OnPropertyChanged(int32_t name);
    // Sheet colour components in linear space when the name is a colour property.
    bool ConvertsColor(int32_t name) const;
    // The stored record around the saved properties, which the source keeps in their stored form.
    template <class TransferFunction, class Stored>
    void TransferFields(TransferFunction& transfer, Stored& stored);

    PPtr<Shader> m_Shader;
    ShaderLang::PropertySheet* m_Sheet = nullptr;
    bool m_PropertiesChanged = false;
    bool m_ReportedNoSheet = false;
    int32_t m_CustomRenderQueue = -1;
    int32_t m_OwnerRenderer = 0;
    SavedProperties m_SavedProperties;
    std::vector<EngineString> m_ShaderKeywords;
    ShaderKeywordSet m_KeywordBits = 0;
    uint32_t m_ShadowCollectorHash = 0;
    uint32_t m_ShadowCasterHash = 0;
    uint32_t m_StateKey = 0;
};

ORVEX_DECLARE_CLASS(Material)

} // namespace Orvex
