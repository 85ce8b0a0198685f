// Assets/garage_data/GarageDataScripts.cpp
#include "Assets/garage_data/GarageDataScripts.h"

#include "Assets/data/DataManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataScripts.h"
#include "Assets/data/MissionDataManager.h"
#include "Assets/garage_data/CarDetailInfoScrollItemTrigger.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleAreaDoors.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// The store's questions answered by the manager; it is made at the first question.
class GarageDoor : public IGarageDataManager {
public:
    // Asks a static rule, so it needs no manager instance. Like the other questions here, it
    // narrows the number to 16 bits before passing it on.
    bool IsExpCard(int32_t cardNo) override { return GarageDataManager::IsExpCard(static_cast<int16_t>(cardNo)); }
    // A manager that cannot be had reads as "no such card": false here, and 0 or null in the two
    // lookups below.
    bool IsValidCarCard(int32_t cardNo) override {
        GarageDataManager* manager = GarageDataManager::get_instance();
        return manager != nullptr && manager->IsValidCarCard(static_cast<int16_t>(cardNo));
    }
    int32_t GetCarCardCount(int32_t cardNo) override {
        GarageDataManager* manager = GarageDataManager::get_instance();
        return manager != nullptr ? manager->GetCarCardCount(static_cast<int16_t>(cardNo)) : 0;
    }
    std::shared_ptr<brask::protocol::game_car_info> GetGameCarInfo(int32_t carNo) override {
        GarageDataManager* manager = GarageDataManager::get_instance();
        return manager != nullptr ? manager->GetGameCarInfo(static_cast<int16_t>(carNo)) : nullptr;
    }
    std::string GetCarName(int32_t carNo) override { return GarageDataManager::GetCarName(static_cast<int16_t>(carNo)); }
    // The getter and setter share the manager's static field, so a value set through the door is
    // seen by code that reads the field directly, and no instance is needed.
    int16_t targetEffectCarNo() override { return GarageDataManager::targetEffectCarNo; }
    void targetEffectCarNo(int16_t carNo) override { GarageDataManager::targetEffectCarNo = carNo; }
};

// The registry is handed this object's address, so it has to be a single object that lasts as long
// as the program.
GarageDoor g_Door;

// Compares addresses, so another implementation installed in its place counts as not installed.
bool IsDoorInstalled() {
    return Orvex::FindModuleInterface<IGarageDataManager>() == &g_Door;
}
// Pairs a readable name with the check, so whoever walks the list can say which door is absent.
const Orvex::ModuleDoor kDoors[] = {{"the garage's car and card questions (IGarageDataManager)", &IsDoorInstalled}};

// Handed to RegisterImage as a function pointer; it fills the image with the types of this
// assembly.
void DefineGarageScripts(Orvex::ManagedImage& image) {
    using G = GarageDataManager;
    // The quoted name is what the type is registered under, while the template argument picks the
    // C++ type. Renaming the C++ side must leave the string alone, or lookups by name would miss
    // it.
    DefineClass<CardGainDic, NativeBox>(image, kGarageNamespace, "CardGainDic", Orvex::kManagedTypeSealed);
    DefineDelegate<ChangeTitleCarSuccess>(image, kGarageNamespace, "ChangeTitleCarSuccess");
    DefineDelegate<OverLimitResultSuccess>(image, kGarageNamespace, "OverLimitResultSuccess");
    DefineDelegate<BreakResultSuccess>(image, kGarageNamespace, "BreakResultSuccess");
    DefineDelegate<SellCardSuccess>(image, kGarageNamespace, "SellCardSuccess");
    DefineDelegate<BuildCardSuccess>(image, kGarageNamespace, "BuildCardSuccess");
    DefineDelegate<ChargeGasolineSuccess>(image, kGarageNamespace, "ChargeGasolineSuccess");
    DefineDelegate<TuningResultSuccess>(image, kGarageNamespace, "TuningResultSuccess");
    DefineDelegate<CompoundResultSuccess>(image, kGarageNamespace, "CompoundResultSuccess");
    using T = CarDetailInfoScrollItemTrigger;
    // The three values are declared as serialized fields, unlike the manager's plain ones below,
    // and the click handler is registered by name alongside them.
    DefineClass<T, Orvex::ScriptBehaviourLayout>(image, kGarageNamespace, "CarDetailInfoScrollItemTrigger")
        .SerializedField<&T::carNo>("carNo")
        .SerializedField<&T::carLv>("carLv")
        .SerializedField<&T::type>("type")
        .Method<&T::OnCarIconClicked>("OnCarIconClicked");
    // Each result event declared above has its field here, next to the manager's state. A new
    // event needs both its delegate and its field line.
    DefineClass<G, Orvex::ManagedObject>(image, kGarageNamespace, "GarageDataManager")
        .Field<&G::dataMan>("dataMan")
        .Field<&G::mCollectionCarFromGacha>("mCollectionCarFromGacha")
        .Field<&G::breakTargetCarNo>("breakTargetCarNo")
        .Field<&G::mIsUniqueCard>("mIsUniqueCard")
        .Field<&G::changeTitleCarSuccess>("changeTitleCarSuccess")
        .Field<&G::overLimitResultSuccess>("overLimitResultSuccess")
        .Field<&G::breakResultSuccess>("breakResultSuccess")
        .Field<&G::sellCardSuccess>("sellCardSuccess")
        .Field<&G::buildCardSuccess>("buildCardSuccess")
        .Field<&G::chargeGasolineSuccess>("chargeGasolineSuccess")
        .Field<&G::tuningResultSuccess>("tuningResultSuccess")
        .Field<&G::compoundResultSuccess>("compoundResultSuccess")
        .Field<&G::errorResult>("errorResult")
        .Field<&G::m_State>("m_State")
        .Finalizer<&G::Finalize>();
}

} // namespace

void RegisterGarageDataScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    // An assembly that already opens is left as it is, which lets this function be called again
    // without registering the image twice.
    if (domain->OpenAssembly(kGarageAssemblyName) == nullptr) {
        // The data assembly goes in first, and only if nobody has registered it yet.
        if (domain->OpenAssembly(kDataAssemblyName) == nullptr)
            RegisterDataScripts();
        domain->RegisterImage("Assembly-Garage", kGarageAssemblyName, &DefineGarageScripts);
    }
    // Stands outside the check on purpose of order: the door is installed on each call, even when
    // the assembly was already there. Repeating it hands over the same address.
    Orvex::InstallModuleInterface<IGarageDataManager>(&g_Door);
}

const Orvex::ModuleAreaDoors& GetGarageDataDoors() {
    // Built at the first call and kept from then on, so the returned reference stays valid for
    // callers that hold it.
    static const Orvex::ModuleAreaDoors area{"the garage data", kDoors};
    return area;
}

} // namespace Game
