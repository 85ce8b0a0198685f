// Where the loaders look for a car's assets and a texture, by the player's country and group, the
// test bed, the garage's valid cards and the known cars.
#include "Assets/startup/CarAssetPaths.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Game {
namespace {

// Sets just the country and the group. The rest of the context keeps its defaults, so a test that
// needs the test bed or its own card and car checks sets those fields afterwards.
CarAssetPaths::Context Player(const char* country, int16_t group = 0) {
    CarAssetPaths::Context context;
    context.countryCode = country;
    context.countryGroup = group;
    return context;
}

TEST(CarAssetPaths, ACarModelUsesItsSharedAndRegionalNumber) {
    struct Case {
        const char* car;
        const char* country;
        int16_t group;
        const char* expected;
    };
    // The number in the path can differ from the one asked for. With group 0, 4232 stays 4232 in
    // CN and becomes 4231 in KR, while the US row with group 2 gives 4233. 1002 becomes 1001 even
    // in CN, where 4232 and 4292 keep their own numbers, and 1003 stays as it is.
    const Case cases[] = {
        {"4232", "CN", 0, "Car/4232/Model"}, {"4232", "US", 2, "Car/4233/Model"},
        {"4232", "KR", 0, "Car/4231/Model"}, {"4231", "US", 1, "Car/4231/Model"},
        {"4292", "CN", 0, "Car/4292/Model"}, {"4292", "KR", 0, "Car/4291/Model"},
        {"1002", "CN", 0, "Car/1001/Model"}, {"1003", "CN", 0, "Car/1003/Model"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CarAssetPaths::CarResource(c.car, "Model", Player(c.country, c.group)), c.expected)
            << c.car << " " << c.country;
    // A name that is not a number yields no path at all, not a path with the name put in
    // unchanged.
    EXPECT_EQ(CarAssetPaths::CarResource("car", "Model", Player("KR")), std::nullopt);
}

TEST(CarAssetPaths, ATextureIsFoundByItsBundleName) {
    const CarAssetPaths::Context player = Player("JP");
    const auto resource = [&](const char* bundle, const char* name, const CarAssetPaths::Context& context) {
        return CarAssetPaths::ForTexture(bundle, name, context).resource;
    };
    // The car number is mapped inside a longer texture name too: the prefix stays and 4292 turns
    // into 4291 for JP. A name without a number, such as "bg" below, passes through unchanged.
    EXPECT_EQ(resource("PartsCar", "parts_car_4292", player), "PartsCar/parts_car_4291");
    EXPECT_EQ(resource("CarIcon", "4232", Player("CN")), "CarIcon/4232");
    EXPECT_EQ(resource("UIMain", "bg", player), "UIMain/bg");
    // These three bundles answer with the flag alone and an empty resource, so a caller has to
    // look at fromBundle before it uses the path.
    for (const char* bundle : {"TrackThumbnail", "CrewIcon", "NationalFlag"}) {
        const CarAssetPaths::TextureSource source = CarAssetPaths::ForTexture(bundle, "2001", player);
        EXPECT_TRUE(source.fromBundle) << bundle;
        EXPECT_EQ(source.resource, std::nullopt) << bundle;
    }
}

TEST(CarAssetPaths, ACarTextureNeedsAKnownCarOrTheTestBedsFirstOfAPair) {
    CarAssetPaths::Context outside = Player("KR");
    // 4101 is known, yet 4102 is refused although it would load from the folder of 4101. The check
    // is made on the number asked for, not on the shared one.
    outside.isKnownCar = [](int32_t car) { return car == 4101; };
    outside.isValidCarCard = [](int32_t) { return false; };
    EXPECT_EQ(CarAssetPaths::ForTexture("4102", "Body", outside).resource, std::nullopt)
        << "neither a valid card nor a known car";
    outside.isValidCarCard = [](int32_t car) { return car == 4102; };
    EXPECT_EQ(CarAssetPaths::ForTexture("4102", "Body", outside).resource, "Car/4101/Body");

    // No card or car check is set here: the test bed flag alone lets 4102 through to 4101, while
    // 4103 still gets nothing.
    CarAssetPaths::Context testBed = Player("KR");
    testBed.testBedLaunched = true;
    EXPECT_EQ(CarAssetPaths::ForTexture("4102", "Body", testBed).resource, "Car/4101/Body");
    EXPECT_EQ(CarAssetPaths::ForTexture("4103", "Body", testBed).resource, std::nullopt);
}

} // namespace
} // namespace Game
