/*
 * Checks which messages a target answers and how methods added at run time combine with C++
 * overrides. Constructors name their class, and ClassMethodTable attaches functions to those
 * names, so an entry under a base's name reaches objects of its subclasses too. The table is
 * shared by the whole process, which is why the fixture removes its entries after each test.
 */
#include "Platform/AppFramework/ClassMethodTable.h"
#include "Platform/AppFramework/MessageTarget.h"
#include "Platform/AppFramework/ViewController.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class Listener : public MessageTarget {
public:
    Listener() {
        NameClass("TestListener");
        // The trailing colon belongs to the name: "viewDidAppear:" is answered below,
        // "viewDidAppear" is not.
        DeclareResponds({"viewDidAppear:", "didBecomeActive:"});
    }
};

TEST(MessageTarget, AnswersOnlyTheMessagesItDeclares) {
    const Listener listener;
    EXPECT_TRUE(listener.RespondsTo("viewDidAppear:"));
    EXPECT_TRUE(listener.RespondsTo("didBecomeActive:"));
    EXPECT_FALSE(listener.RespondsTo("viewWillAppear:"));
    EXPECT_FALSE(listener.RespondsTo("viewDidAppear"));
}

class BaseController : public ViewController {
public:
    BaseController() { NameClass("TestBaseController"); }
};

class OwnMaskController : public BaseController {
public:
    // The base constructor has already given its own name by now, so the object is known under
    // both, the subclass's last.
    OwnMaskController() { NameClass("TestOwnMaskController"); }
    int64_t SupportedInterfaceOrientations() const override { return MaskLandscapeLeft; }
};

class PlainSubController : public BaseController {
public:
    PlainSubController() { NameClass("TestPlainSubController"); }
};

class ClassMethodTableTest : public ::testing::Test {
protected:
    // Entries left here would change the defaults that a later test reads. Removing a class that
    // never got an entry is fine, as the first test does with the subclass.
    void TearDown() override {
        ClassMethodTable::RemoveClass("TestBaseController");
        ClassMethodTable::RemoveClass("TestPlainSubController");
    }
};

TEST_F(ClassMethodTableTest, AddedMethodIsTheDefaultAndAnOwnOverrideWins) {
    const BaseController base;
    const OwnMaskController own;
    const PlainSubController sub;
    // 26 is 2 + 8 + 16, a mask with bits 1, 3 and 4 set.
    EXPECT_EQ(base.SupportedInterfaceOrientations(), 26); // the phone's system default
    ASSERT_TRUE(ClassMethodTable::AddMethod("TestBaseController", "supportedInterfaceOrientations",
                                            [](const MessageTarget&, int64_t) { return int64_t{2}; }));

    EXPECT_EQ(base.SupportedInterfaceOrientations(), 2);
    EXPECT_EQ(sub.SupportedInterfaceOrientations(), 2);
    // The C++ override answers before the table is asked, so the added 2 does not reach this
    // object.
    EXPECT_EQ(own.SupportedInterfaceOrientations(), 8);
    EXPECT_TRUE(base.RespondsTo("supportedInterfaceOrientations"));
    // Having a built-in default is not enough to respond; only the method added above counts.
    EXPECT_FALSE(base.RespondsTo("shouldAutorotate"));
}

TEST_F(ClassMethodTableTest, AddsOnlyWhenTheClassLacksTheMethod) {
    const PlainSubController sub;
    ASSERT_TRUE(ClassMethodTable::AddMethod("TestBaseController", "prefersStatusBarHidden",
                                            [](const MessageTarget&, int64_t) { return int64_t{1}; }));
    // The refused second function must also leave the first in place, so the answer below stays 1.
    EXPECT_FALSE(ClassMethodTable::AddMethod("TestBaseController", "prefersStatusBarHidden",
                                             [](const MessageTarget&, int64_t) { return int64_t{0}; }));
    EXPECT_TRUE(sub.PrefersStatusBarHidden());

    // A subclass may take its own, which then shadows the base's.
    ASSERT_TRUE(ClassMethodTable::AddMethod("TestPlainSubController", "prefersStatusBarHidden",
                                            [](const MessageTarget&, int64_t) { return int64_t{0}; }));
    EXPECT_FALSE(sub.PrefersStatusBarHidden());
}

TEST_F(ClassMethodTableTest, PassesTheArgumentAndTheObject) {
    const PlainSubController sub;
    ASSERT_TRUE(ClassMethodTable::AddMethod("TestBaseController", "shouldAutorotateToInterfaceOrientation:",
                                            [&sub](const MessageTarget& self, int64_t orientation) {
                                                // The result is 1 only if both the object and the
                                                // argument arrive unchanged. The lambda refers to a
                                                // local, so its entry must not be called once the
                                                // test body has ended.
                                                return int64_t{&self == &sub && orientation == 3};
                                            }));
    EXPECT_TRUE(sub.ShouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(sub.ShouldAutorotateToInterfaceOrientation(4));
}

} // namespace
} // namespace Orvex
