// Assets/shop/ShopTexts.h
#pragma once
// The texts the shop's screens compose, in the scripts' composite format with the fixed culture.
// A bonus is shown as a whole percentage of the count it is added to, the single-precision quotient
// truncated; over a count of 0 there is no percentage and its label stays empty.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

class ShopTexts {
public:
    static constexpr const char* kNoPrice = "No Price";

    // "X {0:n0}" and "{0:n0}".
    static std::string Count(int32_t count);
    static std::string Number(int32_t count);
    // The bonus's percentage of the count, or none over a count of 0.
    static std::optional<int32_t> BonusPercent(int32_t bonusCount, int32_t count);
    // A list row's green "[00FF00]({0}% Bonus)[-]", empty without a bonus.
    static std::string RowBonus(int32_t bonusCount, int32_t buyCount);
    // The limited offer's "({0:n0}% Bonus)", empty without a bonus.
    static std::string OfferBonus(int32_t bonusCount, int32_t itemCount);
    // An event product's badge, "Bonus\n+{0}".
    static std::string EventBonus(int32_t eventBonusCount);
    // "{0} {1}".
    static std::string RemainDays(const std::string& leftDays, const std::string& days);
    // The store's price of a product when it gave one, else the fallback.
    static std::string StorePrice(const std::string& storeCode, const std::string& fallback);
    // The key's localized text formatted with one text.
    static std::string LocalizedWith(std::string_view key, const std::string& value);
};

} // namespace Game
