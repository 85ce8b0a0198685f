// Tools/ContentBuilder/GameContent/StartupBundles.cpp
#include "Tools/ContentBuilder/GameContent/StartupBundles.h"
#include "Tools/ContentBuilder/GameContent/GameAtlases.h"
#include "Tools/ContentBuilder/Pictures/SpritePictures.h"

#include "Runtime/AssetBundles/AssetBundle.h"
#include "Runtime/Core/Utilities/FileUtilities.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/Core/Utilities/PathNameUtility.h"
#include "Runtime/Core/Utilities/StringUtility.h"
#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/TextAsset.h"
#include "Tools/ContentBuilder/BundleList/BundleListGenerator.h"
#include "Tools/ContentBuilder/GameContent/CrewPortraits.h"
#include "Tools/ContentBuilder/GameContent/CrewPrefabs.h"
#include "Tools/ContentBuilder/GameContent/CupPrefabs.h"
#include "Tools/ContentBuilder/GameContent/FriendPrefabs.h"
#include "Tools/ContentBuilder/GameContent/GachaBackgrounds.h"
#include "Tools/ContentBuilder/GameContent/GachaScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/GarageScreenPrefab.h"
#include "Tools/ContentBuilder/GameContent/LobbyArt.h"
#include "Tools/ContentBuilder/GameContent/MessagePrefabs.h"
#include "Tools/ContentBuilder/GameContent/MissionArt.h"
#include "Tools/ContentBuilder/GameContent/TitleSceneWidgets.h"
#include "Tools/ContentBuilder/GameContent/WorldRankPrefabs.h"
#include "Tools/ContentBuilder/SerializedFileWriter.h"
#include "Tools/ContentBuilder/WebContainerWriter.h"
#include "Tools/GameServer/RankingAnswers.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <optional>
#include <span>

