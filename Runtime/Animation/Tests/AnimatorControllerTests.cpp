// Runtime/Animation/Tests/AnimatorControllerTests.cpp
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorController.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/Runtime/ControllerClipSet.h"
#include "Runtime/Animation/Tests/AnimationTestClasses.h"
#include "Runtime/Animation/Tests/ControllerTestData.h"
#include "Runtime/Animation/Tests/RecordPasses.h"
#include "Runtime/Core/Utilities/Log.h"
#include "Runtime/ObjectModel/MessageRecords.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Orvex {
namespace {

// Feeds stored controller records to an AnimatorController and checks what it offers after
// reading, after OnLoaded and when written back. StoredConstant turns a TestController into bytes,
// StoredController wraps them into a whole record and ReadObjectRecord reads it; the clip bindings
// appear only with OnLoaded. Logged messages are gathered in this shared list, which LoggedErrors
// empties and fills while it lives.
std::vector<std::string> g_Errors;

// Keeps the text of every entry whatever its type, so a warning would count as well.
void RecordEntry(const char* message, const char*, LogType) {
    g_Errors.push_back(message);
}

// Log entries made while it lives.
struct LoggedErrors {
    LoggedErrors() {
        g_Errors.clear();
        SetLogEntryHook(&RecordEntry);
    }
    // Sets the hook to null instead of putting an earlier one back, so two of these must not be
    // nested: the inner one's end would silence the outer one.
    ~LoggedErrors() { SetLogEntryHook(nullptr); }
};

std::vector<uint8_t> StoredConstant(TestController& controller) {
    return WriteWith([&](BinaryTransferWriter& writer) { controller.Edit().Transfer(writer, controller.GetArena()); });
}

// A named controller holding the stored constant, one name and no clips.
struct StoredController {
    explicit StoredController(const std::vector<uint8_t>& constant) {
        // The fields follow the order that the type tree test lists: name, size of the constant in
        // bytes, the constant itself, a map with the one entry 7 to "Speed", and a clip list of
        // length 0.
        bytes.String("Menu").UInt32(static_cast<uint32_t>(constant.size()));
        for (uint8_t b : constant)
            bytes.Byte(b);
        bytes.Int32(1).UInt32(7).String("Speed").Int32(0);
    }
    const DynamicArray<uint8_t>& Get() const { return bytes.Get(); }

