// Assets/kit/Tests/OrvexEventApiTests.cpp
// Game code adds kit delegates to the engine's serializable events through the typed API, and
// invoking the event calls them with its argument until they are removed.
#include "Assets/kit/Delegate.h"
#include "Assets/kit/Tests/KitScene.h"
#include "OrvexEngine/Api/OrvexEvent.h"
#include "OrvexEngine/GameObjectClass.h"
#include "OrvexEngine/OrvexEventClasses.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <gtest/gtest.h>

namespace Game::KitTests {
namespace OrvexEventApiTests {
namespace {

using namespace Orvex;
using OrvexEngine::Events::OrvexEvent;
using OrvexEngine::Events::OrvexEventOf;

// Neither delegate type names a managed class, so the test gives each one its class before it
// makes a delegate of it.
struct Heard : Delegate<void()> {};
struct FloatHeard : Delegate<void(float)> {};

TEST(OrvexEventApi, KitDelegatesHearTheEventsArgumentUntilRemoved) {
    KitScene scene;
    ManagedClass* single = GetCoreClass(kCoreSingle);
    // The event and its listener are both closed over the same float class, so the argument types
    // agree.
    ManagedTypeArgument<FloatHeard>::s_Class = GetGenericOrvexActionClass()->MakeGenericInstance(single);
    ManagedTypeArgument<Heard>::s_Class = GetOrvexActionClass();
    auto* layout = static_cast<OrvexEventLayout*>(
        ManagedHeap::NewObject(GetGenericOrvexEventClass()->MakeGenericInstance(single)));
    // The object is allocated first and constructed here, before the typed handle wraps it.
    layout->ConstructOne();
    const OrvexEventOf<float> changed(layout);
    float sum = 0.0f;
    // The lambda copies this pointer, so its additions reach the local sum, which must outlive the
    // last Invoke.
    float* total = &sum;
    FloatHeard* listener = MakeDelegate<FloatHeard>([total](float value) { *total += value; });
    changed.AddListener(listener);
    changed.Invoke(0.5f);
    changed.Invoke(0.25f);
    // Removal takes the same delegate that was added, hence the variable.
    changed.RemoveListener(listener);
    changed.Invoke(8.0f);
    // 0.5 and 0.25 add up exactly in binary, so a plain comparison holds; had the removed listener
    // still heard 8, the sum would be 8.75.
    EXPECT_EQ(sum, 0.75f);

    // The event without an argument comes from New, which needs no generic class made by hand.
    const OrvexEvent clicked = OrvexEvent::New();
    int32_t clicks = 0;
    int32_t* counted = &clicks;
    clicked.AddListener(MakeDelegate<Heard>([counted] { ++*counted; }));
    clicked.Invoke();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace OrvexEventApiTests
} // namespace Game::KitTests
