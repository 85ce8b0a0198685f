// OrvexEngine/MaterialClass.h
// OrvexEngine.Material in the engine assembly: materials made from a shader or copied, their
// shader, colour, texture and float properties by name or ID, passes and render queue. The by-name
// members and the "_Color" and "_MainTex" defaults live on the script side.
#pragma once
#include "OrvexEngine/Interop/EngineValueLayouts.h"

#include <cstdint>

namespace Orvex {

class ManagedImage;
struct ManagedString;

struct MaterialLayout : EngineObjectLayout {
    static void Internal_CreateWithShader(EngineObjectLayout* self, EngineObjectLayout* shader);
    static void Internal_CreateWithMaterial(EngineObjectLayout* self, EngineObjectLayout* source);
    // "new Material(shader)" and "new Material(source)": null or destroyed ones raise.
    void ConstructWithShader(EngineObjectLayout* shader) { Internal_CreateWithShader(this, shader); }
    void ConstructWithMaterial(EngineObjectLayout* source) { Internal_CreateWithMaterial(this, source); }
    EngineObjectLayout* GetShader();
    void SetShader(EngineObjectLayout* shader);
    ColorLayout GetColor(int32_t nameID);
    ColorLayout GetColor(ManagedString* propertyName);
    void SetColor(int32_t nameID, ColorLayout color);
    void SetColor(ManagedString* propertyName, ColorLayout color);
    ColorLayout GetMainColor();
    void SetMainColor(ColorLayout color);
    EngineObjectLayout* GetTexture(int32_t nameID);
    EngineObjectLayout* GetTexture(ManagedString* propertyName);
    void SetTexture(int32_t nameID, EngineObjectLayout* texture);
    void SetTexture(ManagedString* propertyName, EngineObjectLayout* texture);
    EngineObjectLayout* GetMainTexture();
    void SetMainTexture(EngineObjectLayout* texture);
    void SetTextureOffset(ManagedString* propertyName, Vector2Layout offset);
    void SetTextureScale(ManagedString* propertyName, Vector2Layout scale);
    // Of "_MainTex".
    void SetMainTextureOffset(Vector2Layout offset);
    void SetMainTextureScale(Vector2Layout scale);
    void SetFloat(int32_t nameID, float value);
    void SetFloat(ManagedString* propertyName, float value);
    // As a colour, so converted like one in linear colour space.
    void SetVector(ManagedString* propertyName, Vector4Layout vector);
    void SetInt(ManagedString* propertyName, int32_t value);
    bool HasProperty(int32_t nameID);
    bool HasProperty(ManagedString* propertyName);
    int32_t GetPassCount();
    // False, after an error, for a pass the material does not have.
    bool SetPass(int32_t pass);
    // The custom queue when 0 or more, else the shader's.
    int32_t GetRenderQueue();
    void SetRenderQueue(int32_t queue);
    // Texture, float and colour properties; a null source logs and changes nothing.
    void CopyPropertiesFromMaterial(EngineObjectLayout* source);
};

// After the object hierarchy, the value types and Shader.
void DefineMaterialClass(ManagedImage& image);

} // namespace Orvex
