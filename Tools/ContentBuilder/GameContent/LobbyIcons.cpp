// The lobby's buttons' icons: white signs laid on the orange button above its caption, drawn on a
// square of 40 and kept 32 texels square.
#include "Tools/ContentBuilder/GameContent/LobbyArt.h"
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

namespace Orvex::LobbyArt {
namespace {

using namespace PictureStyle;

constexpr Rgba kSign{255, 255, 255, 255};
// The same values as the button sprite's entry in kMainCells. Cut-outs are opaque paint and not
// holes, so they look cut through only on a ground of this colour.
constexpr Rgba kCutOut{240, 150, 40, 255};

// Turns a sign into the plain painter a PictureCell holds. Signs take an upward shift dy and draw
// their cut-outs only when it is zero, as it is here; shifted, they are a bare silhouette. That is
// why cut-out coordinates leave dy out.
template <void (*Sign)(VectorPicture&, float, Rgba)>
void PaintSign(VectorPicture& picture) {
    // Set before the sign draws: 40 units times 0.8 are the cell's 32 texels, and unscaled shapes
    // reaching 38 would run past it.
    picture.SetScale(0.8f);
    Sign(picture, 0, kSign);
}

void Flag(VectorPicture& picture, float dy, Rgba colour) {
    picture.Line({10, 4 + dy}, {10, 36 + dy}, 3, colour);
    picture.Polygon({{11, 35 + dy}, {33, 29 + dy}, {11, 21 + dy}}, colour);
}
// The three steps stand on y 3 and rise to 23, 15 and 11. The star's lowest reach is 24, one unit
// above the middle step.
void Podium(VectorPicture& picture, float dy, Rgba colour) {
    picture.Box({20, 13 + dy}, {6, 10}, 1, colour);
    picture.Box({8.5f, 9 + dy}, {5, 6}, 1, colour);
    picture.Box({31.5f, 7 + dy}, {5, 4}, 1, colour);
    Star(picture, {20, 30 + dy}, 6, 2.6f, colour);
}
// The bowl covers the inner halves of the two rings, leaving their outer halves as handles. The
// disc rounds the bowl down to y 13.5, where it overlaps the stem's top at 15.
void Cup(VectorPicture& picture, float dy, Rgba colour) {
    picture.Ring({9, 28 + dy}, 5.5f, 2.5f, colour);
    picture.Ring({31, 28 + dy}, 5.5f, 2.5f, colour);
    picture.Polygon({{9, 36 + dy}, {31, 36 + dy}, {27, 20 + dy}, {13, 20 + dy}}, colour);
    picture.Disc({20, 20 + dy}, 6.5f, colour);
    picture.Box({20, 11 + dy}, {2.5f, 4}, 1, colour);
    picture.Box({20, 5 + dy}, {8, 2.5f}, 1, colour);
}
void Shield(VectorPicture& picture, float dy, Rgba colour) {
    picture.Polygon({{7, 34 + dy}, {20, 38 + dy}, {33, 34 + dy}, {32, 18 + dy}, {20, 3 + dy}, {8, 18 + dy}}, colour);
    if (dy == 0)
        Star(picture, {20, 22}, 7, 3, kCutOut);
}
void Dots(VectorPicture& picture, float dy, Rgba colour) {
    // Centres 12 apart with a radius of 4.5 leave gaps of 3 units, or 2.4 texels once scaled.
    for (const float x : {8.0f, 20.0f, 32.0f})
        picture.Disc({x, 20 + dy}, 4.5f, colour);
}
// The shoulders span x 6 to 20 and 20 to 34, so the two figures just touch.
void Friends(VectorPicture& picture, float dy, Rgba colour) {
    for (const float x : {13.0f, 27.0f}) {
        picture.Disc({x, 27 + dy}, 5.5f, colour);
        picture.Box({x, 11 + dy}, {7, 7}, 5, colour);
    }
}
void Wrench(VectorPicture& picture, float dy, Rgba colour) {
    picture.Line({9, 7 + dy}, {26, 24 + dy}, 6, colour);
    picture.Ring({28, 27 + dy}, 8, 5, colour);
    // Opens the ring at its upper right, which makes a jaw of it.
    if (dy == 0)
        picture.Box({32, 31}, {3, 3}, 0.5f, kCutOut);
}
void House(VectorPicture& picture, float dy, Rgba colour) {
    picture.Polygon({{3, 20 + dy}, {20, 36 + dy}, {37, 20 + dy}}, colour);
    // The walls reach y 21, one unit into the roof, so no seam shows between them.
    picture.Box({20, 12 + dy}, {13, 9}, 1, colour);
    if (dy == 0)
        picture.Box({20, 10}, {7, 6}, 1, kCutOut);
}
void Paper(VectorPicture& picture, float dy, Rgba colour) {
    picture.Box({20, 20 + dy}, {14, 16}, 2, colour);
    // The y < 12 test picks the last line, at 10, and ends it at x 21 instead of 29, like the end
    // of a paragraph.
    if (dy == 0)
        for (const float y : {28.0f, 22.0f, 16.0f, 10.0f})
            picture.Line({11, y}, {y < 12 ? 21.0f : 29.0f, y}, 2, kCutOut);
}
void Envelope(VectorPicture& picture, float dy, Rgba colour) {
    picture.Box({20, 20 + dy}, {16, 11}, 2, colour);
    if (dy == 0) {
        picture.Line({6, 29}, {20, 18}, 2, kCutOut);
        picture.Line({20, 18}, {34, 29}, 2, kCutOut);
    }
}
void Medal(VectorPicture& picture, float dy, Rgba colour) {
    picture.Polygon({{12, 38 + dy}, {18, 38 + dy}, {22, 24 + dy}, {16, 24 + dy}}, colour);
    picture.Polygon({{28, 38 + dy}, {22, 38 + dy}, {18, 24 + dy}, {24, 24 + dy}}, colour);
    // The disc's top at y 26 hides the ribbons' lower ends at 24.
    picture.Disc({20, 15 + dy}, 11, colour);
    if (dy == 0)
        Star(picture, {20, 15}, 6.5f, 2.8f, kCutOut);
}
void Cog(VectorPicture& picture, float dy, Rgba colour) {
    // The hub takes the gear's own colour when shifted, so the hole disappears as the other signs'
    // cut-outs do.
    Gear(picture, {20, 20 + dy}, 16, 8, colour, dy == 0 ? kCutOut : colour);
}
void Rings(VectorPicture& picture, float dy, Rgba colour) {
    picture.Ring({14, 20 + dy}, 10, 4, colour);
    picture.Ring({26, 20 + dy}, 10, 4, colour);
}
void Car(VectorPicture& picture, float dy, Rgba colour) {
    picture.Box({20, 15 + dy}, {17, 6}, 4, colour);
    picture.Polygon({{9, 20 + dy}, {14, 30 + dy}, {27, 30 + dy}, {32, 20 + dy}}, colour);
    if (dy == 0) {
        // The wheels reach y 5 to 13 while the body begins at 9, so their lower halves lie on
        // clear ground and merge with the button by colour.
        picture.Disc({10, 9}, 4, kCutOut);
        picture.Disc({30, 9}, 4, kCutOut);
    }
}
void Helmet(VectorPicture& picture, float dy, Rgba colour) {
    picture.Disc({20, 20 + dy}, 15, colour);
    if (dy == 0)
        picture.Box({25, 19}, {11, 4}, 3, kCutOut);
}
void Cone(VectorPicture& picture, float dy, Rgba colour) {
    picture.Polygon({{11, 8 + dy}, {29, 8 + dy}, {20, 36 + dy}}, colour);
    picture.Box({20, 6 + dy}, {15, 2.5f}, 1, colour);
    if (dy == 0)
        picture.Line({14, 18}, {26, 18}, 3, kCutOut);
}
void Hourglass(VectorPicture& picture, float dy, Rgba colour) {
    picture.Box({20, 36 + dy}, {12, 2}, 1, colour);
    picture.Box({20, 4 + dy}, {12, 2}, 1, colour);
    picture.Polygon({{10, 34 + dy}, {30, 34 + dy}, {22, 20 + dy}, {30, 6 + dy}, {10, 6 + dy}, {18, 20 + dy}}, colour);
    // Fills part of the lower half and leaves a rim of the sign's colour around it.
    if (dy == 0)
        picture.Polygon({{14, 9}, {26, 9}, {20, 16}}, kCutOut);
}
void Ticket(VectorPicture& picture, float dy, Rgba colour) {
    picture.Box({20, 20 + dy}, {16, 10}, 3, colour);
    if (dy == 0)
        for (const float y : {14.0f, 20.0f, 26.0f})
            picture.Box({27, y}, {1, 1.8f}, 0.5f, kCutOut);
}

// Tied to PaintSign's scale: a different side needs the scale to become side / 40.
constexpr int32_t kLobbyIconSide = 32;
// The names are what layouts ask for, such as "main_icon_quest" on the daily quest's button, so
// renaming one means changing its users too. Pictures() appends the cells in this order.
constexpr PictureCell kIcons[] = {
    {"main_icon_mission", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Flag>},
    {"main_icon_league", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Podium>},
    {"main_icon_cup", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Cup>},
    {"main_icon_clan", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Shield>},
    {"main_icon_more", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Dots>},
    {"main_icon_friends", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Friends>},
    {"main_icon_parts", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Wrench>},
    {"main_icon_garage", kLobbyIconSide, kLobbyIconSide, &PaintSign<&House>},
    {"main_icon_news", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Paper>},
    {"main_icon_mail", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Envelope>},
    {"main_icon_goals", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Medal>},
    {"main_icon_options", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Cog>},
    {"main_icon_match", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Rings>},
    {"main_icon_cars", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Car>},
    {"main_icon_crew", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Helmet>},
    {"main_icon_practice", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Cone>},
    {"main_icon_code", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Ticket>},
    {"main_icon_quest", kLobbyIconSide, kLobbyIconSide, &PaintSign<&Hourglass>}};

} // namespace

std::span<const PictureCell> Icons() {
    // The span views a constant array with static lifetime, so callers may keep it.
    return kIcons;
}

} // namespace Orvex::LobbyArt
