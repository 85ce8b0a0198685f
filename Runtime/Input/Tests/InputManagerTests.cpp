/*
 * Checks the stored form of InputManager: its axes as bytes, as a type tree and under reference
 * remapping, and its slot in the manager context. Expected records are built by hand with
 * StoredRecordBytes from a plain description of each axis, so the byte order is stated apart from
 * the code under test. Records are compared as hex text. Keys are codes in memory and names in the
 * record, so many checks turn on that translation.
 */
#include "Runtime/Input/InputManager.h"

#include "Runtime/Input/Tests/MouseKeyCodes.h"
#include "Runtime/ObjectModel/Managers/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/RemapPPtrTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ObjectModel/Tests/StoredRecordBytes.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Orvex {
namespace {

constexpr int32_t kLeftCtrl = 306;
// Joystick button codes start at 330 with 20 to a joystick, so joystick 2 starts at 370 and its
// button 4 is 374.
constexpr int32_t kJoystick2Button4 = 330 + 40 + 4;

// One stored axis in its stored order: three texts, the four key names negative before positive,
// three floats, two bytes, alignment, then type, axis and joystick.
struct StoredAxis {
    // kFire and kJoystick fill these members by position, so their order here must stay in step
    // with those lists.
    std::string name, descriptive, descriptiveNegative;
    std::string negative, positive, altNegative, altPositive;
    float gravity, dead, sensitivity;
    bool snap, invert;
    int32_t type, axis, joyNum;
};

// With empty texts an axis takes 56 bytes: seven text lengths of 4, three floats of 4, two bytes
// padded to 4, and three ints of 4. The count checks further down rest on this number.
void AppendAxis(StoredRecordBytes& bytes, const StoredAxis& a) {
    bytes.String(a.name).String(a.descriptive).String(a.descriptiveNegative);
    bytes.String(a.negative).String(a.positive).String(a.altNegative).String(a.altPositive);
    bytes.Float(a.gravity)
        .Float(a.dead)
        .Float(a.sensitivity)
        .Byte(a.snap ? 1 : 0)
        .Byte(a.invert ? 1 : 0)
        .Align();
    bytes.Int32(a.type).Int32(a.axis).Int32(a.joyNum);
}

// Writes the count and then the axes, the layout of the whole record. The result refers to the
// buffer of the given bytes, so callers keep that object in a local for as long as they use it.
const DynamicArray<uint8_t>& StoreAxes(StoredRecordBytes& bytes, const std::vector<StoredAxis>& axes) {
    bytes.Int32(static_cast<int32_t>(axes.size()));
    for (const StoredAxis& axis : axes)
        AppendAxis(bytes, axis);
    return bytes.Get();
}

// A count followed by zero bytes.
const DynamicArray<uint8_t>& StoreCount(StoredRecordBytes& bytes, int32_t count, size_t bytesAfterCount) {
    // Zero bytes form valid axes with empty texts and zero numbers, so a read of such a record can
    // fail on the count alone.
    bytes.Int32(count);
    for (size_t i = 0; i < bytesAfterCount; ++i)
        bytes.Byte(0);
    return bytes.Get();
}

// An axis with a main and an alternative key. Invert is set and snap is not, the reverse of
// kJoystick, so that swapping the two bytes would show.
const StoredAxis kFire = {"Fire1", "shoot", "",    "",   "left ctrl", "", "mouse 0", 1000.0f,
                          0.001f,  1000.0f, false, true, 0,           0,  0};
const StoredAxis kJoystick = {
    "Vertical", "", "down", "joystick 2 button 4", "", "", "", 0.0f, 0.19f, 1.0f, true, false, 2, 1, 2};

TEST(InputManagerRecord, WritesAxesInStoredOrderWithKeyNames) {
    InputManager input(kMemManager, kCreateObjectDefault);
    // A new manager already holds the default axes; they have to go before two known ones are
    // added.
    input.GetAxes().clear();
    // The dead zone of this axis is left alone while the expected record has 0.001, so the default
    // of a new InputAxis is checked as well.
    InputAxis fire;
    fire.m_Name = "Fire1";
    fire.descriptiveName = "shoot";
    fire.positiveButton = kLeftCtrl;
    fire.altPositiveButton = kMouse0;
    fire.gravity = 1000.0f;
    fire.sensitivity = 1000.0f;
    fire.invert = true;
    InputAxis joystick;
    joystick.m_Name = "Vertical";
    joystick.descriptiveNegativeName = "down";
    joystick.negativeButton = kJoystick2Button4;
    joystick.dead = 0.19f;
    joystick.sensitivity = 1.0f;
    joystick.snap = true;
    joystick.type = 2;
    joystick.axis = 1;
    joystick.joyNum = 2;
    input.GetAxes().push_back(fire);
    input.GetAxes().push_back(joystick);

    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectRecord(input, bytes));
    StoredRecordBytes expected;
    // The key codes set above must come out as names: 306 as "left ctrl", 374 as "joystick 2
    // button 4", and the unset keys as empty texts.
    EXPECT_EQ(HexOf(bytes), HexOf(StoreAxes(expected, {kFire, kJoystick})));
}

