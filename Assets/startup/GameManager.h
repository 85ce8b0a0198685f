// Assets/startup/GameManager.h
#pragma once
// The game's start-up driver, one component kept across scene loads: it walks from the title
// screen through the hub's start, the server information and version check, the start-up bundles
// and language texts to the game-server login, and every failure on that road ends in a pop-up
// whose "Retry" resumes the step its state names. It also holds the static values the screens
// leave for each other across scene changes.
#include "Assets/kit/NativeHandle.h"
#include "Assets/kit/PersistentSingleton.h"
#include "OrvexEngine/Api/GameObject.h"
#include "Platform/ManagedRuntime/ManagedCoroutine.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvex {
struct ManagedString;
} // namespace Orvex

namespace Game {

struct DownloadProgressManager;
struct GameSettings;
struct InitialDialogController;
struct UIButton;
struct UILabel;
struct UIPanel;
struct UISprite;
class PlayerDataReception;

// The step a "Yes" or "No" of the title screen's dialog resumes.
enum class GameManagerState : int32_t {
    Init = 0,
    CheckNetwork = 1,
    MirvenHubLogin = 2,
    CheckAssetBundle = 3,
    GoTestBed = 4,
    PassValidation = 5,
    LoginSuccess = 6,
    LoginFail = 7,
    GameDataReceive = 8,
    GameDataReceiveComplete = 9,
    LogoutSuccess = 10,
    LogoutFail = 11,
    LoadStoreItemFail = 12,
    ProtocolTestEnd = 13,
    ServerEmergency = 14,
    ClientUpdateForce = 15,
    ClientUpdateOrCancel = 16,
};

struct GameManager : PersistentSingleton<GameManager> {
    // The race mode being set up; the race record's own mode is another type.
    enum RaceMode : int32_t {
        RACE_NONE = 0,
        RACE_MISSION = 490,
        RACE_LEAGUE = 491,
        RACE_CHALLENGE = 492,
        RACE_SPECIAL_MISSION = 493,
        RACE_CLAN_MISSION = 494,
        RACE_CLAN_MATCH_RECORD = 495,
        RACE_CLAN_MATCH_ATTACK = 496,
        RACE_CLAN_MATCH_DEFENCE = 497,
        RACE_EXPERT_CHALLENGE = 498,
        RACE_PRACTICE = 499,
        RACE_BLUETOOTH = 500,
    };
    enum PurchasePath : int32_t { PATH_NONE = 0, PATH_MAIN = 1, PATH_GARAGE = 2, PATH_GARAGE_TUNING = 3 };
    enum DefaultPath : int32_t {
        DEFAULT_PATH_NONE = 0,
        DEFAULT_PATH_MAIN = 1,
        DEFAULT_PATH_MISSION = 2,
        DEFAULT_PATH_SELECT_CAR = 3,
        DEFAULT_PATH_PURCHASE = 4,
    };

    static constexpr const char* kStoreType = "APPLE";
    static constexpr const char* kAppVersion = "1.6.5";
    // Updates below this version are not offered.
    static constexpr int32_t kOfferedUpdateVersion = 81;

    // The values the screens share, in their declared order; InitializeStaticValue resets the
    // marked ones.
    static inline RaceMode mRaceMode = RACE_NONE;               // reset
    static inline PurchasePath mPurchasePathMode = PATH_NONE;   // reset
    static inline DefaultPath mDefaultPath = DEFAULT_PATH_NONE; // reset
    static inline int32_t selectCar = 0;                        // reset
    static inline bool isShowEventPopup = false;                // reset, with the fifteen below
    static inline bool isGarageMode = false;
    static inline bool isIgnoreNoBuildCar = false;
    static inline bool isGoPurchaseParts = false;
    static inline bool isGoGarage = false;
    static inline bool isRaceRetry = false;
    static inline bool isPlayMission = false;
    static inline bool needMissionAnimation = false;
    static inline bool needSpecialMissionAnimation = false;
    static inline bool isPlayLeague = false;
    static inline bool isPlayChallenge = false;
    static inline bool isPlaySpecialMission = false;
    static inline bool isPlayClanMission = false;
    static inline bool isPlayClanMatchRecord = false;
    static inline bool isPlayClanMatchAttack = false;
    static inline bool isPlayClanMatchDefence = false;
    static inline bool isPlayPracticeRace = false;
    static inline bool isPlayBlueToothRace = false;
    static inline bool isDirectReLogin = false;
    static inline bool goToSpecialMissionMain = false;          // reset, with the four below
    static inline bool goClanner = false;
    static inline bool isMissionBack = false;
    static inline bool isLeagueBack = false;
    static inline bool slowHardware = false;
    static inline int32_t tutorialIndex = 0;                    // reset
    static inline bool isNewArticle = false;
    static inline bool isNewClanArticle = false;
    static inline bool isEnableInviteFriend = false;
    static inline bool isFBProcess = false;
    static inline bool isShowStarterPack = false;
    static inline bool isAutoDrive = false;
    static inline std::string mirvenHubNickName;
    static inline int16_t mirvenCountryGroup = 0;
    static inline bool isReAgreeMirvenHub = false;              // reset
    static inline bool isGameCenterReLogin = false;

