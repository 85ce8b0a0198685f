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
    // The code is kCompleted after a completion, else the one given to AbandonCompletionCallback.
    using ReleaseFunction = void (*)(void* userData, int32_t code);
    static constexpr int32_t kCompleted = 0;
    // The loading thread stopped with the operation still queued.
    static constexpr int32_t kAbandonedAtStop = 2;

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    // Full barriers: the loading thread, the main thread and script finalizers all release.
    void Retain() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    // Drops one reference; the last one deletes the operation. Any thread.
    virtual void Release();

    virtual bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    virtual float GetProgress() const { return m_Progress.load(std::memory_order_relaxed); }
    virtual int32_t GetPriority() const { return 0; }
    virtual void SetPriority(int32_t /*priority*/) {}
    virtual bool IsActivationAllowed() const { return true; }
    virtual void SetActivationAllowed(bool /*allowed*/) {}

    // The completion runs with the owner when it still exists; the clean-up runs with the user data
    // whether or not the completion does. The callbacks are armed while the completion is set: all
    // null disarms them. Main thread, as are the two below.
    void SetCompletionCallback(CompletionFunction completion, Object* owner, void* userData,
                               ReleaseFunction cleanup);
    bool HasCompletionCallback() const { return m_CompletionFunction != nullptr; }
    // Runs the armed callbacks once, then disarms them.
    void InvokeCompletionCallback();
    // Tells the clean-up, with the code, that the completion will never run; then disarms.
    void AbandonCompletionCallback(int32_t code);

protected:
    virtual ~AsyncOperation() = default;

    void SetProgress(float progress) { m_Progress.store(progress, std::memory_order_relaxed); }
    // Publishes every write made before it, the last progress included.
    void SetDone() { m_Done.store(true, std::memory_order_release); }

private:
    void RunCleanupAndClear(int32_t code);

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
