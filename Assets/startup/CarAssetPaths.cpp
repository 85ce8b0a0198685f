// Assets/startup/CarAssetPaths.cpp
#include "Assets/startup/CarAssetPaths.h"

#include <charconv>

namespace Game {
namespace {

constexpr int32_t kRegionalCar = 4231;
constexpr int32_t kRegionalCar2 = 4291;
constexpr std::string_view kPartsCarPrefix = "parts_car_";

// The whole text as a decimal integer.
std::optional<int32_t> ParseNumber(std::string_view text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

int32_t ShareWithOne(int32_t number) {
    return number % 10 == 2 ? number - 1 : number;
}

} // namespace

int32_t CarAssetPaths::MapCarNumber(int32_t number, bool shareWithOne, std::string_view countryCode,
                                    int16_t countryGroup) {
    if (shareWithOne)
        number = ShareWithOne(number);
    if (number == kRegionalCar && countryCode == "CN")
        return kChinaVariant;
    if (number == kRegionalCar && countryCode != "KR" && countryCode != "JP" && countryGroup != 1)
        return kWorldVariant;
    if (number == kRegionalCar2 && countryCode == "CN")
        return kChinaVariant2;
    return number;
}

std::optional<std::string> CarAssetPaths::CarResource(std::string_view carNumber, const char* part,
                                                      const Context& context) {
    const std::optional<int32_t> number = ParseNumber(carNumber);
    if (!number)
        return std::nullopt;
    return "Car/" + std::to_string(MapCarNumber(*number, true, context.countryCode, context.countryGroup)) + "/" +
           part;
}

CarAssetPaths::TextureSource CarAssetPaths::ForTexture(std::string_view bundleName, std::string_view resourceName,
                                                       const Context& context) {
    TextureSource source;
    const auto mapped = [&](int32_t number, bool shareWithOne) {
        return std::to_string(MapCarNumber(number, shareWithOne, context.countryCode, context.countryGroup));
    };
    if (bundleName == "CarIcon") {
        if (const std::optional<int32_t> number = ParseNumber(resourceName))
            source.resource = "CarIcon/" + mapped(*number, true);
        return source;
    }
    if (bundleName == "PartsCar") {
        const std::optional<int32_t> number = resourceName.size() > kPartsCarPrefix.size()
                                                  ? ParseNumber(resourceName.substr(kPartsCarPrefix.size()))
                                                  : std::nullopt;
        if (number)
            source.resource = "PartsCar/" + std::string(kPartsCarPrefix) + mapped(*number, true);
        return source;
    }
    if (bundleName == "TrackThumbnail" || bundleName == "CrewIcon" || bundleName == "NationalFlag") {
        source.fromBundle = true;
        return source;
    }
    const std::optional<int32_t> number = ParseNumber(bundleName);
    if (!number) {
        source.resource = std::string(bundleName) + "/" + std::string(resourceName);
        return source;
    }
    const bool shared = context.testBedLaunched || (context.isValidCarCard && context.isValidCarCard(*number));
    const int32_t car = shared ? ShareWithOne(*number) : *number;
    const bool known = context.testBedLaunched ? car % 10 == 1 : context.isKnownCar && context.isKnownCar(car);
    if (known)
        source.resource = "Car/" + mapped(car, false) + "/" + std::string(resourceName);
    return source;
}

} // namespace Game
