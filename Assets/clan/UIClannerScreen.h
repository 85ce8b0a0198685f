// Assets/clan/UIClannerScreen.h
#pragma once
// The clan main screen's prefab "UIClan"/"Clanner": the top bar with the badge count and the back
// button, the centre with the player's clan, the enemy clan, the score and the phase text, the bottom
// bar with the clan's buttons, their new marks, the battle's clock and button and the chat icons,
// and the badge chest with its counts, bar, rays, prize cards, tint and camera. The four parts are
// hidden until the clan answer fills them. The race button's caption and the car card's name are
// labels with a localize component beside them.
#include "Assets/clan/UIClanAniEventReceiver.h"
#include "Assets/clan/UIClanner.h"
#include "Assets/kit/ScreenDescription.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIProgressBar.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui_common/SendClockManager.h"

namespace Game {

namespace UIClannerScreen {
using C = UIClanner;
// Below trPanel.
inline constexpr const char* kClanName = "MyClan/ClanName/Label";
// These short paths start at the transform bound to trPanel, while kWidgets spells the same nodes
// from the prefab root. This one is "Panel/MyClan/ClanName/Grade" there, so a node renamed in the
// prefab has to be changed in both places.
inline constexpr const char* kClanGrade = "MyClan/ClanName/Grade";
inline constexpr const char* kMembers = "ClanMember/Label";
inline constexpr const char* kClanPoint = "MyClan/ClanPoint/Value";
inline constexpr const char* kClanRanking = "MyClan/ClanRanking/Value";
inline constexpr const char* kClanRecord = "MyClan/ClanRecord/Record";
inline constexpr const char* kWinStreak = "MyClan/WinStreak/Value";
// The enemy block is hidden on its own besides being inside the hidden panel, so showing trPanel
// alone doesn't reveal it. Its labels carry no flag of their own and appear with this node.
inline constexpr const char* kEnemyClan = "EnemyClan";
inline constexpr const char* kEnemyName = "EnemyClan/ClanName/Label";
inline constexpr const char* kEnemyGrade = "EnemyClan/ClanName/Grade";
inline constexpr const char* kEnemyPoint = "EnemyClan/ClanPoint/Value";
inline constexpr const char* kEnemyRanking = "EnemyClan/ClanRanking/Value";
inline constexpr const char* kEnemyRecord = "EnemyClan/ClanRecord/Record";
inline constexpr const char* kEnemyStreak = "EnemyClan/WinStreak/Value";
// Unlike EnemyClan and MatchReady, this node has no kHidden flag in kWidgets. Code that wants the
// phase text without the score has to turn the score off itself.
inline constexpr const char* kMatchScore = "MatchScore";
inline constexpr const char* kMyScore = "MatchScore/MyScore";
inline constexpr const char* kEnemyScore = "MatchScore/EnemyScore";
inline constexpr const char* kMatchReady = "MatchReady";
inline constexpr const char* kPhaseText = "MatchReady/Label";
// Below trPanelBottom.
inline constexpr const char* kMemberNew = "ClanMember/New";
inline constexpr const char* kMissionNew = "ClanMission/New";
inline constexpr const char* kRemainHour = "Center/RemainTime/Hour";
inline constexpr const char* kRemainMinute = "Center/RemainTime/Min";
inline constexpr const char* kSandGlass = "Center/RemainTime/SandGlass";
// The race button has no row in kButtons, because its handler isn't fixed: MakeRaceButton takes
// the handler as a member pointer, and both OnClanRaceAttend and ClanRaceStart fit it. The
// caption, sprite and dim below are children of this node.
inline constexpr const char* kRaceAttend = "Center/ClanRaceAttend";
inline constexpr const char* kRaceCaption = "Center/ClanRaceAttend/Label";
inline constexpr const char* kRaceSprite = "Center/ClanRaceAttend/Sprite";
inline constexpr const char* kRaceDim = "Center/ClanRaceAttend/Dim";
// The two chat icons are siblings under the ClanMessage button, and kWidgets starts with the new
// one hidden. A click goes to OnTimeLineOpen whichever of them is showing.
inline constexpr const char* kChatIcon = "ClanMessage/Icon";
inline constexpr const char* kChatNewIcon = "ClanMessage/NewIcon";
// Below trPanelTop.
inline constexpr const char* kBadges = "Key/Sprite/Value";
// Below trPanelBox.
inline constexpr const char* kCurrentKey = "Box/CurrentKey";
inline constexpr const char* kPresentPrice = "Box/PresentPrice";
inline constexpr const char* kOpenCount = "Box/AvailableOpenCount";
// The plus is an object of its own beside the count label, so the label only has to hold the
// number. With kMostOpenings at 99, 99 openings read as 99 with the plus hidden, and 100 read as
// 99 with it shown.
inline constexpr const char* kPlus = "Box/Plus";
inline constexpr const char* kProgress = "Box/Progress Bar";
// This node is both the parent of the counts and the bar and the click target for OnBadgeGacha.
// The animated chest is a separate sibling, kChestBase, which carries the UIClanAniEventReceiver.
inline constexpr const char* kChest = "Box";
inline constexpr const char* kChestBase = "ChestBase";
inline constexpr const char* kRays = "ChestBase/Glow RaysLock";
// This clip, kSequencer, kCardGlows, kStarPop and kOpenEffects have no row in kWidgets, so the
// table sets no starting state for them. The strings must match the prefab's node names letter for
// letter.
inline constexpr const char* kChestClip = "ChestBase/GlodChestB";
inline constexpr const char* kSequencer = "_SEQUENCER";
inline constexpr const char* kCardGlows = "PrizeCardGlows";
inline constexpr const char* kStarPop = "Star pop";
inline constexpr const char* kOpenEffects = "ChestBase/OpenChestEffects";
// The parent of the five prize cards isn't flagged hidden, but each card is. Showing one card is
// therefore enough to display it, and the card shown before has to be hidden again or both would
// be visible.
inline constexpr const char* kPrize = "Prize/PrizeAnimation";
// The coupon node is itself the sprite, whereas Exchange and Evolve keep theirs in an Icon child.
inline constexpr const char* kCoupon = "Prize/PrizeAnimation/Coupon";
inline constexpr const char* kExchange = "Prize/PrizeAnimation/Exchange";
inline constexpr const char* kEvolve = "Prize/PrizeAnimation/Evolve";
inline constexpr const char* kExpCard = "Prize/PrizeAnimation/ExpCard";
// The Car texture inside this card has its own kHidden flag, so showing the card leaves the
// picture off until that child is shown too.
inline constexpr const char* kCarCard = "Prize/PrizeAnimation/CarCard";
// The card's count and title sit beside Prize, not under it, so they must be shown and hidden
// separately from the prize cards.
inline constexpr const char* kCardCount = "CardCount";
inline constexpr const char* kCardTitle = "CardTitle";
inline constexpr const char* kTint = "BG/Tint";
// ShowChestCamera(false) runs when a pop-up or the help opens, and ShowChestCamera(true) when it
// is answered or closed.
inline constexpr const char* kChestCamera = "ChestCamera";

// The prefix is joined by the compiler's concatenation of adjacent string literals:
// CLAN_PANEL("EnemyClan") becomes "Panel/EnemyClan". The argument must be a literal, so the
// constants above can't be passed in, which is why the tables spell the paths again.
#define CLAN_PANEL(path) "Panel/" path
#define CLAN_BOTTOM(path) "Bottom/" path
#define CLAN_BOX(path) "PanelBox/" path
// Paths here start at the prefab root. Bind ties a node to a field of UIClanner, and the four
// bound transforms are the roots that the short paths above are relative to; Part names a node
// and, where given, the component expected on it.
inline constexpr ScreenWidget kWidgets[] = {
    Bind<&C::trPanelTop>("Top", kHidden),
    Part<UILabel>("Top/Key/Sprite/Value"),
    Bind<&C::trPanel>("Panel", kHidden),
    Part<UILabel>(CLAN_PANEL("MyClan/ClanName/Label")),
    Part<UILabel>(CLAN_PANEL("MyClan/ClanName/Grade")),
    Part<UILabel>(CLAN_PANEL("ClanMember/Label")),
    Part<UILabel>(CLAN_PANEL("MyClan/ClanPoint/Value")),
    Part<UILabel>(CLAN_PANEL("MyClan/ClanRanking/Value")),
    Part<UILabel>(CLAN_PANEL("MyClan/ClanRecord/Record")),
    Part<UILabel>(CLAN_PANEL("MyClan/WinStreak/Value")),
    Part(CLAN_PANEL("EnemyClan"), kHidden),
    Part<UILabel>(CLAN_PANEL("EnemyClan/ClanName/Label")),
    Part<UILabel>(CLAN_PANEL("EnemyClan/ClanName/Grade")),
    Part<UILabel>(CLAN_PANEL("EnemyClan/ClanPoint/Value")),
    Part<UILabel>(CLAN_PANEL("EnemyClan/ClanRanking/Value")),
    Part<UILabel>(CLAN_PANEL("EnemyClan/ClanRecord/Record")),
    Part<UILabel>(CLAN_PANEL("EnemyClan/WinStreak/Value")),
    Part(CLAN_PANEL("MatchScore")),
    Part<UILabel>(CLAN_PANEL("MatchScore/MyScore")),
    Part<UILabel>(CLAN_PANEL("MatchScore/EnemyScore")),
    Part(CLAN_PANEL("MatchReady"), kHidden),
    Part<UILabel>(CLAN_PANEL("MatchReady/Label")),
    Bind<&C::trPanelBottom>("Bottom", kHidden),
    Part(CLAN_BOTTOM("ClanMember/New"), kHidden),
    Part(CLAN_BOTTOM("ClanMission/New"), kHidden),
    Part<UILabel>(CLAN_BOTTOM("Center/RemainTime/Hour")),
    Part<UILabel>(CLAN_BOTTOM("Center/RemainTime/Min")),
    Part<SendClockManager>(CLAN_BOTTOM("Center/RemainTime/SandGlass")),
    Part(CLAN_BOTTOM("Center/ClanRaceAttend")),
    Part<UILabel>(CLAN_BOTTOM("Center/ClanRaceAttend/Label")),
    Part<UISprite>(CLAN_BOTTOM("Center/ClanRaceAttend/Sprite")),
    Part(CLAN_BOTTOM("Center/ClanRaceAttend/Dim"), kHidden),
    Part(CLAN_BOTTOM("ClanMessage/Icon")),
    Part(CLAN_BOTTOM("ClanMessage/NewIcon"), kHidden),
    Bind<&C::trPanelBox>("PanelBox", kHidden),
    Part<UILabel>(CLAN_BOX("Box/CurrentKey")),
    Part<UILabel>(CLAN_BOX("Box/PresentPrice")),
    Part<UILabel>(CLAN_BOX("Box/AvailableOpenCount")),
    Part(CLAN_BOX("Box/Plus"), kHidden),
    Part<UIProgressBar>(CLAN_BOX("Box/Progress Bar")),
    Part<UIClanAniEventReceiver>(CLAN_BOX("ChestBase")),
    Part(CLAN_BOX("ChestBase/Glow RaysLock")),
    Part(CLAN_BOX("Prize/PrizeAnimation")),
    Part<UISprite>(CLAN_BOX("Prize/PrizeAnimation/Coupon"), kHidden),
    Part<UILabel>(CLAN_BOX("Prize/PrizeAnimation/Coupon/Count")),
    Part(CLAN_BOX("Prize/PrizeAnimation/Exchange"), kHidden),
    Part<UISprite>(CLAN_BOX("Prize/PrizeAnimation/Exchange/Icon")),
    Part<UILabel>(CLAN_BOX("Prize/PrizeAnimation/Exchange/Count")),
    Part(CLAN_BOX("Prize/PrizeAnimation/Evolve"), kHidden),
    Part<UISprite>(CLAN_BOX("Prize/PrizeAnimation/Evolve/Icon")),
    Part<UILabel>(CLAN_BOX("Prize/PrizeAnimation/Evolve/Count")),
    Part(CLAN_BOX("Prize/PrizeAnimation/ExpCard"), kHidden),
    Part<UILabel>(CLAN_BOX("Prize/PrizeAnimation/ExpCard/Label")),
    Part(CLAN_BOX("Prize/PrizeAnimation/CarCard"), kHidden),
    Part<UISprite>(CLAN_BOX("Prize/PrizeAnimation/CarCard/Grade")),
    Part<UILabel>(CLAN_BOX("Prize/PrizeAnimation/CarCard/Name")),
    Part<UITexture>(CLAN_BOX("Prize/PrizeAnimation/CarCard/Car"), kHidden),
    Part(CLAN_BOX("CardCount"), kHidden),
    Part(CLAN_BOX("CardTitle"), kHidden),
    Part(CLAN_BOX("ChestCamera")),
};
// The handlers are template arguments, so renaming one breaks the build, but a wrong path string
// still compiles.
inline constexpr ScreenButton kButtons[] = {
    Click<&C::OnBack>("Top/Button_back"),
    Click<&C::OnClanMember>(CLAN_BOTTOM("ClanMember")),
    Click<&C::OnClanMission>(CLAN_BOTTOM("ClanMission")),
    Click<&C::OnClanRanking>(CLAN_BOTTOM("Ranking")),
    Click<&C::OnManage>(CLAN_BOTTOM("Manage")),
    Click<&C::OnLastResult>(CLAN_BOTTOM("LastResult")),
    Click<&C::OnTimeLineOpen>(CLAN_BOTTOM("ClanMessage")),
    Click<&C::OnBadgeGacha>(CLAN_BOX("Box")),
    Click<&C::OnGachaResultClose>(CLAN_BOX("BG/Tint")),
};
#undef CLAN_PANEL
#undef CLAN_BOTTOM
#undef CLAN_BOX
} // namespace UIClannerScreen

// The description refers to the two tables, so it has to follow them.
inline constexpr ScreenDescription kClannerScreen{"UIClan/Clanner", UIClannerScreen::kWidgets,
                                                  UIClannerScreen::kButtons};

// The overload is chosen by the pointer's type alone. The parameter is unnamed and never read, so
// a null UIClanner pointer works, and the returned reference stays valid for the whole run because
// kClannerScreen has static storage.
constexpr const ScreenDescription& ScreenDescriptionOf(const UIClanner*) {
    return kClannerScreen;
}

} // namespace Game