namespace Orvex {
namespace {

// WriteStartupBundles uses this name twice: as the file's name in the served folder and as the key
// of its entry in bundle_list.json. Changing the constant moves both together, while the name of
// the file inside the container, "CAB-StringTable", is given separately in TextBundleContainer.
constexpr const char* kTextBundle = "StringTable.orvex3d";
// Holds one portrait for each pair of job and index, 4 * 100 = 400 textures. Raising kCrewJobs or
// kCrewIndices below enlarges this bundle, and MakeCrewPortrait must then be able to draw the
// added pairs, as one missing portrait fails the bundle.
constexpr const char* kCrewIconBundle = "CrewIcon.orvex3d";
// The screens' atlas textures, which each screen sets on its atlas when it comes up.
constexpr const char* kAtlasTextureBundle = "UIAtlasTexture.orvex3d";
// The tracks' thumbnails the mission screens show, large and small.
constexpr const char* kTrackThumbnailBundle = "TrackThumbnail.orvex3d";
// Its assets take their names from RankingAnswers::kCountries, so a country added to that list
// gets its flag at the next build with no change here.
constexpr const char* kNationalFlagBundle = "NationalFlag.orvex3d";
// A crew number's index within its job.
constexpr int32_t kCrewIndices = 100;
// Driver, mechanic, engineer and manager.
constexpr int32_t kCrewJobs = 4;
// The texts of the start-up's pop-ups and of the lobby, in the line format the localization reads.
constexpr const char* kEnglishText =
    "// The game's English texts\n"
    "ERROR_NETWORK_UNSTABLE = The network is unstable.\\nPlease try again.\n"
    "ERROR_NETWORK_DISABLED = The network is not available.\\nPlease check your connection.\n"
    "ERROR_DESERIALIZE_FAIL = The server's answer could not be read.\n"
    "ERROR_UNDER_MAINTENANCE = The game is under maintenance.\n"
    "ERROR_CLIENT_VERSION_MISMATCH = Please update the game.\n"
    "ERROR_LOG_IN_RETRY = The login did not succeed.\\nPlease try again.\n"
    "ERROR_TIMEOUT = The server did not answer in time.\\nPlease try again.\n"
    "ERROR_SYSTEM_ERROR = The server reported an error.\n"
    "ERROR_BLOCKED_PLAYER = This player is blocked.\n"
    "ERROR_LOST_SESSION = The session was lost.\n"
    "ERROR_RE_LOGIN = The game's data changed.\\nPlease log in again.\n"
    "ERROR_TRACK_DOWN_FAIL = The track could not be downloaded.\n"
    // The lobby's texts.
    "OK = OK\n"
    "CANCEL = Cancel\n"
    "LOADING = Loading...\n"
    "COIN = Coins\n"
    "ERROR_POPUP_TITLE = Error\n"
    "ERROR_CODE = Error code {0}\n"
    "COMISSION_TITLE = Clan mission\n"
    "MSG_MAIN_CLANMISSIONCLS = Clan missions open when you join a clan.\n"
    "TITLE_CHALLENGE_CUP = Challenge cup\n"
    "MSG_MAIN_CUPCLS = Cups open at a higher level.\n"
    "TITLE_LEAGUE = League\n"
    "MSG_MAIN_LEAGUECLS = The league opens at a higher level.\n"
    "CLAN_CLAN = Clan\n"
    "MSG_MAIN_CLANCLS = Clans open at a higher level.\n"
    "LABEL_SUPPORT_NOT_YET = This is not supported yet.\n"
    "MUI_LEAGUEJOIN_AMA = Join the amateur league?\n"
    "MAIN_BTN_MORE = More\n"
    "MAIN_BTN_CREW = Crew\n"
    "MAIN_BTN_CLANRACE = Clan race\n"
    "MAIN_DIALOG_DEFAULT = Welcome! Race to\\nopen the league.\n"
    "MAIN_DIALOG_DEFAULT2 = No league race\\nis running now.\n"
    "MAIN_DIALOG_DEFAULT3 = The league season is over.\\nSee you in the next one!\n"
    "MAIN_DIALOG_NOTRECORD_01 = Run a league race\\nto get a place.\n"
    "MAIN_DIALOG_1ST_01 = You lead by {0} points!\n"
    "MAIN_DIALOG_1ST_02 = You are first in your group!\n"
    "MAIN_DIALOG_NOT1ST_01 = Rank {0} is {1}\\npoints ahead of you.\n"
    "MAIN_DIALOG_NOT1ST_02 = You are {0} points\\nfrom the next rank.\n"
    "MAIN_DIALOG_UPG_01 = You are in the\\npromotion zone!\n"
    "MAIN_DIALOG_UPG_02 = Keep it up to\\nmove up a class.\n"
    "MAIN_DIALOG_UPG_03 = Promotion is within reach.\n"
    "MAIN_DIALOG_DOG_01 = You are in the\\nrelegation zone.\n"
    "MAIN_DIALOG_DOG_02 = Race again to stay\\nin your class.\n"
    "MAIN_DIALOG_DOG_03 = Careful, you may\\ndrop a class.\n"
    "MAIN_DIALOG_STA_01 = You hold your class for now.\n"
    "MAIN_DIALOG_STA_02 = A few more points\\nto reach promotion.\n"
    "MAIN_DIALOG_STA_03 = Steady racing\\nkeeps your class.\n"
    "MAIN_DIALOG_TIMELIMIT_01 = The season ends in {0}.\n"
    "MAIN_DIALOG_GENERAL_01 = Tune your car in the\\ngarage before a hard race.\n"
    "MAIN_DIALOG_GENERAL_02 = A clean start wins more\\nraces than a fast car.\n"
    "MAIN_DIALOG_GENERAL_03 = Clans race together:\\njoin one to earn more.\n"
    "MAIN_DIALOG_GENERAL_04 = Cups open new\\ntracks as you climb.\n"
    "MAIN_DIALOG_GENERAL_05 = Daily quests pay\\ncoins every day.\n"
    "MAIN_DIALOG_GENERAL_06 = Practice a track to\\nlearn its corners.\n"
    "MAIN_DIALOG_GENERAL_07 = Stars buy the rarest\\nparts in the shop.\n"
    "MAIN_DIALOG_GENERAL_08 = Come back every day for\\nthe attendance reward.\n"
    "MAIN_DIALOG_GENERAL_09 = Your crew makes\\nyour car faster.\n"
    "MAIN_DIALOG_GENERAL_10 = League points\\ndecide who moves up.\n"
    "MAIN_DIALOG_GENERAL_11 = Drift through wide corners\\nto keep your speed.\n"
    "MAIN_DIALOG_GENERAL_12 = Check your mailbox\\nfor rewards.\n"
    "MAIN_DIALOG_GENERAL_13 = Rain tracks need\\ncars with a wet spec.\n"
    "MAIN_DIALOG_GENERAL_14 = Off-road tracks\\nfavour off-road cars.\n"
    "MAIN_DIALOG_GENERAL_15 = Invite friends\\nto race with you.\n"
    "MAIN_DIALOG_GENERAL_16 = Collect cars to fill\\nyour collection.\n"
    "MAIN_DIALOG_GENERAL_17 = Every race gives experience.\n"
    "MAIN_DIALOG_GENERAL_18 = Boost out of\\nthe last corner.\n"
    "MAIN_DIALOG_GENERAL_19 = A new season\\nstarts every week.\n"
    "MAIN_DIALOG_GENERAL_20 = Watch the remaining\\ntime of your league.\n"
    "MAIN_DIALOG_GENERAL_21 = Missions teach\\nevery kind of race.\n"
    "MAIN_DIALOG_GENERAL_22 = Upgrade parts to\\nbeat your best time.\n"
    "MAIN_DIALOG_GENERAL_23 = Good luck in your next race!\n"
    "TUTODIAL_101 = Welcome to the lobby! Every race starts here.\n"
    "TUTODIAL_105 = Missions teach you to race. Try the first one.\n"
    "TUTODIAL_106 = Tap Mission to begin.\n"
    "POPUP_MAIN_EVENT_POLLING_ERROR = The lobby could not be updated.\\nPlease try again.\n"
    "ATTENDENCE_TITLE = Attendance rewards of month {0}\n"
    "MAIN_DAILY_POPUP_DETAIL = You received {0} x{1}.\n"
    "GOODS_NAME_GEM = Stars\n"
    "GOODS_NAME_COUPON = Coupons\n"
    "GOODS_NAME_GASOLINE = Gasoline\n"
    "GOODS_NAME_CLOVER = Clovers\n"
    "DAILY_QUEST_MISSION = Win {0} mission races\n"
    "DAILY_QUEST_LEAGUE = Run {0} league races\n"
    "DAILY_QUEST_CUP = Run {0} cup races\n"
    "DAILY_QUEST_ING = Daily quest in progress\n"
    "DAILY_QUEST_DONE = Daily quest done\n"
    "DAILY_QUEST_REWARD_COIN = Coins\n"
    "DAILY_QUEST_REWARD_COMPLETE = Reward collected\n"
    "ACHIEVE_BUTTON_REWARD = Collect\n"
    "EVALUATE_TITLE = Review\n"
    "EVALUATE_ALREADY = You have already been rewarded for your review.\n"
    "EVENT_CODE = Event code\n"
    "EVENT_CODE_DESC = Enter the four groups of your event code.\n"
    "EVENT_CODE_SUCCESS = The event code was accepted. Check your mailbox.\n"
    "EVENT_CODE_ERROR_NOT_EXISTS = This event code does not exist.\n"
    "EVENT_CODE_ERROR_EXPIRED = This event code has expired.\n"
    "EVENT_CODE_ERROR_ALREADY_TAKED = This event's reward was already taken.\n"
    "EVENT_CODE_ERROR_ALREADY_USED = This event code was already used.\n"
    "EVENT_CODE_ERROR_REACH_MAX_CNT = You have used the most event codes allowed.\n"
    "MAIN_ACCOUNT_LOGOUT_TITLE = Log out\n"
    "MAIN_ACCOUNT_LOGOUT = Log out of your account?\n"
    "CLAN_TIMELINE_FAIL = Not sent\n"
    "CLAN_TIMELINE_POPUP_FAIL = Your message could not be sent.\\nPlease try again.\n"
    "CLAN_TIMELINE_CLANMSG = Clan\n"
    "CLAN_TIMELINE_CLANMSG01 = {0} joined the clan.\n"
    "CLAN_TIMELINE_CLANMSG02 = {0} left the clan.\n"
    "CLAN_TIMELINE_CLANMSG03 = {0} was removed from the clan.\n"
    "CLAN_TIMELINE_CLANMSG04 = The clan breaks up in {0} h.\n"
    "CLAN_TIMELINE_CLANMSG05 = {0} now leads the clan.\n"
    "CLAN_TIMELINE_CLANMSG06 = The clan's break-up was called off.\n"
    "CLAN_TIMELINE_DAYAGO = {0} d ago\n"
    "CLAN_TIMELINE_TIMEAGO = {0} h ago\n"
    "CLAN_TIMELINE_MINAGO = {0} min ago\n"
    // The mission map's texts.
    "TITLE_MISSION = Missions\n"
    "MUI_NEW_AREA_OPEN = A new area is open!\n"
    "MUI_SPECIAL_REWARD = Special reward\n"
    "MUI_SPECIAL_CAR_REWARD_BEFOR = Clear stage {0} to win a grade {1} {2}. You already own it.\n"
    "MUI_SPECIAL_CAR_REWARD_BEFOR2 = Clear stage {0} to win a grade {1} {2}!\n"
    "NEW_ALL_TRACK_DOWNLOAD = Download all tracks\n"
    "NEW_ALL_TRACK_DOWNLOAD_NO_MORE = Every track is already on your device.\n"
    "TUTODIAL_107 = This is the mission map. Clear stages to open new ones.\n"
    "TUTODIAL_108 = Tap stage A to begin.\n"
    "TUTODIAL_114 = Well done! One more tutorial stage to go.\n"
    "TUTODIAL_115 = Tap stage B to go on.\n"
    // The mission stage screen's texts.
    "MUI_STAGE_NO = Stage {0}\n"
    "MUI_RESET_RACE = Play this race again? Its record is reset.\n"
    "MISSION_CODE_1 = Finish in place\n"
    "MODE_NORMAL = Finish in place {0} or better\n"
    "MODE_BOSS = Beat the boss within place {0}\n"
    "MODE_ELIMINATION_OR_TIME_ATTACK = Survive a {0}-lap race\n"
    "TRACK_NAME_1 = Toy Town Loop\n"
    "TN_ADD_REVERSE =  (reverse)\n"
    "LUI_BUTTON_UNRANKED = Unranked\n"
    "MUI_SPECIAL_CAR_REWARD_AFTER = Stage {0} cleared: a grade {1} {2} card is yours!\n"
    "MUI_SPECIAL_CAR_REWARD_AFTER2 = Stage {0} cleared: a grade {1} {2} is yours!\n"
    "STAGE_RESULT_COUPONBUY = Your coupons buy {0} card(s)\n"
    "COMISSION_POPUP_STARTMISSION = A clan mission is open to you. Start it now?\n"
    "SUI_REWARD_POPUP_DESC = Bonus: {0}\n"
    "TUTODIAL_109 = Press Start to race the first tutorial race.\n"
    "TUTODIAL_116 = One more race to go. Look at your races here.\n"
    "TUTODIAL_117 = Press Start to race.\n"
    "TUTODIAL_135 = You finished the tutorial stages!\n"
    // The options screen's texts.
    "OPTION_TAB_ACCOUNT = Account\n"
    "OPTION_TAB_CONTROLS = Controls\n"
    "OPTION_TAB_SOUND = Sound\n"
    "OPTION_CLOSE = Close\n"
    "OPTION_FAQ = FAQ\n"
    "OPTION_LEAVE = Leave\n"
    "OPTION_VIEW_TOP = Top\n"
    "OPTION_VIEW_BEHIND = Behind\n"
    "OPTION_FLIP = Flip\n"
    "OPTION_MPH = MPH\n"
    "OPTION_MUTE = Mute\n"
    "OPTION_MUSIC = Music\n"
    "OPTION_EFFECTS = Effects\n"
    "OPTION_SENSITIVITY = Sensitivity\n"
    "MAIN_BTN_LOGIN = Log in\n"
    "MAIN_BTN_LOGOUT = Log out\n"
    "ACCOUNT_NICKNAME_DESC = Enter a new nickname of 2 to 9 characters.\n"
    "NICKNAME_INPUT = Your nickname\n"
    "ERROR_NICKNAME_OVERWRITE = That nickname is already taken.\n"
    "ERROR_NICKNAME_SPACE = A nickname cannot contain spaces or line breaks.\n"
    "ERROR_NICKNAME_LENGTH = A nickname has 2 to 9 characters.\n"
    "POPUP_NICKNAME_CHANGE_TITLE = Nickname\n"
    "POPUP_NICKNAME_CHANGE_COMPLETE = Your nickname has been changed.\n"
    "POPUPTITLE_UNREGISTER = Leave the game\n"
    "POPUPSTRING_UNREGISTER = Your account and all its records will be deleted.\\nLeave the game?\n"
    // The achievements' texts.
    "ACHIEVE_ACHIEVEMENT = Achievement\n"
    "ACHIEVE_POPUP_COMPLETE = {0}\\nReward received!\n"
    "MUI_COMPLETE = Complete\n"
    // The race items the garage's item shop offers.
    "item_title_22601 = Gold ticket\n"
    "item_desc_22601 = Earns more coins from the race.\n"
    "item_title_22602 = Nitro charger\n"
    "item_desc_22602 = Refills the nitro faster.\n"
    "item_title_22603 = Nitro tank\n"
    "item_desc_22603 = Starts the race with a bigger nitro tank.\n"
    "item_title_22604 = Cheer\n"
    "item_desc_22604 = Switches on the crew's team skill.\n"
    // The shop's texts.
    "TITLE_GEM_SHOP = Gem shop\n"
    "GEM_SHOP_DESC = Buy {0} gems?\n"
    "PAY_TITLE_COMPLETE = Purchase complete\n"
    "PAY_POPUP_COMPLETE = Thank you! Purchase delivered.\n"
    "PAY_TITLE_CANCEL = Purchase cancelled\n"
    "PAY_POPUP_CANCEL = The purchase was cancelled.\n"
    "ERROR_PAY_FAIL = The store could not take the payment.\\nPlease log in again.\n"
    "POPUP_INSUFFICIENT_GEM_TITLE = Not enough gems\n"
    "POPUP_INSUFFICIENT_GEM_DESC = You do not have enough gems.\n"
    "BTN_BUY_GEM = Buy gems\n"
    "POPUP_GAMECENTER_TITLE = Save your progress\n"
    "POPUP_GAMECENTER_DESC = Log in to keep your purchases safe.\n"
    "STARTER_PACK_TITLE = Starter pack\n"
    "MONTHLY_PACK_TITLE = Monthly pack\n"
    "POPUP_BUY_PACK_DESC = Buy the {0}?\n"
    "MONTHLY_PACK_DESC = 300 gems now, then gems every day for 30 days.\n"
    "MONTHLY_PACK_DESC2 = 330 gems now, then gems every day for 30 days.\n"
    "LEFT_DAYS = Days left:\n"
    "DAY = {0} days\n"
    "LIMITEDSHOP_TITLE = Limited offer\n"
    "LIMITEDSHOP_CONFIRM = {0} gems delivered ({1} offer).\n"
    "achieve_desc_1 = Finish {0} race\n"
    "achieve_desc_2 = Finish {0} races\n"
    "achieve_desc_101 = Win {0} league races\n"
    "achieve_desc_201 = Tune a car {0} time\n"
    // The help window's topics: a title and each page.
    "HELP_MISSION_MAIN_TITLE = Missions\n"
    "HELP_MISSION_MAIN_PAGE1 = Clear missions to earn coins and unlock new stages.\n"
    "HELP_MISSION_MAIN_PAGE2 = Each race uses a battery; batteries fill again over time.\n"
    "HELP_MISSION_RACE_SELECT_TITLE = Choosing a race\n"
    "HELP_MISSION_RACE_SELECT_PAGE1 = Pick a stage and a race; each shows its goal and reward.\n"
    "HELP_MISSION_RACE_SELECT_PAGE2 = Finish as the goal asks to clear the race and earn its reward.\n"
    "HELP_MISSION_RACE_SELECT_PAGE3 = Cleared races can be run again to earn more coins.\n"
    "HELP_READY_CAR_TITLE = Getting ready\n"
    "HELP_READY_CAR_PAGE1 = Choose the car you race with and check its stats.\n"
    "HELP_READY_CAR_PAGE2 = A car that suits the track's road and weather races better.\n"
    "HELP_READY_CAR_PAGE3 = Check the car's gasoline: a race needs enough of it to start.\n"
    "HELP_BUY_ITEM_TITLE = Race items\n"
    "HELP_BUY_ITEM_PAGE1 = Buy items before a race to boost your car for that race.\n"
    "HELP_LEAGUE_MAIN_TITLE = League\n"
    "HELP_LEAGUE_MAIN_PAGE1 = Race other players in your league group and climb the ranks.\n"
    "HELP_LEAGUE_MAIN_PAGE2 = Each race earns points for your place in the group.\n"
    "HELP_LEAGUE_MAIN_PAGE3 = At the season's end the top places move up a class.\n"
    "HELP_CUP_MAIN_TITLE = Cups\n"
    "HELP_CUP_MAIN_PAGE1 = Enter a cup and win its races for the cup's rewards.\n"
    "HELP_CUP_MAIN_PAGE2 = Win a cup's races in a row to take its top reward.\n"
    "HELP_CUP_DETAIL_TITLE = Cup details\n"
    "HELP_CUP_DETAIL_PAGE1 = Each cup lists its races, its entry rules and its rewards.\n"
    "HELP_GARAGE_TITLE = Garage\n"
    "HELP_GARAGE_PAGE1 = Your cars wait in the garage: tune, evolve and sell them here.\n"
    "HELP_GARAGE_PAGE2 = Tap a car to see its stats beside the list.\n"
    "HELP_GARAGE_PAGE3 = Tuning uses cards to raise the chosen car's level.\n"
    "HELP_GARAGE_PAGE4 = Evolve a car at its top level to raise its grade.\n"
    "HELP_GARAGE_PAGE5 = Break a car you no longer need to get parts back.\n"
    "HELP_GARAGE_PAGE6 = Charge a car's gasoline before a race that needs more.\n"
    "HELP_GARAGE_TUNE_TITLE = Tuning\n"
    "HELP_GARAGE_TUNE_PAGE1 = Tuning uses cards to raise a car's level.\n"
    "HELP_GARAGE_TUNE_PAGE2 = Cards of the same car give the most experience.\n"
    "HELP_GARAGE_TUNE_SELECT_CARD_TITLE = Tuning cards\n"
    "HELP_GARAGE_TUNE_SELECT_CARD_PAGE1 = Choose the cards a tuning uses up.\n"
    "HELP_GARAGE_TUNE_MY_CARD_TITLE = My cards\n"
    "HELP_GARAGE_TUNE_MY_CARD_PAGE1 = Your cards can tune cars or build new ones.\n"
    "HELP_GARAGE_TUNE_MY_CARD_PAGE2 = Sort the list to find the cards you need.\n"
    "HELP_CAR_BUY_TITLE = Buying cars\n"
    "HELP_CAR_BUY_PAGE1 = Buy new cars with coins or stars.\n"
    "HELP_CAR_BUY_PAGE2 = A new car starts at level 1; tune it to make it faster.\n"
    "HELP_TEAM_MANAGE_TITLE = Team\n"
    "HELP_TEAM_MANAGE_PAGE1 = Your crew helps in races: set who joins your team.\n"
    "HELP_TEAM_MANAGE_PAGE2 = Each job gives your races its own bonus.\n"
    "HELP_TEAM_MANAGE_PAGE3 = Fill all four jobs to switch the team skill on.\n"
    "HELP_SCOUT_TITLE = Scouting\n"
    "HELP_SCOUT_PAGE1 = Scout new crew members to join your team.\n"
    "HELP_SCOUT_PAGE2 = Scouting costs coins or tickets; each scout brings one member.\n"
    "HELP_CREW_CHANGE_TITLE = Crew change\n"
    "HELP_CREW_CHANGE_PAGE1 = Swap a crew member for another one you hold.\n"
    "HELP_ACHIEVE_TITLE = Achievements\n"
    "HELP_ACHIEVE_PAGE1 = Reach goals to collect the achievements' rewards.\n"
    "HELP_CLAN_MISSION_TITLE = Clan missions\n"
    "HELP_CLAN_MISSION_PAGE1 = Race together with your clan to clear clan missions.\n"
    "HELP_CLAN_MISSION_PAGE2 = Every member's races count towards the clan's missions.\n"
    "HELP_CLAN_MISSION_DETAIL_TITLE = Clan mission details\n"
    "HELP_CLAN_MISSION_DETAIL_PAGE1 = Each clan mission shows its goal and how far your clan is.\n"
    "HELP_CLAN_MISSION_DETAIL_PAGE2 = A cleared mission's reward goes to every member.\n"
    "HELP_CLAN_MAIN_TITLE = Clan\n"
    "HELP_CLAN_MAIN_PAGE1 = Your clan's members, news and rankings are here.\n"
    "HELP_CLAN_MAIN_PAGE2 = Members can chat with the clan from the clan screen.\n"
    "HELP_CLAN_MAIN_PAGE3 = The clan's rank rises with its members' races.\n"
    "HELP_CLAN_MAIN_PAGE4 = The clan's master invites and manages its members.\n"
    "HELP_CLAN_MAIN_PAGE5 = Clan battles set your clan's ghosts against another clan's.\n"
    "HELP_CLAN_MAKE_GHOST_TITLE = Clan ghosts\n"
    "HELP_CLAN_MAKE_GHOST_PAGE1 = Record a ghost race for your clan's battles.\n"
    "HELP_CLAN_BATTLE_RACE_TITLE = Clan battles\n"
    "HELP_CLAN_BATTLE_RACE_PAGE1 = Race another clan's ghosts to win the battle.\n"
    "HELP_CLAN_BATTLE_RACE_PAGE2 = Each win counts for your clan in the battle's score.\n"
    "HELP_MESSAGE_BOX_TITLE = Mailbox\n"
    "HELP_MESSAGE_BOX_PAGE1 = Rewards and messages wait in your mailbox.\n"
    "HELP_MESSAGE_BOX_PAGE2 = Receive a reward before its time runs out.\n"
    "HELP_GASOLINE_CHARGE_TITLE = Gasoline\n"
    "HELP_GASOLINE_CHARGE_PAGE1 = Every race uses gasoline; it refills over time.\n"
    "HELP_GASOLINE_CHARGE_PAGE2 = Charge fills a car from your tank; what the tank lacks costs coins.\n"
    "HELP_CLAN_START_TITLE = Joining a clan\n"
    "HELP_CLAN_START_PAGE1 = Join a clan or found your own to race together.\n"
    "HELP_CLAN_START_PAGE2 = Search for a clan by its name, or accept an invitation.\n"
    "HELP_SPMISSION_MAIN_TITLE = Special missions\n"
    "HELP_SPMISSION_MAIN_PAGE1 = Special missions run for a while and give rare rewards.\n"
    "HELP_SPMISSION_MAIN_PAGE2 = Each special mission has races of its own to clear.\n"
    "HELP_SPMISSION_MAIN_PAGE3 = Clear them before the mission ends to keep its reward.\n"
    "HELP_COMPOSE_MAIN_TITLE = Compounding\n"
    "HELP_COMPOSE_MAIN_PAGE1 = Compound cards to make better ones.\n"
    "HELP_COMPOSE_MAIN_PAGE2 = Choose the cards to compound; they are used up.\n"
    "HELP_COMPOSE_MAIN_PAGE3 = The chance of a better card shows before you start.\n"
    // The mailbox's texts and its reward lines.
    "POPUP_MESSAGE_TITLE = Mailbox\n"
    "POPUP_MESSAGE_NONE_ERROR_DESC = You have no messages.\n"
    "MSG_ALL_RECEIVE = All rewards were received.\n"
    "CLAN_INVITEMESSAGE_DESC = Clan invitation\n"
    "CLAN_INVITEMESSAGE_POPUP_DESC =  invites you to join.\n"
    "CLAN_INVITEMESSAGE_REJECT = Refuse\n"
    "CLAN_JOIN_FAIL_POPUP_TITLE = Cannot join\n"
    "CLAN_INVITEMESSAGE_JOINFAIL_DESC4 = This clan no longer exists.\n"
    "MSG_DESC_TROPHY = {0} stars\n"
    "MSG_DESC_COIN = {0} coins\n"
    "MSG_DESC_COUPON = {0} gacha points\n"
    "MSG_DESC_CLANKEY = {0} clan badges\n"
    "AUTO_DRIVE_BATTERY = Battery\n"
    "MSG_DESC_GASTANK = {0} gasoline tanks\n"
    "MSG_DESC_CLOVER = {0} clovers\n"
    "MSG_DESC_EXP_1 = {0} 10000-point experience cards\n"
    "MSG_DESC_EXP_2 = {0} 5000-point experience cards\n"
    "MSG_DESC_EXP_3 = {0} 1000-point experience cards\n"
    "MSG_DESC_EXP_4 = {0} 500-point experience cards\n"
    "MSG_DESC_EXP_5 = {0} 100-point experience cards\n"
    "MSG_DESC_JOKER = {1} grade {0} joker cards\n"
    "LABEL_EXCHANGE_NORMAL_TICKET = Grade {0} exchange ticket\n"
    "LABEL_EXCHANGE_TARVIK_TICKET = Grade {0} Tarvik exchange ticket\n"
    "LABEL_EXCHANGE_PIPKAR_TICKET = Grade {0} Pipkar exchange ticket\n"
    "MSG_DESC_ITEM01 = {0} gold tickets\n"
    "MSG_DESC_ITEM02 = {0} nitro chargers\n"
    "MSG_DESC_ITEM03 = {0} nitro tanks\n"
    "MSG_DESC_ITEM04 = {0} cheers\n"
    "LABEL_EVOLVE_ITEM = Evolution part\n"
    "LABEL_GET_ENABLE_PARTS_TYPE = {0} evolution part\n"
    "TITLE_PIPKAR = Pipkar\n"
    "TITLE_TARVIK = Tarvik\n"
    "LABEL_UNIQUE = Unique\n"
    "LABEL_SPECIAL = Special\n"
    // The garage's card actions, effect view and tutorials.
    "POPUP_INSUFFICIENT_COIN_TITLE = Not enough coins\n"
    "POPUP_INSUFFICIENT_COIN_DESC = You need more coins for this.\\nYour crew can help you earn them.\n"
    "CSUI_TITLE_CREW_SYSTEM = Crew\n"
    "ONROAD = On-road\n"
    "ONROAD_RAIN = On-road in the rain\n"
    "OFFROAD = Off-road\n"
    "OFFROAD_RAIN = Off-road in the rain\n"
    "ON_OFF_ROAD = On- and off-road\n"
    "ON_OFF_ROAD_RAIN = On- and off-road, rain or shine\n"
    "NO_CARS = None of your cars suits this race: {0}\n"
    // The garage's car building and gasoline.
    "POPUP_BUILD_TITLE = Build a car\n"
    "POPUP_BUILD_DESC = Build {0} from its card?\n"
    "BTN_LABEL_BUILD = Build\n"
    "POPUP_EXIST_CAR = You already own this car.\n"
    "GASOLINE_POPUP_DESC1 = Your gasoline tank covers the refill.\n"
    "GASOLINE_POPUP_DESC2 = Your gasoline tank is short; the rest costs coins.\n"
    // The garage's dismantling, limit break and evolution.
    "POPUP_BREAK_TITLE = Break down\n"
    "POPUP_BREAK_DESC = Break this car down into cards worth about {0} experience?\n"
    "POPUP_BREAK_TITLECAR_DISABLE_DESC = Your title car cannot be broken down.\n"
    "POPUP_OVERLIMIT_TITLE = Limit break\n"
    "POPUP_OVERLIMIT_DESC = Raise this car's level cap for {0} coins?\n"
    "POPUP_OVERLIMIT_UNIQUE_DESC = Raise this car's level cap with its unique card for {0} coins?\\nThe car becomes its unique form.\n"
    "POPUP_OVERLIMIT_UNIQUE_MAX_DESC = This car's level cap is at its top.\\nTurn it into its unique form with its unique card for {0} coins?\n"
    "POPUP_OVERLIMIT_MAX_DISABLE_DESC = This car's level cap is at its top.\n"
    "POPUP_OVERLIMIT_DISABLE_DESC = A limit break needs a card of this car or a joker of its grade.\n"
    "POPUP_OVERLIMIT_GRADE_DISABLE_DESC = Grade 1 cars have no limit break.\n"
    "LABEL_GET_EVOLVE_PIPKAR_TARVIK = Pipkar and Tarvik boosters from grade 3\n"
    "LABEL_PERCENT_UP_EVOLVE_ITEM = {0} booster: better odds\n"
    "LABEL_GET_EVOLVE_ITEM_TIP = Evolution parts come from races and the shop.\n"
    "LABEL_BUTTON_EVOLVE = Evolve\n"
    "POPUP_EVOLVE_TITLE_CAR_DESC = Your title car cannot evolve.\n"
    "POPUP_EVOLVE_DISABLE_DESC = A car evolves at its top level, with no limit break left.\n"
    "POPUP_INSUFFICIENT_EVOLVE_TITLE = Not enough evolution parts\n"
    "ERROR_INSUFFICENT_EVOLVE_ITEM = You need more evolution parts for this evolution.\n"
    // The garage's car names and acceleration types.
    "CAR_NAME_1011 = Pebble Runner\n"
    "CAR_NAME_2011 = Dust Hopper\n"
    "CAR_NAME_2021 = Storm Dart\n"
    "CAR_NAME_1101 = Pocket Comet\n"
    "CAR_NAME_2101 = Gravel Fox\n"
    "CAR_NAME_3101 = Thunder Beetle\n"
    "CAR_NAME_4101 = Silver Arrow\n"
    "CAR_NAME_5101 = Night Falcon\n"
    "CAR_NAME_6101 = Crown Blaze\n"
    // The names of numbers a server may send beyond the game's data.
    "CAR_NAME_UNKNOWN = Car No. {0}\n"
    "CREW_NAME_UNKNOWN = Crew member No. {0}\n"
    "TRACK_NAME_UNKNOWN = Track No. {0}\n"
    "SUI_TITLE_D_UNKNOWN = Special mission: level {0}\n"
    "GRADE_UNKNOWN = Grade {0}\n"
    "ACCELTYPE_INFO1 = Quick off the line\n"
    "ACCELTYPE_INFO2 = Strong in the middle\n"
    "ACCELTYPE_INFO3 = Fast at the top\n"
    "TUTO_POPUP_TITLE = Tuning tutorial\n"
    "TUTO_POPUP_END = Tutorial complete! You earned {0} coins.\n"
    "TUTODIAL_110 = This is your garage, where your cars live.\n"
    "TUTODIAL_111 = Tap a car to see what it can do.\n"
    "TUTODIAL_112 = Each car has its speed, nitro, grip and acceleration.\n"
    "TUTODIAL_113 = Tap here to see more.\n"
    "TUTODIAL_118 = Before a race you pick the car that suits the track.\n"
    "TUTODIAL_119 = Tap the highlighted car.\n"
    "TUTODIAL_127 = Choose your car for the race.\n"
    "TUTODIAL_128 = This car's level shows on its card.\n"
    "TUTODIAL_129 = Cars suit the tracks their marks show.\n"
    "TUTODIAL_130 = Tap the car to choose it.\n"
    "TUTODIAL_131 = Now start the race!\n"
    "TUTODIAL_201 = Well raced, {0}! Let's make your car faster.\n"
    "TUTODIAL_202 = Tuning spends parts cards to raise a car's level.\n"
    "TUTODIAL_203 = A higher level means better statistics.\n"
    "TUTODIAL_204 = Let's tune your car together.\n"
    "TUTODIAL_205 = Tap Tuning.\n"
    "TUTODIAL_206 = This is the tuning view.\n"
    "TUTODIAL_207 = The gauge shows your car's experience.\n"
    "TUTODIAL_208 = Tap here to pick parts cards.\n"
    "TUTODIAL_209 = These are your parts cards.\n"
    "TUTODIAL_210 = Each card gives experience.\n"
    "TUTODIAL_211 = Here is a card for you to try.\n"
    "TUTODIAL_212 = Tap the card to see it.\n"
    "TUTODIAL_213 = It fits your car.\n"
    "TUTODIAL_214 = Tap the card to pick it.\n"
    "TUTODIAL_215 = The preview shows the level it reaches.\n"
    "TUTODIAL_216 = Tap OK to take the card.\n"
    "TUTODIAL_217 = The statistics that rise are marked.\n"
    "TUTODIAL_218 = Tap Tune to finish.\n"
    "TUTODIAL_219 = Your car is stronger now!\n"
    "TUTODIAL_220 = Tune your cars often to win more races.\n"
    // Compounding and selling
    "DESC_COMPOSE_NC_TITLE = Cannot compound\n"
    "DESC_COMPOSE_NC_DESC = Experience cards and cards of the top grade cannot be compounded.\n"
    "DESC_COMPOSE_NE_TITLE = Add a card\n"
    "DESC_COMPOSE_NE_DESC = Place one or two more cards of the same grade to compound.\n"
    "COMPOSE_DESC_1G = Grade 1\n"
    "COMPOSE_DESC_2G = Grade 2\n"
    "COMPOSE_DESC_3G = Grade 3\n"
    "COMPOSE_DESC_4G = Grade 4\n"
    "COMPOSE_DESC_5G = Grade 5\n"
    "COMPOSE_DESC_6G = Grade 6\n"
    "COMPOSE_DESC_ON = Your cards share on-road: the new card favours it.\n"
    "COMPOSE_DESC_ONR = Your cards share on-road in the rain: the new card favours it.\n"
    "COMPOSE_DESC_OFF = Your cards share off-road: the new card favours it.\n"
    "COMPOSE_DESC_OFFR = Your cards share off-road in the rain: the new card favours it.\n"
    // The gacha screen.
    "LABEL_SINGLE_COUNT = Draw once\n"
    "LABEL_SEQUENCE_COUNT = Draw ×{0}\n"
    "LABEL_PIPKAR_BOOSTER = Pipkar booster\n"
    "LABEL_TARVIK_BOOSTER = Tarvik booster\n"
    "LABEL_BOOSTER_DESC = Your lucky meter was full: you earned a {0} booster.\n"
    "TITLE_COUPON = Coupon\n"
    "TITLE_PREMIUM = Premium\n"
    "TITLE_CATALOGUE = Catalogue\n"
    "POPUP_INSUFFICIENT_COUPON_TITLE = Not enough coupons\n"
    "POPUP_INSUFFICIENT_COUPON = You need more coupons for this draw.\n"
    "POPUP_INSUFFICIENT_CLOVER_TITLE = Not enough clovers\n"
    "CLOVER_POPUP_DESC = You need more clovers for this draw.\n"
    "MSG_POPUP_CARDBUY_EVENTSTART = A draw event has started!\n"
    "MSG_POPUP_CARDBUY_EVENTEND = The draw event has ended.\n"
    "TUTODIAL_EX_120 = Welcome to the card draw! Here you win new cars.\n"
    "TUTODIAL_EX_121 = Each tab is a different draw with its own cars.\n"
    "TUTODIAL_EX_122 = Here are 25 trophies: tap the draw button for a free premium card!\n"
    "MSG_DESC_CARD = {1} cards of {0}\n"

