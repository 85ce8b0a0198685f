/*
 * Draws the lobby's own pictures and puts them in one list with the icons, from which the atlas's
 * texture and its sprite names are made. The two operators share one painter and differ in hair
 * and jacket, while the car has a painter to itself. Pictures() fixes the order, and both
 * SpriteNames() and MakeTexture() take kMainSprites first and that list second, so names and cells
 * stay in step. Painters lay shapes from back to front, with y growing upward.
 */
#include "Tools/ContentBuilder/GameContent/LobbyArt.h"

#include <iterator>
#include <vector>

namespace Orvex::LobbyArt {
namespace {

using Rgba = VectorPicture::Rgba;

constexpr Rgba kSkin{250, 212, 176, 255};
constexpr Rgba kFeatures{50, 40, 40, 255};
constexpr Rgba kShirt{250, 250, 250, 255};
constexpr Rgba kHeadset{60, 64, 76, 255};
constexpr Rgba kBadge{240, 150, 40, 255};

struct Outfit {
    Rgba hair, jacket;
};

// A cheerful operator from the waist up, in a headset, on a clear ground.
void PaintOperator(VectorPicture& picture, const Outfit& outfit) {
    // A box takes its centre and half sizes: this one spans x 8 to 88 and y 0 to 72, so the jacket
    // meets the bottom of the 96 by 160 cell.
    picture.Box({48, 36}, {40, 36}, 18, outfit.jacket);
    picture.Polygon({{34, 72}, {62, 72}, {48, 48}}, kShirt);
    picture.Box({48, 74}, {8, 8}, 3, kSkin);
    // The hair must go down before the face: it reaches y 136 and the face 125, which leaves a
    // fringe 11 high.
    picture.Disc({48, 108}, 28, outfit.hair);
    picture.Disc({48, 101}, 24, kSkin);
    picture.Disc({39, 104}, 3, kFeatures);
    picture.Disc({57, 104}, 3, kFeatures);
    picture.Line({40, 92}, {48, 88}, 2.5f, kFeatures);
    picture.Line({48, 88}, {56, 92}, 2.5f, kFeatures);
    // The headset's band over the hair, its cups and the microphone before the mouth.
    const VectorPicture::Point band[] = {{19, 102}, {27, 126}, {48, 138}, {69, 126}, {77, 102}};
    for (size_t part = 0; part + 1 < std::size(band); ++part)
        picture.Line(band[part], band[part + 1], 5, kHeadset);
    picture.Box({19, 100}, {6, 9}, 4, kHeadset);
    picture.Box({77, 100}, {6, 9}, 4, kHeadset);
    picture.Line({20, 93}, {36, 86}, 3, kHeadset);
    picture.Disc({37, 86}, 3.5f, kHeadset);
    picture.Disc({68, 44}, 5, kBadge);
}

void PaintDeveloperOperator(VectorPicture& picture) {
    PaintOperator(picture, {{70, 45, 30, 255}, {40, 70, 140, 255}});
}

void PaintGuideOperator(VectorPicture& picture) {
    PaintOperator(picture, {{235, 170, 60, 255}, {190, 60, 80, 255}});
}

// A toy car seen from behind, its body and cabin white for the lane's colour to tint; the glass,
// tyres and bumper dark enough to stay so under any tint.
void PaintCar(VectorPicture& picture) {
    constexpr Rgba kBody{255, 255, 255, 255};
    constexpr Rgba kTyre{30, 30, 36, 255};
    constexpr Rgba kGlass{44, 54, 74, 255};
    // The translucent shadow comes first, so that the tyres and body cover it.
    picture.Box({32, 5}, {28, 4}, 4, {0, 0, 0, 90});
    picture.Box({13, 10}, {7, 8}, 3, kTyre);
    picture.Box({51, 10}, {7, 8}, 3, kTyre);
    picture.Polygon({{11, 28}, {53, 28}, {45, 43}, {19, 43}}, kBody);
    picture.Box({32, 19}, {29, 11}, 7, kBody);
    picture.Polygon({{17, 30}, {47, 30}, {41, 40}, {23, 40}}, kGlass);
    picture.Box({11, 21}, {5, 3}, 1.5f, {255, 110, 100, 255});
    picture.Box({53, 21}, {5, 3}, 1.5f, {255, 110, 100, 255});
    picture.Box({32, 10}, {22, 2.5f}, 2, {110, 110, 120, 255});
    picture.Box({32, 17}, {6, 3}, 1, {235, 235, 235, 255});
}

constexpr PictureCell kPictures[] = {{kOperatorSprite, 96, 160, &PaintDeveloperOperator},
                                     {kGuideSprite, 96, 160, &PaintGuideOperator},
                                     {kCarSprite, 64, 48, &PaintCar},
                                     {kTrackSprite, 62, 36, &PaintTrack}};

} // namespace

std::span<const PictureCell> Pictures() {
    // Built on the first call and kept for the program's life, since the returned span points into
    // this vector.
    static const std::vector<PictureCell> pictures = [] {
        std::vector<PictureCell> all(std::begin(kPictures), std::end(kPictures));
        all.insert(all.end(), Icons().begin(), Icons().end());
        return all;
    }();
    return pictures;
}

std::vector<const char*> SpriteNames() {
    // With 31 main sprites, 4 pictures and 18 icons this gives 53 names.
    std::vector<const char*> names(std::begin(kMainSprites), std::end(kMainSprites));
    for (const PictureCell& picture : Pictures())
        names.push_back(picture.sprite);
    return names;
}

Texture2D* MakeTexture() {
    return MakeSpriteAtlasTexture("MainAtlas", kMainSprites, kMainCells, Pictures());
}

} // namespace Orvex::LobbyArt
