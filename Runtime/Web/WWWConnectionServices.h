// Runtime/Web/WWWConnectionServices.h
#pragma once
#include "Platform/Http/URLConnection.h"

#include <cstddef>
#include <cstdint>

namespace Orvex {

// The shell's HTTP connection as a web request drives it: the shell sits above the engine, so it
// installs its connection through the module-interface registry. A connection is an opaque
// handle; its events come back through the report functions of iPhoneWWW. The default object
// makes no connection (null), which the request reports as a failure.
class WWWConnectionServices {
public:
    virtual ~WWWConnectionServices() = default;

    virtual void* CreateGet(void* /*request*/, const URLHeaderList& /*headers*/, const char* /*url*/) {
        return nullptr;
    }
    virtual void* CreatePost(void* /*request*/, const URLHeaderList& /*headers*/, const char* /*url*/,
                             const void* /*body*/, int32_t /*length*/) {
        return nullptr;
    }
    virtual void Destroy(void* /*connection*/) {}
    // The body received so far: null and 0 before the first data.
    virtual const uint8_t* GetData(void* /*connection*/) { return nullptr; }
    virtual size_t GetDataLength(void* /*connection*/) { return 0; }
    // Without user name and password.
    virtual const char* GetUrl(void* /*connection*/) { return ""; }
    // Takes effect at the next data the connection receives.
    virtual void Abort(void* /*connection*/) {}
};

} // namespace Orvex
