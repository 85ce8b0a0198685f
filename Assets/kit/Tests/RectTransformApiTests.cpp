// Assets/kit/Tests/RectTransformApiTests.cpp
// Drivers subscribe kit delegates to the rect transforms' re-apply event through the typed API; the
// engine raises it by name with the rect transform that needs its driven values again.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/RectTransform.h"
#include "Platform/ManagedRuntime/ManagedException.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ObjectDestruction.h"
#include "Runtime/Testing/ConsoleCapture.h"
#include "Runtime/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <string>

namespace Game::KitTests {
namespace RectTransformApiTests {
namespace {

using namespace Orvex;
using OrvexEngine::ReapplyDrivenProperties;
using OrvexEngine::RectTransform;

struct Reapply : Delegate<void(RectTransform)> {
    using Layout = ManagedDelegate;
    static constexpr const char* kClassName = "RectTransform/ReapplyDrivenProperties";
};

// A rect transform on an active object, and the kit's delegates of the event's class.
struct RectObject {
    RectObject() {
        OrvexEngine::ManagedClassOf<Reapply>();
        object = static_cast<GameObject*>(
            Object::Produce(GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        std::string error;
        rect = static_cast<UI::RectTransform*>(
            object->ProduceAndAttachComponent(UI::RectTransform::kClassID, error));
        object->Activate();
    }
    ~RectObject() { DestroyObjectHighLevel(object, true); }
    RectObject(const RectObject&) = delete;
    RectObject& operator=(const RectObject&) = delete;
    GameObject* object;
    UI::RectTransform* rect;
};

TEST(RectTransformApi, DriversHearTheRectTransformToReapplyUntilTheyUnsubscribe) {
    KitScene scene;
    RectObject element;
    int32_t heard = 0;
    int32_t* count = &heard;
    EngineObjectLayout* driven = nullptr;
    EngineObjectLayout** seen = &driven;
    auto* driver = static_cast<ReapplyDrivenProperties*>(
        static_cast<ManagedDelegate*>(MakeDelegate<Reapply>([count, seen](RectTransform rect) {
            ++*count;
            *seen = rect.GetLayout();
        })));
    RectTransform::add_reapplyDrivenProperties(driver);
    element.rect->InvokeReapplyDrivenProperties();
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(driven, reinterpret_cast<EngineObjectLayout*>(GetOrCreateScriptingObject(element.rect)));
    RectTransform::remove_reapplyDrivenProperties(driver);
    element.rect->InvokeReapplyDrivenProperties();
    EXPECT_EQ(heard, 1) << "unsubscribed";
}

// The engine logs a driver's exception and goes on; the next raise reaches the drivers again.
TEST(RectTransformApi, ADriversExceptionIsLoggedAndTheEngineGoesOn) {
    KitScene scene;
    RectObject element;
    int32_t heard = 0;
    int32_t* count = &heard;
    auto* failing = static_cast<ReapplyDrivenProperties*>(
        static_cast<ManagedDelegate*>(MakeDelegate<Reapply>([count](RectTransform) {
            ++*count;
            RaiseManagedException(ManagedException::NewCore(kCoreArgumentException, "refused"));
        })));
    RectTransform::add_reapplyDrivenProperties(failing);
    {
        ConsoleCapture console;
        element.rect->InvokeReapplyDrivenProperties();
        EXPECT_NE(console.GetText().find("refused"), std::string::npos) << console.GetText();
    }
    element.rect->InvokeReapplyDrivenProperties();
    RectTransform::remove_reapplyDrivenProperties(failing);
    EXPECT_EQ(heard, 2);
}

} // namespace
} // namespace RectTransformApiTests
} // namespace Game::KitTests