    StoredRecordBytes bytes;
};

// The handle owns the controller; the reference returned is good only as long as the handle keeps
// it.
AnimatorController& NewController(ObjectHandle& handle) {
    EnsureAnimationTestClasses();
    handle = ObjectHandle(Object::Produce(AnimatorController::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    return static_cast<AnimatorController&>(*handle);
}

TEST(AnimatorController, AFreshControllerWritesAnEmptyConstantOfThirtySixZeroBytes) {
    ObjectHandle handle;
    AnimatorController& controller = NewController(handle);
    EXPECT_EQ(controller.GetControllerConstant(), nullptr);
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(controller, written));
    StoredRecordBytes expected;
    // An empty name and a size of 0, then the empty constant. The size field does not count the 36
    // bytes that follow it.
    expected.String("").UInt32(0);
    for (int i = 0; i < 36; ++i)
        expected.Byte(0);
    // The empty name map and the empty clip list.
    expected.Int32(0).Int32(0);
    EXPECT_EQ(HexOf(written), HexOf(expected.Get()));

    ObjectHandle readHandle;
    AnimatorController& read = NewController(readHandle);
    ASSERT_TRUE(ReadObjectRecord(read, written));
    // Reading turns the missing constant into one that exists but has no layers. Writing that
    // gives the same bytes again, so the record survives a round trip.
    ASSERT_NE(read.GetControllerConstant(), nullptr);
    EXPECT_EQ(read.GetControllerConstant()->m_LayerArray.size, 0u);
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectRecord(read, again));
    EXPECT_EQ(HexOf(again), HexOf(written));
}

TEST(AnimatorController, LoadsItsConstantNamesAndBindingsOnce) {
    TestController source(2, {7});
    ObjectHandle handle;
    AnimatorController& controller = NewController(handle);
    ASSERT_TRUE(ReadObjectRecord(controller, StoredController(StoredConstant(source)).Get()));
    EXPECT_STREQ(controller.GetName(), "Menu");
    ASSERT_NE(controller.GetControllerConstant(), nullptr);
    EXPECT_EQ(controller.GetControllerConstant()->m_LayerArray.size, 2u);
    EXPECT_EQ(controller.StringFromID(7), "Speed");
    // An unknown ID gives an empty string.
    EXPECT_EQ(controller.StringFromID(8), "");
    // Reading alone makes no bindings; they are built by OnLoaded.
    EXPECT_EQ(controller.GetClipSet(), nullptr);
    controller.OnLoaded(0);
    const ControllerBindingSet* bindings = controller.GetClipSet();
    ASSERT_NE(bindings, nullptr);
    EXPECT_EQ(bindings->clipTables->m_LayerCount, 2u);
    controller.OnLoaded(0);
    // The same pointer as before: a second OnLoaded keeps the bindings instead of building them
    // again.
    EXPECT_EQ(controller.GetClipSet(), bindings);

    // Read again with other content: the bindings are built anew for the new constant.
    TestController other(3, {7});
    ASSERT_TRUE(ReadObjectRecord(controller, StoredController(StoredConstant(other)).Get()));
    // Reading drops the old bindings along with the old constant, so the pointer taken above must
    // not be used from here on.
    EXPECT_EQ(controller.GetClipSet(), nullptr);
    controller.OnLoaded(0);
    ASSERT_NE(controller.GetClipSet(), nullptr);
    EXPECT_EQ(controller.GetClipSet()->clipTables->m_LayerCount, 3u);
}

TEST(AnimatorController, AMalformedConstantIsRefusedWithOneErrorNamingTheController) {
    TestController malformed(1, {7});
    // A layer naming a state machine the controller does not have.
    malformed.Edit().m_LayerArray[0]->m_StateMachineIndex = 4;
    ObjectHandle handle;
    AnimatorController& controller = NewController(handle);
    {
        // The inner block takes the hook away before the second half starts recording afresh.
        LoggedErrors errors;
        ReadObjectRecord(controller, StoredController(StoredConstant(malformed)).Get());
        ASSERT_EQ(g_Errors.size(), 1u);
        // The name comes before the constant in the record, so it is already known when the
        // constant is refused.
        EXPECT_NE(g_Errors[0].find("\"Menu\""), std::string::npos) << g_Errors[0];
    }
    EXPECT_EQ(controller.GetControllerConstant(), nullptr);
    // With no constant to build from, OnLoaded leaves the clip set null.
    controller.OnLoaded(0);
    EXPECT_EQ(controller.GetClipSet(), nullptr);

    // A count the stream cannot hold is refused the same way, after the reader's own report.
    TestController valid(1, {7});
    std::vector<uint8_t> oversized = StoredConstant(valid);
    // The constant opens with the count of its layers, stored low byte first. Changing its highest
    // byte turns 1 into 0x7F000001, over two billion elements.
    oversized[3] = 0x7F;
    LoggedErrors errors;
    EXPECT_FALSE(ReadObjectRecord(controller, StoredController(oversized).Get()));
    EXPECT_EQ(std::count_if(g_Errors.begin(), g_Errors.end(),
                            [](const std::string& e) { return e.find("\"Menu\"") != std::string::npos; }),
              1);
    EXPECT_EQ(controller.GetControllerConstant(), nullptr);
}

TEST(AnimatorController, TheTypeTreeDescribesTheStoredFieldsInOrder) {
    ObjectHandle handle;
    AnimatorController& controller = NewController(handle);
    TypeTree tree;
    GenerateTypeTree(controller, tree, 0);
    EXPECT_EQ(tree.m_Type, "AnimatorController");
    EXPECT_EQ(tree.m_Version, 2);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name string", "m_ControllerSize unsigned int",
                                                "m_Controller ControllerConstant", "m_TOS map",
                                                "m_AnimationClips vector"}));
    EXPECT_NE(tree.m_Children.back().m_MetaFlag & 0x4000u, 0u);
    const TypeTree* pair = FindTypeTreeChildByPath(tree, "m_TOS.Array.data");
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->m_Type, "pair");
    const TypeTree* clip = FindTypeTreeChildByPath(tree, "m_AnimationClips.Array.data");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->m_Type, "PPtr<AnimationClip>");
    // Describing the fields must not create the data: the controller still has no constant,
    // although the tree covers everything below it.
    EXPECT_EQ(controller.GetControllerConstant(), nullptr);

    std::vector<std::string> constant;
    for (const TypeTree& child : FindTypeTreeChildByPath(tree, "m_Controller")->m_Children)
        constant.push_back(std::string(child.m_Name.c_str()) + " " + child.m_Type.c_str());
    EXPECT_EQ(constant, (std::vector<std::string>{"m_LayerArray vector", "m_StateMachineArray vector",
                                                  "m_Values OffsetPtr", "m_DefaultValues OffsetPtr"}));
    // "Array.data" steps into an element of a list, and a further "data" goes through the offset
    // pointer that the element is. A single pointer such as m_DefaultValues needs just the one
    // "data".
    const std::string node = "m_Controller.m_StateMachineArray.Array.data.data.m_StateConstantArray.Array.data.data."
                             "m_BlendTreeConstantArray.Array.data.data.m_NodeArray.Array.data.data.";
    const TypeTree* position = FindTypeTreeChildByPath(tree, (node + "m_Blend2dData.data.m_ChildPositionArray.Array.data").c_str());
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(position->m_Type, "Vector2f");
    EXPECT_NE(position->m_MetaFlag & 0x200000u, 0u);
    const TypeTree* bools = FindTypeTreeChildByPath(tree, "m_Controller.m_DefaultValues.data.m_BoolValues");
    ASSERT_NE(bools, nullptr);
    EXPECT_NE(bools->m_MetaFlag & 0x4000u, 0u);
    const TypeTree* second = FindTypeTreeChildByPath(tree, "m_TOS.Array.data.second");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Type, "string");
}

