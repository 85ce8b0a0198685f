#include "Tools/ContentBuilder/Pictures/SpritePictures.h"

#include "Tools/ContentBuilder/Pictures/PictureStyle.h"

#include <vector>

namespace Orvex {
namespace {

const std::vector<PictureCell>& Catalogue() {
    static const std::vector<PictureCell> catalogue = [] {
        std::vector<PictureCell> all;
        for (const std::span<const PictureCell> family :
             {FramePictures(), CurrencyPictures(), MarkPictures(), GradePictures(), TrackTypePictures(), CardPictures(),
              RewardPictures(), MissionPictures(), RankPictures(), GaragePictures(),
              ResultPictures(), ClanPictures(), OptionPictures()})
            all.insert(all.end(), family.begin(), family.end());
        return all;
    }();
    return catalogue;
}

} // namespace

const PictureCell* FindSpritePicture(std::string_view sprite) {
    for (const PictureCell& cell : Catalogue())
        if (sprite == cell.sprite)
            return &cell;
    return nullptr;
}

std::span<const PictureCell> AllSpritePictures() {
    return Catalogue();
}

} // namespace Orvex
