// The title's pictures: the game's artwork in its three editions, a toy car racing under a sky
// over a road with a chequered flag, and the partners' logos, each a badge of its maker's colour
// with its own sign. The track's thumbnails, a loop of road on grass, are drawn here too.
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"
#include "Tools/ContentBuilder/Pictures/SpritePictures.h"

namespace Orvex {
namespace {

using namespace PictureStyle;

void ChequeredFlag(VectorPicture& picture, Point pole, float square) {
    picture.Line({pole.x, pole.y}, {pole.x, pole.y + 6 * square}, 1.5f, kInk);
    for (int32_t row = 0; row < 3; ++row)
        for (int32_t column = 0; column < 4; ++column)
            picture.Box({pole.x + (column + 0.5f) * square + 0.8f, pole.y + (3.5f + row) * square},
                        {square / 2, square / 2}, 0,
                        (row + column) % 2 == 0 ? kWhite : kInk);
}

// The artwork on a sky of the edition's colour, edged white.
void PaintArtwork(VectorPicture& picture, Rgba sky, Rgba car) {
    picture.Box({80, 32}, {80, 32}, 10, kWhite);
    picture.Box({80, 32}, {77, 29}, 8, sky);
    picture.Disc({132, 46}, 9, Rgba{255, 220, 60, 255});
    picture.Box({80, 13}, {77, 9}, 4, Rgba{70, 74, 86, 255});
    for (const float x : {20.0f, 50.0f, 80.0f, 110.0f, 140.0f})
        picture.Box({x, 13}, {6, 1}, 1, kWhite);
    for (const float y : {26.0f, 31.0f, 36.0f})
        picture.Line({16, y}, {40 + (y - 26), y}, 2, Lighter(sky, 0.5f));
    ToyCar(picture, {70, 12}, 44, car);
    ChequeredFlag(picture, {108, 22}, 4);
}
void PaintEnglishArtwork(VectorPicture& picture) {
    PaintArtwork(picture, {30, 110, 200, 255}, {220, 50, 50, 255});
}
void PaintEasternArtwork(VectorPicture& picture) {
    PaintArtwork(picture, {200, 40, 40, 255}, {250, 210, 60, 255});
}
void PaintHomeArtwork(VectorPicture& picture) {
    PaintArtwork(picture, {220, 60, 120, 255}, {250, 250, 250, 255});
}

// A partner's logo: a badge of its colour edged dark, its sign in the middle.
void LogoBadge(VectorPicture& picture, Rgba fill) {
    picture.Box({24, 12}, {24, 12}, 6, Rgba{40, 40, 40, 255});
    picture.Box({24, 12}, {22, 10}, 5, fill);
}
void PaintMakerLogo(VectorPicture& picture) {
    LogoBadge(picture, {250, 200, 40, 255});
    picture.Disc({24, 12}, 7, kInk);
    picture.Disc({24, 12}, 3, Rgba{250, 200, 40, 255});
}
void PaintMakerLogoEnglish(VectorPicture& picture) {
    LogoBadge(picture, {250, 200, 40, 255});
    picture.Disc({17, 12}, 6, kInk);
    picture.Disc({17, 12}, 2.5f, Rgba{250, 200, 40, 255});
    picture.Line({26, 8}, {40, 16}, 3, kInk);
}
void PaintLeafLogo(VectorPicture& picture) {
    LogoBadge(picture, {90, 180, 90, 255});
    picture.Polygon({{14, 6}, {20, 17}, {32, 19}, {34, 18}, {28, 8}}, kWhite);
    picture.Line({14, 6}, {30, 16}, 1.2f, Rgba{90, 180, 90, 255});
}
void PaintStarLogo(VectorPicture& picture) {
    LogoBadge(picture, {150, 90, 200, 255});
    Star(picture, {24, 12}, 8, 3.5f, kWhite);
}

// A loop of road on grass, the track's start line across it.
void PaintThumbnail(VectorPicture& picture, float scale) {
    const auto at = [scale](float x, float y) { return Point{x * scale, y * scale}; };
    picture.Box(at(32, 16), at(32, 16), 0, Rgba{70, 140, 70, 255});
    picture.Box(at(32, 16), at(26, 11), 10 * scale, Rgba{70, 74, 86, 255});
    picture.Box(at(32, 16), at(20, 5), 4 * scale, Rgba{90, 160, 80, 255});
    picture.Box(at(44, 3.5f), {1.2f * scale, 2.5f * scale}, 0, kWhite);
}
void PaintThumbnailLarge(VectorPicture& picture) {
    PaintThumbnail(picture, 1);
}
void PaintThumbnailSmall(VectorPicture& picture) {
    PaintThumbnail(picture, 0.5f);
}

constexpr PictureCell kTitlePictures[] = {
    {"Texture_logo_cn", 160, 64, &PaintEasternArtwork},   {"Texture_logo_eng", 160, 64, &PaintEnglishArtwork},
    {"Texture_pipkar", 160, 64, &PaintHomeArtwork},       {"Texture_logo_pipk", 48, 24, &PaintMakerLogo},
    {"Texture_logo_pipk_eng", 48, 24, &PaintMakerLogoEnglish}, {"Texture_logo_halvor", 48, 24, &PaintLeafLogo},
    {"Texture_logo_tarvik", 48, 24, &PaintStarLogo},      {"league_stage_1", 64, 32, &PaintThumbnailLarge},
    {"league_stage_1_s", 32, 16, &PaintThumbnailSmall}};

} // namespace

std::span<const PictureCell> TitlePictures() {
    return kTitlePictures;
}

const PictureCell* FindTitlePicture(std::string_view name) {
    for (const PictureCell& cell : kTitlePictures)
        if (name == cell.sprite)
            return &cell;
    return nullptr;
}

} // namespace Orvex
