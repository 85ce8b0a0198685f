// Tools/ContentBuilder/GameContent/LobbyLeagueLayout.cpp
// The league summary's track: a road of six lanes in perspective, six car markers on its start
// line, their tweens holding them there until the screen plays them, and six rank plates in a row
// before the track's near end. A marker is a toy car in its lane's colour that the screen scales
// with its distance; a plate's rank number is a numeral the screen tints (orange for the player,
// green for the others) over a dark backing, so a frame shows which lane is whose.
#include "Tools/ContentBuilder/GameContent/LobbyLayout.h"

#include "Assets/lobby/UIMainLeagueScreen.h"
#include "Assets/ui/TweenPosition.h"
#include "Assets/ui/TweenScale.h"
#include "Runtime/Managed/ScriptBehaviour.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Transform.h"
#include "Tools/ContentBuilder/GameContent/LobbyArt.h"

#include <array>
#include <cmath>
#include <string>

namespace Orvex {
namespace {

using Game::UIMainLeagueScreen::kCarList;
using Game::UIMainLeagueScreen::kRankIndicatorList;
using Game::UIMainLeagueScreen::kStartLineY;
using Game::UIMainLeagueScreen::kStartScale;
using Game::UIMainLeagueScreen::kStartX;

constexpr int32_t kLanes = 6;
// Where each lane ends at the track's near side (y = -89).
constexpr std::array<float, kLanes> kNearX = {-199.0f, -114.0f, -36.0f, 43.0f, 123.0f, 202.0f};
constexpr float kNearY = -89.0f;
constexpr float kPlateY = -150.0f;
constexpr int32_t kDashes = 3;
// A toy car seen from behind, as wide as the old square marker and three quarters as high.
constexpr int32_t kCarWidth = 32;
constexpr int32_t kCarHeight = 24;
constexpr int32_t kPlateSize = 48;
constexpr int32_t kNumberSize = 36;
// The plates slide up into place.
constexpr float kPlateSlide = 40.0f;
constexpr float kPlateSlideSeconds = 0.3f;

// A colour a lane, the player's (lane 4) the plates' orange.
constexpr std::array<ColorLayout, kLanes> kCarColors = {{{0.86f, 0.2f, 0.2f, 1.0f},
                                                         {0.16f, 0.35f, 0.86f, 1.0f},
                                                         {0.2f, 0.7f, 0.3f, 1.0f},
                                                         {1.0f, 0.45f, 0.1f, 1.0f},
                                                         {0.6f, 0.3f, 0.8f, 1.0f},
                                                         {0.1f, 0.65f, 0.7f, 1.0f}}};
constexpr ColorLayout kPlateBacking{0.15f, 0.15f, 0.18f, 1.0f};
constexpr VectorPicture::Rgba kAsphalt{140, 148, 158, 255};
constexpr VectorPicture::Rgba kPaint{242, 242, 242, 255};
constexpr VectorPicture::Rgba kEdge{34, 40, 58, 255};

// The script of the layout's class the builder put on the object; null when it has none.
template <typename Layout>
Layout* ScriptOn(GameObject& object) {
    ManagedClass* wanted = Game::ManagedClassFor<Layout*>();
    for (size_t index = 0; index < object.GetComponentCount(); ++index) {
        if (object.GetComponentClassIDAt(index) != ScriptBehaviour::kClassID)
            continue;
        auto* script = static_cast<ScriptBehaviour*>(object.GetComponentAt(index));
        if (reinterpret_cast<ManagedClass*>(script->GetClass()) == wanted)
            return reinterpret_cast<Layout*>(script->GetInstance());
    }
    return nullptr;
}

// Tweens that hold their object where it is, whenever they run.
template <typename Tween>
void HoldAt(Tween* tween, const Vector3Layout& value) {
    if (tween == nullptr)
        return;
    tween->from = value;
    tween->to = value;
    tween->duration = 0.0f;
}

// A lane's centre at a height of the track, between its start and its near end.
float LaneX(int32_t lane, float y) {
    const float along = (kStartLineY - y) / (kStartLineY - kNearY);
    return kStartX[lane] + (kNearX[lane] - kStartX[lane]) * along;
}

// Where two lanes meet, or a lane's outer edge (half a lane beyond its centre), at a height.
float EdgeX(int32_t rightLane, float y) {
    if (rightLane == 0)
        return 1.5f * LaneX(0, y) - 0.5f * LaneX(1, y);
    if (rightLane == kLanes)
        return 1.5f * LaneX(kLanes - 1, y) - 0.5f * LaneX(kLanes - 2, y);
    return (LaneX(rightLane - 1, y) + LaneX(rightLane, y)) / 2.0f;
}

// The road's picture covers the track's box, eight units a texel, from its near left corner.
constexpr float kTrackLeft = -246.0f;
constexpr float kTrackBottom = -94.0f;
constexpr float kTrackWidth = 492.0f;
constexpr float kTrackHeight = 282.0f;
constexpr float kUnitsPerTexel = 8.0f;

// The road in perspective, narrowing to the start line, under the cars and standing with the
// plates whatever the cars do.
void PlaceTrack(LobbyLayout& layout, const Vector3f& at) {
    GameObject& track = layout.Decoration("PanelMid/Track", {at.x, at.y});
    layout.DecorationSprite(track, "Sprite_road", LobbyArt::kTrackSprite,
                            {kTrackLeft + kTrackWidth / 2, kTrackBottom + kTrackHeight / 2, int32_t(kTrackWidth),
                             int32_t(kTrackHeight), 1});
}

void PlaceCars(LobbyLayout& layout) {
    if (GameObject* list = layout.Place(kCarList))
        PlaceTrack(layout, list->GetTransformComponent()->GetLocalPosition());
    for (int32_t lane = 1; lane <= kLanes; ++lane) {
        const std::string car = std::string(kCarList) + "/Car_0" + std::to_string(lane);
        GameObject* marker = layout.Place(car.c_str(), {kStartX[lane - 1], kStartLineY});
        if (marker == nullptr)
            continue;
        marker->GetTransformComponent()->SetLocalScale(Vector3f(kStartScale.x, kStartScale.y, kStartScale.z));
        // The screen plays them again once it knows where each car goes.
        HoldAt(ScriptOn<Game::TweenPosition>(*marker), {kStartX[lane - 1], kStartLineY, 0.0f});
        HoldAt(ScriptOn<Game::TweenScale>(*marker), kStartScale);
        layout.Sprite((car + "/Sprite_car").c_str(), LobbyArt::kCarSprite,
                      {0, 0, kCarWidth, kCarHeight, 3, kCarColors[lane - 1]});
    }
}

void PlacePlates(LobbyLayout& layout) {
    if (GameObject* list = layout.Place(kRankIndicatorList)) {
        if (auto* slide = ScriptOn<Game::TweenPosition>(*list)) {
            const Vector3f home = list->GetTransformComponent()->GetLocalPosition();
            slide->from = {home.x, home.y - kPlateSlide, home.z};
            slide->to = {home.x, home.y, home.z};
            slide->duration = kPlateSlideSeconds;
        }
    }
    for (int32_t lane = 1; lane <= kLanes; ++lane) {
        const std::string plate = std::string(kRankIndicatorList) + "/" + std::to_string(lane);
        layout.Place(plate.c_str(), {kNearX[lane - 1], kPlateY});
        layout.Sprite((plate + "/BG").c_str(), DemoData::kSpriteWhite, {0, 0, kPlateSize, kPlateSize, 4, kPlateBacking});
        layout.Sprite((plate + "/FG").c_str(), "", {0, 0, kNumberSize, kNumberSize, 5});
    }
}

} // namespace

namespace LobbyArt {

void PaintTrack(VectorPicture& picture) {
    picture.SetScale(1 / kUnitsPerTexel);
    const auto at = [](float x, float y) { return VectorPicture::Point{x - kTrackLeft, y - kTrackBottom}; };
    const auto side = [&](int32_t edge, float y, float out) {
        return at(EdgeX(edge, y) + (edge == 0 ? -out : out), y);
    };
    const float top = kStartLineY + 8;
    picture.Polygon({side(0, kNearY - 3, 9), side(kLanes, kNearY - 3, 9), side(kLanes, top + 3, 6), side(0, top + 3, 6)},
                    kEdge);
    picture.Polygon({side(0, kNearY, -3), side(kLanes, kNearY, -3), side(kLanes, top, -2), side(0, top, -2)}, kAsphalt);
    // Dashes between the lanes, longer as they come near.
    for (int32_t line = 1; line < kLanes; ++line)
        for (int32_t dash = 0; dash < kDashes; ++dash) {
            const float low = kNearY + (kStartLineY - kNearY) * (dash + 0.2f) / kDashes;
            const float high = kNearY + (kStartLineY - kNearY) * (dash + 0.6f) / kDashes;
            picture.Line(at(EdgeX(line, low), low), at(EdgeX(line, high), high), 8, kPaint);
        }
    // The start line across the road.
    picture.Line(at(EdgeX(0, kStartLineY), kStartLineY + 2), at(EdgeX(kLanes, kStartLineY), kStartLineY + 2), 8, kPaint);
}

} // namespace LobbyArt

bool PlaceLobbyLeague(LobbyLayout& layout) {
    PlaceCars(layout);
    PlacePlates(layout);
    return true;
}

} // namespace Orvex
