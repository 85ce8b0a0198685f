/*
 * Translates a property block's entries into the device's own entry type and passes them on
 * together with the block's values, using the stack for small blocks and the heap for large ones.
 */
#include "Runtime/Renderers/DeviceMaterialProperties.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/PropertyBlock.h"

#include <vector>

namespace Orvex {

namespace {

// Entries of a draw fit on the stack below this; larger blocks take labelled memory.
constexpr size_t kStackEntries = 2000 / sizeof(GfxPropertyEntry);

GfxPropertyEntry ToDeviceEntry(const PropertyBlock::Property& property) {
    GfxPropertyEntry entry;
    entry.nameID = property.name;
    entry.kind = property.rows;
    entry.componentCount = property.columns;
    entry.isTexture = property.textureDimension;
    // The offset is kept as it is because the block's value array is handed over whole.
    entry.valueIndex = property.offset;
    return entry;
}

} // namespace

void SetMaterialPropertiesOnDevice(const PropertyBlock& block) {
    const DynamicArray<PropertyBlock::Property>& properties = block.GetEntries();
    const size_t count = properties.size();
    GfxPropertyEntry onStack[kStackEntries];
    // Stays empty, and so allocates nothing, while the count is at most kStackEntries; a block of
    // exactly that size still uses the stack.
    std::vector<GfxPropertyEntry> onHeap(count > kStackEntries ? count : 0);
    GfxPropertyEntry* entries = count > kStackEntries ? onHeap.data() : onStack;
    for (size_t i = 0; i < count; ++i)
        entries[i] = ToDeviceEntry(properties[i]);
    GetGfxDevice().SetMaterialProperties(entries, count, block.GetValues().data(), block.GetValues().size());
}

} // namespace Orvex
