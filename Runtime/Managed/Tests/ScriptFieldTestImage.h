// Runtime/Managed/Tests/ScriptFieldTestImage.h
#pragma once
// An engine image with the common classes and a script image of script classes with serialized
// fields of every kind, for the script field serialization tests. The test program that links it
// starts the runtime and registers both images once; each test loads the scripting manager over
// them through ScriptFieldManagerFixture.
#include "Platform/ManagedRuntime/ManagedObject.h"
#include "Runtime/Managed/ScriptAssemblyManager.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex {

class ScriptAsset;
struct ManagedArray;
struct ManagedList;
struct ManagedString;
struct ScriptingClass;
struct ScriptingObject;

// OrvexEngine.Object's fields, at the head of every engine and script object.
struct FieldTestEngineObject : ManagedObject {
    int32_t m_InstanceID;
    void* m_CachedPtr;
};

// The inline data of the engine's value types; matrices are column by column.
struct FieldTestVector2 {
    float x, y;
};
struct FieldTestVector3 {
    float x, y, z;
};
struct FieldTestVector4 {
    float x, y, z, w;
};
struct FieldTestRect {
    float x, y, width, height;
};
struct FieldTestMatrix4x4 {
    float m00, m10, m20, m30, m01, m11, m21, m31, m02, m12, m22, m32, m03, m13, m23, m33;
};
struct FieldTestBounds {
    FieldTestVector3 m_Center;
    FieldTestVector3 m_Extents;
};
struct FieldTestColor {
    float r, g, b, a;
};
struct FieldTestColor32 {
    uint8_t r, g, b, a;
};
struct FieldTestLayerMask {
    int32_t m_Mask;
};

// AnimationCurve, Gradient, RectOffset and GUIStyle: the native value's address in the first field.
struct FieldTestWrapper : ManagedObject {
    void* m_Ptr;
};

// Game.Point, a serializable value type.
struct FieldTestPoint {
    int32_t x, y;
};

// Game.Item, a serializable class with a reference.
struct FieldTestItem : ManagedObject {
    int32_t m_Count;
    ManagedString* m_Name;
    FieldTestEngineObject* m_Icon;
};

// Game.Simple : ScriptBehaviour { public int a; public bool b; public string s; }
struct FieldTestSimple : FieldTestEngineObject {
    int32_t a;
    uint8_t b;
    ManagedString* s;
};

// Game.Primitives : ScriptBehaviour, public fields. Booleans are bytes, never C++ bool.
struct FieldTestPrimitives : FieldTestEngineObject {
    uint8_t m_Bool;
    uint8_t m_Byte;
    int8_t m_SByte;
    int32_t m_Int;
    float m_Float;
    double m_Double;
    ManagedString* m_String;
    // IntMode (int), ByteMode (byte).
    int32_t m_IntMode;
    uint8_t m_ByteMode;
};

// Game.EngineValues : ScriptBehaviour, public fields of the engine's value types.
struct FieldTestEngineValues : FieldTestEngineObject {
    FieldTestVector2 m_Vector2;
    FieldTestVector3 m_Vector3;
    FieldTestVector4 m_Vector4;
    FieldTestRect m_Rect;
    FieldTestVector4 m_Quaternion;
    FieldTestMatrix4x4 m_Matrix;
    FieldTestBounds m_Bounds;
    FieldTestColor m_Color;
    FieldTestColor32 m_Color32;
    FieldTestLayerMask m_LayerMask;
};

// Game.EngineWrappers : ScriptBehaviour: single fields, arrays and a List of the four wrapper kinds.
struct FieldTestEngineWrappers : FieldTestEngineObject {
    FieldTestWrapper* m_Curve;
    FieldTestWrapper* m_Gradient;
    FieldTestWrapper* m_RectOffset;
    FieldTestWrapper* m_Style;
    ManagedArray* m_Curves;
    ManagedArray* m_Gradients;
    ManagedArray* m_RectOffsets;
    ManagedArray* m_Styles;
    ManagedList* m_StyleList;
};

// Game.References : ScriptBehaviour: object references alone, in arrays, Lists and a nested class.
struct FieldTestReferences : FieldTestEngineObject {
    // Texture2D.
    FieldTestEngineObject* m_Texture;
    // Enemy.
    FieldTestEngineObject* m_Enemy;
    // Texture2D[].
    ManagedArray* m_Textures;
    // List<Enemy>.
    ManagedList* m_Enemies;
    FieldTestItem* m_Item;
    // Only numbers: the remap pass keeps none of it.
    int32_t m_Count;
};

