// Assets/shop/Tests/GachaAnimationHandlerTests.cpp
// The relay as an animation's events reach it: each event runs its own handlers, in the order they
// were attached, and an event nobody listens to does nothing.
#include "Assets/data/Tests/DataStoreScene.h"
#include "Assets/shop/GachaAnimationHandler.h"
#include "Assets/shop/ShopScripts.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"

#include <string>

namespace Game {
namespace {

class GachaRelayTest : public DataStoreTest {
protected:
    GachaRelayTest() { RegisterShopScripts(); }

    static GachaAnimationHandler* NewRelay() {
        return static_cast<GachaAnimationHandler*>(
            Orvex::ManagedHeap::NewObject(Orvex::ManagedTypeArgument<GachaAnimationHandler>::s_Class));
    }
};

TEST_F(GachaRelayTest, EndEventsRunTheirHandlersInAttachmentOrder) {
    GachaAnimationHandler* relay = NewRelay();
    ASSERT_NE(relay, nullptr);
    relay->OnStopAnimation();
    relay->OnStopParticle();

    std::string runs;
    std::string* note = &runs;
    relay->add_stopAnimation(
        MakeDelegate<GachaAnimationHandler::StopAnimation>([note] { *note += "first "; }));
    relay->add_stopAnimation(
        MakeDelegate<GachaAnimationHandler::StopAnimation>([note] { *note += "second "; }));
    relay->add_stopParticle(
        MakeDelegate<GachaAnimationHandler::StopParticle>([note] { *note += "particle "; }));
    relay->OnStartAnimation();
    EXPECT_EQ(runs, "");
    relay->OnStopAnimation();
    EXPECT_EQ(runs, "first second ");
    relay->OnStopParticle();
    EXPECT_EQ(runs, "first second particle ");
}

} // namespace
} // namespace Game