    // Special missions and practice.
    "SUI_TITLE_D1 = Special mission: easy\n"
    "SUI_TITLE_D2 = Special mission: normal\n"
    "SUI_TITLE_D3 = Special mission: hard\n"
    "SUI_TITLE_D4 = Special mission: very hard\n"
    "SUI_TITLE_D5 = Special mission: expert\n"
    "SUI_TITLE_D6 = Special mission: master\n"
    "TITLE_PRACTICE = Practice\n"
    "TITLE_TRACK_SELECT = Track select\n"
    "NEXT = Next\n"
    "GO = GO\n"
    "LAP = Laps: {0}\n"

    // World rankings.
    "LEVEL_1 = Bronze\n"
    "LEVEL_2 = Silver\n"
    "LEVEL_3 = Gold\n"
    "LEVEL_4 = Platinum\n"
    "LEVEL_5 = Diamond\n"
    "LEVEL_6 = Master\n"
    "LEVEL_7 = Legend\n"
    "CREW_NAME_1312 = Rex Turner\n"
    "CREW_NAME_2205 = Mia Bolt\n"

    // The race's display and messages. Texts are read trimmed, so where a message joins a text to a
    // number the race adds any blank itself: "Car #" 3 " " "was eliminated!", "Time extended +" 5 "s".
    // The warning shows behind the places a mission asks for, and in last place of an elimination.
    "MIG_ELIMINATION_WARNING = Move up or the mission is lost!\n"
    "MIG_CAR = Car #\n"
    "MIG_WAS_ELIMINATED = was eliminated!\n"
    "MIG_YOU_WIN = You win!\n"
    "MIG_SECONDS_LEFT = {0} seconds left!\n"
    "MIG_TIME_EXTENDED = Time extended +\n"
    "MIG_SEC = s\n"
    "MIG_FAIL_TO_TIME_EXTEND = Time is up!\n"
    "MIG_LAP_CURRENT_RANK = You\n"
    "RANKING = Rank {0}\n"
    "MISSION_CODE_2 = Survive the elimination\n"
    "MISSION_CODE_3 = Beat the clock\n"
    "MISSION_CODE_4 = Beat the boss\n"
    "MISSION_CODE_5 = Beat the clock in reverse\n"
    "MUI_AINAME_1 = Axel\n"
    "MUI_AINAME_2 = Bree\n"
    "MUI_AINAME_3 = Cody\n"
    "MUI_AINAME_4 = Dot\n"
    "MUI_AINAME_5 = Ezra\n"
    "MUI_AINAME_6 = Fay\n"
    "MUI_AINAME_7 = Gus\n"
    "MUI_AINAME_8 = Hana\n"
    "MUI_AINAME_9 = Ike\n"
    "MUI_AINAME_10 = Juno\n"
    "MUI_AINAME_11 = Kit\n"
    "SUI_TITLE = Special mission\n"
    "SUI_POPUP_INVALID_MISSION_NO = This mission is over.\n"
    "CUI_POPUP_TITLE = Challenge cup\n"
    "COMISSION_POPUP_ENDMISSION = The clan mission is over.\n"
    // The race's pause.
    "PAUSE_TITLE = Paused\n"
    "PAUSE_BACK = Back to the race\n"
    "PAUSE_RACE_END = End the race\n"
    "PAUSE_RETRY = Retry\n"
    "PAUSE_OPTIONS = Options\n"
    "OPTION_TAB_QUALITY = Quality\n"
    "OPTION_MUSIC = Music\n"
    "OPTION_EFFECTS = Effects\n"
    "OPTION_FRAME_RATE = Frame rate\n"
    "OPTION_ENGINE_SOUND = Engine\n"
    "OPTION_PARTICLES = Particles\n"
    "OPTION_SHADOWS = Shadows\n"
    // The race's results.
    "RUI_MISSION_SUCCESS = Mission cleared!\n"
    "RUI_MISSION_FAIL = Mission failed\n"
    "RUI_BUTTON_OK = OK\n"
    "RUI_BUTTON_COMPLETE = Done\n"
    "CONDITION_1 = Beat the boss: place {0} or better in a {1}-lap race\n"
    "CONDITION_2 = Place {0} or better in a {1}-lap race\n"
    "CONDITION_3 = Survive a {0}-lap race\n"
    "RUI_MISSION_RANKCOUNTER = {1} faster for rank {0}\n"
    "RUI_MISSION_OPEN_MENU = {0} is open now!\n"
    "RUI_MISSION_CREW_INFO = {0} can join your crew now!\n"
    "RUI_MISSION_CUP_INFO = The {0} cups are open now!\n"
    "RUI_MISSION_COIN_SHOP_INFO = {0} is in the coin shop now!\n"
    "RUI_MISSION_JOIN_CLAN = Join a clan\n"
    "LEAGUE_LEAGUE = League\n"
    "TUTO_POPUP_START = Learn to tune your car and earn {0} coins. Start the tutorial?\n"
    "RUI_CUP_NOT_ENOUGH = {0} behind the rank above\n"
    "RUI_LEAGUE_NOT_ENOUGH = {0} behind the next place\n"
    "RUI_CLAN_ATTACK_CHANCE_REMAINED = {0} attacks left\n"
    "RUI_CLAN_ATTACK_NO_CHANCE = No attacks left\n"

