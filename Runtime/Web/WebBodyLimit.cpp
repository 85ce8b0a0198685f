#include "Runtime/Web/WebBodyLimit.h"

#include <atomic>

namespace Orvex {
namespace {

std::atomic<uint64_t> g_MaximumBodySize{uint64_t(1) << 30};

} // namespace

uint64_t GetMaximumWebBodySize() {
    return g_MaximumBodySize.load(std::memory_order_relaxed);
}

void SetMaximumWebBodySize(uint64_t bytes) {
    g_MaximumBodySize.store(bytes, std::memory_order_relaxed);
}

} // namespace Orvex