TEST(InputManagerRecord, ReadsKeyNamesAsKeyCodes) {
    InputManager input(kMemManager, kCreateObjectDefault);
    StoredRecordBytes stored;
    ASSERT_TRUE(ReadObjectRecord(input, StoreAxes(stored, {kFire, kJoystick})));

    // The manager began with the defaults, so a size of 2 shows that reading replaces the list
    // instead of adding to it.
    ASSERT_EQ(input.GetAxes().size(), 2u);
    const InputAxis& fire = input.GetAxes()[0];
    EXPECT_EQ(fire.m_Name, "Fire1");
    EXPECT_EQ(fire.descriptiveName, "shoot");
    EXPECT_EQ(fire.positiveButton, kLeftCtrl);
    // An empty stored name reads as code 0, no key.
    EXPECT_EQ(fire.negativeButton, 0);
    EXPECT_EQ(fire.altPositiveButton, kMouse0);
    EXPECT_EQ(fire.altNegativeButton, 0);
    EXPECT_EQ(fire.gravity, 1000.0f);
    EXPECT_EQ(fire.dead, 0.001f);
    EXPECT_TRUE(fire.invert);
    EXPECT_FALSE(fire.snap);
    const InputAxis& joystick = input.GetAxes()[1];
    EXPECT_EQ(joystick.descriptiveNegativeName, "down");
    EXPECT_EQ(joystick.negativeButton, kJoystick2Button4);
    EXPECT_EQ(joystick.positiveButton, 0);
    EXPECT_EQ(joystick.dead, 0.19f);
    EXPECT_TRUE(joystick.snap);
    EXPECT_EQ(joystick.type, 2);
    EXPECT_EQ(joystick.axis, 1);
    EXPECT_EQ(joystick.joyNum, 2);
}

// The defaults are written and read back by name; the table is worked out from the project's
// default settings, not from the code.
TEST(InputManagerRecord, DefaultAxesRoundTripThroughTheStoredForm) {
    // The four templates hold the numbers shared by a kind of axis: keys with a gentle rise and
    // snap, buttons that reach their end at once, mouse axes and joystick axes. Names, keys and
    // axis index are filled in by make.
    const StoredAxis key = {"", "", "", "", "", "", "", 3.0f, 0.001f, 3.0f, true, false, 0, 0, 0};
    const StoredAxis button = {"", "", "", "", "", "", "", 1000.0f, 0.001f, 1000.0f, false, false, 0, 0, 0};
    const StoredAxis mouse = {"", "", "", "", "", "", "", 0.0f, 0.0f, 0.1f, false, false, 1, 0, 0};
    const StoredAxis joystick = {"", "", "", "", "", "", "", 0.0f, 0.19f, 1.0f, false, false, 2, 0, 0};
    // Takes the template by value, so each call changes its own copy. The keys are given positive
    // before negative, unlike the stored order, which AppendAxis restores.
    const auto make = [](StoredAxis axis, const char* name, const char* positive, const char* negative,
                         const char* altPositive, const char* altNegative, int32_t axisIndex = 0) {
        axis.name = name;
        axis.positive = positive;
        axis.negative = negative;
        axis.altPositive = altPositive;
        axis.altNegative = altNegative;
        axis.axis = axisIndex;
        return axis;
    };
    StoredAxis joystickVertical = make(joystick, "Vertical", "", "", "", "", 1);
    // The one default axis that is inverted: stick up is negative, but "Vertical" should rise.
    joystickVertical.invert = true;
    // Order counts, since the bytes are compared as a whole. The same name may occur more than
    // once, as "Horizontal" does for keys and for the joystick.
    const std::vector<StoredAxis> defaults = {
        make(key, "Horizontal", "right", "left", "d", "a"),
        make(key, "Vertical", "up", "down", "w", "s"),
        make(button, "Fire1", "left ctrl", "", "mouse 0", ""),
        make(button, "Fire2", "left alt", "", "mouse 1", ""),
        make(button, "Fire3", "left cmd", "", "mouse 2", ""),
        make(button, "Jump", "space", "", "", ""),
        make(mouse, "Mouse X", "", "", "", "", 0),
        make(mouse, "Mouse Y", "", "", "", "", 1),
        make(mouse, "Mouse ScrollWheel", "", "", "", "", 2),
        make(joystick, "Horizontal", "", "", "", "", 0),
        joystickVertical,
        make(button, "Fire1", "joystick button 0", "", "", ""),
        make(button, "Fire2", "joystick button 1", "", "", ""),
        make(button, "Fire3", "joystick button 2", "", "", ""),
        make(button, "Jump", "joystick button 3", "", "", ""),
        make(button, "Submit", "return", "", "joystick button 0", ""),
        make(button, "Submit", "enter", "", "space", ""),
        make(button, "Cancel", "escape", "", "joystick button 1", ""),
    };
    InputManager written(kMemManager, kCreateObjectDefault);
    DynamicArray<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectRecord(written, bytes));
    StoredRecordBytes expected;
    EXPECT_EQ(HexOf(bytes), HexOf(StoreAxes(expected, defaults)));

    InputManager read(kMemManager, kCreateObjectDefault);
    // Emptied so that what is written back can come from the record alone and not from this
    // manager's own defaults.
    read.GetAxes().clear();
    ASSERT_TRUE(ReadObjectRecord(read, bytes));
    DynamicArray<uint8_t> again;
    ASSERT_TRUE(WriteObjectRecord(read, again));
    EXPECT_EQ(HexOf(again), HexOf(bytes));
    // The first "Submit" axis; "joystick button 0" names button 0 of any joystick, code 330.
    EXPECT_EQ(read.GetAxes()[15].altPositiveButton, 330);
}