    // The league screens.
    "LEVEL_1 = Rookie\n"
    "LEVEL_2 = Bronze\n"
    "LEVEL_3 = Silver\n"
    "LEVEL_4 = Gold\n"
    "LEVEL_5 = Platinum\n"
    "LEVEL_6 = Diamond\n"
    "LEVEL_7 = Master\n"
    "LUI_LEAGUE_END = This league has ended. A new one begins soon.\n"
    "LUI_PLEASE_START_RACE = Race a track to enter the league's standings!\n"
    "LUI_FINALRESULT_TITLE = Final result of league {0}\n"
    "LUI_DAILYREWARD_DESC1 = {0}, day {1}: you finished the day in place {2}.\n"
    "LUI_LEAGUEGRADE_STAIR = -class\n"
    "LABEL_GRADE_UP = Promoted\n"
    "LABEL_GRADE_DOWN = Relegated\n"
    "LABEL_GRADE_SAME = Stayed\n"
    "LABEL_SEASON = Season #\n"
    "LUI_AMA_NORECORD = No record\n"
    "LUI_AMA_WITHIN = or less\n"
    "LUI_AMA_EXCEED = over\n"

    // The cup screens. A text the cups join to a number is read trimmed, so it carries no blank
    // of its own: "Chances left:" 3, 3 "-grade cars".
    "CUP_LEVEL_1 = Class 1\n"
    "CUP_LEVEL_2 = Class 2\n"
    "CUP_LEVEL_3 = Class 3\n"
    "CUP_LEVEL_4 = Class 4\n"
    "CUP_LEVEL_5 = Class 5\n"
    "TITLE_TOTAL_CHANCE = Chances:\n"
    "TITLE_REMAIN_CHANCE = Chances left:\n"
    "LABEL_REMAIN_DAY = {0} days left\n"
    "LABEL_REMAIN_HOUR = {0} hours left\n"
    "LABEL_REMAIN_MIN = {0} minutes left\n"
    "LABEL_REMAIN_SEC = Closing now\n"
    "LABEL_LIMIT_GRADE = -grade cars\n"
    "CUI_TYPE_EXPERT = Expert cup\n"
    "CUI_POPUP_INVALID_CUP_NO = This cup has ended. A new cup begins soon.\n"
    "CUI_T1_CLOSED = You have won every coupon of class 1: it is closed for you this season.\n"
    "CUI_POPUP_JOIN_EXPLAIN = Join this cup for {1} {0}? Cars of grade {2} race in it.\n"
    "CUI_EXPERT_POPUP_JOIN_EXPLAIN = Join this expert cup for {1} {0}?\n"
    "TROPHY = trophies\n"
    "CUI_POPUP_NOT_ENOUGH_USER_LV = This cup opens at level {0}.\n"
    "LABEL_EMPTY_CAR = You need a car of grade {0} for this cup.\n"
    "CUI_RETRY_TITLE = More races\n"
    "CUI_RETRY_NEED_TROPHY = You need {1} {0} for more races.\n"
    "CUI_RETRY_DETAIL = Spend {1} {0} for {2} more races?\n"

