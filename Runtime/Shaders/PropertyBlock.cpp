/*
 * Keeps property entries and their value words in two arrays, where each entry's offset leads to
 * its words. The Add methods append through AddProperty without looking for duplicates; the Set
 * methods go through FindReplaceable, overwrite the words in place and append only when the name
 * is absent. Colours pass through the gamma conversion on the way in and out, and texture ids are
 * stored as the bits of a float word.
 */
#include "Runtime/Shaders/PropertyBlock.h"

#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Shaders/ColorSpaceConversion.h"

#include <bit>
#include <cstring>

namespace Orvex {

namespace {

void ReportShapeMismatch() {
    ReportError(0, "The material property is different from already stored property.");
}

} // namespace

PropertyBlock::PropertyBlock(Property* entries, size_t entryCount, float* values, size_t valueCount) {
    m_Entries.assign_external(entries, entries + entryCount);
    m_Values.assign_external(values, values + valueCount);
}

void PropertyBlock::AddProperty(int32_t name, const float* source, int32_t rows, int32_t columns,
                                int32_t arraySize) {
    const size_t words =
        static_cast<size_t>(rows) * static_cast<size_t>(columns) * static_cast<size_t>(arraySize);
    // The new words start where the values end now: after a float and a vector, a matrix gets
    // offset 5 and the values grow from 5 to 21 words.
    const size_t offset = m_Values.size();
    // Returning before the entry is pushed keeps every entry's offset within the values.
    if (!m_Values.resize_uninitialized(offset + words))
        return;
    std::memcpy(m_Values.data() + offset, source, words * sizeof(float));
    m_Entries.push_back({name, static_cast<uint8_t>(rows), static_cast<uint8_t>(columns), 0, arraySize,
                         static_cast<int32_t>(offset)});
}

void PropertyBlock::AddFloat(int32_t name, float value) {
    AddProperty(name, &value, 1, 1, 1);
}

void PropertyBlock::AddVector(int32_t name, const float value[4]) {
    AddProperty(name, value, 1, 4, 1);
}

void PropertyBlock::AddColor(int32_t name, const ColorRGBAf& color) {
    float value[4] = {color.r, color.g, color.b, color.a};
    if (IsLinearColorSpace())
        for (int32_t channel = 0; channel < 3; ++channel)
            value[channel] = GammaToLinearComponent(value[channel]);
    AddVector(name, value);
}

void PropertyBlock::AddMatrix(int32_t name, const float values[16]) {
    AddProperty(name, values, 4, 4, 1);
}

void PropertyBlock::AddTexture(int32_t name, int32_t textureDimension, int32_t textureID) {
    // The id's bits are kept, not its numeric value, so the word must be read back with a bit
    // cast. By shape the entry looks like a float; only textureDimension can mark it as a texture.
    const float word = std::bit_cast<float>(textureID);
    AddProperty(name, &word, 1, 1, 1);
    m_Entries.back().textureDimension = static_cast<uint8_t>(textureDimension);
}

PropertyBlock::Property* PropertyBlock::FindEntry(int32_t name) {
    for (Property& entry : m_Entries)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

PropertyBlock::Property* PropertyBlock::FindReplaceable(int32_t name, int32_t rows, int32_t columns,
                                                        bool& absent) {
    Property* entry = FindEntry(name);
    // Tells the two null answers apart. Callers add an entry only when the name is absent; adding
    // after a mismatch would leave two entries of one name with different shapes.
    absent = entry == nullptr;
    if (entry == nullptr)
        return nullptr;
    // Array entries are refused as well, since the setters write a single element.
    if (entry->rows != rows || entry->columns != columns || entry->arraySize != 1) {
        ReportShapeMismatch();
        return nullptr;
    }
    return entry;
}

void PropertyBlock::SetTexture(int32_t name, int32_t textureDimension, int32_t textureID) {
    bool absent = false;
    if (Property* entry = FindReplaceable(name, 1, 1, absent)) {
        m_Values[static_cast<size_t>(entry->offset)] = std::bit_cast<float>(textureID);
        entry->textureDimension = static_cast<uint8_t>(textureDimension);
    } else if (absent) {
        AddTexture(name, textureDimension, textureID);
    }
}

void PropertyBlock::SetVector(int32_t name, const float value[4]) {
    bool absent = false;
    if (Property* entry = FindReplaceable(name, 1, 4, absent))
        std::memcpy(&m_Values[static_cast<size_t>(entry->offset)], value, 4 * sizeof(float));
    else if (absent)
        AddVector(name, value);
}

void PropertyBlock::SetComponent(int32_t name, float value, int32_t columns, int32_t component) {
    // A word past the columns belongs to the next entry, or lies past the values.
    if (columns < 1 || columns > 4 || component < 0 || component >= columns) {
        ReportShapeMismatch();
        return;
    }
    bool absent = false;
    if (Property* entry = FindReplaceable(name, 1, columns, absent)) {
        // Only this word changes: component 2 of a vector at offset 5 is word 7, and words 5, 6
        // and 8 keep their values.
        m_Values[static_cast<size_t>(entry->offset + component)] = value;
    } else if (absent) {
        float words[4] = {};
        words[component] = value;
        AddProperty(name, words, 1, columns, 1);
    }
}

void PropertyBlock::SetColorComponent(int32_t name, float value, int32_t columns, int32_t component) {
    SetComponent(name, IsLinearColorSpace() ? GammaToLinearComponent(value) : value, columns, component);
}

// Unlike FindEntry, this passes over entries of the name with another shape. The array size is not
// compared, so an array answers with its first element. The pointer leads into the values and must
// not be held across an Add, which can move them.
const float* PropertyBlock::Find(int32_t name, int32_t rows, int32_t columns) const {
    for (const Property& entry : m_Entries)
        if (entry.name == name && entry.rows == rows && entry.columns == columns)
            return &m_Values[static_cast<size_t>(entry.offset)];
    return nullptr;
}

// When the vector is absent, out is left untouched.
bool PropertyBlock::GetColor(int32_t name, ColorRGBAf& out) const {
    const float* value = GetVector(name);
    if (value == nullptr)
        return false;
    out = ColorRGBAf(value[0], value[1], value[2], value[3]);
    if (IsLinearColorSpace()) {
        out.r = LinearToGammaComponent(out.r);
        out.g = LinearToGammaComponent(out.g);
        out.b = LinearToGammaComponent(out.b);
    }
    return true;
}

// Only the entries are replaced. The values stay, so the offsets in the borrowed entries must fit
// the words the block already holds.
void PropertyBlock::AssignBorrowedEntries(Property* first, Property* last) {
    m_Entries.assign_external(first, last);
}

} // namespace Orvex
