// Runtime/GfxDevice/GLES/UniformBufferListGLES.h
#pragma once
// The uniform buffers that GLSL programs with uniform blocks share: one GL buffer and CPU copy per
// block name and size, uploaded when changed and bound to the slots programs ask for. Only the 3.0
// device fills it; the 2.0 device keeps it empty.
#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex {

class UniformBufferListGLES {
public:
    static constexpr int32_t kBindingSlots = 16;

    UniformBufferListGLES() = default;
    UniformBufferListGLES(const UniformBufferListGLES&) = delete;
    UniformBufferListGLES& operator=(const UniformBufferListGLES&) = delete;
    ~UniformBufferListGLES() { Clear(); }

    // The index of the buffer of the block name and size, made (zero-filled) on first request; -1
    // for a size that is not positive. Name and size together are the key, so neither is limited.
    int32_t FindOrCreate(int32_t nameID, int32_t size);
    // Stores the binding slot (0 to 15; others leave it as it was) of the block's buffer; the
    // buffer's index, or -1 when none was made for the name and size.
    int32_t SetBinding(int32_t nameID, int32_t size, int32_t binding);
    void ResetBindings();
    // Whether the bytes differ from the CPU copy (which then takes them and is uploaded at the next
    // Apply); a range outside the buffer changes nothing.
    bool SetData(int32_t index, int32_t offset, const void* bytes, int32_t length);
    // Uploads changed buffers and binds each to its slot unless it is bound there already.
    void Apply();
    // Another user of the slot bound its own buffer there: the next Apply binds the slot's again.
    void ForgetBoundSlot(int32_t binding);
    // The slots' bindings are a context's: in another each slot is bound again at the next Apply.
    void ForgetBoundSlots();
    // Deletes every buffer; slots are forgotten.
    void Clear();

    // The buffer's index, -1 when none was made for the name and size.
    int32_t Find(int32_t nameID, int32_t size) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_Buffers.size()); }
    uint32_t GetGLBuffer(int32_t index) const { return m_Buffers[static_cast<size_t>(index)].glBuffer; }

private:
    struct Buffer {
        int32_t nameID;
        int32_t size;
        std::unique_ptr<uint8_t[]> shadow;
        uint32_t glBuffer;
        int16_t binding;
        bool dirty;
    };

    std::vector<Buffer> m_Buffers;
    uint32_t m_BoundBuffer[kBindingSlots] = {};
};

} // namespace Orvex
