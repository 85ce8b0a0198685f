// Runtime/GfxDevice/GLES/Tests/GLESCallCounter.h
#pragma once
// Counts the calls made through one entry of the GL table while it lives; the calls still reach
// GL. One counter per entry at a time.
#include "Runtime/GfxDevice/GLES/GLESEntryPoints.h"

#include <type_traits>
#include <utility>

namespace Orvex {

template <auto Member>
class GLESCallCounter {
public:
    using Pointer = std::remove_reference_t<decltype(std::declval<GLESEntryPoints&>().*Member)>;

    GLESCallCounter() {
        s_Original = GetGLESEntryPoints().*Member;
        s_Count = 0;
        GetGLESEntryPoints().*Member = Wrap(s_Original);
    }
    GLESCallCounter(const GLESCallCounter&) = delete;
    GLESCallCounter& operator=(const GLESCallCounter&) = delete;
    ~GLESCallCounter() { GetGLESEntryPoints().*Member = s_Original; }

    int Count() const { return s_Count; }
    void Reset() { s_Count = 0; }

private:
    template <class Result, class... Arguments>
    static Pointer Wrap(Result (*)(Arguments...)) {
        return [](Arguments... arguments) -> Result {
            ++s_Count;
            return s_Original(arguments...);
        };
    }

    static inline Pointer s_Original = nullptr;
    static inline int s_Count = 0;
};

} // namespace Orvex
