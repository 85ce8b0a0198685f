// Runtime/Shaders/PropertyBlock.h
#pragma once
// A flat list of shader property values one draw uses on top of its material: entries in insertion
// order over one shared array of 32-bit value words, so a block is filled every frame cheaply and
// handed to another thread as two raw arrays. Look-ups are linear: a draw carries a handful.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Memory/DynamicArray.h"

#include <cstdint>

namespace Orvex {

class PropertyBlock {
public:
    struct Property {
        int32_t name;
        // 1 x 1 floats and textures, 1 x 4 vectors and colours, 4 x 4 matrices.
        uint8_t rows;
        uint8_t columns;
        // The texture's dimension for texture entries, else 0.
        uint8_t textureDimension;
        int32_t arraySize;
        // The entry's first word in the values.
        int32_t offset;
    };

    PropertyBlock() = default;
    // Over caller-owned arrays, which the block never frees or grows in place.
    PropertyBlock(Property* entries, size_t entryCount, float* values, size_t valueCount);
    PropertyBlock(const PropertyBlock&) = delete;
    PropertyBlock& operator=(const PropertyBlock&) = delete;

    // Appends whatever entries of the name exist already.
    void AddProperty(int32_t name, const float* source, int32_t rows, int32_t columns, int32_t arraySize);
    void AddFloat(int32_t name, float value);
    void AddVector(int32_t name, const float value[4]);
    // Stored in linear space when the player renders linear; alpha as given.
    void AddColor(int32_t name, const ColorRGBAf& color);
    void AddMatrix(int32_t name, const float values[16]);
    void AddTexture(int32_t name, int32_t textureDimension, int32_t textureID);

    // The first entry of the name is replaced when it has the shape, else it is reported and kept;
    // without an entry one is added.
    void SetTexture(int32_t name, int32_t textureDimension, int32_t textureID);
    void SetVector(int32_t name, const float value[4]);
    // A new entry is zero but the component; a component outside the columns is refused.
    void SetComponent(int32_t name, float value, int32_t columns, int32_t component);
    void SetFloat(int32_t name, float value) { SetComponent(name, value, 1, 0); }
    // The value is converted to linear in linear space, whichever component it is.
    void SetColorComponent(int32_t name, float value, int32_t columns, int32_t component);

    // The first value word of the first entry of that name and shape, or null.
    const float* Find(int32_t name, int32_t rows, int32_t columns) const;
    const float* GetFloat(int32_t name) const { return Find(name, 1, 1); }
    const float* GetVector(int32_t name) const { return Find(name, 1, 4); }
    // Converted back from linear in linear space; false when absent.
    bool GetColor(int32_t name, ColorRGBAf& out) const;

    // Drops every entry.
    void Clear() {
        m_Entries.clear();
        m_Values.clear();
    }

    // Frees owned entry storage and uses [first, last) in place.
    void AssignBorrowedEntries(Property* first, Property* last);

    const DynamicArray<Property>& GetEntries() const { return m_Entries; }
    const DynamicArray<float>& GetValues() const { return m_Values; }

private:
    Property* FindEntry(int32_t name);
    // The first entry of the name when it has the shape; null without one or, reported, when its
    // shape differs.
    Property* FindReplaceable(int32_t name, int32_t rows, int32_t columns, bool& absent);

    DynamicArray<Property> m_Entries{kMemDynamicArray};
    DynamicArray<float> m_Values{kMemDynamicArray};
};

} // namespace Orvex