// Game.Collections : ScriptBehaviour: arrays and Lists of plain kinds and of nested classes.
struct FieldTestCollections : FieldTestEngineObject {
    ManagedArray* m_Bytes;     // byte[]
    ManagedArray* m_Bools;     // bool[]
    ManagedArray* m_SBytes;    // sbyte[]
    ManagedArray* m_Ints;      // int[]
    ManagedArray* m_Floats;    // float[]
    ManagedArray* m_Doubles;   // double[]
    ManagedArray* m_Strings;   // string[]
    ManagedArray* m_Vector2s;  // Vector2[]
    ManagedArray* m_IntModes;  // IntMode[]
    ManagedList* m_UShorts;    // List<ushort>
    ManagedList* m_Shorts;     // List<short>
    ManagedList* m_UInts;      // List<uint>
    ManagedList* m_Longs;      // List<long>
    ManagedList* m_ULongs;     // List<ulong>
    ManagedList* m_Chars;      // List<char>
    ManagedList* m_IntList;    // List<int>
    ManagedList* m_StringList; // List<string>
    ManagedArray* m_Items;     // Item[]
    ManagedList* m_ItemList;   // List<Item>
    ManagedArray* m_Points;    // Point[]
};

// Game.Nesting : ScriptBehaviour: a nested class, a nested value type and a nested receiver.
struct FieldTestNesting : FieldTestEngineObject {
    FieldTestItem* m_Item;
    FieldTestPoint m_Point;
    // NestedReceiver.
    ManagedObject* m_Receiver;
    int32_t m_After;
};

// Game.NestedReceiver, serializable, implements ISerializationCallbackReceiver.
struct FieldTestNestedReceiver : ManagedObject {
    int32_t m_Value;
};

// Game.Receiver : ScriptBehaviour, ISerializationCallbackReceiver.
struct FieldTestReceiver : FieldTestEngineObject {
    int32_t m_Value;
    FieldTestNestedReceiver* m_Nested;
};

// Game.DecisionsBase : ScriptBehaviour { public int m_BaseValue; }, and Game.Decisions derived
// from it: every rule of the field decision in declaration order (see the image's definition).
struct FieldTestDecisions : FieldTestEngineObject {
    int32_t m_BaseValue;
    int32_t m_Public;
    float m_Private;
    float m_Hidden;
    int32_t m_ReadOnly;
    int32_t m_NotSerialized;
    int32_t m_Dotted;
    uint16_t m_Char;
    int16_t m_Short;
    uint16_t m_UShort;
    uint32_t m_UInt;
    int64_t m_Long;
    uint64_t m_ULong;
    ManagedArray* m_ShortArray;
    ManagedArray* m_CharArray;
    ManagedList* m_UShortList;
    ManagedObject* m_Callback;
    // Node.
    ManagedObject* m_Node;
    ManagedObject* m_Anything;
    int16_t m_ShortMode;
    ManagedObject* m_Plain;
    ManagedObject* m_Abstract;
    ManagedObject* m_Interface;
    ManagedArray* m_Jagged;
    FieldTestEngineObject* m_Next;
    int32_t m_Last;
};

// Game.Node, serializable: { public int m_Value; public Node m_Next; }, the second left out.
struct FieldTestNode : ManagedObject {
    int32_t m_Value;
    ManagedObject* m_Next;
};

// Game.PrivateFields : ScriptBehaviour, marked SerializePrivateVariables.
struct FieldTestPrivateFields : FieldTestEngineObject {
    int32_t m_Private;
    int32_t m_ReadOnly;
    int32_t m_NotSerialized;
    float m_Public;
};

// Game.CycleA and Game.CycleB hold each other; Game.CycleHolder : ScriptBehaviour holds a CycleA.
struct FieldTestCycleA : ManagedObject {
    int32_t m_Value;
    ManagedObject* m_B;
};
struct FieldTestCycleB : ManagedObject {
    ManagedObject* m_A;
    int32_t m_Value;
};
struct FieldTestCycleHolder : FieldTestEngineObject {
    FieldTestCycleA* m_A;
    int32_t m_After;
};

