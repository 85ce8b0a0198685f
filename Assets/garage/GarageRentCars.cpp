// Assets/garage/GarageRentCars.cpp
// Rent cars: the clan's lenders and the rents left as the server counts them, the choice of a
// lender, and the lent car's data at the level lent.
#include "Assets/garage/GarageUIManager.h"

#include "Assets/garage/GarageCarStats.h"
#include "Assets/garage/GarageTexts.h"
#include "Assets/garage/GarageWidgets.h"
#include "Assets/protocol/garage/game_car_info.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UISlider.h"

namespace Game {

// Fills the rent side of the garage screen. ShowRentCarList turns the server's counts into rents
// left and rebuilds the list if there are lenders, SelectRentCar stores the chosen lender and
// shows that car, and ShowRentCarStats draws the figures for a given level. They share the
// manager's selection fields, so mSelectCarNo must name the car before the statistics are drawn.
void GarageUIManager::ShowRentCarList(int32_t curRentCount, int32_t maxRentCount) {
    mEnableRentMaxCount = maxRentCount;
    // What is kept and shown is the rents left, not the rents used: a maximum of 5 with 2 used
    // gives 3.
    mEnableRentCount = maxRentCount - curRentCount;
    GarageWidgets::SetLabel(labelRentCount, std::to_string(mEnableRentCount));
    GarageWidgets::SetLabel(labelRentMaxCount, std::to_string(maxRentCount));
    const std::shared_ptr<std::vector<int64_t>>& lenders = garageDataManager->get_rentCarUserList();
    if (lenders == nullptr || lenders->empty()) {
        GarageWidgets::SetLabel(labelEmptyCar, Localization::Localize("CLANGARAGE_EMPTYCLANCAR"));
        // This path returns before ResetList, so the key flag is set here directly.
        mIsEnableKey = true;
        return;
    }
    // Clears the message that an earlier empty list may have left on the label.
    GarageWidgets::SetLabel(labelEmptyCar, "");
    ResetList();
}

void GarageUIManager::SelectRentCar(int64_t userNo) {
    // -1 means no lender; the earlier choice and the view stay as they are.
    if (userNo == -1)
        return;
    // Stored first, because ShowRentCarInfo takes no argument and can learn the choice only from
    // the manager.
    mSelectRentUserNo = userNo;
    ShowRentCarInfo();
}

// The lent car's statistics at its level; its level bar against the car's full maximum level.
void GarageUIManager::ShowRentCarStats(int32_t level, int32_t maxLevel) {
    const std::shared_ptr<brask::protocol::game_car_info> car = garageDataManager->GetGameCarInfo(mSelectCarNo);
    if (car == nullptr) {
        InitCarValue();
        return;
    }
    const GarageCarStats stats = GarageCarStats::Of(*car, level, kpm_to_mph);
    // Without a record for the level the text is empty, so the label goes blank instead of showing
    // a zero.
    const auto figure = [&stats](int32_t stat) {
        return stats.Found() ? GarageTexts::Thousands(stats.Value(stat)) : std::string();
    };
    GarageWidgets::SetLabel(GarageWidgets::At(labelCarInfo, 0),
                            Localization::Localize(GarageDataManager::GetCarName(mSelectCarNo)));
    GarageWidgets::SetBar(
        GarageWidgets::At(sliderCarInfo, 0),
        GarageCarStats::Ratio(static_cast<float>(maxLevel),
                              static_cast<float>(garageDataManager->GetFullMaxLevel(mSelectCarNo))));
    GarageWidgets::SetBar(GarageWidgets::At(sliderCarInfo, 1), stats.Bar(GarageCarStats::kSpeed));
    GarageWidgets::SetBar(GarageWidgets::At(sliderCarInfo, 2), stats.Bar(GarageCarStats::kNitro));
    // Label 1 is not written in this method; the indexes go from 0 to 2.
    GarageWidgets::SetLabel(GarageWidgets::At(labelCarInfo, 2), GarageTexts::Thousands(maxLevel));
    GarageWidgets::SetLabel(GarageWidgets::At(labelCarInfo, 3), figure(GarageCarStats::kSpeed));
    GarageWidgets::SetLabel(GarageWidgets::At(labelCarInfo, 4), figure(GarageCarStats::kNitro));
    // The car's own cards and its jokers are shown as one sum: 12 and 3 give 15.
    GarageWidgets::SetLabel(GarageWidgets::At(labelCarInfo, 5),
                            GarageTexts::Thousands(garageDataManager->GetCarCardCount(mSelectCarNo) +
                                                   garageDataManager->GetJokerCardCount(mSelectCarNo)));
    GarageWidgets::SetLabel(GarageWidgets::At(labelCarInfo, 6), figure(GarageCarStats::kCornering));
    GarageWidgets::SetBar(sliderCarCornering, stats.Bar(GarageCarStats::kCornering));
    GarageWidgets::SetLabel(GarageWidgets::At(labelCarInfo, 7), figure(GarageCarStats::kAcceleration));
    GarageWidgets::SetBar(sliderCarAccel, stats.Bar(GarageCarStats::kAcceleration));
    // Record is read only when one was found; otherwise label 8 is left untouched.
    if (stats.Found())
        SetAccelType(GarageWidgets::At(labelCarInfo, 8), stats.Record());
    // The icon call gets a raw pointer; the local shared pointer keeps the car alive until it
    // returns.
    ShowCarTypeIcon(car.get());
}

} // namespace Game
