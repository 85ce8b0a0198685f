// Assets/garage_data/GarageDataScripts.cpp
#include "Assets/garage_data/GarageDataScripts.h"

#include "Assets/data/DataDoors.h"
#include "Assets/data/DataScripts.h"
#include "Assets/garage_data/GarageDataManager.h"
#include "Assets/kit/ScriptClass.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"

namespace Game {
namespace {

// The store's questions answered by the manager; it is made at the first question.
class GarageDoor : public IGarageDataManager {
public:
    bool IsExpCard(int32_t cardNo) override { return GarageDataManager::IsExpCard(static_cast<int16_t>(cardNo)); }
    bool IsValidCarCard(int32_t cardNo) override {
        GarageDataManager* manager = GarageDataManager::get_instance();
        return manager != nullptr && manager->IsValidCarCard(static_cast<int16_t>(cardNo));
    }
    int32_t GetCarCardCount(int32_t cardNo) override {
        GarageDataManager* manager = GarageDataManager::get_instance();
        return manager != nullptr ? manager->GetCarCardCount(static_cast<int16_t>(cardNo)) : 0;
    }
    int16_t targetEffectCarNo() override { return GarageDataManager::targetEffectCarNo; }
    void targetEffectCarNo(int16_t carNo) override { GarageDataManager::targetEffectCarNo = carNo; }
};

GarageDoor g_Door;

void DefineGarageScripts(Orvex::ManagedImage& image) {
    DefineClass<GarageDataManager, Orvex::ManagedObject>(image, kGarageNamespace, "GarageDataManager")
        .Field<&GarageDataManager::dataMan>("dataMan");
}

} // namespace

void RegisterGarageDataScripts() {
    Orvex::ManagedDomain* domain = Orvex::ManagedRuntime::GetDomain();
    if (domain->OpenAssembly(kGarageAssemblyName) == nullptr) {
        if (domain->OpenAssembly(kDataAssemblyName) == nullptr)
            RegisterDataScripts();
        domain->RegisterImage("Assembly-Garage", kGarageAssemblyName, &DefineGarageScripts);
    }
    Orvex::InstallModuleInterface<IGarageDataManager>(&g_Door);
}

} // namespace Game
