// Assets/kit/Tests/VirtualCallTests.cpp
// Virtual, abstract and overriding methods and interfaces declared with the kit: a call through
// the base or the interface runs the target class's code, and what cannot be overridden or is not
// implemented is refused.
#include "Assets/kit/ScriptInterface.h"
#include "Assets/kit/VirtualCall.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/Testing/ConsoleCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace Game::KitTests {
namespace VirtualCallTests {
namespace {

using namespace Orvex;

// Checks which C++ function runs when a method is called through a base layout or an interface,
// using a small class family that ShapeImage defines on first use. New runs that definition before
// it allocates an object, and the tests then set fields directly, call through CallVirtual or As,
// and read the captured console for reported errors. The last test defines its refused classes in
// an image of its own, which keeps them out of the shared one.
struct IHandler : ManagedObject {};

// OnClick has no behaviour of its own: it passes its own address as the key of the declared
// method, and the target's class supplies the code. This does not recurse, because an implementing
// class registers a different function.
struct IClickable : ManagedObject {
    int32_t OnClick(int32_t count) { return CallVirtual<&IClickable::OnClick>(this, count); }
};

// Nothing here is virtual in C++. A direct call to Corners stays with the static type, and only
// CallVirtual looks at the object's class; Area has the lookup as its body.
struct Shape : ManagedObject {
    int32_t sides;

    int32_t Corners() { return sides; }
    int32_t Sides() { return sides; }
    float Area(float scale) { return CallVirtual<&Shape::Area>(this, scale); }
};

// Hides Shape's functions rather than overriding them in C++; the Override entries in ShapeImage
// make the link. Corners answers 40 whatever sides holds, so a test can tell whose code ran.
struct Square : Shape {
    int32_t clicks;

