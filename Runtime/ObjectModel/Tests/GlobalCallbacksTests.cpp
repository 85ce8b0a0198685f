/*
 * Checks the order, capacity and slot reuse of an array of callbacks. The callbacks take no
 * arguments, so each appends its own character to a global string, and the string after Invoke
 * shows which ran and in what order.
 */
#include "Runtime/Core/Utilities/CallbackArray.h"

#include <gtest/gtest.h>

#include <string>

namespace Orvex {
namespace {

std::string g_CallbackCalls;

// Each character instantiates a separate function, which is what lets Unregister tell the
// callbacks apart.
template <char Name>
void RecordCallback() {
    g_CallbackCalls += Name;
}

class CallbackArrayTest : public testing::Test {
protected:
    void SetUp() override { g_CallbackCalls.clear(); }
    CallbackArray m_Array;
};

TEST_F(CallbackArrayTest, InvokesInRegistrationOrderAndDropsTheSeventh) {
    m_Array.Register(&RecordCallback<'1'>);
    m_Array.Register(&RecordCallback<'2'>);
    m_Array.Register(&RecordCallback<'3'>);
    m_Array.Register(&RecordCallback<'4'>);
    m_Array.Register(&RecordCallback<'5'>);
    m_Array.Register(&RecordCallback<'6'>);
    m_Array.Register(&RecordCallback<'7'>);
    m_Array.Invoke();
    EXPECT_EQ(g_CallbackCalls, "123456");
}

TEST_F(CallbackArrayTest, UnregisterClearsEveryCopyOfTheFunction) {
    m_Array.Register(&RecordCallback<'a'>);
    m_Array.Register(&RecordCallback<'b'>);
    m_Array.Register(&RecordCallback<'a'>);
    m_Array.Invoke();
    EXPECT_EQ(g_CallbackCalls, "aba");
    g_CallbackCalls.clear();
    m_Array.Unregister(&RecordCallback<'a'>);
    // This one was never registered, so removing it changes nothing.
    m_Array.Unregister(&RecordCallback<'z'>);
    m_Array.Invoke();
    EXPECT_EQ(g_CallbackCalls, "b");
}

TEST_F(CallbackArrayTest, RegistrationTakesTheLowestFreedSlot) {
    m_Array.Register(&RecordCallback<'0'>);
    m_Array.Register(&RecordCallback<'1'>);
    m_Array.Register(&RecordCallback<'2'>);
    m_Array.Register(&RecordCallback<'3'>);
    m_Array.Register(&RecordCallback<'4'>);
    m_Array.Register(&RecordCallback<'5'>);
    m_Array.Unregister(&RecordCallback<'2'>);
    // Fills the gap at index 2 instead of going to the end, so it runs between 1 and 3.
    m_Array.Register(&RecordCallback<'n'>);
    m_Array.Invoke();
    EXPECT_EQ(g_CallbackCalls, "01n345");
}

} // namespace
} // namespace Orvex