// Game.LongNameHolder : ScriptBehaviour { public <a class named kLongScriptClassName> m_Target; }
struct FieldTestLongNameHolder : FieldTestEngineObject {
    FieldTestEngineObject* m_Target;
    ManagedArray* m_Targets;
};

// 150 characters: longer than a fixed 128-byte type name buffer holds.
extern const char* const kLongScriptClassName;

struct ScriptFieldTestClasses {
    // Engine image (OrvexEngine).
    ScriptingClass* engineObject;
    ScriptingClass* scriptBehaviour;
    ScriptingClass* scriptableObject;
    ScriptingClass* texture2D;
    ScriptingClass* font;
    ScriptingClass* vector2;
    ScriptingClass* vector3;
    ScriptingClass* vector4;
    ScriptingClass* rect;
    ScriptingClass* quaternion;
    ScriptingClass* matrix4x4;
    ScriptingClass* bounds;
    ScriptingClass* color;
    ScriptingClass* color32;
    ScriptingClass* layerMask;
    ScriptingClass* animationCurve;
    ScriptingClass* gradient;
    ScriptingClass* rectOffset;
    ScriptingClass* guiStyle;
    ScriptingClass* iSerializationCallbackReceiver;

    // Script image (Game).
    ScriptingClass* intMode;
    ScriptingClass* byteMode;
    ScriptingClass* shortMode;
    ScriptingClass* point;
    ScriptingClass* item;
    ScriptingClass* enemy;
    ScriptingClass* settings;
    ScriptingClass* simple;
    ScriptingClass* primitives;
    ScriptingClass* engineValues;
    ScriptingClass* engineWrappers;
    ScriptingClass* references;
    ScriptingClass* collections;
    ScriptingClass* nesting;
    ScriptingClass* nestedReceiver;
    ScriptingClass* receiver;
    ScriptingClass* decisionsBase;
    ScriptingClass* decisions;
    ScriptingClass* node;
    ScriptingClass* privateFields;
    ScriptingClass* cycleA;
    ScriptingClass* cycleB;
    ScriptingClass* cycleHolder;
    ScriptingClass* longNamed;
    ScriptingClass* longNameHolder;
};

const ScriptFieldTestClasses& GetScriptFieldTestClasses();

// The callbacks of Receiver and NestedReceiver record "Receiver.OnBeforeSerialize",
// "NestedReceiver.OnAfterDeserialize" and so on, in call order, from any thread.
std::vector<std::string> GetCallbackEvents();
void ClearCallbackEvents();

// The default constructors of the four wrapper classes and GUIStyle's InternalOnAfterDeserialize
// call these when set; unset, a constructor leaves m_Ptr null. Set them before the first test.
struct EngineValueHooks {
    void (*constructCurve)(FieldTestWrapper* wrapper) = nullptr;
    void (*constructGradient)(FieldTestWrapper* wrapper) = nullptr;
    void (*constructRectOffset)(FieldTestWrapper* wrapper) = nullptr;
    void (*constructStyle)(FieldTestWrapper* wrapper) = nullptr;
    void (*styleAfterDeserialize)(FieldTestWrapper* wrapper) = nullptr;
};
void SetEngineValueHooks(const EngineValueHooks& hooks);

// A new instance with its default constructor run.
ScriptingObject* NewConstructedObject(ScriptingClass* klass);

struct CapturedFieldLogMessage {
    std::string text;
    int32_t line;
    uint32_t mode;
    int32_t instanceID;
};

// The scripting manager in slot 5 over the two test images, with every log message recorded.
class ScriptFieldManagerFixture {
public:
    ScriptFieldManagerFixture();
    ~ScriptFieldManagerFixture();
    ScriptFieldManagerFixture(const ScriptFieldManagerFixture&) = delete;
    ScriptFieldManagerFixture& operator=(const ScriptFieldManagerFixture&) = delete;

    ScriptAssemblyManager& GetManager() { return m_Manager; }
    // A loaded script asset of a class of the script image (its class resolved), in the manager's
    // script set; destroyed with the fixture.
    ScriptAsset* AddScriptAsset(const char* className);
    std::vector<CapturedFieldLogMessage> GetMessages() const;
    void ClearMessages();

private:
    Object* m_Previous;
    ScriptAssemblyManager m_Manager{kMemManager, kCreateObjectDefault};
    std::vector<ScriptAsset*> m_Scripts;
};

} // namespace Orvex
