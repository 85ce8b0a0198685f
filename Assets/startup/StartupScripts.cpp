// Assets/startup/StartupScripts.cpp
#include "Assets/startup/StartupScripts.h"

#include "Assets/data/CarPrefabData.h"
#include "Assets/data/DataScripts.h"
#include "Assets/hub/HubScripts.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/kit/Waits.h"
#include "Assets/startup/AssetBundleManager.h"
#include "Assets/startup/BackKeyEventHandler.h"
#include "Assets/startup/BuildVersion.h"
#include "Assets/startup/VUXCrashReport.h"
#include "Assets/startup/BundleData.h"
#include "Assets/startup/DownloadProgressManager.h"
#include "Assets/startup/EventThrowers.h"
#include "Assets/startup/FadeOut.h"
#include "Assets/startup/FrictionOverride.h"
#include "Assets/startup/GameManager.h"
#include "Assets/startup/GameSettings.h"
#include "Assets/startup/HubStartupCalls.h"
#include "Assets/startup/InitialButtonEventThrower.h"
#include "Assets/startup/InitialDialogController.h"
#include "Assets/startup/InitialPlayerInfo.h"
#include "Assets/startup/LoadingScreenController.h"
#include "Assets/startup/LoadMenuManager.h"
#include "Assets/startup/LockerManager.h"
#include "Assets/startup/MainMenuManager.h"
#include "Assets/startup/OrthographyCamSetting.h"
#include "Assets/startup/TransitionManager.h"
#include "OrvexEngine/Api/Material.h"
#include "Assets/ui/UIButton.h"
#include "Assets/ui/UIInput.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UISlider.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Assets/ui/UIScripts.h"
#include "Assets/startup/MarkerComponents.h"
#include "Assets/startup/RemoveSnow.h"
#include "Assets/startup/RenderFrontThanWidgets.h"
#include "Assets/startup/ScreenControllerLayout.h"
#include "Assets/startup/SoundScripts.h"
#include "Assets/startup/SplashLoading.h"
#include "Assets/startup/SplashSceneController.h"
#include "Assets/startup/TumbleWeedIndiv.h"
#include "Assets/startup/TweenRotation360.h"
#include "Assets/startup/WaveMotion.h"
#include "Assets/startup/WebMediator.h"
#include "Assets/startup/WWWDownloader.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

// The server information has no instances; its class only carries the download's completion.
struct BundleDataClass : Orvex::ManagedObject {};

constexpr uint32_t kProperty = kScriptMethod | Orvex::kManagedMethodSpecialName;
constexpr uint32_t kStaticProperty = kProperty | Orvex::kManagedMethodStatic;

} // namespace

void DefineDialogClasses(Orvex::ManagedImage& image, const char* nameSpace) {
    using B = DialogController;
    DefineClass<B, Orvex::ScriptBehaviourLayout>(image, nameSpace, "DialogController")
        .SerializedField<&B::selfGO>("selfGO")
        .SerializedField<&B::noGO>("noGO")
        .SerializedField<&B::yesGO>("yesGO")
        .SerializedField<&B::descGo>("descGo")
        .SerializedField<&B::bgGO>("bgGO")
        .SerializedField<&B::noText>("noText")
        .SerializedField<&B::yesText>("yesText")
        .SerializedField<&B::descText>("descText")
        .Message<&B::Update>(Messages::Update);
    using D = InitialDialogController;
    using Show1 = void (D::*)(Orvex::ManagedString*);
    using Show2 = void (D::*)(Orvex::ManagedString*, Orvex::ManagedString*);
    using Show3 = void (D::*)(Orvex::ManagedString*, Orvex::ManagedString*, Orvex::ManagedString*);
    DefineClass<D, B>(image, nameSpace, "InitialDialogController")
        .Field<&D::listener>("listener")
        .Field<&D::m_Type>("m_Type")
        .Field<&D::m_Message>("m_Message")
        .Field<&D::m_Yes>("m_Yes")
        .Field<&D::m_No>("m_No")
        .Field<&D::m_Visible>("m_Visible")
        .Message<&D::Update>(Messages::Update)
        .Method<static_cast<Show1>(&D::ShowMessage)>("ShowMessage")
        .Method<static_cast<Show2>(&D::ShowMessage)>("ShowMessage")
        .Method<static_cast<Show3>(&D::ShowMessage)>("ShowMessage")
        .Method<&D::TypeConvertTo>("TypeConvertTo")
        .Method<&D::OnClick>("OnClick")
        .Method<&D::ClickBackKey>("ClickBackKey")
        .Method<&D::SetListener>("SetListener")
        .Method<&D::OnClearAsset>("OnClearAsset");
    using T = InitialButtonEventThrower;
    DefineClass<T, Orvex::ScriptBehaviourLayout>(image, nameSpace, "InitialButtonEventThrower")
        .SerializedField<&T::type>("type")
        .SerializedField<&T::listener>("listener")
        .Method<&T::OnClick>("OnClick");
    using P = DownloadProgressManager;
    DefineClass<P, Orvex::ScriptBehaviourLayout>(image, nameSpace, "DownloadProgressManager")
        .SerializedField<&P::m_goDownLoadingProgress>("m_goDownLoadingProgress")
        .SerializedField<&P::m_sldProgressBar>("m_sldProgressBar")
        .SerializedField<&P::m_sldAssetBundleCntProgress>("m_sldAssetBundleCntProgress")
        .SerializedField<&P::m_lbAssetCnt>("m_lbAssetCnt")
        .SerializedField<&P::selfGO>("selfGO")
        .SerializedField<&P::currentLabel>("currentLabel")
        .SerializedField<&P::totalLabel>("totalLabel")
        .SerializedField<&P::currentProgress>("currentProgress")
        .SerializedField<&P::totalProgress>("totalProgress")
        .Field<&P::dialog>("dialog")
        .Field<&P::state>("state")
        .Field<&P::downloadList>("downloadList")
        .Field<&P::totalLength>("totalLength")
        .Field<&P::totalPerGauge>("totalPerGauge")
        .Field<&P::progressDelta>("progressDelta")
        .Field<&P::m_Current>("m_Current")
        .Field<&P::m_Total>("m_Total")
        .Field<&P::m_Progress>("m_Progress")
        .Field<&P::m_TipsStopped>("m_TipsStopped")
        .Method<&P::ShowAssetBundleCntProgress>("ShowAssetBundleCntProgress")
        .Method<&P::ShowInitialLoadingProgress>("ShowInitialLoadingProgress")
        .Method<&P::StopShowInitialLoadingTips>("StopShowInitialLoadingTips")
        .Method<&P::SetCurrentLabel>("SetCurrentLabel")
        .Method<&P::SetTotalLabel>("SetTotalLabel")
        .Method<&P::SetCurrentProgress>("SetCurrentProgress")
        .Method<&P::SetTotalProgress>("SetTotalProgress")
        .Method<&P::UpdateCurrentProgress>("UpdateCurrentProgress")
        .Method<&P::SetDownloadList>("SetDownloadList")
        .Method<&P::ShowNewDatafileMessage>("ShowNewDatafileMessage")
        .Method<&P::LabelSetFirst>("LabelSetFirst")
        .Method<&P::UpdateTotalProgress>("UpdateTotalProgress")
        .Method<&P::DownloadCompleted>("DownloadCompleted")
        .Method<&P::OnError>("OnError")
        .Method<&P::OnSelfTimeout>("OnSelfTimeout")
        .Method<&P::OnTouchYes>("OnTouchYes")
        .Method<&P::OnTouchNo>("OnTouchNo")
        .Method<&P::DownloadRetry>("DownloadRetry")
        .Method<&P::TryAgainListCheck>("TryAgainListCheck")
        .Method<&P::ShowFakeDownLoaidngProgress>("ShowFakeDownLoaidngProgress")
        .Method<&P::StopShowFakeDownLoadingTips>("StopShowFakeDownLoadingTips");
}

