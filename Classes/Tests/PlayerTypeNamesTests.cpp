// The player links every engine area into one program, where two classes of one name in one
// namespace are one class to the linker: the reads of the physics' colliders and of a human's
// collider array took one another's transfer functions, whichever the link kept, and wrote past
// the objects they read into. This file includes both areas' headers, so such a pair fails its
// compile.
#include "Runtime/Animation/Runtime/Human.h"
#include "Runtime/Dynamics/Collider.h"
#include <gtest/gtest.h>
#include <type_traits>

namespace PlayerTypeNamesTests {

TEST(PlayerAreas, TheHumansCollidersAreNotThePhysicsColliders) {
    EXPECT_TRUE((std::is_base_of_v<Orvex::Component, Orvex::Collider>));
    EXPECT_FALSE((std::is_base_of_v<Orvex::Component, Orvex::HumanCollider>));
    EXPECT_EQ(sizeof(Orvex::HumanCollider), 80u);
}

} // namespace PlayerTypeNamesTests
