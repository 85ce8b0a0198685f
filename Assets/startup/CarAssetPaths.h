// Assets/startup/CarAssetPaths.h
#pragma once
// Where the loaders find a car's assets and a texture by its bundle name: car numbers ending in 2
// share the assets of the one ending in 1, and a few cars have regional variants by the player's
// country and the country group.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Game {

class CarAssetPaths {
public:
    static constexpr int32_t kChinaVariant = 4232;
    static constexpr int32_t kWorldVariant = 4233;
    static constexpr int32_t kChinaVariant2 = 4292;

    // What the texture's owner knows about the player and the cars.
    struct Context {
        std::string countryCode;
        int16_t countryGroup = 0;
        bool testBedLaunched = false;
        std::function<bool(int32_t)> isValidCarCard;
        std::function<bool(int32_t)> isKnownCar;
    };

    // A texture comes from a bundle, from a built-in resource path, or not at all.
    struct TextureSource {
        bool fromBundle = false;
        std::optional<std::string> resource;
    };

    // The number as the car's asset folder names it; the shared step applies when asked.
    static int32_t MapCarNumber(int32_t number, bool shareWithOne, std::string_view countryCode,
                                int16_t countryGroup);
    // "Car/<mapped>/<part>" for a car number text; nothing when it is no number.
    static std::optional<std::string> CarResource(std::string_view carNumber, const char* part,
                                                  const Context& context);
    static TextureSource ForTexture(std::string_view bundleName, std::string_view resourceName,
                                    const Context& context);
};

} // namespace Game
