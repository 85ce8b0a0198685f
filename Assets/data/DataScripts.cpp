// Assets/data/DataScripts.cpp
#include "Assets/data/DataScripts.h"

#include "Assets/data/BatteryManager.h"
#include "Assets/data/CarPrefabData.h"
#include "Assets/data/CarShader.h"
#include "Assets/data/ClanManager.h"
#include "Assets/data/ColorManager.h"
#include "Assets/data/CrewDataManager.h"
#include "Assets/data/CupManager.h"
#include "Assets/data/DataManager.h"
#include "Assets/data/ExpertCupManager.h"
#include "Assets/data/FriendDataManager.h"
#include "Assets/data/LeagueManager.h"
#include "Assets/data/MessageDataManager.h"
#include "Assets/data/MiniMapData.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/data/PlayerDataManager.h"
#include "Assets/data/PracticeManager.h"
#include "Assets/data/StageManager.h"
#include "Assets/data/UnitAlphaColorChange.h"
#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

// Describes the data classes to the managed runtime: each definition pairs a registered name with
// a native member or function. RegisterDataScripts hands the domain a pointer to
// DefineDataScripts, which defines the store component, the plain managers and their delegates,
// and calls the mailbox and race scene helpers on the way. The member pointers are checked by the
// compiler but the name strings are not, so a rename has to change both. The flags below mark a
// constructor, which managed metadata requires to be both special-name and runtime-special-name.
constexpr uint32_t kConstructor =
    kScriptMethod | Orvex::kManagedMethodSpecialName | Orvex::kManagedMethodRuntimeSpecialName;

// The race scenes' setting components and the car prefabs' data, filled by their scenes.
void DefineRaceSceneScripts(Orvex::ManagedImage& image) {
    // Data only: no message is registered, so the runtime never calls into this class and other
    // code reads what the scene filled in. The registered names repeat the members' spelling
    // exactly, wheelReerLeft and wheelReerRight included.
    DefineClass<CarPrefabData, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "CarPrefabData")
        .SerializedField<&CarPrefabData::carName>("carName")
        .SerializedField<&CarPrefabData::engineSound>("engineSound")
        .SerializedField<&CarPrefabData::beamLeft>("beamLeft")
        .SerializedField<&CarPrefabData::beamRight>("beamRight")
        .SerializedField<&CarPrefabData::steerPivotLeft>("steerPivotLeft")
        .SerializedField<&CarPrefabData::steerPivotRight>("steerPivotRight")
        .SerializedField<&CarPrefabData::wheelReerLeft>("wheelReerLeft")
        .SerializedField<&CarPrefabData::wheelReerRight>("wheelReerRight");
    // Has a constructor of its own besides Start and Update, registered under the metadata name
    // ".ctor" with the constructor flags; as an ordinary method it would not count as one.
    DefineClass<CarShader, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "CarShader")
        .SerializedField<&CarShader::_CustomAmbientLight>("_CustomAmbientLight")
        .SerializedField<&CarShader::_Shininess>("_Shininess")
        .SerializedField<&CarShader::_MaximumCrashTime>("_MaximumCrashTime")
        .Method<&CarShader::Construct>(".ctor", kConstructor)
        .Message<&CarShader::Start>(Messages::Start)
        .Message<&CarShader::Update>(Messages::Update);
    // All five fields are serialized, so the scene supplies the marker settings that Start and
    // Update work with.
    DefineClass<MiniMapData, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "MiniMapData")
        .SerializedField<&MiniMapData::MarkerMapOrientation>("MarkerMapOrientation")
        .SerializedField<&MiniMapData::MarkerBasis>("MarkerBasis")
        .SerializedField<&MiniMapData::MarkerDirectionAngle>("MarkerDirectionAngle")
        .SerializedField<&MiniMapData::DirectionOffset>("DirectionOffset")
        .SerializedField<&MiniMapData::DirectionOffsetReverse>("DirectionOffsetReverse")
        .Message<&MiniMapData::Start>(Messages::Start)
        .Message<&MiniMapData::Update>(Messages::Update);
    // No field is registered, so nothing of this component's state is visible to the runtime or
    // comes from the scene.
    DefineClass<ColorManager, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "ColorManager")
        .Message<&ColorManager::Start>(Messages::Start)
        .Message<&ColorManager::Update>(Messages::Update);
    // Registers Start but no Update, so the runtime gives it no call per frame. Like CarShader it
    // brings its own constructor.
    DefineClass<UnitAlphaColorChange, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "UnitAlphaColorChange")
        .SerializedField<&UnitAlphaColorChange::mainColor>("mainColor")
        .Method<&UnitAlphaColorChange::Construct>(".ctor", kConstructor)
        .Message<&UnitAlphaColorChange::Start>(Messages::Start);
    // The race set-up comes from the scene through these seven serialized fields. Both Awake and
    // Start are registered, so a step moved from one to the other runs at a different time.
    DefineClass<PracticeManager, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "PracticeManager")
        .SerializedField<&PracticeManager::isBlueToothGame>("isBlueToothGame")
        .SerializedField<&PracticeManager::trackNo>("trackNo")
        .SerializedField<&PracticeManager::lapCnt>("lapCnt")
        .SerializedField<&PracticeManager::weather>("weather")
        .SerializedField<&PracticeManager::road>("road")
        .SerializedField<&PracticeManager::obstacle>("obstacle")
        .SerializedField<&PracticeManager::direction>("direction")
        .Message<&PracticeManager::Awake>(Messages::Awake)
        .Message<&PracticeManager::Start>(Messages::Start);
}

