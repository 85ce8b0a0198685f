// Platform/AppFramework/CellularProvider.cpp
#include "Platform/AppFramework/CellularProvider.h"

#include <mutex>

namespace Orvex {
namespace {

std::mutex g_Mutex;
// Holds no value until SetCurrent stores one; both functions touch it only under g_Mutex.
std::optional<CellularProvider::Codes> g_Codes;

} // namespace

std::optional<CellularProvider::Codes> CellularProvider::Current() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    // The copy is made before the lock is released, so a later SetCurrent does not alter what the
    // caller holds.
    return g_Codes;
}

// Passing std::nullopt clears the stored codes.
void CellularProvider::SetCurrent(std::optional<Codes> codes) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Codes = std::move(codes);
}

} // namespace Orvex
