/*
 * Paints a crew member as layered vector shapes on a small square picture and turns that picture
 * into a texture named for the crew screens. The entry point settles the name and checks the job
 * first, then reduces the index to a look and hands it to the painter with the job's colour. The
 * painter draws from back to front, so the order of its shapes decides what stays visible. No
 * state is kept between calls.
 */
#include "Tools/ContentBuilder/GameContent/CrewPortraits.h"

#include "Assets/data/CrewDataManager.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Tools/ContentBuilder/EngineDemo/UIArt.h"
#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <string>

namespace Orvex {
namespace {

using PictureStyle::Rgba;

constexpr int32_t kPortraitSize = 48;
constexpr int32_t kCrewLooks = 10;

// Driver, mechanic, engineer, manager.
constexpr Rgba kCrewJobColours[] = {{214, 64, 56, 255}, {56, 110, 210, 255}, {52, 160, 84, 255}, {140, 80, 190, 255}};
constexpr Rgba kCrewHair[] = {{40, 32, 30, 255}, {110, 66, 34, 255}, {226, 180, 90, 255}, {176, 70, 40, 255},
                          {150, 150, 156, 255}};
constexpr Rgba kCrewSkin[] = {{250, 212, 176, 255}, {196, 140, 100, 255}};
constexpr Rgba kCrewFeatures{50, 40, 40, 255};
constexpr Rgba kCrewCollar{250, 250, 250, 255};

void PaintCrewMember(VectorPicture& picture, Rgba job, int32_t look) {
    // The looks pair five hair colours with two skins: look 7 takes hair 7 % 5 = 2 and skin 7 / 5
    // = 1.
    const Rgba hair = kCrewHair[look % 5];
    const Rgba skin = kCrewSkin[look / 5];
    picture.Box({24, 24}, {24, 24}, 6, PictureStyle::Lighter(job, 0.6f));
    picture.Box({24, 6}, {19, 13}, 11, job);
    picture.Polygon({{18, 19}, {30, 19}, {24, 11}}, kCrewCollar);
    picture.Box({24, 19}, {4, 4}, 2, skin);
    // Drawn before the face, whose radius is 2 smaller, so that the hair stays visible as a rim
    // around it.
    picture.Disc({24, 30}, 12, hair);
    picture.Disc({24, 28}, 10, skin);
    // Half the looks wear their hair short, the others a fringe over the brow.
    if (look % 2 == 0)
        picture.Box({24, 37}, {10, 3}, 3, hair);
    else
        picture.Polygon({{14, 35}, {34, 38}, {30, 41}, {16, 40}}, hair);
    picture.Disc({20, 28}, 1.4f, kCrewFeatures);
    picture.Disc({28, 28}, 1.4f, kCrewFeatures);
    picture.Line({20.5f, 23}, {24, 21.5f}, 1.2f, kCrewFeatures);
    picture.Line({24, 21.5f}, {27.5f, 23}, 1.2f, kCrewFeatures);
}

} // namespace

Texture2D* MakeCrewPortrait(int32_t job, int32_t index) {
    // The name depends on the job and index only: a grade 1 member's number stands for all.
    const std::string name = Game::CrewDataManager::GetCrewTextureNameString(job * 1000 + 100 + index);
    // The range check must come before the painting, where job - 1 picks one of four colours.
    if (job < 1 || job > 4 || name.empty()) {
        PrintfConsole("The crew portrait of job %d cannot be made\n", job);
        return nullptr;
    }
    VectorPicture picture(kPortraitSize, kPortraitSize);
    PaintCrewMember(picture, kCrewJobColours[job - 1], index % kCrewLooks);
    Texture2D* portrait = MakeVectorPicture(name.c_str(), picture);
    if (portrait == nullptr)
        PrintfConsole("The crew portrait %s cannot be made\n", name.c_str());
    return portrait;
}

} // namespace Orvex