// The mailbox manager with its events; the error event is the mission manager's delegate.
void DefineMailboxScripts(Orvex::ManagedImage& image) {
    // Sealed and registered without fields: managed code gets a named type to hold, while the
    // contents stay on the native side of the box.
    DefineClass<MessageItemInfo, NativeBox>(image, kDataNamespace, "MessageItemInfo", Orvex::kManagedTypeSealed);
    // The three success delegates are defined ahead of the manager whose event fields hold them; a
    // new event needs its delegate here and its field below.
    DefineDelegate<MessageBoxInfoResultSuccess>(image, kDataNamespace, "MessageBoxInfoResultSuccess");
    DefineDelegate<MessageBoxReadResultSuccess>(image, kDataNamespace, "MessageBoxReadResultSuccess");
    DefineDelegate<MessageBoxReadAllResultSuccess>(image, kDataNamespace, "MessageBoxReadAllResultSuccess");
    // errorResult needs the ErrorResult delegate, which DefineDataScripts defines before it calls
    // this function. The finalizer goes with m_State: each class here that registers an m_State
    // field registers a finalizer too.
    DefineClass<MessageDataManager, Orvex::ManagedObject>(image, kDataNamespace, "MessageDataManager")
        .Field<&MessageDataManager::dataMan>("dataMan")
        .Field<&MessageDataManager::messageBoxInfoResultSuccess>("messageBoxInfoResultSuccess")
        .Field<&MessageDataManager::messageBoxReadResultSuccess>("messageBoxReadResultSuccess")
        .Field<&MessageDataManager::messageBoxReadAllResultSuccess>("messageBoxReadAllResultSuccess")
        .Field<&MessageDataManager::errorResult>("errorResult")
        .Field<&MessageDataManager::m_State>("m_State")
        .Finalizer<&MessageDataManager::Finalize>();
}