namespace {

void DefineBundleManager(Orvex::ManagedImage& image) {
    using A = AssetBundleManager;
    using StartupCheck = Orvex::ManagedCoroutine (A::*)();
    using OneBundle = Orvex::ManagedCoroutine (A::*)(Orvex::ManagedString*, OnBundleDownloaded*);
    DefineDelegate<OnAssetBundle>(image, "", "OnAssetBundle");
    DefineDelegate<OnBundleDownloaded>(image, "", "OnBundleDownloaded");
    DefineDelegate<OnTransformLoaded>(image, "", "OnTransformLoaded");
    DefineDelegate<OnCarPrefabDataLoaded>(image, "", "OnCarPrefabDataLoaded");
    DefineDelegate<OnTextureLoaded>(image, "", "OnTextureLoaded");
    DefineDelegate<OnAudioLoaded>(image, "", "OnAudioLoaded");
    DefineDelegate<OnObjectsLoaded>(image, "", "OnObjectsLoaded");
    DefineClass<A, Orvex::ScriptBehaviourLayout>(image, "", "AssetBundleManager")
        .SerializedField<&A::LocalLoad>("LocalLoad")
        .Field<&A::mProgress>("mProgress")
        .Field<&A::mTrackLength>("mTrackLength")
        .Field<&A::m_numOfPendingRequest>("m_numOfPendingRequest")
        .Field<&A::pendingReq>("pendingReq")
        .Field<&A::mRetryDelay>("mRetryDelay")
        .Field<&A::mTrackDownloadCompleteCount>("mTrackDownloadCompleteCount")
        .Field<&A::mRequestingStopTrackDownload>("mRequestingStopTrackDownload")
        .Field<&A::mTrackRetryDelay>("mTrackRetryDelay")
        .Field<&A::m_BundleResult>("m_BundleResult")
        .Field<&A::m_LoadedBundle>("m_LoadedBundle")
        .Field<&A::m_State>("m_State")
        .Method<&A::GetInstance>("get_instance", kStaticProperty)
        .Method<&A::GetProgress>("get_progress", kProperty)
        .Message<&A::Awake>(Messages::Awake)
        .Message<&A::OnDestroy>(Messages::OnDestroy)
        .Method<&A::GetAssetBundle>("GetAssetBundle")
        .Method<&A::ReloadAssetBundle>("ReloadAssetBundle")
        .Method<static_cast<StartupCheck>(&A::DownloadAssetBundle)>("DownloadAssetBundle")
        .Method<static_cast<OneBundle>(&A::DownloadAssetBundle)>("DownloadAssetBundle")
        .Method<&A::StartBundleDownload>("StartBundleDownload")
        .Method<&A::UpdateInitialLoadingValue>("UpdateInitialLoadingValue")
        .Method<&A::StoreBundleResult>("StoreBundleResult")
        .Method<&A::KeepLoadedBundle>("KeepLoadedBundle")
        .Method<&A::LoadLanguageText>("LoadLanguageText")
        .Method<&A::LoadCarMeshData>("LoadCarMeshData")
        .Method<&A::LoadCarMetaData>("LoadCarMetaData")
        .Method<&A::LoadTexture>("LoadTexture")
        .Method<&A::LoadAtlasTexture>("LoadAtlasTexture")
        .Method<&A::LoadAudio>("LoadAudio")
        .Method<&A::LoadTrack>("LoadTrack")
        .Method<&A::LoadSoundEffect>("LoadSoundEffect")
        .Method<&A::LoadGachaTexture>("LoadGachaTexture")
        .Method<&A::numOfPendingRequest>("get_numOfPendingRequest", kProperty)
        .Method<&A::trackDownloadCompleteCount>("get_trackDownloadCompleteCount", kProperty)
        .Method<static_cast<bool (A::*)()>(&A::requestingStopTrackDownload)>("get_requestingStopTrackDownload",
                                                                              kProperty)
        .Method<static_cast<void (A::*)(bool)>(&A::requestingStopTrackDownload)>(
            "set_requestingStopTrackDownload", kProperty)
        .Method<&A::PendingUserConfirm>("PendingUserConfirm")
        .Method<&A::StartDownload>("StartDownload")
        .Method<&A::UnloadAll>("UnloadAll")
        .Method<&A::Unload>("Unload")
        .Method<&A::resetPendingReq>("resetPendingReq");
}

void DefineGameManager(Orvex::ManagedImage& image) {
    using G = GameManager;
    DefineClass<G, Orvex::ScriptBehaviourLayout>(image, "", "GameManager")
        .SerializedField<&G::isPrioty_1>("isPrioty_1")
        .SerializedField<&G::prioty_1_last_no>("prioty_1_last_no")
        .SerializedField<&G::prioty_2_last_no>("prioty_2_last_no")
        .Field<&G::goCamera>("goCamera")
        .Field<&G::levelLoaded>("levelLoaded")
        .Field<&G::state>("state")
        .SerializedField<&G::dialog>("dialog")
        .Field<&G::m_Description>("m_Description")
        .Field<&G::m_DescriptionShown>("m_DescriptionShown")
        .Field<&G::m_settings>("m_settings")
        .Field<&G::description>("description")
        .Field<&G::bgDesc>("bgDesc")
        .Field<&G::btnStart>("btnStart")
        .Field<&G::panelTestBed>("panelTestBed")
        .Field<&G::panelStart>("panelStart")
        .Field<&G::m_goTitleLogoCN>("m_goTitleLogoCN")
        .Field<&G::m_goTitleLogoENG>("m_goTitleLogoENG")
        .Field<&G::m_goTitleLogoJP>("m_goTitleLogoJP")
        .Field<&G::m_goLogoPipk>("m_goLogoPipk")
        .Field<&G::m_goLogoPipkEng>("m_goLogoPipkEng")
        .Field<&G::m_goLogoHalvor>("m_goLogoHalvor")
        .Field<&G::m_goLogoTarvik>("m_goLogoTarvik")
        .Field<&G::loginFast>("loginFast")
        .Field<&G::protocolTestCount>("protocolTestCount")
        .Field<&G::protocolCompleteCount>("protocolCompleteCount")
        .Field<&G::dpm>("dpm")
        .Field<&G::m_Reception>("m_Reception")
        .Method<&G::GetInstance>("get_instance", kStaticProperty)
        .Message<&G::Awake>(Messages::Awake)
        .Message<&G::Start>(Messages::Start)
        .Message<&G::OnDestroy>(Messages::OnDestroy)
        .Message<&G::OnLevelWasLoaded>(Messages::OnLevelWasLoaded)
        .Message<&G::Update>(Messages::Update)
        .Method<&G::LevelWasLoaded>("LevelWasLoaded")
        .Finalizer<&G::Finalize>()
        .Method<&G::SetDescription>("SetDescription")
        .Method<&G::InitMirvenHub>("InitMirvenHub")
        .Method<&G::StartMirvenHubProcess>("StartMirvenHubProcess")
        .Method<&G::ShowTitleLogo>("ShowTitleLogo")
        .Method<&G::CheckNetwork>("CheckNetwork")
        .Method<&G::CheckAssetBundle>("CheckAssetBundle")
        .Method<&G::OnVersionCheckComplete>("OnVersionCheckComplete")
        .Method<&G::OnCheckAssetBundleFailed>("OnCheckAssetBundleFailed")
        .Method<&G::DownLoadAssetBundle>("DownLoadAssetBundle")
        .Method<&G::ShowDownloadComplete>("ShowDownloadComplete")
        .Method<&G::OnCheckAssetBundleCompleted>("OnCheckAssetBundleCompleted")
        .Method<&G::OnLanguageDownloadComplete>("OnLanguageDownloadComplete")
        .Method<&G::OnLoadAssetTextCompleted>("OnLoadAssetTextCompleted")
        .Method<&G::LoginFast>("LoginFast")
        .Method<&G::OnLoginAnswer>("OnLoginAnswer")
        .Method<&G::LoginRetry>("LoginRetry")
        .Method<&G::OpenPlayerInfo>("OpenPlayerInfo")
        .Method<&G::CompletePlayerInfo>("CompletePlayerInfo")
        .Method<&G::ReadyPlayerReceiveData>("ReadyPlayerReceiveData")
        .Method<&G::StartReceiveData>("StartReceiveData")
        .Method<&G::OnTouchYes>("OnTouchYes")
        .Method<&G::OnTouchNo>("OnTouchNo")
        .Method<&G::OnBackToStart>("OnBackToStart")
        .Method<&G::LoadStoreItemDataFail>("LoadStoreItemDataFail");
}

void DefineGameSettings(Orvex::ManagedImage& image) {
    using S = GameSettings;
    DefineClass<S, Orvex::ScriptBehaviourLayout>(image, "", "GameSettings")
        .Constructor<&S::Construct>()
        .Field<&S::flip>("flip")
        .Field<&S::MPH>("MPH")
        .Field<&S::bgmMute>("bgmMute")
        .Field<&S::soundMute>("soundMute")
        .Field<&S::keyboardControl>("keyboardControl")
        .Field<&S::testBedLaunched>("testBedLaunched")
        .Field<&S::isDroid>("isDroid")
        .Field<&S::user_settings_SoundVolume>("user_settings_SoundVolume")
        .Field<&S::user_settings_MusicVolume>("user_settings_MusicVolume")
        .Field<&S::TopWheelSensitivity>("TopWheelSensitivity")
        .Field<&S::TopSliderSensitivity>("TopSliderSensitivity")
        .Field<&S::TopArrowSensitivity>("TopArrowSensitivity")
        .Field<&S::BehindWheelSensitivity>("BehindWheelSensitivity")
        .Field<&S::BehindArrowSensitivity>("BehindArrowSensitivity")
        .Field<&S::behindWheelSensitivityMin>("behindWheelSensitivityMin")
        .Field<&S::behindWheelSensitivityMax>("behindWheelSensitivityMax")
        .Field<&S::user_settings_AudioOn>("user_settings_AudioOn")
        .Field<&S::user_settings_ControlBreak>("user_settings_ControlBreak")
        .Field<&S::viewMode>("viewMode")
        .Field<&S::controlMode>("controlMode")
        .Field<&S::slowHardware>("slowHardware")
        .Field<&S::isHDController>("isHDController")
        .Field<&S::isPaused>("isPaused")
        .Field<&S::isOpenLoginGuide>("isOpenLoginGuide")
        .Field<&S::realHeadlights>("realHeadlights")
        .Field<&S::headlightShadowQuality>("headlightShadowQuality")
        .Field<&S::globalHeadlightRange>("globalHeadlightRange")
        .Field<&S::globalHeadlightWidth>("globalHeadlightWidth")
        .Field<&S::globalHeadlightIntensity>("globalHeadlightIntensity")
        .Field<&S::globalHeadlightNonPlayerRange>("globalHeadlightNonPlayerRange")
        .Field<&S::isAutoConnectFB>("isAutoConnectFB")
        .Field<&S::topWheelSensitivityMin>("topWheelSensitivityMin")
        .Field<&S::topWheelSensitivityMax>("topWheelSensitivityMax")
        .Field<&S::topArrowSensitivityMin>("topArrowSensitivityMin")
        .Field<&S::topArrowSensitivityMax>("topArrowSensitivityMax")
        .Field<&S::topSliderSensitivityMin>("topSliderSensitivityMin")
        .Field<&S::topSlidersensitivityMax>("topSlidersensitivityMax")
        .Field<&S::behindArrowsensitivityMin>("behindArrowsensitivityMin")
        .Field<&S::behindArrowsensitivityMax>("behindArrowsensitivityMax")
        .Field<&S::isShowFriendNewBtn>("isShowFriendNewBtn")
        .Field<&S::isShowTrackDownloadNewBtn>("isShowTrackDownloadNewBtn")
        .Field<&S::sliderControllerSensitivity>("sliderControllerSensitivity")
        .Field<&S::sliderControllerSensitivityEdge10>("sliderControllerSensitivityEdge10")
        .Field<&S::enableEngineSound>("enableEngineSound")
        .Field<&S::enableParticle>("enableParticle")
        .Field<&S::enableShadow>("enableShadow")
        .Field<&S::m_screenWidth>("m_screenWidth")
        .Field<&S::m_screenHeight>("m_screenHeight")
        .Field<&S::m_screenAspect>("m_screenAspect")
        .Field<&S::m_screenPhysicalSize>("m_screenPhysicalSize")
        .SerializedField<&S::pickupPrefabs>("pickupPrefabs")
        .SerializedField<&S::pickupSounds>("pickupSounds")
        .SerializedField<&S::carPhysic>("carPhysic")
        .SerializedField<&S::defaultFont>("defaultFont")
        .SerializedField<&S::carCollisionParticleHandler>("carCollisionParticleHandler")
        .SerializedField<&S::carShader>("carShader")
        .SerializedField<&S::ghostCarShader>("ghostCarShader")
        .SerializedField<&S::dustEmitters>("dustEmitters")
        .SerializedField<&S::skidMarkEmitter>("skidMarkEmitter")
        .SerializedField<&S::nitroBurstEmitter>("nitroBurstEmitter")
        .SerializedField<&S::rainAsphaltDustEmitter>("rainAsphaltDustEmitter")
        .SerializedField<&S::rainSand>("rainSand")
        .SerializedField<&S::rainSand905>("rainSand905")
        .SerializedField<&S::rainSand906>("rainSand906")
        .SerializedField<&S::prefTrailRenderer>("prefTrailRenderer")
        .SerializedField<&S::engineSounds>("engineSounds")
        .SerializedField<&S::skidSounds>("skidSounds")
        .SerializedField<&S::motionBlurShader>("motionBlurShader")
        .Method<&S::GetInstance>("get_instance", kStaticProperty)
        .Method<&S::screenWidth>("get_screenWidth", kProperty)
        .Method<&S::screenHeight>("get_screenHeight", kProperty)
        .Method<&S::screenAspect>("get_screenAspect", kProperty)
        .Method<&S::screenPhysicalSize>("get_screenPhysicalSize", kProperty)
        .Message<&S::Awake>(Messages::Awake)
        .Message<&S::Start>(Messages::Start)
        .Message<&S::OnDestroy>(Messages::OnDestroy)
        .Method<&S::OnAwake>("OnAwake")
        .Method<&S::OnStart>("OnStart")
        .Method<&S::Initialise>("Initialise")
        .Method<&S::GetSoundPlayVol>("GetSoundPlayVol")
        .Method<&S::GetMusicPlayVol>("GetMusicPlayVol")
        .Method<&S::SetScreenAspect>("SetScreenAspect")
        .Method<&S::LoadPrefs>("LoadPrefs")
        .Method<&S::SavePrefs>("SavePrefs");
}

void DefineSharedBehaviours(Orvex::ManagedImage& image) {
    using B = BackKeyEventHandler;
    DefineDelegate<OnBackKeyEvent>(image, "", "OnBackKeyEvent");
    DefineClass<B, Orvex::ScriptBehaviourLayout>(image, "", "BackKeyEventHandler")
        .Field<&B::onBackKeyEvent>("onBackKeyEvent")
        .Method<&B::GetInstance>("get_instance", kStaticProperty)
        .Message<&B::Awake>(Messages::Awake)
        .Message<&B::OnDestroy>(Messages::OnDestroy)
        .Method<&B::add_onBackKeyEvent>("add_onBackKeyEvent", kProperty)
        .Method<&B::remove_onBackKeyEvent>("remove_onBackKeyEvent", kProperty)
        .Method<&B::BackKeyEvent>("BackKeyEvent");
    using T = ButtonEventThrower;
    DefineClass<T, Orvex::ScriptBehaviourLayout>(image, "", "ButtonEventThrower")
        .SerializedField<&T::listener>("listener")
        .SerializedField<&T::repeatable>("repeatable")
        .SerializedField<&T::repeatDelay>("repeatDelay")
        .SerializedField<&T::param>("param")
        .Method<&T::OnClick>("OnClick")
        .Method<&T::ActiveAgain>("ActiveAgain");
    using C = CheckEventThrower;
    DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "CheckEventThrower")
        .SerializedField<&C::listener>("listener")
        .SerializedField<&C::param>("param")
        .Method<&C::OnClick>("OnClick");
    using L = SliderEventThrower;
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "SliderEventThrower")
        .SerializedField<&L::listener>("listener")
        .SerializedField<&L::param>("param")
        .Method<&L::OnSliderChange>("OnSliderChange");
}