    // The clan screens: frame, main screen, chest, no-clan, creation and search.
    "CLAN_WIN = W\n"
    "CLAN_LOST = L\n"
    "CLAN_BAN_POPUP_DESC = You are not in a clan.\n"
    "CLAN_CLANBATTLE_PHASECHANGE2 = The clan battle has moved on to its next phase.\n"
    "CLAN_GIFTBOX = Badge chest\n"
    "CLAN_GIFTBOX_SHORTAGEKEY = You need more clan badges to open the chest.\n"
    "CLANBATTLE_LASTCLANBATTLE_RESULT = Last clan battle\n"
    "CLANBATTLE_LASTCLANBATTLE_BLANK = Your clan has not fought a clan battle yet.\n"
    "CLANBATTLE_GHOSTPHASE_DESC1 = Register your ghost races: more members are needed for the battle.\n"
    "CLANBATTLE_GHOSTPHASE_DESC2 = Register your ghost races for the coming battle.\n"
    "CLANBATTLE_GHOSTPHASE_DESC3 = Your clan sits out this battle.\n"
    "CLANBATTLE_GHOSTPHASE_DESC4 = Too few members registered for this battle.\n"
    "CLANBATTLE_BATTLEPHASE_DESC1 = Your clan sits out this battle.\n"
    "CLANBATTLE_BATTLEPHASE_DESC2 = Too few members registered for this battle.\n"
    "CLANBATTLE_BATTLEPHASE_DESC3 = No rival clan was found for this battle.\n"
    "CLANBATTLE_BATTLEPHASE_DESC4 = The battle is over for your clan.\n"
    "CLAN_DEFENCE_READY = Register\n"
    "CLAN_CLANBATTLE_RACE = Battle\n"
    "CLAN_TAKEKEY = Your clan earned {0} badges today.\n"
    "LABEL_EXCHANGE_NORMAL_TICKET = Parts ticket for {0} stars\n"
    "LABEL_EXCHANGE_TARVIK_TICKET = Tarvik ticket for {0} stars\n"
    "LABEL_EXCHANGE_PIPKAR_TICKET = Pipkar ticket for {0} stars\n"
    "LABEL_PERCENT_UP_EVOLVE_ITEM = {0} evolution booster\n"
    "LABEL_CLANNAME_GUIDE = Type the clan's name\n"
    "CLAN_CLANMAKING_FAIL_DESC1 = That clan name is taken.\n"
    "CLAN_CLANMAKING_FAIL_DESC2 = Give the clan a name without spaces.\n"
    "CLAN_CLANMAKING_FAIL_DESC4 = A clan's name has at most 9 characters.\n"
    "CLAN_INVITEMESSAGE_JOINFAIL_DESC5 = You are in a clan already.\n"
    "CLAN_OPENCLAN = Public\n"
    "CLAN_CLOSECLAN = Private\n"
    "CLAN_ATTEND_CLANBATTLE = In battles\n"
    "CLAN_NOTATTEND_CLANBATTLE = No battles\n"
    "CLAN_JOINING_REQUEST = Join request\n"
    "CLAN_JOINING_COMPLETE = Your request to join was sent.\n"

    // The clan screens: ranking, pop-ups, members, management and timeline.
    "CLAN_JOINING = Join\n"
    "CLAN_JOINING_CANCEL = Withdraw request\n"
    "CLAN_OPENCLAN = Anyone may join\n"
    "CLAN_CLOSECLAN = By request\n"
    "CLAN_ATTEND_CLANBATTLE2 = Takes part in clan battles\n"
    "CLAN_NOTATTEND_CLANBATTLE = Sits out clan battles\n"
    "CLAN_JOIN_POPUP_DESC = Joining a clan\n"
    "CLAN_INVITEMESSAGE_JOINFAIL_DESC1 = Your level is below this clan's lowest.\n"
    "CLAN_INVITEMESSAGE_JOINFAIL_DESC2 = This clan is full.\n"
    "CLAN_INVITEMESSAGE_JOINFAIL_DESC3 = You may join a clan again in {0}.\n"
    "CLAN_INVITEMESSAGE_JOINFAIL_DESC6 = This clan takes members by request only.\n"
    "HOUR = {0} h\n"
    "MIN = {0} min\n"
    "CLAN_POPUP_OVERSUB = The clan has as many sub-masters as it may.\n"
    "CLAN_LEAVE_POPUP_TITLE = Leave the clan\n"
    "CLAN_LEAVE_POPUP_DESC = Leave your clan? Close the settings to leave.\n"
    "CLAN_BREAKUP_REMAIN = The clan breaks up in {0}.\n"
    "CLAN_MASTER = Master\n"
    "CLAN_SUBMASTER = Sub-master\n"
    "CLAN_HIGHCLASS = High class\n"
    "CLAN_NORMALCLASS = Member\n"
    "CLAN_TODAY = Today\n"
    "CLAN_REMAINTIME = {0} days ago\n"
    "CLAN_INVITEMEMBER_BTN = Invite\n"
    "CLAN_INVITE_SUCCESS_DESC = {0} was invited to the clan.\n"
    "CLAN_INVITE_FAIL_DESC1 = No player has that nickname.\n"
    "CLAN_INVITE_FAIL_DESC2 = That player is in a clan already.\n"
    "CLAN_INVITE_FAIL_DESC3 = The clan is full.\n"
    "CLAN_INVITE_FAIL_DESC4 = Your role may not invite players.\n"
    "CLAN_INVITE_FAIL_DESC5 = That player cannot join clans yet.\n"

