// MirvenHub/MVAuth/MVDizuIAPHelper.cpp
#include "MirvenHub/MVAuth/MVDizuIAPHelper.h"

#include <atomic>
#include <mutex>

namespace Mirven {
namespace {

std::atomic<MVDizuIAPHelper*> g_Installed{nullptr};
std::mutex g_Mutex;
std::set<std::string> g_ProductsId;

} // namespace

MVDizuIAPHelper& MVDizuIAPHelper::sharedInstance(bool) {
    static MVDizuIAPHelper* const least = new MVDizuIAPHelper();
    MVDizuIAPHelper* installed = g_Installed.load();
    return installed ? *installed : *least;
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

void MVDizuIAPHelper::requestSkProductListWithCompletionHandler(ListCompletion completion) {
    if (completion)
        completion(true, Json::array(), -1, "");
}

void MVDizuIAPHelper::requestSkProductPurchaseWithCompletionHandler(const Json&, int, PurchaseCompletion completion) {
    if (completion)
        completion(false, nullptr, 0, "store unavailable");
}

} // namespace Mirven