void DefineSceneBehaviours(Orvex::ManagedImage& image) {
    using F = FadeOut;
    DefineClass<F, Orvex::ScriptBehaviourLayout>(image, "", "FadeOut")
        .Constructor<&F::Construct>()
        .SerializedField<&F::speed>("speed")
        .SerializedField<&F::startDelay>("startDelay")
        .Field<&F::myTex>("myTex")
        .SerializedField<&F::alpha>("alpha")
        .Field<&F::ready>("ready")
        .SerializedField<&F::enableOnDeath>("enableOnDeath")
        .Message<&F::Start>(Messages::Start)
        .Message<&F::Update>(Messages::Update)
        .Method<&F::WaitForStart>("WaitForStart");
    DefineClass<RemoveSnow, Orvex::ScriptBehaviourLayout>(image, "", "RemoveSnow")
        .Message<&RemoveSnow::Start>(Messages::Start);
    using W = WaveMotion;
    DefineClass<W, Orvex::ScriptBehaviourLayout>(image, "", "WaveMotion")
        .Constructor<&W::Construct>()
        .SerializedField<&W::xRange>("xRange")
        .SerializedField<&W::yRange>("yRange")
        .SerializedField<&W::zRange>("zRange")
        .SerializedField<&W::xRotRange>("xRotRange")
        .SerializedField<&W::yRotRange>("yRotRange")
        .SerializedField<&W::zRotRange>("zRotRange")
        .SerializedField<&W::speed>("speed")
        .SerializedField<&W::timingOffset>("timingOffset")
        .Field<&W::initialPosX>("initialPosX")
        .Field<&W::initialPosY>("initialPosY")
        .Field<&W::initialPosZ>("initialPosZ")
        .Field<&W::initialRotX>("initialRotX")
        .Field<&W::initialRotY>("initialRotY")
        .Field<&W::initialRotZ>("initialRotZ")
        .Field<&W::amount_lateral>("amount_lateral")
        .Field<&W::amount_vertical>("amount_vertical")
        .Field<&W::timer>("timer")
        .Message<&W::Awake>(Messages::Awake)
        .Message<&W::Update>(Messages::Update);
    using R = FrictionOverride;
    DefineClass<R, Orvex::ScriptBehaviourLayout>(image, "", "FrictionOverride")
        .Constructor<&R::Construct>()
        .SerializedField<&R::baseFriction>("baseFriction")
        .SerializedField<&R::replacementFriction>("replacementFriction")
        .SerializedField<&R::frictionDelay>("frictionDelay")
        .Message<&R::Start>(Messages::Start)
        .Method<&R::OverrideFriction>("OverrideFriction");
    using Q = RenderFrontThanWidgets;
    DefineClass<Q, Orvex::ScriptBehaviourLayout>(image, "", "RenderFrontThanWidgets")
        .Constructor<&Q::Construct>()
        .SerializedField<&Q::_RenderQueue>("_RenderQueue")
        .Message<&Q::Start>(Messages::Start);
    using U = TumbleWeedIndiv;
    DefineClass<U, Orvex::ScriptBehaviourLayout>(image, "", "TumbleWeedIndiv")
        .Constructor<&U::Construct>()
        .SerializedField<&U::startPosition>("startPosition")
        .SerializedField<&U::forward>("forward")
        .SerializedField<&U::xRange>("xRange")
        .SerializedField<&U::yRange>("yRange")
        .SerializedField<&U::zRange>("zRange")
        .SerializedField<&U::NegxRange>("NegxRange")
        .SerializedField<&U::NegyRange>("NegyRange")
        .SerializedField<&U::NegzRange>("NegzRange")
        .SerializedField<&U::allowMove>("allowMove")
        .Message<&U::Start>(Messages::Start)
        .Message<&U::OnBecameVisible>(Messages::OnBecameVisible)
        .Message<&U::OnBecameInvisible>(Messages::OnBecameInvisible)
        .Method<&U::PushWeed>("PushWeed")
        .Method<&U::ResetWhenUnseen>("ResetWhenUnseen");
    DefineClass<TweenRotation360, TweenRotation>(image, "", "TweenRotation360")
        .Method<&TweenRotation360::OnUpdate>("OnUpdate");
    DefineClass<CarCard, Orvex::ScriptBehaviourLayout>(image, "", "CarCard");
    DefineClass<CarPartCard, Orvex::ScriptBehaviourLayout>(image, "", "CarPartCard");
    DefineClass<SingletonMarker, Orvex::ScriptBehaviourLayout>(image, "", "Singleton");
    DefineClass<IOSLogPrinter, Orvex::ScriptBehaviourLayout>(image, "", "IOSLogPrinter");
}

