#include "Runtime/Core/Utilities/CallbackArray.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

std::string g_Calls;

template <char Name>
void Record() {
    g_Calls += Name;
}

class CallbackArrayTest : public testing::Test {
protected:
    void SetUp() override { g_Calls.clear(); }
    CallbackArray m_Array;
};

TEST_F(CallbackArrayTest, InvokesInRegistrationOrderAndDropsTheSeventh) {
    m_Array.Register(&Record<'1'>);
    m_Array.Register(&Record<'2'>);
    m_Array.Register(&Record<'3'>);
    m_Array.Register(&Record<'4'>);
    m_Array.Register(&Record<'5'>);
    m_Array.Register(&Record<'6'>);
    m_Array.Register(&Record<'7'>);
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "123456");
}

TEST_F(CallbackArrayTest, UnregisterClearsEveryCopyOfTheFunction) {
    m_Array.Register(&Record<'a'>);
    m_Array.Register(&Record<'b'>);
    m_Array.Register(&Record<'a'>);
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "aba");
    g_Calls.clear();
    m_Array.Unregister(&Record<'a'>);
    m_Array.Unregister(&Record<'z'>);
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "b");
}

TEST_F(CallbackArrayTest, RegistrationTakesTheLowestFreedSlot) {
    m_Array.Register(&Record<'0'>);
    m_Array.Register(&Record<'1'>);
    m_Array.Register(&Record<'2'>);
    m_Array.Register(&Record<'3'>);
    m_Array.Register(&Record<'4'>);
    m_Array.Register(&Record<'5'>);
    m_Array.Unregister(&Record<'2'>);
    m_Array.Register(&Record<'n'>);
    m_Array.Invoke();
    EXPECT_EQ(g_Calls, "01n345");
}

} // namespace
} // namespace Orvex