TEST(AnimatorController, ItsUsersHearWhenAListedClipChangesAndWhenItGoes) {
    ObjectHandle handle;
    AnimatorController& controller = NewController(handle);
    TestController source(1);
    ASSERT_TRUE(ReadObjectRecord(controller, StoredController(StoredConstant(source)).Get()));
    TestClip clip({TransformCurve(1, kTransformPosition)}, 1, {});
    // Listed twice, the clip is linked twice and its change reaches the controller twice.
    const PPtr<AnimationClip> reference(clip.Get().GetInstanceID());
    controller.GetClips().push_back(reference);
    controller.GetClips().push_back(reference);
    // The links are made here from the list, so the clips have to be in it beforehand.
    controller.OnLoaded(0);
    EXPECT_EQ(controller.GetClipLinks().size(), 2u);
    ObjectHandle animator = NewObject(Animator::kClassID);
    // The animator joins the controller's users by hand, which puts it at the end of the chain
    // from clip to controller to animator.
    controller.GetUserList().Attach(static_cast<Animator&>(*animator).GetControllerNode());
    // The log is shared by the whole test program, so each check starts by emptying it.
    ControllerChangeLog().clear();
    // One notification travels over both links, which is why the animator is logged twice.
    clip.Get().NotifyUsers(kOnDidModifyMotion);
    EXPECT_EQ(ControllerChangeLog(), (std::vector<Object*>{animator.get(), animator.get()}));

    ControllerChangeLog().clear();
    // The animator outlives its controller: it is told, and its node is taken off the list, so
    // that it does not stay linked to a destroyed object.
    handle.reset();
    EXPECT_FALSE(ControllerChangeLog().empty());
    EXPECT_FALSE(static_cast<Animator&>(*animator).GetControllerNode().IsRegistered());
}

} // namespace
} // namespace Orvex
