// OrvexEngine/TextGeneratorClass.cpp
#include "OrvexEngine/TextGeneratorClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"

namespace Orvex {
namespace {

// OrvexEngine.UIVertex's statics, set when the type is defined: opaque white, the tangent (1, 0, 0,
// -1), and the simple vertex at the origin facing -z built from them.
Color32Layout g_DefaultVertexColor{255, 255, 255, 255};
Vector4Layout g_DefaultVertexTangent{1.0f, 0.0f, 0.0f, -1.0f};
UIVertexLayout g_SimpleVertex{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, g_DefaultVertexColor, {0.0f, 0.0f},
                              {0.0f, 0.0f}, g_DefaultVertexTangent};

using namespace EngineAssemblyDefinition;
using C = TextGeneratorCalls;

constexpr uint32_t kPrivateMethod = kManagedMethodPrivate | kManagedMethodHideBySignature;

} // namespace

void TextGeneratorLayout::Init() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::Init()");
    binding.Get<C::Init>()(this);
}

void TextGeneratorLayout::Dispose_cpp() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::Dispose_cpp()");
    binding.Get<C::Dispose_cpp>()(this);
}

void TextGeneratorLayout::Finalize() {
    struct RootFinalizer {
        ManagedObject* self;
        ~RootFinalizer() { GetCoreObjectFinalize()->Invoke(self, nullptr, nullptr); }
    } root{this};
    Dispose_cpp();
}

void TextGeneratorLayout::Populate_Internal(ManagedString* str, EngineObjectLayout* font, ColorLayout color,
                                            int32_t fontSize, float scaleFactor, float lineSpacing, int32_t style,
                                            bool richText, bool resizeTextForBestFit, int32_t resizeTextMinSize,
                                            int32_t resizeTextMaxSize, int32_t verticalOverFlow,
                                            int32_t horizontalOverflow, bool updateBounds, int32_t anchor,
                                            Vector2Layout extents, Vector2Layout pivot, bool generateOutOfBounds) {
    static ManagedInternalCallBinding binding(
        "OrvexEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp(OrvexEngine.TextGenerator,System.String,"
        "OrvexEngine.Font,OrvexEngine.Color&,System.Int32,System.Single,System.Single,System.Int32,"
        "System.Boolean,System.Boolean,System.Int32,System.Int32,System.Int32,System.Int32,System.Boolean,"
        "System.Int32,System.Single,System.Single,System.Single,System.Single,System.Boolean)");
    binding.Get<C::INTERNAL_CALL_Populate_Internal_cpp>()(
        this, str, font, &color, fontSize, scaleFactor, lineSpacing, style, richText, resizeTextForBestFit,
        resizeTextMinSize, resizeTextMaxSize, verticalOverFlow, horizontalOverflow, updateBounds, anchor, extents.x,
        extents.y, pivot.x, pivot.y, generateOutOfBounds);
}

RectLayout TextGeneratorLayout::GetRectExtents() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::get_rectExtents()");
    return binding.Get<C::get_rectExtents>()(this);
}

int32_t TextGeneratorLayout::GetVertexCount() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::get_vertexCount()");
    return binding.Get<C::get_int>()(this);
}

int32_t TextGeneratorLayout::GetCharacterCount() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::get_characterCount()");
    return binding.Get<C::get_int>()(this);
}

int32_t TextGeneratorLayout::GetLineCount() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::get_lineCount()");
    return binding.Get<C::get_int>()(this);
}

int32_t TextGeneratorLayout::GetFontSizeUsedForBestFit() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::get_fontSizeUsedForBestFit()");
    return binding.Get<C::get_int>()(this);
}

void TextGeneratorLayout::GetVertices(ManagedObject* vertices) {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::GetVerticesInternal(System.Object)");
    binding.Get<C::GetInternal>()(this, vertices);
}

void TextGeneratorLayout::GetCharacters(ManagedObject* characters) {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::GetCharactersInternal(System.Object)");
    binding.Get<C::GetInternal>()(this, characters);
}

void TextGeneratorLayout::GetLines(ManagedObject* lines) {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::GetLinesInternal(System.Object)");
    binding.Get<C::GetInternal>()(this, lines);
}

ManagedArray* TextGeneratorLayout::GetVerticesArray() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::GetVerticesArray()");
    return binding.Get<C::GetArray>()(this);
}

ManagedArray* TextGeneratorLayout::GetCharactersArray() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::GetCharactersArray()");
    return binding.Get<C::GetArray>()(this);
}

ManagedArray* TextGeneratorLayout::GetLinesArray() {
    static ManagedInternalCallBinding binding("OrvexEngine.TextGenerator::GetLinesArray()");
    return binding.Get<C::GetArray>()(this);
}