    // The crew and friend screens.
    "CSUI_LABEL_DRIVER = Driver\n"
    "CSUI_LABEL_MECHANIC = Mechanic\n"
    "CSUI_LABEL_ENGINEER = Engineer\n"
    "CSUI_LABEL_MANAGER = Manager\n"
    "CSUI_INFO_MECHANIC = More nitro\n"
    "CSUI_INFO_ENGINEER = Garage bonuses\n"
    "CSUI_INFO_MANAGER = More rewards\n"
    "CSUI_TEAMSKILL_GRADE_0 = Team skill: fill all four jobs to switch it on\n"
    "CSUI_TEAMSKILL_GRADE_1 = Team skill C: +1% to every bonus\n"
    "CSUI_TEAMSKILL_GRADE_2 = Team skill B: +2% to every bonus\n"
    "CSUI_TEAMSKILL_GRADE_3 = Team skill A: +3% to every bonus\n"
    "CSUI_TEAMSKILL_GRADE_4 = Team skill S: +4% to every bonus\n"
    "CSUI_TEAMSKILL_GRADE_5 = Team skill SS: +5% to every bonus\n"
    "CSUI_LABEL_CURRENT_CREW = Current {0}\n"
    "CSUI_LABEL_SELECT_CREW = Selected {0}\n"
    "CSUI_TITLE_CREW_CHANGE = Crew change\n"
    "CSUI_DESC_POPUP_NOT_ENOUGH_USER_LV = The {0} job opens at level {1}.\n"
    "CSUI_DESC_POPUP_CANT_CHANGE_DRIVER = Your team always needs a driver.\n"
    "CSUI_POPUP_CREW_FIRE_NEED_CREW_SELECT = Pick the crew member to let go first.\n"
    "CSUI_POPUP_CREW_FIRE_INFO = Let this crew member go for {0} coins?\n"
    "CSUI_CREW_SELL_ERROR_DEFAULT_CREW = Your starting crew cannot be let go.\n"
    "CSUI_LABEL_CHANGE_2 = Change\n"
    "CSUI_LABEL_CHANGE_3 = Join\n"
    "CSUI_LABEL_CHANGE_5 = Remove\n"
    "CSUI_LABEL_CHANGE_6 = Empty\n"
    "CSUI_DRIVER_ATTRIB_1 = Top speed\n"
    "CSUI_DRIVER_ATTRIB_2 = Start\n"
    "CSUI_DRIVER_ATTRIB_3 = Acceleration\n"
    "CSUI_DRIVER_ATTRIB_4 = Cornering\n"
    "CSUI_MECHANIC_ATTRIB_1 = Nitro\n"
    "CSUI_MECHANIC_ATTRIB_2 = Nitro power\n"
    "CSUI_MECHANIC_ATTRIB_3 = Nitro charge\n"
    "CSUI_MECHANIC_ATTRIB_4 = Nitro speed\n"
    "CSUI_ENGINEER_ATTRIB_1 = Dismantle bonus\n"
    "CSUI_ENGINEER_ATTRIB_2 = Tuning experience\n"
    "CSUI_ENGINEER_ATTRIB_3 = Limit break bonus\n"
    "CSUI_ENGINEER_ATTRIB_4 = Card sale bonus\n"
    "CSUI_ENGINEER_ATTRIB_5 = Tuning discount\n"
    "CSUI_MANAGER_ATTRIB_1 = Race rewards\n"
    "CSUI_MANAGER_ATTRIB_2 = Team bonus\n"
    "CSUI_MANAGER_ATTRIB_3 = Sale bonus\n"
    "CSUI_MANAGER_ATTRIB_4 = Fuel bonus\n"
    "CREW_NAME_11101 = Dana\n"
    "CREW_NAME_11102 = Milo\n"
    "CREW_NAME_11201 = Ravi\n"
    "CREW_NAME_11202 = Tess\n"
    "CREW_NAME_12101 = Hugo\n"
    "CREW_NAME_12205 = Nell\n"
    "CREW_NAME_12301 = Iris\n"
    "CREW_NAME_13101 = Otto\n"
    "CREW_NAME_14101 = Vera\n"
    "CREW_NAME_11501 = Kai\n"

    // The clan match and practice screens.
    "CLAN_NOTHISTORY = Not raced\n"
    "CLAN_WINNING = Won\n"
    "CLAN_LOSING = Lost\n"
    "CLAN_CLANBATTLE_PHASECHANGE1 = The clan battle has begun: records are closed.\n"

    // The clan match detail and results.
    "CLAN_UNEARNED_WIN = Won unraced\n"
    "CLAN_UNEARNED_LOST = Lost unraced\n"
    "CLAN_WINNING = Victory\n"
    "CLAN_LOSING = Defeat\n"
    "CLAN_DRAW = Draw\n"
    "CLAN_PASTCLANBATTLE_UNEARNEDWIN1 = The enemy clan broke up: your clan won unraced.\n"
    "CLAN_PASTCLANBATTLE_UNEARNEDWIN2 = The enemy clan broke up before the battle.\n"
    "CLAN_PASTCLANBATTLE_BREAKCLAN1 = This clan has broken up.\n"
    "CLANBATTLE_SEASONAGO = {0} season(s) ago\n"

    // The clan missions.
    "RUI_SUCCESS = Success\n"
    "BTN_COMISSION_TIMEOUT = Timed out\n"
    "BTN_COMISSIONREWARD_2 = Get reward\n"
    "BTN_COMISSIONREWARD_4 = Reward taken\n"
    "COMISSION_FAILBONUS_TITLE = Bonus time\n"
    "COMISSION_FAILBONUS_DESC = Bonus time was added: the goal is now {0}.\n"
    "COMISSION_POPUP_CLEAR_1 = Your clan cleared a level {0} mission: you get {1} badges.\n"
    "COMISSION_POPUP_CLEAR_2 = You cleared a level {0} mission: you get {1} badges.\n"
    "COMISSION_POPUP_CLEAR_3 = The mission of level {0} is over: you get {1} badges.\n"

    // The crew scout.
    "CREW_NAME_11301 = Sasha\n"
    "CREW_NAME_12305 = Bram\n"
    "CREW_NAME_13301 = Lumi\n"
    "CREW_NAME_14301 = Cato\n"