    int32_t Corners() { return 40; }
    float Area(float scale) { return scale * scale; }
    int32_t OnClick(int32_t count) { return clicks += count; }
};

// Overrides nothing itself: a call through Shape runs Square's code.
struct Tile : Square {};

// What definitions refuse to override.
struct Refused : Square {
    // Shape registers Sides with Method rather than Virtual, which makes this override refusable.
    int32_t Sides() { return 0; }
    // Square registers Area as final, so this one is refused as sealed.
    float Area(float) { return -1.0F; }
};
struct Unclickable : ManagedObject {};

// The image is built once, by the static's initializer, and kept for the rest of the run.
// Interfaces and parents are defined before the classes that name them.
ManagedImage& ShapeImage() {
    static ManagedImage* image = [] {
        auto* shapes = new ManagedImage("KitShapes", "KitShapes.dll");
        DefineInterface<IHandler>(*shapes, "Shapes", "IHandler");
        DefineInterface<IClickable>(*shapes, "Shapes", "IClickable")
            .Extends<IHandler>()
            .Method<&IClickable::OnClick>("OnClick");
        DefineClass<Shape, ManagedObject>(*shapes, "Shapes", "Shape")
            .Field<&Shape::sides>("sides")
            .Virtual<&Shape::Corners>("Corners")
            .Method<&Shape::Sides>("Sides")
            .Abstract<&Shape::Area>("Area");
        DefineClass<Square, Shape>(*shapes, "Shapes", "Square")
            .Implements<IClickable>()
            .Field<&Square::clicks>("clicks")
            .Override<&Square::Corners>("Corners")
            .Override<&Square::Area>("Area", kManagedMethodFinal)
            .Method<&Square::OnClick>("OnClick");
        DefineClass<Tile, Square>(*shapes, "Shapes", "Tile");
        shapes->Complete();
        return shapes;
    }();
    return *image;
}

// ShapeImage comes first because the layout's s_Class is read on the next line and has to be set
// by then.
template <typename Layout>
Layout* New() {
    ShapeImage();
    return static_cast<Layout*>(ManagedHeap::NewObject(ManagedTypeArgument<Layout>::s_Class));
}

TEST(VirtualCall, ACallThroughTheBaseRunsTheOverrideOfTheTargetsClass) {
    Shape* shape = New<Shape>();
    // Shape's own Corners returns this 3, while Square's ignores sides.
    shape->sides = 3;
    Shape* square = New<Square>();
    Shape* tile = New<Tile>();
    EXPECT_EQ(CallVirtual<&Shape::Corners>(shape), 3);
    EXPECT_EQ(CallVirtual<&Shape::Corners>(square), 40);
    // Inherited from the parent, the override still runs.
    EXPECT_EQ(CallVirtual<&Shape::Corners>(tile), 40);
    // The abstract method's C++ function is itself the call through the base.
    EXPECT_FLOAT_EQ(square->Area(3.0F), 9.0F);
    EXPECT_FLOAT_EQ(tile->Area(2.0F), 4.0F);
}

TEST(VirtualCall, AnAbstractMethodWithoutAnOverrideIsReported) {
    Shape* shape = New<Shape>();
    // Made before the call, so that the error the call reports is captured.
    ConsoleCapture console;
    EXPECT_EQ(shape->Area(2.0F), 0.0F);
    EXPECT_NE(console.GetText().find("the method has no code"), std::string::npos) << console.GetText();
}

TEST(VirtualCall, AnInterfaceMethodRunsTheImplementationOfTheTargetsClass) {
    Square* square = New<Square>();
    // Tile declares neither the interface nor OnClick; both reach it through Square.
    IClickable* clickable = As<IClickable>(New<Tile>());
    ASSERT_NE(clickable, nullptr);
    // The count adds up in the object's own field: 0 + 2 = 2, then 2 + 3 = 5. The separate square
    // still starts from 0 and gives 1.
    EXPECT_EQ(clickable->OnClick(2), 2);
    EXPECT_EQ(clickable->OnClick(3), 5);
    EXPECT_EQ(As<IClickable>(square)->OnClick(1), 1);
    // An interface it extends is implemented too, and a layout answers for its subclasses.
    EXPECT_EQ(As<IHandler>(square), static_cast<ManagedObject*>(square));
    EXPECT_EQ(As<Shape>(clickable), static_cast<ManagedObject*>(clickable));
}

TEST(VirtualCall, AnObjectWhoseClassDoesNotImplementTheInterfaceIsRefused) {
    Shape* shape = New<Shape>();
    EXPECT_EQ(As<IClickable>(shape), nullptr);
    EXPECT_EQ(As<Square>(shape), nullptr);
    EXPECT_EQ(As<IClickable>(nullptr), nullptr);
    ConsoleCapture console;
    // The casts force an interface pointer onto a Shape, past the check in As. InvokeVirtual then
    // refuses it by class, and its null answer becomes 0.
    EXPECT_EQ(static_cast<IClickable*>(static_cast<ManagedObject*>(shape))->OnClick(1), 0);
    EXPECT_NE(console.GetText().find("Cannot call IClickable.OnClick on Shape"), std::string::npos)
        << console.GetText();
}

TEST(VirtualCall, DefinitionsRefuseWhatCannotBeOverriddenOrIsNotImplemented) {
    // The definitions below need Square and IClickable to be defined already.
    ShapeImage();
    struct Case {
        const char* name;
        const char* refusal;
    };
    const Case cases[] = {
        {"NonVirtual", "NonVirtual cannot override Sides: the parent's method is not virtual"},
        {"Sealed", "Sealed cannot override Area: the parent's method is sealed"},
        {"Unknown", "Unknown cannot override Edges: no parent declares it"},
        {"Unclickable", "Unclickable does not implement IClickable.OnClick"},
    };
    ManagedImage image("KitRefusals", "KitRefusals.dll");
    ConsoleCapture console;
    // Three classes share the Refused layout. The name given to Override decides which parent
    // method is looked for, so "Edges" finds none although the function is Sides.
    DefineClass<Refused, Square>(image, "Refusals", "NonVirtual").Override<&Refused::Sides>("Sides");
    DefineClass<Refused, Square>(image, "Refusals", "Sealed").Override<&Refused::Area>("Area");
    DefineClass<Refused, Square>(image, "Refusals", "Unknown").Override<&Refused::Sides>("Edges");
    DefineClass<Unclickable, ManagedObject>(image, "Refusals", "Unclickable").Implements<IClickable>();
    for (const Case& c : cases)
        EXPECT_NE(console.GetText().find(c.refusal), std::string::npos)
            << c.name << ": " << console.GetText();
    // Nothing was defined over the refused overrides.
    EXPECT_EQ(image.FindClass("Refusals", "Sealed")->GetMethods().size(), 0U);
}

} // namespace
} // namespace VirtualCallTests
} // namespace Game::KitTests