void DefineDataScripts(Orvex::ManagedImage& image) {
    // Only Awake and OnDestroy are messages; OnAwake is reached from Awake natively and so is not
    // registered. The two manager links are plain object fields, which lets this class be defined
    // before the manager classes that refer back to it.
    DefineClass<DataManager, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "DataManager")
        .Field<&DataManager::playerManager>("playerManager")
        .Field<&DataManager::missionManager>("missionManager")
        .Field<&DataManager::m_Store>("m_Store")
        .Message<&DataManager::Awake>(Messages::Awake)
        .Message<&DataManager::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&DataManager::Finalize>();
    // A plain object rather than a component: it receives no messages and is made by the
    // GetInstance call in DataManager::OnAwake. With no m_State field it registers no finalizer
    // either.
    DefineClass<PlayerDataManager, Orvex::ManagedObject>(image, kDataNamespace, "PlayerDataManager")
        .Field<&PlayerDataManager::store>("store")
        .Field<&PlayerDataManager::playerClanValue>("playerClanValue")
        .Field<&PlayerDataManager::lastRaceResultValue>("lastRaceResultValue")
        .Field<&PlayerDataManager::game_league_progress>("game_league_progress")
        .Field<&PlayerDataManager::game_cup_progress>("game_cup_progress")
        .Field<&PlayerDataManager::game_clan_progress>("game_clan_progress")
        .Field<&PlayerDataManager::old_gameLeagueProgress>("old_gameLeagueProgress")
        .Field<&PlayerDataManager::old_gameCupProgress>("old_gameCupProgress")
        .Field<&PlayerDataManager::old_gameClanProgress>("old_gameClanProgress")
        .Field<&PlayerDataManager::bonusCoinPercentage>("bonusCoinPercentage")
        .Field<&PlayerDataManager::maxClanMissionNo>("maxClanMissionNo");
    // These two serve MissionDataManager's event fields below, and ErrorResult is used by the
    // mailbox manager as well, so both stay above those definitions.
    DefineDelegate<RefreshMissionDataSuccess>(image, kDataNamespace, "RefreshMissionDataSuccess");
    DefineDelegate<ErrorResult>(image, kDataNamespace, "ErrorResult");
    DefineDelegate<LoadInvitePlayerMirvenHub>(image, kDataNamespace, "LoadInvitePlayerMirvenHub");
    DefineDelegate<FailLoadInvitePlayer>(image, kDataNamespace, "FailLoadInvitePlayer");
    DefineDelegate<FriendDataManager::LoadFriendListSuccess>(image, kDataNamespace, "LoadFriendListSuccess");
    DefineDelegate<FriendDataManager::LoadContactListSuccess>(image, kDataNamespace, "LoadContactListSuccess");
    DefineDelegate<FriendDataManager::GetStoreURLSuccess>(image, kDataNamespace, "GetStoreURLSuccess");
    DefineDelegate<FriendDataManager::InviteSMSSuccess>(image, kDataNamespace, "InviteSMSSuccess");
    // Registered under a name other than its C++ one, because "ErrorResult" in the same namespace
    // already belongs to the mission manager's delegate above.
    DefineDelegate<FriendDataManager::ErrorResult>(image, kDataNamespace, "FriendErrorResult");
    DefineClass<MissionDataManager, Orvex::ManagedObject>(image, kDataNamespace, "MissionDataManager")
        .Field<&MissionDataManager::store>("store")
        .Field<&MissionDataManager::refreshMissionDataSuccess>("refreshMissionDataSuccess")
        .Field<&MissionDataManager::errorResult>("errorResult");
    // Called after ErrorResult is defined, since the mailbox manager's error field has that
    // delegate's type.
    DefineMailboxScripts(image);
    // The crew numbers and scout values are registered one by one, while the rest of the state
    // sits behind m_State and is given up in Finalize.
    DefineClass<CrewDataManager, Orvex::ManagedObject>(image, kDataNamespace, "CrewDataManager")
        .Field<&CrewDataManager::store>("store")
        .Field<&CrewDataManager::myDriverNo>("myDriverNo")
        .Field<&CrewDataManager::myMechanicNo>("myMechanicNo")
        .Field<&CrewDataManager::myEngineerNo>("myEngineerNo")
        .Field<&CrewDataManager::myManagerNo>("myManagerNo")
        .Field<&CrewDataManager::changeTargetCrewJob>("changeTargetCrewJob")
        .Field<&CrewDataManager::scoutType>("scoutType")
        .Field<&CrewDataManager::scoutBonus>("scoutBonus")
        .Field<&CrewDataManager::absorbedCrewNo>("absorbedCrewNo")
        .Field<&CrewDataManager::scoutedCrewNo>("scoutedCrewNo")
        .Field<&CrewDataManager::m_State>("m_State")
        .Finalizer<&CrewDataManager::Finalize>();
    // Only the type's name is registered: there is no field, message or finalizer, so a member
    // added to the class stays unknown to the runtime until it is listed here.
    DefineClass<BatteryManager, Orvex::ManagedObject>(image, kDataNamespace, "BatteryManager");
    DefineClass<StageManager, Orvex::ManagedObject>(image, kDataNamespace, "StageManager")
        .Field<&StageManager::m_State>("m_State")
        .Finalizer<&StageManager::Finalize>();
    DefineDelegate<ReloadComplete>(image, kDataNamespace, "ReloadComplete");
    DefineClass<LeagueManager, Orvex::ManagedObject>(image, kDataNamespace, "LeagueManager")
        .Field<&LeagueManager::m_State>("m_State")
        .Finalizer<&LeagueManager::Finalize>();
    // Unlike the league manager above, this one is a component, so it has Awake and OnDestroy
    // messages in addition to the finalizer.
    DefineClass<CupManager, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "CupManager")
        .Field<&CupManager::m_State>("m_State")
        .Message<&CupManager::Awake>(Messages::Awake)
        .Message<&CupManager::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&CupManager::Finalize>();
    // isExpertCup is the one serialized field among the managers in this function: the scene
    // decides it, whereas m_State is a plain field that is not loaded from there.
    DefineClass<ExpertCupManager, Orvex::ScriptBehaviourLayout>(image, kDataNamespace, "ExpertCupManager")
        .SerializedField<&ExpertCupManager::isExpertCup>("isExpertCup")
        .Field<&ExpertCupManager::m_State>("m_State")
        .Message<&ExpertCupManager::Awake>(Messages::Awake)
        .Message<&ExpertCupManager::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&ExpertCupManager::Finalize>();
    // The two timeline flags are registered beside m_State and not inside it, so they are fields
    // of the managed object itself.
    DefineClass<ClanManager, Orvex::ManagedObject>(image, kDataNamespace, "ClanManager")
        .Field<&ClanManager::m_State>("m_State")
        .Field<&ClanManager::timeLineInitialized>("timeLineInitialized")
        .Field<&ClanManager::timeLineInitializing>("timeLineInitializing")
        .Finalizer<&ClanManager::Finalize>();
    DefineRaceSceneScripts(image);
}

} // namespace

// The runtime must already have its domain, because the result of GetDomain is used unchecked.
void RegisterDataScripts() {
    // The kit's image is registered first, so the domain knows it before this one can be opened.
    RegisterKitAssembly();
    // The image name goes without the extension, and the file name constant carries ".dll".
    Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-Data", kDataAssemblyName, &DefineDataScripts);
}

} // namespace Game