void DefineTextGeneratorClass(ManagedImage& image) {
    const ManagedType* none = GetCoreType(kCoreVoid);
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* vector3 = image.FindClass(kNamespace, "Vector3")->GetType();
    const ManagedType* vector4 = image.FindClass(kNamespace, "Vector4")->GetType();

    using V = UIVertexLayout;
    ManagedClass* vertex = image.DefineValueType<V>(kNamespace, "UIVertex", kSerializableClass);
    ManagedValueClass<V>::s_Class = vertex;
    vertex->AddField("position", &V::position, vector3, kManagedFieldPublic);
    vertex->AddField("normal", &V::normal, vector3, kManagedFieldPublic);
    vertex->AddField("color", &V::color, image.FindClass(kNamespace, "Color32")->GetType(), kManagedFieldPublic);
    vertex->AddField("uv0", &V::uv0, vector2, kManagedFieldPublic);
    vertex->AddField("uv1", &V::uv1, vector2, kManagedFieldPublic);
    vertex->AddField("tangent", &V::tangent, vector4, kManagedFieldPublic);
    const ManagedType* color32 = image.FindClass(kNamespace, "Color32")->GetType();
    vertex->AddStaticField("s_DefaultColor", &g_DefaultVertexColor, color32, kManagedFieldPrivate | kManagedFieldStatic);
    vertex->AddStaticField("s_DefaultTangent", &g_DefaultVertexTangent, vector4,
                           kManagedFieldPrivate | kManagedFieldStatic);
    vertex->AddStaticField("simpleVert", &g_SimpleVertex, vertex->GetType(), kManagedFieldPublic | kManagedFieldStatic);
    ManagedClass* character = image.DefineValueType<UICharInfoLayout>(kNamespace, "UICharInfo", kSerializableClass);
    ManagedValueClass<UICharInfoLayout>::s_Class = character;
    character->AddField("cursorPos", &UICharInfoLayout::cursorPos, vector2, kManagedFieldPublic);
    character->AddField("charWidth", &UICharInfoLayout::charWidth, single, kManagedFieldPublic);
    ManagedClass* line = image.DefineValueType<UILineInfoLayout>(kNamespace, "UILineInfo", kSerializableClass);
    ManagedValueClass<UILineInfoLayout>::s_Class = line;
    line->AddField("startCharIdx", &UILineInfoLayout::startCharIdx, integer, kManagedFieldPublic);
    line->AddField("height", &UILineInfoLayout::height, integer, kManagedFieldPublic);

    using G = TextGeneratorLayout;
    ManagedClass& generator =
        *DefineClass<TextGeneratorLayout>(image, "TextGenerator", GetCoreClass(kCoreObject));
    generator.AddField("m_Ptr", &G::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    ManagedTypeArgument<G>::s_Class = &generator;
    const ManagedType* object = GetCoreType(kCoreObject);
    DefineManagedMethod<&G::Construct>(generator, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&G::Init>(generator, "Init", kPrivateMethod, none, {});
    DefineManagedMethod<&G::Dispose_cpp>(generator, "Dispose_cpp", kPrivateMethod, none, {});
    DefineManagedMethod<&G::Dispose>(generator, "Dispose", kPublicMethod, none, {});
    DefineManagedMethod<&G::Finalize>(
        generator, "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature, none,
        {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&G::Populate_Internal>(
        generator, "Populate_Internal", kPublicMethod, none,
        {GetCoreType(kCoreString), image.FindClass(kNamespace, "Font")->GetType(),
         image.FindClass(kNamespace, "Color")->GetType(), integer, single, single, integer, boolean, boolean,
         integer, integer, integer, integer, boolean, integer, vector2, vector2, boolean});
    const ManagedType* rect = image.FindClass(kNamespace, "Rect")->GetType();
    DefineManagedMethod<&G::GetRectExtents>(generator, "get_rectExtents", kProperty, rect, {});
    DefineManagedMethod<&G::GetVertexCount>(generator, "get_vertexCount", kProperty, integer, {});
    DefineManagedMethod<&G::GetCharacterCount>(generator, "get_characterCount", kProperty, integer, {});
    DefineManagedMethod<&G::GetLineCount>(generator, "get_lineCount", kProperty, integer, {});
    DefineManagedMethod<&G::GetFontSizeUsedForBestFit>(generator, "get_fontSizeUsedForBestFit", kProperty,
                                                       integer, {});
    DefineManagedMethod<&G::GetVertices>(generator, "GetVertices", kPublicMethod, none, {object});
    DefineManagedMethod<&G::GetCharacters>(generator, "GetCharacters", kPublicMethod, none, {object});
    DefineManagedMethod<&G::GetLines>(generator, "GetLines", kPublicMethod, none, {object});
    DefineManagedMethod<&G::GetVerticesArray>(generator, "GetVerticesArray", kPublicMethod,
                                              vertex->GetArrayClass(1)->GetType(), {});
    DefineManagedMethod<&G::GetCharactersArray>(generator, "GetCharactersArray", kPublicMethod,
                                                character->GetArrayClass(1)->GetType(), {});
    DefineManagedMethod<&G::GetLinesArray>(generator, "GetLinesArray", kPublicMethod,
                                           line->GetArrayClass(1)->GetType(), {});
}

} // namespace Orvex
