// Assets/clan/UIClanMissionScreen.h
#pragma once
// The clan mission screen's prefab "UIClanMission"/"ClanMission": the main panel with its top bar
// (back, badges), the list view's category with the push option and the mission list, the detail
// view with its track, marks, car types, state blocks, start button and attempts list, and the
// reward pop-up. And the two rows the lists add: a mission's and a member's attempt.
#include "Assets/clan/ClanMissionItemTrigger.h"
#include "Assets/clan/ClanMissionScrollList.h"
#include "Assets/clan/UIClanMissionMain.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIToggle.h"
#include "Assets/ui_common/RemainTimeClockManager.h"
#include "Assets/missions/UserInfoPopup.h"

namespace Game {

namespace UIClanMissionScreen {
using C = UIClanMissionMain;
// Joined by a slash, kBundle and kAsset spell the name that kClanMissionScreen carries,
// "UIClanMission/ClanMission". That literal is written out separately, so a rename has to be made
// in both places.
inline constexpr const char* kBundle = "UIClanMission";
inline constexpr const char* kAsset = "ClanMission";
inline constexpr const char* kAtlas = "ClanMissionAtlas";

// These paths run from the prefab's root, one object name per slash. The widget and button tables
// below take them as they are, so a changed name here moves the binding with it.
inline constexpr const char* kMain = "Panel-Main";
inline constexpr const char* kBack = "Panel-Main/Top/Button-Back";
inline constexpr const char* kBadge = "Panel-Main/Top/ClanBadge/Label";
inline constexpr const char* kCategory = "Panel-Main/Category";
// Bound with kHidden in kWidgets, so the push option starts hidden even when the category around
// it is shown. Its toggle is bound separately, one level further down.
inline constexpr const char* kPushOption = "Panel-Main/Category/PushOption";
inline constexpr const char* kPushToggle = "Panel-Main/Category/PushOption/Toggle";
inline constexpr const char* kMissionView = "Panel-Main/MissionScrollView";
inline constexpr const char* kMissionGrid = "Panel-Main/MissionScrollView/Grid";
inline constexpr const char* kDetail = "Panel-Main/Detail";
inline constexpr const char* kHistoryView = "Panel-Main/Detail/HistoryScrollView";
// The grid is the object that carries the ClanMissionScrollList, while the view above it is what
// the screen's field is bound to. The mission list is split in the same way between kMissionView
// and kMissionGrid.
inline constexpr const char* kHistoryGrid = "Panel-Main/Detail/HistoryScrollView/Grid";
inline constexpr const char* kStart = "Panel-Main/Detail/Button-Start";
inline constexpr const char* kReward = "Panel-Reward";
inline constexpr const char* kRewardClose = "Panel-Reward/Button-Close";

// Below the detail view's object.
inline constexpr const char* kTrackName = "Label-TrackName";
// Names from here to kTrackTexture are relative to the detail object, and kWidgets repeats each
// one as a literal inside CLAN_MISSION_DETAIL. "Label-LapCount" here is
// "Panel-Main/Detail/Label-LapCount" there, so a rename needs both edits.
inline constexpr const char* kLapCount = "Label-LapCount";
inline constexpr const char* kJoinUserCount = "Label-JoinUserCount";
inline constexpr const char* kCreatorName = "Label-CreatorName";
inline constexpr const char* kGoalTime = "Label-GoalTime";
inline constexpr const char* kTrackLevel = "Label-TrackLevel";
inline constexpr const char* kIconBlock = "Icon-Block";
inline constexpr const char* kIconRain = "Icon-Rain";
inline constexpr const char* kTrackTexture = "Texture-Track";
// The car-type icons and the three state blocks, each gathered into the screen's arrays.
inline constexpr const char* kCarTypeIcons[] = {"CarType-1", "CarType-2"};
// The position in the array is the index of the block: 0 is Result-Open, 1 is Result-TimeOut and 2
// is Result-Achieved. Reordering the names changes which block an index selects, and the compiler
// would not notice.
inline constexpr const char* kResultBlocks[] = {"Result-Open", "Result-TimeOut", "Result-Achieved"};
// Below their blocks.
inline constexpr const char* kRewardCount = "Label-RewardCount";
// In the tables this button and the caption after it sit below Result-Achieved, while kRewardCount
// sits below Result-Open. The full path of the button, "Panel-Main/Detail/Result-Achieved/Button",
// is spelled out again in kButtons.
inline constexpr const char* kRewardButton = "Button";
inline constexpr const char* kRewardCaption = "Label-Btn";

// Pastes two adjacent string literals together at compile time, so it accepts only a literal.
// Passing one of the constants above, such as kLapCount, would not compile, which is why the table
// repeats their text. The macro is undefined right after the table so that it does not leak into
// files that include this header.
#define CLAN_MISSION_DETAIL(path) "Panel-Main/Detail/" path
// Bind ties a path to a field of UIClanMissionMain, whereas Part only states that an object, with
// the named component if there is one, exists at the path. Entries marked kHidden start hidden.
// Each listed parent stands before its listed children, an order to keep when adding a widget.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::panelMain>(kMain, kHidden),
    Bind<&C::labelClanBadge>(kBadge),
    Bind<&C::objCategory>(kCategory),
    Bind<&C::pushOption>(kPushOption, kHidden),
    Bind<&C::togglePush>(kPushToggle),
    Bind<&C::panelClanMissionScrollView>(kMissionView),
    Part<ClanMissionScrollList>(kMissionGrid),
    Bind<&C::panelDetail>(kDetail, kHidden),
    Part<UILabel>(CLAN_MISSION_DETAIL("Label-TrackName")),
    Part<UILabel>(CLAN_MISSION_DETAIL("Label-LapCount")),
    Part<UILabel>(CLAN_MISSION_DETAIL("Label-JoinUserCount")),
    Part<UILabel>(CLAN_MISSION_DETAIL("Label-CreatorName")),
    Part<UILabel>(CLAN_MISSION_DETAIL("Label-GoalTime")),
    Part<UILabel>(CLAN_MISSION_DETAIL("Label-TrackLevel")),
    Part<UISprite>(CLAN_MISSION_DETAIL("Icon-Block"), kHidden),
    Part<UISprite>(CLAN_MISSION_DETAIL("Icon-Rain"), kHidden),
    Part<UITexture>(CLAN_MISSION_DETAIL("Texture-Track")),
    Part<UISprite>(CLAN_MISSION_DETAIL("CarType-1")),
    Part<UISprite>(CLAN_MISSION_DETAIL("CarType-2")),
    Part(CLAN_MISSION_DETAIL("Result-Open"), kHidden),
    Part<UILabel>(CLAN_MISSION_DETAIL("Result-Open/Label-RewardCount")),
    Part(CLAN_MISSION_DETAIL("Result-TimeOut"), kHidden),
    Part(CLAN_MISSION_DETAIL("Result-Achieved"), kHidden),
    Part<UILabel>(CLAN_MISSION_DETAIL("Result-Achieved/Label-Btn")),
    Bind<&C::panelClanMissionDetailScrollView>(kHistoryView),
    Part<ClanMissionScrollList>(kHistoryGrid),
    Bind<&C::panelRewardPopup>(kReward, kHidden),
    Part<UILabel>("Panel-Reward/Label-Desc"),
};
#undef CLAN_MISSION_DETAIL
// The handler is a template argument, so removing or renaming it in UIClanMissionMain breaks the
// build here. The path is only text, so a wrong path is not caught by the compiler.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBack>(kBack),
    Click<&C::StartClanMissionRace>(kStart),
    Click<&C::RequestReward>("Panel-Main/Detail/Result-Achieved/Button"),
    Click<&C::CloseRewardPopup>(kRewardClose),
};