// Counts the references a remap meets and gives each id back unchanged, so the remap itself alters
// nothing.
class CountingFunctor : public GenerateIDFunctor {
public:
    int32_t GenerateInstanceID(int32_t instanceID, uint32_t) override {
        ++m_Calls;
        return instanceID;
    }
    int m_Calls = 0;
};

TEST(InputManagerRecord, RemapFindsNoReferencesAndLeavesTheAxes) {
    InputManager input(kMemManager, kCreateObjectDefault);
    CountingFunctor functor;
    RemapPPtrTransfer transfer(0, true);
    transfer.SetGenerateIDFunctor(&functor);
    input.TransferRemap(transfer);
    // An input axis holds texts, numbers and key codes but no object references, so the functor
    // must not be called once.
    EXPECT_EQ(functor.m_Calls, 0);
    EXPECT_EQ(input.GetAxes().size(), 18u);
}

TEST(InputManagerRecord, UnknownKeyNamesReadAsNoKeyAndWriteBackEmpty) {
    StoredAxis unknown = kFire;
    // "left control" is not the table's "left ctrl", and "Mouse 0" differs from "mouse 0" by its
    // capital. Names must match exactly.
    unknown.positive = "left control";
    unknown.altPositive = "Mouse 0";
    InputManager input(kMemManager, kCreateObjectDefault);
    StoredRecordBytes stored;
    ASSERT_TRUE(ReadObjectRecord(input, StoreAxes(stored, {unknown})));
    ASSERT_EQ(input.GetAxes().size(), 1u);
    EXPECT_EQ(input.GetAxes()[0].positiveButton, 0);
    EXPECT_EQ(input.GetAxes()[0].altPositiveButton, 0);

    // The unknown text is not kept: code 0 has no name, so writing gives empty texts where the
    // wrong names stood.
    unknown.positive = "";
    unknown.altPositive = "";
    DynamicArray<uint8_t> written;
    ASSERT_TRUE(WriteObjectRecord(input, written));
    StoredRecordBytes expected;
    EXPECT_EQ(HexOf(written), HexOf(StoreAxes(expected, {unknown})));
}

TEST(InputManagerRecord, EmptyStoredListEmptiesTheAxes) {
    InputManager input(kMemManager, kCreateObjectDefault);
    // Makes sure there is something to empty, whatever a new manager holds.
    input.GetAxes().emplace_back();
    StoredRecordBytes stored;
    ASSERT_TRUE(ReadObjectRecord(input, StoreAxes(stored, {})));
    EXPECT_TRUE(input.GetAxes().empty());
}

// Each stored axis takes at least 56 bytes, so a count that the bytes left cannot hold is refused
// before the list grows, and the list stays empty rather than half read.
TEST(InputManagerRecord, CorruptAxisCountFailsTheReadWithAnError) {
    struct Case {
        int32_t count;
        size_t bytesAfterCount;
    };
    // Two axes need 112 bytes and get 111; three need 168 and get 150; a thousand need 56000. A
    // count of -1 fails although the bytes would hold one axis. The largest count times 56 does
    // not fit 32 bits, so a product computed in them could wrap and look small enough.
    const Case cases[] = {{2, 111}, {3, 150}, {1000, 1000}, {-1, 56}, {0x7FFFFFFF, 64}};
    for (const Case& c : cases) {
        InputManager input(kMemManager, kCreateObjectDefault);
        input.GetAxes().emplace_back();
        StoredRecordBytes stored;
        // Has to exist before the read, since the error text is looked for in what it captured.
        ConsoleCapture console;
        EXPECT_FALSE(ReadObjectRecord(input, StoreCount(stored, c.count, c.bytesAfterCount))) << c.count;
        EXPECT_TRUE(input.GetAxes().empty()) << c.count;
        EXPECT_NE(console.GetText().find("corrupted"), std::string::npos) << c.count;
    }
}

