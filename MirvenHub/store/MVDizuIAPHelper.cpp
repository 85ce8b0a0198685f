// MirvenHub/store/MVDizuIAPHelper.cpp
#include "MirvenHub/store/MVDizuIAPHelper.h"

#include "Platform/StoreKit/PaymentQueue.h"

#include <atomic>
#include <mutex>

namespace Mirven {
namespace {

// Hands out one shared store helper unless another has been installed, and keeps the product
// identifiers behind a mutex. The identifiers reach the shared helper's constructor only if
// setProductsId runs before the first sharedInstance call.
std::atomic<MVDizuIAPHelper*> g_Installed{nullptr};
std::mutex g_Mutex;
std::set<std::string> g_ProductsId;

} // namespace

MVDizuIAPHelper& MVDizuIAPHelper::sharedInstance(bool) {
    // The static comes before the check, so the shared helper is built even while a double is
    // installed. It is never deleted, so it observes the queue until the process ends.
    static MVDizuIAPHelper* const shared = new MVDizuIAPHelper(productsId(), Orvex::PaymentQueue::defaultQueue());
    MVDizuIAPHelper* installed = g_Installed.load();
    return installed ? *installed : *shared;
}

void MVDizuIAPHelper::setSharedInstance(MVDizuIAPHelper* helper) {
    g_Installed = helper;
}

void MVDizuIAPHelper::setProductsId(std::set<std::string> identifiers) {
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_ProductsId = std::move(identifiers);
}

std::set<std::string> MVDizuIAPHelper::productsId() {
    std::lock_guard<std::mutex> lock(g_Mutex);
    return g_ProductsId;
}

} // namespace Mirven