// The splash scene's two drivers and the title screen's build line.
void DefineSplashScripts(Orvex::ManagedImage& image) {
    using L = SplashLoading;
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "SplashLoading")
        .Constructor<&L::Construct>()
        .SerializedField<&L::_logo_2>("_logo_2")
        .SerializedField<&L::_logo_2_HD>("_logo_2_HD")
        .SerializedField<&L::_logoTexture>("_logoTexture")
        .SerializedField<&L::_logoWidth>("_logoWidth")
        .Field<&L::_logoHeight>("_logoHeight")
        .Field<&L::_logoRatioW>("_logoRatioW")
        .Field<&L::_logoRatioH>("_logoRatioH")
        .Field<&L::_x>("_x")
        .Field<&L::_y>("_y")
        .Field<&L::_w>("_w")
        .Field<&L::_h>("_h")
        .Field<&L::_once>("_once")
        .Field<&L::_isHD>("_isHD")
        .Field<&L::_guiColor>("_guiColor")
        .Message<&L::Awake>(Messages::Awake)
        .Message<&L::Update>(Messages::Update)
        .Message<&L::OnGUI>(Messages::OnGUI)
        .Method<&L::StartShow>("StartShow");
    using C = SplashSceneController;
    DefineClass<C, Orvex::ScriptBehaviourLayout>(image, "", "SplashSceneController")
        .Method<&C::instance>("get_instance", kStaticProperty)
        .Message<&C::Awake>(Messages::Awake)
        .Message<&C::Start>(Messages::Start)
        .Message<&C::OnDestroy>(Messages::OnDestroy)
        .Method<&C::OnAwake>("OnAwake")
        .Method<&C::OnStart>("OnStart")
        .Method<&C::LoadInitialScene>("LoadInitialScene")
        .Method<&C::DestroySplash>("DestroySplash");
    using V = BuildVersion;
    DefineClass<V, Orvex::ScriptBehaviourLayout>(image, "", "BuildVersion")
        .Field<&V::version>("version")
        .Message<&V::Start>(Messages::Start)
        .Method<&V::Version>("get_Version", kProperty)
        .Method<&V::ShowVersion>("ShowVersion");
    DefineClass<VUXCrashReport, Orvex::ScriptBehaviourLayout>(image, "", "VUXCrashReport")
        .Method<&VUXCrashReport::GetLastCrash>("GetLastCrash", kScriptMethod | Orvex::kManagedMethodStatic);
}

