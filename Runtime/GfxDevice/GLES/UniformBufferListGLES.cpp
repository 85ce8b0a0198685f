/*
 * Gathers writes to uniform blocks in CPU copies and passes them to GL in one go. SetData and
 * SetBinding only record what changed; Apply does the uploads and binds, using m_BoundBuffer to
 * skip slots that already hold the right buffer. An index is a position in m_Buffers, which only
 * grows until Clear, so callers may keep indices up to then.
 */
#include "Runtime/GfxDevice/GLES/UniformBufferListGLES.h"

#include "Runtime/Core/Memory/TrackedAllocations.h"
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <algorithm>
#include <cstring>

namespace Orvex {

int32_t UniformBufferListGLES::Find(int32_t nameID, int32_t size) const {
    for (size_t index = 0; index < m_Buffers.size(); ++index)
        if (m_Buffers[index].nameID == nameID && m_Buffers[index].size == size)
            return static_cast<int32_t>(index);
    return -1;
}

int32_t UniformBufferListGLES::FindOrCreate(int32_t nameID, int32_t size) {
    if (size <= 0)
        return -1;
    const int32_t known = Find(nameID, size);
    if (known >= 0)
        return known;
    // The buffer starts out dirty because the GL storage below is allocated without contents; the
    // first Apply uploads the zeros even if SetData is never called.
    Buffer buffer{nameID, size, std::make_unique<uint8_t[]>(static_cast<size_t>(size)), 0, -1, true};
    GL().genBuffers(1, &buffer.glBuffer);
    GL().bindBuffer(GL_UNIFORM_BUFFER, buffer.glBuffer);
    GL().bufferData(GL_UNIFORM_BUFFER, size, nullptr, GL_DYNAMIC_DRAW);
    RegisterAllocation(buffer.glBuffer | kTrackedUniformBuffer, static_cast<size_t>(size), this, __FILE__,
                       __LINE__);
    m_Buffers.push_back(std::move(buffer));
    return static_cast<int32_t>(m_Buffers.size()) - 1;
}

// The slot is only recorded here. A slot out of range is ignored, yet the index is still returned,
// so the result does not tell whether the slot was taken.
int32_t UniformBufferListGLES::SetBinding(int32_t nameID, int32_t size, int32_t binding) {
    const int32_t index = Find(nameID, size);
    if (index >= 0 && binding >= 0 && binding < kBindingSlots)
        m_Buffers[static_cast<size_t>(index)].binding = static_cast<int16_t>(binding);
    return index;
}

void UniformBufferListGLES::ResetBindings() {
    for (Buffer& buffer : m_Buffers)
        buffer.binding = -1;
}

bool UniformBufferListGLES::SetData(int32_t index, int32_t offset, const void* bytes, int32_t length) {
    if (index < 0 || index >= GetCount() || bytes == nullptr || offset < 0 || length <= 0)
        return false;
    Buffer& buffer = m_Buffers[static_cast<size_t>(index)];
    // Subtracting avoids the overflow that offset + length could run into. For a buffer of 64
    // bytes and an offset of 48, a length of 16 passes and 17 is refused.
    if (length > buffer.size - offset)
        return false;
    uint8_t* target = buffer.shadow.get() + offset;
    if (std::memcmp(target, bytes, static_cast<size_t>(length)) == 0)
        return false;
    std::memcpy(target, bytes, static_cast<size_t>(length));
    buffer.dirty = true;
    return true;
}

void UniformBufferListGLES::Apply() {
    for (Buffer& buffer : m_Buffers) {
        if (buffer.dirty) {
            GL().bindBuffer(GL_UNIFORM_BUFFER, buffer.glBuffer);
            // The whole buffer is sent again, however few bytes changed.
            GL().bufferData(GL_UNIFORM_BUFFER, buffer.size, buffer.shadow.get(), GL_DYNAMIC_DRAW);
        }
        // A binding of -1 still lets the upload above happen but binds nothing.
        if (buffer.binding >= 0 && m_BoundBuffer[buffer.binding] != buffer.glBuffer) {
            GL().bindBufferBase(GL_UNIFORM_BUFFER, static_cast<GLuint>(buffer.binding), buffer.glBuffer);
            m_BoundBuffer[buffer.binding] = buffer.glBuffer;
        }
        buffer.dirty = false;
    }
}

// Without this, an entry that still matches would make Apply skip the bind and leave the other
// user's buffer in the slot.
void UniformBufferListGLES::ForgetBoundSlot(int32_t binding) {
    if (binding >= 0 && binding < kBindingSlots)
        m_BoundBuffer[binding] = 0;
}

void UniformBufferListGLES::ForgetBoundSlots() {
    // GL never hands out 0 as a buffer name, so each slot compares as different at the next Apply.
    std::fill(std::begin(m_BoundBuffer), std::end(m_BoundBuffer), 0u);
}

void UniformBufferListGLES::Clear() {
    ForgetBoundSlots();
    for (Buffer& buffer : m_Buffers) {
        // The tracking key must be formed as in FindOrCreate, from the GL name and the same flag,
        // to match its record.
        UnregisterAllocation(buffer.glBuffer | kTrackedUniformBuffer, __FILE__, __LINE__);
        GL().deleteBuffers(1, &buffer.glBuffer);
    }
    m_Buffers.clear();
}

} // namespace Orvex