    // The friend screens.
    "BTN_GAME_INVITE = Invite friends\n"
    "POPUP_FACEBOOK_WARNING_DESC = Only your Facebook friends who play can get your invitation.\n"
    "LABEL_ERROR_LAUNCHED = That app is not on this device.\n"
    "LABEL_SENDER_COMMENT = Race with me in Pipkar!\n"
    "BTN_VUX_START = Start racing\n"
    "LABEL_INVITE_TITLE = Join me in Pipkar\n"
    "LABEL_SENDER_INPUT_NAME = Your name\n"
    "LABEL_EXIST_PLAY_USER = Your friend plays already.\n"
    "LABEL_ERROR_NOT_SUPPORT_SMS = This device cannot send text messages.\n"
    "ERROR_FACEBOOK_TIMEOUT = Facebook did not answer in time.\n"
    "POPUP_TITLE_INVITE_SUCCESS = Invitation sent\n"
    "INVITE_SUCCESS_POPUP_DESC = Your invitation is on its way.\n"
    // The downloads of the start-up and of a new track.
    "DOWNLOAD_PROGRESS = {0} new files are to be downloaded.\n"
    "CHECK_INTERNET = The download did not go on.\\nPlease check your connection.\n"
    "CONFIRM_RETRY = Please try again.\n"
    "NEW_TRACK_DOWNLOADING_LENGTH = Downloading the new track ({0} MB)\n"
    // The time left of a mission and of the league's season.
    "REMAIN_DAY = {0} days left\n"
    "REMAIN_HOUR = {0} hours left\n"
    "REMAIN_MIN = {0} minutes left\n"
    "LABEL_SHORT_REMAIN_NONE = Ending now\n"
    "REMAIN_DAY_IN_MAIN = {0} days left\n"
    "REMAIN_HOUR_IN_MAIN = {0} hours left\n"
    "REMAIN_MIN_IN_MAIN = {0} min left\n"
    "REMAIN_ONE_MINUTE_IN_MAIN = Under a minute left\n"
    // The experience and joker cards.
    "LUI_EXP_PARTS_100 = Experience card 100\n"
    "LUI_EXP_PARTS_500 = Experience card 500\n"
    "LUI_EXP_PARTS_1000 = Experience card 1,000\n"
    "LUI_EXP_PARTS_5000 = Experience card 5,000\n"
    "LUI_EXP_PARTS_10000 = Experience card 10,000\n"
    "LUI_JOKER_PARTS = Joker card, grade {0}\n"
    // The clan member screen's join requests.
    "CLAN_JOINING_CHECK = Join request\n"
    "CLAN_JOINING_EXCESS = The clan is full.\n"
    "CLAN_JOINING_ACCEPT = The player joined the clan.\n"
    "CLAN_JOINING_DENY = The player withdrew the request.\n"
    // The garage: tuning, the auto race, the race start's refusals, the item slots, the title car.
    "BTN_LABEL_TUNING = Tuning\n"
    "POPUP_TUNING_TITLE = Tuning\n"
    "POPUP_TUNING_EMPTY_DISABLE_DESC = Choose the cards to tune with.\n"
    "POPUP_TUNING_MAXLEVEL_DISABLE_DESC1 = The car is at its top level.\n"
    "POPUP_TUNING_MAXLEVEL_DISABLE_DESC2 = The car is at its top level.\\nBreak its limit to go on.\n"
    "DESC_SELECT_CARD_ERROR = The tuning slots are full.\n"
    "AUTO_DRIVE = Auto race\n"
    "AUTO_DRIVE_NO_BETTERY = The battery is empty.\n"
    "AUTO_DRIVE_PLZ_CLEAR_MISSION = Clear the stage first.\n"
    "POPUP_SELECT_CAR_ERROR_TITLE = Car\n"
    "POPUP_SELECT_CAR_ERROR_CUP_LIMIT_DESC = This car is above the cup's grade.\n"
    "POPUP_SELECT_CAR_ERROR_NO_CHOISE_DESC = Choose a car first.\n"
    "POPUP_SELECT_CAR_RENTAL_ERROR = A clan car cannot race here.\n"
    "CUI_POPUP_NO_MORE_CHANCE = No chances are left in this class.\n"
    "POPUP_BUY_SLOT_TITLE = Item slot\n"
    "POPUP_BUY_SLOT_DESC = Open this slot?\\nYou have {0} stars.\n"
    "POPUP_TITLE_TEAMBUFF = Team skill\n"
    "POPUP_TITLE_CAR = Title car\n"
    "POPUP_TITLE_CAR_DESC = {0} is your title car.\n"
    "CLANGARAGE_EMPTYCLANCAR = The clan has no car to lend.\n"
    // The loading screen's car grades and its tips, by the kind of race coming.
    "GRADE_1 = Grade 1\n"
    "GRADE_2 = Grade 2\n"
    "GRADE_3 = Grade 3\n"
    "GRADE_4 = Grade 4\n"
    "GRADE_5 = Grade 5\n"
    "GRADE_6 = Grade 6\n"
    "TIPS_MISSION_1 = Clear a stage to open the next one on the mission map.\n"
    "TIPS_MISSION_2 = A better rank at a stage earns more trophies.\n"
    "TIPS_MISSION_3 = Every stage race uses fuel from your car.\n"
    "TIPS_MISSION_4 = Some stages reward a new car when you clear them.\n"
    "TIPS_LEAGUE_1 = Win league races to climb to a higher class.\n"
    "TIPS_LEAGUE_2 = The league's season ends on the day its board shows.\n"
    "TIPS_LEAGUE_3 = The top of each class earns a reward at the season's end.\n"
    "TIPS_CUP_1 = A cup class takes cars of its grade only.\n"
    "TIPS_CUP_2 = Each class gives you a few chances a day.\n"
    "TIPS_CUP_3 = Beat the class's record to rank higher.\n"
    "TIPS_CUP_4 = The expert cups open once you win the normal ones.\n"
    "TIPS_CLANBATTLE_1 = Every member's win counts for the clan.\n"
    "TIPS_CLANBATTLE_2 = Attack the rival clan's members to win points.\n"
    "TIPS_CLANBATTLE_3 = A member who beat you can be raced again for revenge.\n"
    "TIPS_CLANBATTLE_4 = The clan with more points wins the battle.\n"
    "TIPS_CLANBATTLE_5 = Clan cars can be lent to members for the battle.\n"
    "TIPS_CLANBATTLE_6 = The battle's result shows once its time is up.\n"
    "TIPS_CLANBATTLE_7 = Race often: each attack adds to the clan's score.\n"
    "TIPS_CLANMISSION_1 = Clan missions are cleared by every member together.\n"
    "TIPS_CLANMISSION_2 = Each race adds to the mission's goal.\n"
    "TIPS_CLANMISSION_3 = A cleared mission rewards every member.\n"
    "TIPS_CLANMISSION_4 = Take your reward before the mission closes.\n"
    "TIPS_CLANMISSION_5 = A faster car brings the mission closer.\n"
    "TIPS_GENERAL_1 = Hold the nitro on the straights for the most speed.\n"
    "TIPS_GENERAL_2 = Tune your car with parts cards to raise its level.\n"
    "TIPS_GENERAL_3 = A car at its top level can break its limit.\n"
    "TIPS_GENERAL_4 = Your crew's driver makes your car faster.\n"
    "TIPS_GENERAL_5 = Scout new crew members in the crew screen.\n"
    "TIPS_GENERAL_6 = Cars suit the tracks their marks show.\n"
    "TIPS_GENERAL_7 = Rain makes the road slippery: brake earlier.\n"
    "TIPS_GENERAL_8 = Take your attendance reward every day.\n"
    "TIPS_GENERAL_9 = The mailbox holds rewards for you.\n"
    "TIPS_GENERAL_10 = Stars buy cars and items in the shop.\n"
    "TIPS_GENERAL_11 = Trophies buy goods in the trophy shop.\n"
    "TIPS_GENERAL_12 = Compound cards to make a higher grade card.\n"
    "TIPS_GENERAL_13 = Join a clan to race in clan battles.\n"
    "TIPS_GENERAL_14 = Fuel fills up again as time goes by.\n"
    "TIPS_GENERAL_15 = Items bought before a race help in it.\n"
    "TIPS_GENERAL_16 = Your title car is the one others see.\n"
    "TIPS_GENERAL_17 = Achievements pay rewards when you claim them.\n"
    "TIPS_GENERAL_18 = Invite friends to earn rewards together.\n"
    "TIPS_GENERAL_19 = Practice races cost no fuel.\n"
    "";

// A bundle container of the assets, listed under their lower-case names as the content tools list
// every asset: the bundle object at path ID 1, the assets from 2 on. The assets are destroyed.
std::string BundleContainer(const std::string& cabName, const std::vector<NamedObject*>& assets,
                            WebContainerWriter::Content content = WebContainerWriter::Content::kBytes) {
    // The bundle object comes first because the loop below writes the assets' entries into it. Its
    // pointer may be null; the steps that use it are then skipped, but the assets are still
    // destroyed. Whatever the outcome, a caller has given its assets away by calling this
    // function.
    auto* bundle = static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SerializedFileWriter writer;
    // Carries the first failure through the rest of the function. Later steps begin with this
    // flag, so once it is false nothing more is added or serialized, yet control still reaches the
    // clean-up. An early return in between would leave the bundle object and the assets
    // undestroyed.
    bool written = bundle != nullptr;
    // The tables are filled before the bundle goes to the writer. An empty vector is no failure:
    // the loop makes no entry and the file then holds the bundle object alone.
    for (size_t at = 0; written && at < assets.size(); ++at) {
        AssetBundleRecord::AssetInfo info;
        // Each asset has its own range in the preload table, starting at its index and one entry
        // long, because the table grows by exactly one per round. Of the two texts, English gets
        // index 0 and French index 1. If a round ever pushed a second entry, the ranges after it
        // would be off, and the index would have to come from the table's size instead of the loop
        // counter.
        info.preloadIndex = static_cast<int32_t>(at);
        info.preloadSize = 1;
        info.assetInstanceID = assets[at]->GetInstanceID();
        // The table and the asset's entry name the object by the same instance ID. The path ID,
        // which is the object's place in the file, is not set here; the writer gets it together
        // with the object in the loop below.
        bundle->m_PreloadTable.emplace_back(assets[at]->GetInstanceID());
        // Assets are listed by lower-case key: the text named "English" is found as "english".
        // Only the key changes, the object keeps its own spelling. Names in one bundle must
        // therefore differ in more than their case, or two assets would share a key.
        bundle->AddAsset(ToLower(assets[at]->GetName()), info);
    }
    // The short circuit also protects the dereference: with a null bundle the flag is already
    // false and *bundle is not evaluated. ID 1 is taken by this object, which is why the assets
    // are counted from 2.
    written = written && writer.AddObject(*bundle, 1);
    // Path IDs follow the order of the vector: index 0 becomes 2, index 1 becomes 3. Callers thus
    // fix the layout of the file by the order in which they push their assets. The loop stops at
    // the first object the writer refuses.
    for (size_t at = 0; written && at < assets.size(); ++at)
        written = writer.AddObject(*assets[at], static_cast<int32_t>(at + 2));
    DynamicArray<uint8_t> bytes;
    // The writer was handed the objects themselves, so the bytes are gathered while they still
    // exist. Keep this step above the destruction below.
    written = written && writer.WriteToMemory(bytes);
    // The bytes are all that is needed from here on. The bundle and the assets go on success and
    // on failure alike, so a caller must neither use nor destroy its pointers after the call. For
    // the same reason the container functions below clean up by themselves only where they return
    // before reaching this function.
    if (bundle != nullptr)
        DestroySingleObject(bundle);
    for (NamedObject* asset : assets)
        DestroySingleObject(asset);
    // The empty string is the sign of failure that the container functions share. They return it
    // unchanged, and WriteServedBundle refuses it, so a bundle that could not be built is not
    // written as an empty file.
    if (!written) {
        PrintfConsole("The bundle %s cannot be written\n", cabName.c_str());
        return std::string();
    }
    WebContainerWriter container;
    // The serialized file is the one file in the container. Its length is passed explicitly
    // because the bytes are binary: a string made from the pointer alone would end at the first
    // zero byte.
    container.AddFile(cabName, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // Tells the container what kind of data it carries, and has to come before Write, which makes
    // the result. The texts pass kText and the atlases kTexels; the portraits, the thumbnails and
    // the flags leave the default, kBytes.
    container.SetContent(content);
    return container.Write(true);
}

std::string TextBundleContainer() {
    // One row per language. The first member becomes the asset's name, so the bundle lists the two
    // as "english" and "french"; the second is the whole table of texts. Another language needs a
    // row here and a text in the same line format, and it takes the next path ID.
    const struct {
        const char* language;
        const char* text;
    } languages[] = {{"English", kEnglishText}, {"French", GameFrenchText()}};
    std::vector<NamedObject*> texts;
    for (const auto& language : languages) {
        auto* text = static_cast<TextAsset*>(Object::Produce(TextAsset::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The function gives up at the first text that cannot be made. The failed one is null and
        // was not pushed, while those made in earlier rounds have not reached BundleContainer and
        // are still this function's to destroy. In the second round that is one object, the
        // English text.
        if (text == nullptr) {
            PrintfConsole("The text asset class is not registered\n");
            for (NamedObject* made : texts)
                DestroySingleObject(made);
            return std::string();
        }
        // The name has to be set before the texts are packed, as BundleContainer reads it back
        // from the object to make the key.
        text->SetName(language.language);
        // The table goes in as one string and is split into lines only by its reader. In the
        // English table's source, "\n" ends a line, while "\\n" is a backslash and the letter n. A
        // message of two lines such as ERROR_TIMEOUT therefore stays on a single line of the
        // table, and the break inside it is left for the reader to make.
        text->SetScript(language.text);
        texts.push_back(text);
    }
    return BundleContainer("CAB-StringTable", texts, WebContainerWriter::Content::kText);
}

// A portrait for every name a crew number can have, of every job and index.
std::string CrewIconContainer() {
    // The portraits are made in full before they are packed, so all 400 textures exist at once
    // until BundleContainer destroys them.
    std::vector<NamedObject*> portraits;
    // The two counts start differently: jobs run from 1 to 4, indices from 0 to 99, so there is no
    // job 0 but there is an index 0. The portraits are ordered by job and then by index. Job 3
    // with index 7 is element 2 * 100 + 7 = 207, and BundleContainer gives it path ID 209.
    for (int32_t job = 1; job <= kCrewJobs; ++job) {
        for (int32_t index = 0; index < kCrewIndices; ++index) {
            Texture2D* portrait = MakeCrewPortrait(job, index);
            // A single missing portrait fails the whole bundle, so a crew number is not left
            // without its picture. The ones already made are destroyed here. This function prints
            // no line of its own; the empty string makes WriteServedBundle print one that names
            // the bundle's path.
            if (portrait == nullptr) {
                for (NamedObject* made : portraits)
                    DestroySingleObject(made);
                return std::string();
            }
            portraits.push_back(portrait);
        }
    }
    return BundleContainer("CAB-CrewIcon", portraits);
}

// Every screen's atlas texture by the name its screen loads: the achievement screen's, the lobby's
// "MainAtlas", the mailbox's, the garage's and the rest. A screen whose texture the bundle lacks
// stops at its load.
std::string AtlasTextureContainer() {
    std::vector<NamedObject*> textures;
    // The atlases come from one table whose rows pair a name with a function that makes the
    // texture. A new screen's atlas is added there, and this loop picks it up in the table's
    // order.
    for (const GameAtlas& atlas : GameAtlases()) {
        // The row's name is used here for the message below and nothing else. The name the bundle
        // lists is the texture's own, read with GetName in BundleContainer. The making function
        // must therefore name its texture as the screen will ask for it; changing the row alone
        // does not rename the asset.
        Texture2D* texture = atlas.make();
        // The loop ends at the first atlas that fails, so a run names one broken atlas at a time.
        // Packing the others without it would only move the failure to the moment its screen
        // loads.
        if (texture == nullptr) {
            PrintfConsole("The atlas texture %s cannot be made\n", atlas.name);
            for (NamedObject* made : textures)
                DestroySingleObject(made);
            return std::string();
        }
        textures.push_back(texture);
    }
    // Texels are nearly all the bundle holds.
    return BundleContainer("CAB-UIAtlasTexture", textures, WebContainerWriter::Content::kTexels);
}

// The builder's track's thumbnails, "league_stage_1" and the small "league_stage_1_s": the track's
// loop of road on grass.
std::string TrackThumbnailContainer() {
    std::vector<NamedObject*> pictures;
    // Both sizes are looked up as drawings of their own; the small one is not scaled from the
    // large one here. A further thumbnail means another name in this list and a drawing that
    // FindTitlePicture knows by that name.
    for (const char* name : {"league_stage_1", "league_stage_1_s"}) {
        // A name without a drawing gives null, and the conditional on the next line then skips
        // MakeDrawnPicture, whose argument would dereference it. A missing drawing and a texture
        // that could not be made thus meet in the one check below and print the same line.
        const PictureCell* drawn = FindTitlePicture(name);
        Texture2D* picture = drawn != nullptr ? MakeDrawnPicture(name, *drawn) : nullptr;
        // If the small picture fails, the large one is already in the vector and is destroyed
        // here, so the bundle has both sizes or is not made at all.
        if (picture == nullptr) {
            PrintfConsole("The thumbnail %s cannot be made\n", name);
            for (NamedObject* made : pictures)
                DestroySingleObject(made);
            return std::string();
        }
        pictures.push_back(picture);
    }
    return BundleContainer("CAB-TrackThumbnail", pictures);
}

// A flag for each country of the peer's ranked players: three bands of the country's own colours.
std::string NationalFlagContainer() {
    std::vector<NamedObject*> flags;
    // A starting value that no flag uses: the loop adds 30 before it draws, so the first country
    // gets 70, the second 100 and the third 130.
    uint8_t shade = 40;
    // A flag's colours follow from the country's place in the list, not from its name. Inserting a
    // country in the middle recolours the flags after it, while adding one at the end leaves the
    // earlier flags as they were.
    for (const char* country : RankingAnswers::kCountries) {
        // The sum is an int, and the cast brings it back to a byte modulo 256. A seventh country
        // has 40 + 7 * 30 = 250, and an eighth gets 280 - 256 = 24. In steps of 30 the shade first
        // repeats after 128 countries, so shorter lists have no two flags alike.
        shade = static_cast<uint8_t>(shade + 30);
        // The second value is the complement of the first, so one rises as the other falls: the
        // first country has (70, 185, 120), the second (100, 155, 120). The subtraction is done as
        // an int and stays within 0 to 255; the cast makes it a byte again, since braces do not
        // allow a silent narrowing. The other colour is the same for all flags.
        Texture2D* flag = MakeFramedPicture(country, 24, 16, {shade, uint8_t(255 - shade), 120, 255}, {240, 240, 240, 255}, 2);
        // The vector holds bare pointers and frees none of them when it goes out of scope, so the
        // flags made so far are destroyed one by one before the return.
        if (flag == nullptr) {
            PrintfConsole("The flag %s cannot be made\n", country);
            for (NamedObject* made : flags)
                DestroySingleObject(made);
            return std::string();
        }
        flags.push_back(flag);
    }
    return BundleContainer("CAB-NationalFlag", flags);
}

// Writes the container and reads its CRC back; nothing, with a line, on failure.
std::optional<std::string> WriteServedBundle(const std::string& path, const std::string& container) {
    // The test for an empty container comes first, so a bundle that could not be built does not
    // touch the disk, and a file already at the path stays as it was. The line below is the same
    // for an unbuilt container and for a failed write. Where the container's own function printed
    // a cause, that line stands before this one.
    if (container.empty() || !WriteBytesToFile(container.data(), container.size(), path)) {
        PrintfConsole("%s cannot be written\n", path.c_str());
        return std::nullopt;
    }
    // The CRC is taken from the file at the path, not from the container in memory.
    // WriteStartupBundles makes the same call for the track bundles, so the entries of both kinds
    // carry a CRC made in one way. It comes as text and goes into the list unchanged.
    std::optional<std::string> crc = BundleListGenerator::BundleCrcText(path);
    // The file is on disk by now and is left there. The caller learns of the failure from the
    // empty optional and then writes no list.
    if (!crc)
        PrintfConsole("%s cannot be read back\n", path.c_str());
    return crc;
}

} // namespace

// Hands out the very table that becomes the "English" asset, so a user of this function and the
// bundle cannot differ. The pointer is to a string literal: it stays valid for the whole run and
// must be neither freed nor written to.
const char* GameEnglishText() {
    return kEnglishText;
}

// Works in stages: the five bundles built above, then the gacha backgrounds, then the list of the
// five and of the given tracks. The list comes last because an entry needs the CRC of a finished
// file, so it names bundles that could be read during this run. The track paths must point to
// bundles that are already written; they are read here but not copied into the folder.
bool WriteStartupBundles(const std::string& folder, const std::vector<std::string>& trackBundles) {
    // Comes before anything is built, as the writes below put their files into this folder. If it
    // cannot be made, the run ends before the work of drawing the textures.
    if (!CreateDirectoryIfMissing(folder)) {
        PrintfConsole("%s cannot be made\n", folder.c_str());
        return false;
    }
    // The container is kept in a local after it is written, because its size is the length given
    // in the list. The four containers below are kept for the same reason, so all five are in
    // memory together until the function ends.
    const std::string container = TextBundleContainer();
    // The result is stored and not checked at once. Each of the five bundles is tried even when an
    // earlier one has failed, so a single run prints a line for each bundle in trouble. The
    // optionals are tested together further down, before the first one is dereferenced.
    const std::optional<std::string> crc = WriteServedBundle(AppendPathName(folder, kTextBundle), container);
    const std::string icons = CrewIconContainer();
    const std::optional<std::string> iconsCrc = WriteServedBundle(AppendPathName(folder, kCrewIconBundle), icons);
    const std::string atlases = AtlasTextureContainer();
    // From here to the flags the pattern is the same: build, write, keep the CRC. A new bundle of
    // this kind needs four things that belong together: a name constant, a build and write pair
    // here, its CRC in the check below, and an entry in the list.
    const std::optional<std::string> atlasesCrc =
        WriteServedBundle(AppendPathName(folder, kAtlasTextureBundle), atlases);
    const std::string thumbnails = TrackThumbnailContainer();
    const std::optional<std::string> thumbnailsCrc =
        WriteServedBundle(AppendPathName(folder, kTrackThumbnailBundle), thumbnails);
    const std::string flags = NationalFlagContainer();
    const std::optional<std::string> flagsCrc = WriteServedBundle(AppendPathName(folder, kNationalFlagBundle), flags);
    // All five CRCs must be there before the list dereferences them. GachaBackgrounds::Write
    // stands last in the condition, so it runs only after the five have succeeded, and this
    // function gives its output no entry in the list. A return here leaves the bundles written so
    // far in the folder, without a new bundle_list.json beside them.
    if (!crc || !iconsCrc || !atlasesCrc || !thumbnailsCrc || !flagsCrc || !GachaBackgrounds::Write(folder))
        return false;
    // ordered_json keeps its keys in the order they were added, where the library's plain json
    // type sorts them. The file thus lists the texts, crew icons, atlases, thumbnails and flags,
    // then the tracks in the caller's order, and the same entries give the same text again.
    nlohmann::ordered_json list;
    // The library reads a braced list as an object when each element is a pair that starts with a
    // string, and as an array otherwise. All five elements here are such pairs, so the entry
    // becomes an object with the members ver, crc, cache, InitDownload and length. The texts are
    // the one entry whose InitDownload is true.
    list[kTextBundle] = {{"ver", 1}, {"crc", *crc}, {"cache", true}, {"InitDownload", true}, {"length", container.size()}};
    // The length is the size of the container that was handed to WriteBytesToFile, so it is the
    // file's size in bytes and needs no look at the disk. The CRC can be dereferenced because the
    // check above has returned if it was missing.
    list[kCrewIconBundle] = {{"ver", 1}, {"crc", *iconsCrc}, {"cache", true}, {"InitDownload", false}, {"length", icons.size()}};
    list[kAtlasTextureBundle] = {
        {"ver", 1}, {"crc", *atlasesCrc}, {"cache", true}, {"InitDownload", false}, {"length", atlases.size()}};
    list[kTrackThumbnailBundle] = {
        {"ver", 1}, {"crc", *thumbnailsCrc}, {"cache", true}, {"InitDownload", false}, {"length", thumbnails.size()}};
    list[kNationalFlagBundle] = {{"ver", 1}, {"crc", *flagsCrc}, {"cache", true}, {"InitDownload", false}, {"length", flags.size()}};
    // The tracks were written before this call, so there is no container in memory to measure, and
    // both the CRC and the length come from the file. With a served folder, WriteSplashScene
    // leaves such a bundle as "1.orvex3d". An empty vector is no failure; the list then ends with
    // the flags.
    for (const std::string& track : trackBundles) {
        const std::optional<std::string> trackCrc = BundleListGenerator::BundleCrcText(track);
        const int64_t length = GetFileLength(track);
        // A length of zero is refused like a negative one, so an empty file does not get into the
        // list. One unreadable track ends the run: the entries made so far are dropped, the list
        // is not written, and the bundles stay on disk.
        if (!trackCrc || length <= 0) {
            PrintfConsole("%s cannot be read\n", track.c_str());
            return false;
        }
        // The key is the bare file name: "served/1.orvex3d" is listed as "1.orvex3d". Two paths
        // that end alike share a key, and the later one's values replace the earlier one's, so the
        // file names must differ from each other and from the bundle names above. Tracks are
        // listed with cache false, the five bundles above with true.
        list[GetLastPathNameComponent(track)] = {
            {"ver", 1}, {"crc", *trackCrc}, {"cache", false}, {"InitDownload", false}, {"length", length}};
    }
    // Called without an indent, dump gives the whole list as one line, with no line break at its
    // end. Its members keep the order in which the entries above name them.
    const std::string text = list.dump();
    // The list lies beside the bundles built here. Its keys carry no folder, so a track bundle
    // stored elsewhere is known from the list by its name alone.
    const std::string listPath = AppendPathName(folder, "bundle_list.json");
    // This is the last step that can fail. A false from here means the bundles are complete and
    // only the list is missing or incomplete, so the result of the run must be checked before the
    // folder is used.
    if (!WriteBytesToFile(text.data(), text.size(), listPath)) {
        PrintfConsole("%s cannot be written\n", listPath.c_str());
        return false;
    }
    return true;
}

} // namespace Orvex
