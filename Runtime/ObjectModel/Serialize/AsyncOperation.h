// Runtime/ObjectModel/Serialize/AsyncOperation.h
#pragma once
#include <atomic>
#include <cstdint>

namespace Orvex {

class Object;

// A reference-counted background operation, such as a level load queued on the loading thread.
// Its progress and done flag are written by the thread doing the work and read by any thread.
class AsyncOperation {
public:
    using CompletionFunction = void (*)(Object* target, void* userData);
    using ReleaseFunction = void (*)(void* userData);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // Drops one reference; the last one deletes the operation.
    virtual void Release();

    virtual bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    virtual float GetProgress() const { return m_Progress.load(std::memory_order_relaxed); }
    virtual int32_t GetPriority() const { return 0; }
    virtual void SetPriority(int32_t /*priority*/) {}
    virtual bool GetActivationAllowed() const { return true; }
    virtual void SetActivationAllowed(bool /*allowed*/) {}

    // The completion runs with the owner when it still exists; the clean-up runs with the user data
    // whether or not the completion does. All null clears the callback.
    void SetCompletionCallback(CompletionFunction completion, Object* owner, void* userData,
                               ReleaseFunction cleanup);
    bool HasCompletionCallback() const { return m_CompletionFunction != nullptr; }
    void CancelCompletionCallback();
    void InvokeCompletionCallback();

protected:
    virtual ~AsyncOperation() = default;

    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_relaxed); }
    // Publishes every write made before it, the last progress included.
    void SetDone() { m_Done.store(true, std::memory_order_release); }

private:
    void RunCleanupAndClear();

    std::atomic<int32_t> m_RefCount{1};
    CompletionFunction m_CompletionFunction = nullptr;
    ReleaseFunction m_ReleaseFunction = nullptr;
    void* m_UserData = nullptr;
    // The owner's instance ID, resolved when the completion runs.
    int32_t m_TargetInstanceID = 0;
    std::atomic<bool> m_Done{false};
    std::atomic<float> m_Progress{0.0f};
};

} // namespace Orvex
