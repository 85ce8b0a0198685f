// Assets/shop/ShopTexts.cpp
#include "Assets/shop/ShopTexts.h"

#include "Assets/shop/IABManager.h"
#include "Assets/ui/Localization.h"
#include "Platform/ManagedRuntime/ManagedString.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedMetadataFlags.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Platform/ManagedRuntime/ManagedStringFormat.h"

namespace Game {
namespace {

// The number is boxed as a 32-bit integer so that numeric format specifiers apply to it: 1500
// under "X {0:n0}" gives "X 1,500".
std::string FormatNumber(std::string_view format, int32_t value) {
    Orvex::ManagedObject* const arguments[] = {Orvex::ManagedHeap::BoxPrimitive(Orvex::kManagedElementI4, &value)};
    return Orvex::FormatComposite(format, arguments);
}

// Both arguments are passed on each call; a format that names only {0} ignores the empty second
// one.
std::string FormatTexts(std::string_view format, const std::string& first, const std::string& second = {}) {
    Orvex::ManagedObject* const arguments[] = {
        Orvex::ManagedStringFromUTF8(first.c_str()),
        Orvex::ManagedStringFromUTF8(second.c_str()),
    };
    return Orvex::FormatComposite(format, arguments);
}

// The text is empty for a bonus below 1 and for a count of 0, where BonusPercent has no value. A
// small bonus still prints: 1 on 300 gives 0%.
std::string BonusText(std::string_view format, int32_t bonusCount, int32_t count) {
    const std::optional<int32_t> percent = bonusCount >= 1 ? ShopTexts::BonusPercent(bonusCount, count) : std::nullopt;
    return percent ? FormatNumber(format, *percent) : std::string();
}

} // namespace

std::string ShopTexts::Count(int32_t count) {
    return FormatNumber("X {0:n0}", count);
}

std::string ShopTexts::Number(int32_t count) {
    return FormatNumber("{0:n0}", count);
}

std::optional<int32_t> ShopTexts::BonusPercent(int32_t bonusCount, int32_t count) {
    if (count == 0)
        return std::nullopt;
    // The cast cuts the fraction off instead of rounding: 20 on 300 is 6.67 and shows as 6.
    const float quotient = static_cast<float>(bonusCount) / static_cast<float>(count);
    return static_cast<int32_t>(quotient * 100.0f);
}

std::string ShopTexts::RowBonus(int32_t bonusCount, int32_t buyCount) {
    return BonusText("[00FF00]({0}% Bonus)[-]", bonusCount, buyCount);
}

std::string ShopTexts::OfferBonus(int32_t bonusCount, int32_t itemCount) {
    return BonusText("({0:n0}% Bonus)", bonusCount, itemCount);
}

std::string ShopTexts::EventBonus(int32_t eventBonusCount) {
    return FormatNumber("Bonus\n+{0}", eventBonusCount);
}

std::string ShopTexts::RemainDays(const std::string& leftDays, const std::string& days) {
    return FormatTexts("{0} {1}", leftDays, days);
}

// The fallback serves two cases, no store object yet and a store without a price for this code.
// The shop's rows pass the server's price text, the pack panels kNoPrice.
std::string ShopTexts::StorePrice(const std::string& storeCode, const std::string& fallback) {
    IABManager* store = IABManager::instance();
    if (store == nullptr)
        return fallback;
    const IABManager::PriceDictionary& prices = store->purchasePriceDic();
    const auto found = prices.find(storeCode);
    return found != prices.end() ? found->second : fallback;
}

// The localized text is itself the format, so each translation needs a {0} where the value should
// appear.
std::string ShopTexts::LocalizedWith(std::string_view key, const std::string& value) {
    return FormatTexts(Localization::Localize(key), value);
}

} // namespace Game
