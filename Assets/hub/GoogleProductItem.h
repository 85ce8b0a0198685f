// Assets/hub/GoogleProductItem.h
#pragma once
// One product to consume on the other platform's store, which this platform never reaches.
#include <string>
#include <utility>

namespace Game {

class GoogleProductItem {
public:
    explicit GoogleProductItem(std::string productId, bool isPaidItem = false)
        : productId(std::move(productId)), isPaidItem(isPaidItem) {}

    const std::string& ProductId() const { return productId; }
    void ProductId(std::string value) { productId = std::move(value); }
    bool IsPaidItem() const { return isPaidItem; }
    void IsPaidItem(bool value) { isPaidItem = value; }

private:
    std::string productId;
    bool isPaidItem;
};

} // namespace Game