TEST(InputManagerRecord, CountThatFitsExactlyIsRead) {
    InputManager input(kMemManager, kCreateObjectDefault);
    StoredRecordBytes stored;
    // The other side of the limit: 112 bytes for two axes is enough, with nothing left over.
    ASSERT_TRUE(ReadObjectRecord(input, StoreCount(stored, 2, 2 * 56)));
    ASSERT_EQ(input.GetAxes().size(), 2u);
    // A new InputAxis has a dead zone of 0.001, so 0 shows that the value came from the record.
    EXPECT_EQ(input.GetAxes()[1].dead, 0.0f);
}

TEST(InputManagerRecord, TypeTreeDescribesTheAxisInStoredOrder) {
    InputManager input(kMemManager, kCreateObjectDefault);
    TypeTree tree;
    // Takes the manager's address and size along with the tree, which TransferTypeTree then fills
    // with a description of the fields.
    TypeTreeTransfer transfer(tree, 0, &input, sizeof(input));
    input.TransferTypeTree(transfer);

    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "InputManager");
    const TypeTree* axes = FindTypeTreeChildByPath(tree, "m_Axes");
    ASSERT_NE(axes, nullptr);
    EXPECT_EQ(axes->m_Type, "vector");
    EXPECT_NE(axes->m_MetaFlag & 2048u, 0u);
    // The tree nests a vector as an array with one data node, which stands for the element type
    // however many axes there are.
    const TypeTree* axis = FindTypeTreeChildByPath(tree, "m_Axes.Array.data");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->m_Type, "InputAxis");

    struct Field {
        std::string name, type;
        int32_t byteSize;
    };
    // The four keys are described as strings, although memory holds them as integers, because the
    // record stores names. A byte size of -1 marks a length that varies.
    const Field expected[] = {
        {"m_Name", "string", -1},
        {"descriptiveName", "string", -1},
        {"descriptiveNegativeName", "string", -1},
        {"negativeButton", "string", -1},
        {"positiveButton", "string", -1},
        {"altNegativeButton", "string", -1},
        {"altPositiveButton", "string", -1},
        {"gravity", "float", 4},
        {"dead", "float", 4},
        {"sensitivity", "float", 4},
        {"snap", "bool", 1},
        {"invert", "bool", 1},
        {"type", "int", 4},
        {"axis", "int", 4},
        {"joyNum", "int", 4},
    };
    // Must stop the test on a mismatch, since the loop below indexes the expected fields by the
    // child's position.
    ASSERT_EQ(axis->m_Children.size(), std::size(expected));
    size_t i = 0;
    for (const TypeTree& child : axis->m_Children) {
        EXPECT_EQ(child.m_Name, expected[i].name.c_str()) << i;
        EXPECT_EQ(child.m_Type, expected[i].type.c_str()) << i;
        EXPECT_EQ(child.m_ByteSize, expected[i].byteSize) << i;
        ++i;
    }
    // These fields must carry the same flag as the vector above. Fields missing from this list are
    // not checked for it.
    const char* flagged[] = {"negativeButton",    "positiveButton", "altNegativeButton",
                             "altPositiveButton", "sensitivity",    "type"};
    for (const char* name : flagged) {
        const TypeTree* node = FindTypeTreeChildByPath(*axis, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_NE(node->m_MetaFlag & 2048u, 0u) << name;
    }
    // The two bools take two bytes, so the alignment has to hang on the second one to bring the
    // int after it to a multiple of 4.
    EXPECT_NE(FindTypeTreeChildByPath(*axis, "invert")->m_MetaFlag & kMetaAlignAfter, 0u);
}

TEST(InputManagerContext, GetInputManagerAnswersTheManagerInItsSlot) {
    InputManager input(kMemManager, kCreateObjectDefault);
    SetManagerInContext(kInputManagerSlot, &input);
    EXPECT_EQ(GetInputManager(), &input);
    // The manager is a local, so the slot is emptied before it goes out of scope; an empty slot
    // answers null.
    SetManagerInContext(kInputManagerSlot, nullptr);
    EXPECT_EQ(GetInputManager(), nullptr);
}

} // namespace
} // namespace Orvex