    bool isPrioty_1;
    int32_t prioty_1_last_no;
    int32_t prioty_2_last_no;
    OrvexEngine::GameObject goCamera;
    bool levelLoaded;
    int32_t state;
    InitialDialogController* dialog;
    // The one-line status text under the title, and whether its background shows.
    Orvex::ManagedString* m_Description;
    bool m_DescriptionShown;
    // The title screen's widgets below the UI camera, looked up again in every "Initial".
    Game::GameSettings* m_settings;
    UILabel* description;
    UISprite* bgDesc;
    UIButton* btnStart;
    UIPanel* panelTestBed;
    UIPanel* panelStart;
    OrvexEngine::GameObject m_goTitleLogoCN;
    OrvexEngine::GameObject m_goTitleLogoENG;
    OrvexEngine::GameObject m_goTitleLogoJP;
    OrvexEngine::GameObject m_goLogoPipk;
    OrvexEngine::GameObject m_goLogoPipkEng;
    OrvexEngine::GameObject m_goLogoHalvor;
    OrvexEngine::GameObject m_goLogoTarvik;
    bool loginFast;
    int32_t protocolTestCount;
    int32_t protocolCompleteCount;
    // The reception's progress screen and its list of requests, made afresh at each start.
    DownloadProgressManager* dpm;
    NativeHandle<PlayerDataReception> m_Reception;

    static GameManager* GetInstance() { return PersistentSingleton::GetInstance(); }
    GameManagerState GetHubState() const { return GameManagerState(state); }
    void SetHubState(GameManagerState value) { state = int32_t(value); }

    void Awake();
    void Start();
    void OnDestroy();
    void Finalize() { m_Reception.Release(); }
    // A level's handling waits for the next frame.
    void OnLevelWasLoaded(int32_t level);
    void Update();
    void LevelWasLoaded();

    void SetDescription(Orvex::ManagedString* text);
    void InitGameSetting();
    // The title artwork by the hub's country.
    void ShowTitleLogo();

    void InitMirvenHub();
    void StartMirvenHubProcess();
    void CheckNetwork();
    void ShowNetworkCheckError();
    void ShowLoginButton();

    void CheckAssetBundle();
    void OnVersionCheckComplete();
    void OnCheckAssetBundleFailed(Orvex::ManagedString* error);
    void DownLoadAssetBundle();
    void ShowStorageLoadList(Orvex::ManagedString* bundleName);
    void ShowDownloadList();
    void ShowDownloadComplete();
    void OnCheckAssetBundleCompleted();
    void OnAssetBundleLoadError(Orvex::ManagedString* bundle, Orvex::ManagedString* asset);
    // Whether the title's dialog still stands: past the title its scene, and the dialog, are gone.
    bool HasTitleDialog() const;

    void OnLanguageDownloadComplete();
    void OnLoadAssetTextCompleted();
    // The texts of AuthConnector's language code, which the options also switch to.
    static void ChangeLanguage();

    void Login();
    // The Facebook detour of a login: friends updated first, then the game-server login.
    void LoginFacebook();
    void OnConnectFacebook(bool isOpen);
    void onUpdateFriendsFromFacebook(bool isSuccess, int64_t status);
    Orvex::ManagedCoroutine LoginFast();
    void OnLoginAnswer(bool sent, int16_t code);
    void LoginRetry();
    Orvex::ManagedCoroutine OpenPlayerInfo();
    void CompletePlayerInfo();

    void ReadyPlayerReceiveData();
    Orvex::ManagedCoroutine StartReceiveData();
    void RequestPlayerInfoForMain(std::function<void(int32_t)> OnComplete);

    void OnTouchYes();
    void OnTouchNo();
    // Leaves the test bed for the title panel and logs in.
    void OnBackToStart();

    // The game-server logout; its answer's dialog goes back to the bundle check or retries.
    void Logout();
    void LogoutRetry();
    void OnLogoutComplete(int32_t result);
    // Everything from the hub on again: the shared values reset, both links closed, "Initial" loaded.
    static void ReLogin();

    void LoadStoreItemDataFail(int64_t errorCode);
    static void TransitionToMainMenu();

    // The hub's language code as the authentication connector's language code.
    static int32_t LanguageCodeOf(const std::string& hubLanguage);
    static const char* LanguageNameOf(int32_t languageCode);
    static void SetCountryGroup(const std::string& countryCode);
    static const std::map<int16_t, std::vector<std::string>>& CountryGroups();
    static void InitializeStaticValue();
    static const char* GetStoreType() { return kStoreType; }

private:
    static void SetHubLanguageFrom(int32_t languageCode);
    // The title screen's widgets of the scene loaded last, and the dialog's listener.
    void BindTitleWidgets();
    void ShowStartButton(bool shown);
    void ShowDialog(const char* message, const char* yes, const char* no = nullptr);

    void OpenInstallPage();
};

} // namespace Game