// The scripts' side of the web view.
void DefineWebMediator(Orvex::ManagedImage& image) {
    using M = WebMediator;
    DefineClass<M, Orvex::ScriptBehaviourLayout>(image, "", "WebMediator")
        .Field<&M::lastRequestedUrl>("lastRequestedUrl")
        .Field<&M::loadRequest>("loadRequest")
        .Field<&M::visibility>("visibility")
        .Field<&M::leftMargin>("leftMargin")
        .Field<&M::topMargin>("topMargin")
        .Field<&M::rightMargin>("rightMargin")
        .Field<&M::bottomMargin>("bottomMargin")
        .Message<&M::Update>(Messages::Update)
        .Message<&M::OnDestroy>(Messages::OnDestroy);
}

// The scene switcher and its loading screen.
void DefineSceneFlow(Orvex::ManagedImage& image) {
    using T = TransitionManager;
    using HideNow = void (T::*)();
    DefineClass<T, Orvex::ScriptBehaviourLayout>(image, "", "TransitionManager")
        .Field<&T::trackScene>("trackScene")
        .Field<&T::levelLoaded>("levelLoaded")
        .Method<&T::GetInstance>("get_instance", kStaticProperty)
        .Message<&T::Awake>(Messages::Awake)
        .Message<&T::OnDestroy>(Messages::OnDestroy)
        .Message<&T::OnLevelWasLoaded>(Messages::OnLevelWasLoaded)
        .Message<&T::Update>(Messages::Update)
        .Method<&T::TransitionInitialToRace>("TransitionInitialToRace")
        .Method<&T::TransitionRaceToMain>("TransitionRaceToMain")
        .Method<&T::TransitionInitialToMain>("TransitionInitialToMain")
        .Method<&T::TransitionMainToInitial>("TransitionMainToInitial")
        .Method<&T::TransitionRaceToInitial>("TransitionRaceToInitial")
        .Method<&T::OnInitialToMainLoadingScreenComplete>("OnInitialToMainLoadingScreenComplete")
        .Method<&T::OnRaceToMainLoadingScreenComplete>("OnRaceToMainLoadingScreenComplete")
        .Method<&T::OnMainToInitialLoadingScreenComplete>("OnMainToInitialLoadingScreenComplete")
        .Method<&T::OnRaceToInitialLoadingScreenComplete>("OnRaceToInitialLoadingScreenComplete")
        .Method<&T::OnMainToRaceLoadingScreenComplete>("OnMainToRaceLoadingScreenComplete")
        .Method<&T::OnInitialToRaceLoadingScreenComplete>("OnInitialToRaceLoadingScreenComplete")
        .Method<&T::LoadLevelFromAssetBundle>("LoadLevelFromAssetBundle")
        .Method<static_cast<HideNow>(&T::HideLoadingScreen)>("HideLoadingScreen")
        .Method<&T::HideLoadingScreenWaitFor>("HideLoadingScreenWaitFor");
    using L = LoadingScreenController;
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "LoadingScreenController")
        .SerializedField<&L::m_goLoadingTip>("m_goLoadingTip")
        .SerializedField<&L::m_goLoadingProgress>("m_goLoadingProgress")
        .SerializedField<&L::m_sldProgressBar>("m_sldProgressBar")
        .SerializedField<&L::m_txCarIcon>("m_txCarIcon")
        .SerializedField<&L::m_lbTips>("m_lbTips")
        .SerializedField<&L::m_lbNewTrackDown>("m_lbNewTrackDown")
        .SerializedField<&L::m_spCarAttribLeft>("m_spCarAttribLeft")
        .SerializedField<&L::m_spCarAttribRight>("m_spCarAttribRight")
        .SerializedField<&L::m_spCarGrade>("m_spCarGrade")
        .SerializedField<&L::m_lbCarName>("m_lbCarName")
        .SerializedField<&L::m_lbCarMaxLv>("m_lbCarMaxLv")
        .SerializedField<&L::m_lbCarAttribLeft>("m_lbCarAttribLeft")
        .SerializedField<&L::m_lbCarAttribRight>("m_lbCarAttribRight")
        .SerializedField<&L::m_lbCarGrade>("m_lbCarGrade")
        .Field<&L::showAllTrackDownloadingTip>("showAllTrackDownloadingTip")
        .SerializedField<&L::goAllTrackProgress>("goAllTrackProgress")
        .Field<&L::progressDelta>("progressDelta")
        .Method<&L::GetInstance>("get_instance", kStaticProperty)
        .Message<&L::Awake>(Messages::Awake)
        .Message<&L::OnDestroy>(Messages::OnDestroy)
        .Method<&L::ShowLoadingProgress>("ShowLoadingProgress")
        .Method<&L::ShowAllTrackDownloadingTips>("ShowAllTrackDownloadingTips")
        .Method<&L::StopShowLoadingTips>("StopShowLoadingTips")
        .Method<&L::HideLoadingScreen>("HideLoadingScreen");
}

