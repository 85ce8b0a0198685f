// Classes/Orvex/ShellWWWConnectionServices.h
#pragma once
#include "Runtime/Web/WWWConnectionServices.h"

namespace Orvex {

class RunLoop;

// The shell's HTTP connections for the engine's web requests, on the given run loop, or, without
// one, on the application's main run loop.
class ShellWWWConnectionServices : public WWWConnectionServices {
public:
    explicit ShellWWWConnectionServices(RunLoop* loop = nullptr) : m_Loop(loop) {}

    void* CreateGet(void* request, const URLHeaderList& headers, const char* url) override;
    void* CreatePost(void* request, const URLHeaderList& headers, const char* url, const void* body,
                     int32_t length) override;
    void Destroy(void* connection) override;
    const uint8_t* GetData(void* connection) override;
    size_t GetDataLength(void* connection) override;
    const char* GetUrl(void* connection) override;
    void Abort(void* connection) override;

private:
    RunLoop* FindLoop() const;

    RunLoop* m_Loop;
};

} // namespace Orvex