// A mission row, below its root, which carries its ClanMissionItemTrigger.
inline constexpr const char* kRowTrack = "Texture-Track";
// The row constants are relative to the row's own root, not to the screen. The same short name can
// therefore exist in every row without clashing.
inline constexpr const char* kRowLevel = "Label-Level";
inline constexpr const char* kRowCount = "Label-Count";
inline constexpr const char* kRowName = "Label-Name";
inline constexpr const char* kRowKeyCount = "Label-KeyCount";
inline constexpr const char* kRowResult = "Label-Result";
inline constexpr const char* kRowGiftBox = "GiftBox";
inline constexpr const char* kRowTime = "UI-Time";
// The clock lies below kRowTime, and the hour, colon and minute labels lie below the clock. Moving
// the clock in the prefab means changing this path and the three literals at the end of
// kMissionRowWidgets.
inline constexpr const char* kRowClock = "UI-Time/TimeIcon";
inline constexpr const char* kRowSelect = "Button-Select";
// Only the gift box starts hidden; the other parts of a fresh row are visible from the start. Code
// that fills a row therefore has to hide what does not apply to its mission.
inline constexpr ScreenWidget kMissionRowWidgets[] = {
    Part<UITexture>(kRowTrack),   Part<UILabel>(kRowLevel),  Part<UILabel>(kRowCount),
    Part<UILabel>(kRowName),      Part<UILabel>(kRowKeyCount), Part<UILabel>(kRowResult),
    Part<UISprite>(kRowGiftBox, kHidden), Part(kRowTime), Part<RemainTimeClockManager>(kRowClock),
    Part<UILabel>("UI-Time/TimeIcon/Label_hour"), Part<UILabel>("UI-Time/TimeIcon/Label_colon"),
    Part<UILabel>("UI-Time/TimeIcon/Label_minute"),
};
// The click goes to ClanMissionItemTrigger and not to UIClanMissionMain, so the handler runs with
// the row it belongs to and needs no search for the clicked mission.
inline constexpr ScreenButton kMissionRowButtons[] = {
    Click<&ClanMissionItemTrigger::SelectItem>(kRowSelect),
};