// The main scene's screens: the first one and the changes between them.
void DefineMainMenus(Orvex::ManagedImage& image) {
    DefineDelegate<OnPrefabLoaded>(image, "", "OnPrefabLoaded");
    DefineDelegate<OnMenuLoaded>(image, "", "OnMenuLoaded");
    using L = LoadMenuManager;
    DefineClass<L, Orvex::ScriptBehaviourLayout>(image, "", "LoadMenuManager")
        .Constructor<&L::Construct>()
        .Field<&L::goCamera>("goCamera")
        .Field<&L::goBeforeMenu>("goBeforeMenu")
        .Field<&L::goAfterMenu>("goAfterMenu")
        .Field<&L::atBeforeAtlas>("atBeforeAtlas")
        .Field<&L::atBeforeAtlas2>("atBeforeAtlas2")
        .Field<&L::disableScreen>("disableScreen")
        .Field<&L::disableScreen_dark>("disableScreen_dark")
        .Field<&L::m_needDestroy>("m_needDestroy")
        .Message<&L::Start>(Messages::Start)
        .Message<&L::Update>(Messages::Update)
        .Method<&L::ShowLoadingProgress>("ShowLoadingProgress")
        .Method<&L::ShowDarkLoadingProgress>("ShowDarkLoadingProgress")
        .Method<&L::LoadUI>("LoadUI")
        .Method<&L::DestroyBeforeMenu>("DestroyBeforeMenu")
        .Method<&L::ChangePanelsDepth>("ChangePanelsDepth", kScriptMethod | Orvex::kManagedMethodStatic);
    using M = MainMenuManager;
    DefineClass<M, Orvex::ScriptBehaviourLayout>(image, "", "MainMenuManager")
        .SerializedField<&M::goCamera>("goCamera")
        .Field<&M::uiHelp>("uiHelp")
        .Message<&M::Awake>(Messages::Awake)
        .Message<&M::Start>(Messages::Start)
        .Message<&M::Update>(Messages::Update)
        .Message<&M::OnApplicationPause>(Messages::OnApplicationPause)
        .Method<&M::LoadUI>("LoadUI")
        .Method<&M::OnTutorialSkipComplete>("OnTutorialSkipComplete")
        .Method<&M::OnStageInfo>("OnStageInfo")
        .Method<&M::OnMissionClick>("OnMissionClick")
        .Method<&M::OnMainClick>("OnMainClick")
        .Method<&M::OnMainReloading>("OnMainReloading")
        .Method<&M::OnGarageClick>("OnGarageClick")
        .Method<&M::EnableTouch>("EnableTouch", kScriptMethod | Orvex::kManagedMethodStatic);
    using K = LockerManager;
    DefineClass<K, Orvex::ScriptBehaviourLayout>(image, "", "LockerManager")
        .Message<&K::Start>(Messages::Start)
        .Message<&K::Update>(Messages::Update)
        .Method<&K::StartLockerMove>("StartLockerMove");
}

