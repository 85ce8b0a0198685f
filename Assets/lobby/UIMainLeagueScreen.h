// Assets/lobby/UIMainLeagueScreen.h
#pragma once
// The lobby's paths for the league summary, nested in "UIMain"/"Main": the six car markers "Car_01"
// to "Car_06" on the track, each carrying its position and scale tweens, and the six rank plates
// "1" to "6" with their rank number "FG" over the backing "BG", on a list that slides in; both stay
// hidden until a raced row dresses its plate, so that a league not running shows no empty plates.
#include "Assets/lobby/UIMain.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/TweenScale.h"

namespace Game {

namespace UIMainLeagueScreen {

inline constexpr const char* kCarList = "PanelMid/CarList";
inline constexpr const char* kRankIndicatorList = "PanelMid/RankIndicatorList";

// Where the cars stand before they drive: the start line, each lane's x on it, and their size there.
inline constexpr float kStartLineY = 179.0f;
inline constexpr float kStartX[] = {-36.994f, -20.0f, -5.0f, 11.0f, 27.0f, 42.0f};
inline constexpr Orvex::Vector3Layout kStartScale{0.194f, 0.14f, 1.0f};

// A marker's look, which scales with the marker.
inline constexpr ScreenWidget kCarParts[] = {Part<UISprite>("Sprite_car")};
inline constexpr ScreenDescription kCar{nullptr, kCarParts};

inline constexpr ScreenWidget kPlateParts[] = {Part<UISprite>("FG", kHidden), Part<UISprite>("BG", kHidden)};
inline constexpr ScreenDescription kPlate{nullptr, kPlateParts};

inline constexpr ScreenRows kRows[] = {{kCarList, "Car_0", 6, &kCar}, {kRankIndicatorList, "", 6, &kPlate}};
inline constexpr const ScreenRows& kCars = kRows[0];
inline constexpr const ScreenRows& kPlates = kRows[1];

inline constexpr ScreenWidget kWidgets[] = {
    Part<TweenPosition>(kRankIndicatorList),
    Part<TweenPosition>("PanelMid/CarList/Car_01"), Part<TweenScale>("PanelMid/CarList/Car_01"),
    Part<TweenPosition>("PanelMid/CarList/Car_02"), Part<TweenScale>("PanelMid/CarList/Car_02"),
    Part<TweenPosition>("PanelMid/CarList/Car_03"), Part<TweenScale>("PanelMid/CarList/Car_03"),
    Part<TweenPosition>("PanelMid/CarList/Car_04"), Part<TweenScale>("PanelMid/CarList/Car_04"),
    Part<TweenPosition>("PanelMid/CarList/Car_05"), Part<TweenScale>("PanelMid/CarList/Car_05"),
    Part<TweenPosition>("PanelMid/CarList/Car_06"), Part<TweenScale>("PanelMid/CarList/Car_06"),
};

} // namespace UIMainLeagueScreen

inline constexpr ScreenDescription kUIMainLeagueScreen{nullptr, UIMainLeagueScreen::kWidgets, {}, {},
                                                       UIMainLeagueScreen::kRows};

} // namespace Game
