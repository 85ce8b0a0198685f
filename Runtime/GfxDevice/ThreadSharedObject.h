// Runtime/GfxDevice/ThreadSharedObject.h
#pragma once
#include <atomic>
#include <cstdint>

namespace Orvex {

// The base of objects the main and the render thread both hold: a reference count that starts at
// one, changed with full barriers, the object deleted by whichever thread drops the last reference.
class ThreadSharedObject {
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) = delete;
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release() {
        if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }
    int32_t GetRefCount() const { return m_RefCount.load(std::memory_order_seq_cst); }

protected:
    // Deleted only through Release.
    virtual ~ThreadSharedObject() = default;

private:
    std::atomic<int32_t> m_RefCount{1};
};

} // namespace Orvex