// The interface camera's size, which scenes set once.
void DefineCameraSetting(Orvex::ManagedImage& image) {
    DefineClass<OrthographyCamSetting, Orvex::ScriptBehaviourLayout>(image, "", "OrthographyCamSetting")
        .Message<&OrthographyCamSetting::Awake>(Messages::Awake);
}

// The game's own classes have no namespace.
void DefineStartupScripts(Orvex::ManagedImage& image) {
    DefineDelegate<OnDownloadComplete>(image, "", "OnDownloadComplete");
    DefineDelegate<OnLanguageComplete>(image, "", "OnLanguageComplete");
    DefineClass<WWWDownloader, Orvex::ScriptBehaviourLayout>(image, "", "WWWDownloader")
        .Field<&WWWDownloader::currentLanguage>("currentLanguage")
        .Method<&WWWDownloader::GetInstance>("get_instance", kScriptMethod | Orvex::kManagedMethodSpecialName)
        .Message<&WWWDownloader::Awake>(Messages::Awake)
        .Method<&WWWDownloader::StoreLanguageText>("StoreLanguageText");
    DefineClass<BundleDataClass, Orvex::ManagedObject>(image, "", "BundleData",
                                                       Orvex::kManagedTypePublic | Orvex::kManagedTypeSealed)
        .Method<&BundleData::OnLanguageDownloaded>("OnLanguageDownloaded");
    DefineDialogClasses(image, "");
    DefineBundleManager(image);
    DefineGameManager(image);
    using N = InitialPlayerInfo;
    DefineClass<N, Orvex::ScriptBehaviourLayout>(image, "", "InitialPlayerInfo")
        .SerializedField<&N::uiPlayerNickName>("uiPlayerNickName")
        .SerializedField<&N::inputNickName>("inputNickName")
        .SerializedField<&N::labelNickNameWarning>("labelNickNameWarning")
        .SerializedField<&N::labelNickName>("labelNickName")
        .Field<&N::enabledClick>("enabledClick")
        .Field<&N::nickNameText>("nickNameText")
        .Message<&N::Start>(Messages::Start)
        .Method<&N::InitValue>("InitValue")
        .Method<&N::SetPlayerNickName>("SetPlayerNickName")
        .Method<&N::SetPlayerRegistor>("SetPlayerRegistor")
        .Method<&N::OnNickNameAnswer>("OnNickNameAnswer")
        .Method<&N::OnRegisterAnswer>("OnRegisterAnswer");
    DefineHubScripts(image, "");
    DefineGameSettings(image);
    DefineSharedBehaviours(image);
    DefineScreenControllerLayout(image);
    DefineSceneBehaviours(image);
    DefineSplashScripts(image);
    DefineWebMediator(image);
    DefineSceneFlow(image);
    DefineMainMenus(image);
    DefineCameraSetting(image);
    // The sounds and the test bed.
    DefineSoundScripts(image);
    DefineTestBedScripts(image);
}

} // namespace

void RegisterStartupScripts() {
    // The completions keep their closures in the kit's classes; the start-up's classes hold the
    // widget kit's and the data store's, whose assemblies come first.
    RegisterKitAssembly();
    RegisterUIScripts();
    RegisterDataScripts();
    InstallHubStartupCalls();
    Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-Startup", kStartupAssemblyName,
                                                      &DefineStartupScripts);
}

} // namespace Game
