// Runtime/Camera/RenderCallbacksScope.h
#pragma once
#include <cstdint>

namespace Orvex {

struct CullResults;

// Brackets a script callback run while a camera renders ("OnPreRender", a queue callback,
// "OnPostRender", "OnRenderObject"). The renderer scene is locked for its length, so a renderer the
// script destroys only has its removal deferred; before the lock is lifted, the
// culling results' visible nodes lose every renderer that left, as the loops hold those nodes, and
// its active lights every light the script destroyed.
class RenderCallbacksScope {
public:
    explicit RenderCallbacksScope(CullResults& results);
    ~RenderCallbacksScope();
    RenderCallbacksScope(const RenderCallbacksScope&) = delete;
    RenderCallbacksScope& operator=(const RenderCallbacksScope&) = delete;

private:
    CullResults& m_Results;
    uint64_t m_Removals;
};

} // namespace Orvex