// An attempt row, below its root.
inline constexpr const char* kAttemptPosition = "PositionBG";
// The player trigger sits on this inner object and not on the root of the row. Code that sets the
// player's number has to look it up at this path, since asking the root for the component would
// not find it.
inline constexpr const char* kAttemptUser = "Background-Track/Mid";
inline constexpr const char* kAttemptName = "Label-UserName";
inline constexpr const char* kAttemptLevel = "Label-Lv";
inline constexpr const char* kAttemptRole = "Label-Position";
inline constexpr const char* kAttemptTime = "Label-RecordTime";
inline constexpr const char* kAttemptFlag = "Texture-Flag";
inline constexpr const char* kAttemptResult = "ResultIcon";
inline constexpr const char* kAttemptCar = "UI-CarInfo";
// The icon, the level and the grade all lie below kAttemptCar, which is listed as a plain object
// so that the whole car block can be addressed at once.
inline constexpr const char* kAttemptCarIcon = "UI-CarInfo/Texture-CarIcon";
inline constexpr const char* kAttemptCarLevel = "UI-CarInfo/Label-CarLvl";
inline constexpr const char* kAttemptGrade = "UI-CarInfo/Grade";
// No entry carries kHidden, so each part of a new attempt row is visible until the code that fills
// it says otherwise.
inline constexpr ScreenWidget kAttemptRowWidgets[] = {
    Part<UISprite>(kAttemptPosition), Part<UserDetailInfoScrollItemTrigger>(kAttemptUser),        Part<UILabel>(kAttemptName),
    Part<UILabel>(kAttemptLevel),     Part<UILabel>(kAttemptRole), Part<UILabel>(kAttemptTime),
    Part<UITexture>(kAttemptFlag),    Part<UISprite>(kAttemptResult), Part(kAttemptCar),
    Part<UITexture>(kAttemptCarIcon), Part<UILabel>(kAttemptCarLevel), Part<UISprite>(kAttemptGrade),
};
} // namespace UIClanMissionScreen

// The description refers to the tables above, which have static storage, so it can be handed
// around by reference for the whole run of the program.
inline constexpr ScreenDescription kClanMissionScreen{"UIClanMission/ClanMission", UIClanMissionScreen::kWidgets,
                                                      UIClanMissionScreen::kButtons};
// The row is an asset of its own in the same bundle, "ClanMissionItem", and its paths are resolved
// from that asset's root.
inline constexpr ScreenDescription kClanMissionRow{"UIClanMission/ClanMissionItem", UIClanMissionScreen::kMissionRowWidgets,
                                                   UIClanMissionScreen::kMissionRowButtons};
// No button table is passed, because an attempt row declares no click of its own; the player
// trigger is listed among its widgets instead.
inline constexpr ScreenDescription kClanMissionAttemptRow{"UIClanMission/ClanMissionHistoryItem",
                                                          UIClanMissionScreen::kAttemptRowWidgets};

// The pointer serves only to pick the overload by type. It is never read, so a null pointer of the
// right type is enough. The two row descriptions have no such overload here and are used through
// their constants.
constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanMissionMain*) {
    return kClanMissionScreen;
}

} // namespace Game
