// Platform/OcclusionKit/OcclusionTome.h
#pragma once
#include <cstddef>
#include <cstdint>

namespace Orvex {

class OcclusionQuery;

// A scene's precomputed occlusion data as the occlusion-culling kit holds it: static objects and
// portals (gates) the scene knows by user IDs, the bytes it was loaded from, and the queries built
// over it.
class OcclusionTome {
public:
    OcclusionTome() = default;
    OcclusionTome(const OcclusionTome&) = delete;
    OcclusionTome& operator=(const OcclusionTome&) = delete;
    virtual ~OcclusionTome();

    // Data from its stored bytes, which are copied; null when they cannot be read, and null with
    // outdated set when they are of a format older than the kit reads.
    static OcclusionTome* Load(const uint8_t* bytes, size_t size, bool& outdated);
    static void Release(OcclusionTome* tome);

    virtual int32_t GetStaticObjectCount() const = 0;
    virtual uint32_t GetObjectUserID(int32_t object) const = 0;
    virtual int32_t GetPortalCount() const = 0;
    // Portal user IDs continue after those of the objects.
    virtual uint32_t GetPortalUserID(int32_t portal) const = 0;
    // Bytes of the gate-state buffer (PortalStates) the queries over this data read.
    virtual size_t GetPortalStatesSize() const = 0;
    // Builds a query inside the caller's block, which must outlive it; the caller destroys the
    // query in place before freeing the block. Null when the block is too small.
    virtual OcclusionQuery* CreateQuery(void* block, size_t blockSize) const = 0;
    // The stored form, as a scene writes it back.
    virtual size_t GetDataSize() const = 0;
    virtual const uint8_t* GetDataBytes() const = 0;
};

} // namespace Orvex
