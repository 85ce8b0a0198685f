/*
 * Each record is keyed by the GL name with a tag ORed in, so respecifying a buffer replaces its
 * record, and a deleted or forgotten name ends as 0, which makes a second call harmless.
 */
#include "Runtime/GfxDevice/GLES/GLESBufferObjects.h"

#include "Runtime/Core/Memory/TrackedAllocations.h"

#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

namespace Orvex {

void SpecifyTrackedBuffer(uint32_t target, uint32_t name, uint32_t size, const void* data, uint32_t usage,
                          const void* owner) {
    const uint32_t key = name | kTrackedVertexOrIndexBuffer;
    if (IsAllocationRegistered(key))
        UnregisterAllocation(key, __FILE__, __LINE__);
    GL().bufferData(target, static_cast<GLsizeiptr>(size), data, usage);
    RegisterAllocation(key, size, owner, __FILE__, __LINE__);
}

void ForgetTrackedBuffer(uint32_t& name) {
    // Name 0 is tested first, or the bare tag would be looked up as a key.
    if (name != 0 && IsAllocationRegistered(name | kTrackedVertexOrIndexBuffer))
        UnregisterAllocation(name | kTrackedVertexOrIndexBuffer, __FILE__, __LINE__);
    name = 0;
}

void DeleteTrackedBuffer(uint32_t& name) {
    if (name == 0)
        return;
    const uint32_t key = name | kTrackedVertexOrIndexBuffer;
    if (IsAllocationRegistered(key))
        UnregisterAllocation(key, __FILE__, __LINE__);
    GL().deleteBuffers(1, &name);
    name = 0;
}

} // namespace Orvex
