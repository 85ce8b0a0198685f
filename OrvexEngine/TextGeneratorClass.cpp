// OrvexEngine/TextGeneratorClass.cpp
#include "OrvexEngine/TextGeneratorClass.h"

#include "OrvexEngine/EngineClassDefinition.h"
#include "OrvexEngine/FontClass.h"
#include "OrvexEngine/Interop/ColorMembers.h"
#include "OrvexEngine/Interop/DebugMembers.h"
#include "OrvexEngine/Interop/ObjectMembers.h"
#include "OrvexEngine/MathfClass.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedCoreLibrary.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Platform/ManagedRuntime/ManagedInternalCallBinding.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedMethod.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"

#include <algorithm>
#include <cstring>

namespace Orvex {
namespace {

// OrvexEngine.UIVertex's statics, set when the type is defined: opaque white, the tangent (1, 0, 0,
// -1), and the simple vertex at the origin facing -z built from them.
Color32Layout g_DefaultVertexColor{255, 255, 255, 255};
Vector4Layout g_DefaultVertexTangent{1.0f, 0.0f, 0.0f, -1.0f};
UIVertexLayout g_SimpleVertex{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, g_DefaultVertexColor, {0.0f, 0.0f},
                              {0.0f, 0.0f}, g_DefaultVertexTangent};

EngineAssemblyDefinition::EnumMember g_WrapModes[] = {{"Wrap", 0}, {"Overflow", 1}};
EngineAssemblyDefinition::EnumMember g_VerticalWrapModes[] = {{"Truncate", 0}, {"Overflow", 1}};

using namespace EngineAssemblyDefinition;
using C = TextGeneratorCalls;

constexpr int32_t kOverflow = 1;

bool SameStrings(ManagedString* a, ManagedString* b) {
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->m_Length != b->m_Length)
        return false;
    return std::memcmp(ManagedStringGetChars(a), ManagedStringGetChars(b),
                       static_cast<size_t>(a->m_Length) * sizeof(uint16_t)) == 0;
}

ManagedList* NewRecordList(ManagedClass* record, int32_t capacity) {
    auto* list =
        static_cast<ManagedList*>(ManagedHeap::NewObject(GetCoreClass(kCoreList)->MakeGenericInstance(record)));
    list->m_Items = ManagedHeap::NewArray(record, std::max(capacity, 0));
    return list;
}

void WarnWithoutContext(const char* message) {
    DebugMembers::InternalLog(DebugMembers::kWarningLevel, ManagedStringFromUTF8(message), nullptr);
}

} // namespace

bool TextGenerationSettingsMembers::CompareColors(ColorLayout left, ColorLayout right) {
    const Color32Layout a = ColorMembers::ToColor32(left);
    const Color32Layout b = ColorMembers::ToColor32(right);
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool TextGenerationSettingsMembers::CompareVector2(Vector2Layout left, Vector2Layout right) {
    return Mathf::Approximately(left.x, right.x) && Mathf::Approximately(left.y, right.y);
}

bool TextGenerationSettingsMembers::Equals(TextGenerationSettingsLayout other) {
    return CompareColors(color, other.color) && fontSize == other.fontSize &&
           Mathf::Approximately(scaleFactor, other.scaleFactor) && resizeTextMinSize == other.resizeTextMinSize &&
           resizeTextMaxSize == other.resizeTextMaxSize && Mathf::Approximately(lineSpacing, other.lineSpacing) &&
           fontStyle == other.fontStyle && richText == other.richText && textAnchor == other.textAnchor &&
           resizeTextForBestFit == other.resizeTextForBestFit && updateBounds == other.updateBounds &&
           horizontalOverflow == other.horizontalOverflow && verticalOverflow == other.verticalOverflow &&
           CompareVector2(generationExtents, other.generationExtents) && CompareVector2(pivot, other.pivot) &&
           ObjectMembers::Equality(font, other.font);
}

void TextGeneratorLayout::ConstructWithCapacity(int32_t initialCapacity) {
    const int32_t characters = std::max(initialCapacity, 0) + 1;
    m_Verts = NewRecordList(ManagedValueClass<UIVertexLayout>::s_Class, characters * 4);
    m_Characters = NewRecordList(ManagedValueClass<UICharInfoLayout>::s_Class, characters);
    m_Lines = NewRecordList(ManagedValueClass<UILineInfoLayout>::s_Class, 20);
    Init();
}

bool TextGeneratorLayout::Populate(ManagedString* str, TextGenerationSettingsLayout settings) {
    if (m_HasGenerated && SameStrings(str, m_LastString) &&
        static_cast<TextGenerationSettingsMembers&>(settings).Equals(m_LastSettings))
        return m_LastValid;
    return PopulateAlways(str, settings);
}

bool TextGeneratorLayout::PopulateAlways(ManagedString* str, TextGenerationSettingsLayout settings) {
    m_LastString = str;
    m_HasGenerated = true;
    m_CachedVerts = m_CachedCharacters = m_CachedLines = false;
    m_LastSettings = settings;
    const TextGenerationSettingsLayout v = ValidatedSettings(settings);
    m_LastValid = Populate_Internal(str, v.font, v.color, v.fontSize, v.scaleFactor, v.lineSpacing, v.fontStyle,
                                    v.richText, v.resizeTextForBestFit, v.resizeTextMinSize, v.resizeTextMaxSize,
                                    v.verticalOverflow, v.horizontalOverflow, v.updateBounds, v.textAnchor,
                                    v.generationExtents, v.pivot, v.generateOutOfBounds);
    return m_LastValid;
}

TextGenerationSettingsLayout TextGeneratorLayout::ValidatedSettings(TextGenerationSettingsLayout settings) {
    if (ObjectMembers::Implicit(settings.font) && static_cast<FontLayout*>(settings.font)->GetDynamic())
        return settings;
    if (settings.fontSize != 0 || settings.fontStyle != 0) {
        WarnWithoutContext("Font size and style overrides are only supported for dynamic fonts.");
        settings.fontSize = 0;
        settings.fontStyle = 0;
    }
    if (settings.resizeTextForBestFit) {
        WarnWithoutContext("BestFit is only suppoerted for dynamic fonts.");
        settings.resizeTextForBestFit = false;
    }
    return settings;
}

float TextGeneratorLayout::GetPreferredWidth(ManagedString* str, TextGenerationSettingsLayout settings) {
    settings.horizontalOverflow = kOverflow;
    settings.verticalOverflow = kOverflow;
    settings.updateBounds = true;
    Populate(str, settings);
    return GetRectExtents().width;
}

float TextGeneratorLayout::GetPreferredHeight(ManagedString* str, TextGenerationSettingsLayout settings) {
    settings.verticalOverflow = kOverflow;
    settings.updateBounds = true;
    Populate(str, settings);
    return GetRectExtents().height;
}

ManagedList* TextGeneratorLayout::GetVerts() {
    if (!m_CachedVerts) {
        GetVertices(m_Verts);
        m_CachedVerts = true;
    }
    return m_Verts;
}

ManagedList* TextGeneratorLayout::GetCharactersList() {
    if (!m_CachedCharacters) {
        GetCharacters(m_Characters);
        m_CachedCharacters = true;
    }
    return m_Characters;
}

ManagedList* TextGeneratorLayout::GetLinesList() {
    if (!m_CachedLines) {
        GetLines(m_Lines);
        m_CachedLines = true;
    }
    return m_Lines;
}

int32_t TextGeneratorLayout::GetCharacterCountVisible() {
    if (m_LastString == nullptr || m_LastString->m_Length == 0)
        return 0;
    return std::min(m_LastString->m_Length, std::max(0, (GetVertexCount() - 4) / 4));
}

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

bool TextGeneratorLayout::Populate_Internal(ManagedString* str, EngineObjectLayout* font, ColorLayout color,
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
    return binding.Get<C::INTERNAL_CALL_Populate_Internal_cpp>()(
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

namespace {

// After FontStyle and TextAnchor.
const ManagedType* DefineTextGenerationSettings(ManagedImage& image) {
    const ManagedType* integer = GetCoreType(kCoreInt32);
    const ManagedType* single = GetCoreType(kCoreSingle);
    const ManagedType* boolean = GetCoreType(kCoreBoolean);
    const ManagedType* vector2 = image.FindClass(kNamespace, "Vector2")->GetType();
    const ManagedType* color = image.FindClass(kNamespace, "Color")->GetType();
    const ManagedType* vertical = DefineEnum(image, "VerticalWrapMode", g_VerticalWrapModes);
    const ManagedType* horizontal = DefineEnum(image, "HorizontalWrapMode", g_WrapModes);

    using S = TextGenerationSettingsLayout;
    using M = TextGenerationSettingsMembers;
    ManagedClass* settings = image.DefineValueType<S>(kNamespace, "TextGenerationSettings", kPublicClass);
    ManagedValueClass<S>::s_Class = settings;
    settings->AddField("font", &S::font, image.FindClass(kNamespace, "Font")->GetType(), kManagedFieldPublic);
    settings->AddField("color", &S::color, color, kManagedFieldPublic);
    settings->AddField("fontSize", &S::fontSize, integer, kManagedFieldPublic);
    settings->AddField("lineSpacing", &S::lineSpacing, single, kManagedFieldPublic);
    settings->AddField("richText", &S::richText, boolean, kManagedFieldPublic);
    settings->AddField("scaleFactor", &S::scaleFactor, single, kManagedFieldPublic);
    settings->AddField("fontStyle", &S::fontStyle, image.FindClass(kNamespace, "FontStyle")->GetType(),
                       kManagedFieldPublic);
    settings->AddField("textAnchor", &S::textAnchor, image.FindClass(kNamespace, "TextAnchor")->GetType(),
                       kManagedFieldPublic);
    settings->AddField("resizeTextForBestFit", &S::resizeTextForBestFit, boolean, kManagedFieldPublic);
    settings->AddField("resizeTextMinSize", &S::resizeTextMinSize, integer, kManagedFieldPublic);
    settings->AddField("resizeTextMaxSize", &S::resizeTextMaxSize, integer, kManagedFieldPublic);
    settings->AddField("updateBounds", &S::updateBounds, boolean, kManagedFieldPublic);
    settings->AddField("verticalOverflow", &S::verticalOverflow, vertical, kManagedFieldPublic);
    settings->AddField("horizontalOverflow", &S::horizontalOverflow, horizontal, kManagedFieldPublic);
    settings->AddField("generationExtents", &S::generationExtents, vector2, kManagedFieldPublic);
    settings->AddField("pivot", &S::pivot, vector2, kManagedFieldPublic);
    settings->AddField("generateOutOfBounds", &S::generateOutOfBounds, boolean, kManagedFieldPublic);
    DefineManagedMethod<&M::Equals>(*settings, "Equals", kPublicMethod, boolean, {settings->GetType()});
    DefineManagedMethod<&M::CompareColors>(*settings, "CompareColors", kPrivateStatic,
                                           boolean, {color, color});
    DefineManagedMethod<&M::CompareVector2>(*settings, "CompareVector2", kPrivateStatic,
                                            boolean, {vector2, vector2});
    return settings->GetType();
}

} // namespace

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

    const ManagedType* settings = DefineTextGenerationSettings(image);
    const ManagedType* text = GetCoreType(kCoreString);
    const auto listOf = [](ManagedClass* record) {
        return GetCoreClass(kCoreList)->MakeGenericInstance(record)->GetType();
    };

    using G = TextGeneratorLayout;
    ManagedClass& generator =
        *DefineClass<TextGeneratorLayout>(image, "TextGenerator", GetCoreClass(kCoreObject));
    generator.AddField("m_Ptr", &G::m_Ptr, GetCoreType(kCoreIntPtr), kManagedFieldPrivate);
    generator.AddField("m_LastString", &G::m_LastString, text, kManagedFieldPrivate);
    generator.AddField("m_LastSettings", &G::m_LastSettings, settings, kManagedFieldPrivate);
    generator.AddField("m_HasGenerated", &G::m_HasGenerated, boolean, kManagedFieldPrivate);
    generator.AddField("m_LastValid", &G::m_LastValid, boolean, kManagedFieldPrivate);
    generator.AddField("m_Verts", &G::m_Verts, listOf(vertex), kManagedFieldPrivate);
    generator.AddField("m_Characters", &G::m_Characters, listOf(character), kManagedFieldPrivate);
    generator.AddField("m_Lines", &G::m_Lines, listOf(line), kManagedFieldPrivate);
    generator.AddField("m_CachedVerts", &G::m_CachedVerts, boolean, kManagedFieldPrivate);
    generator.AddField("m_CachedCharacters", &G::m_CachedCharacters, boolean, kManagedFieldPrivate);
    generator.AddField("m_CachedLines", &G::m_CachedLines, boolean, kManagedFieldPrivate);
    ManagedTypeArgument<G>::s_Class = &generator;
    const ManagedType* object = GetCoreType(kCoreObject);
    DefineManagedMethod<&G::Construct>(generator, ".ctor", kConstructor, none, {});
    DefineManagedMethod<&G::ConstructWithCapacity>(generator, ".ctor", kConstructor, none, {integer});
    DefineManagedMethod<&G::Populate>(generator, "Populate", kPublicMethod, boolean, {text, settings});
    DefineManagedMethod<&G::PopulateAlways>(generator, "PopulateAlways", kPublicMethod, boolean, {text, settings});
    DefineManagedMethod<&G::Invalidate>(generator, "Invalidate", kPublicMethod, none, {});
    DefineManagedMethod<&G::GetPreferredWidth>(generator, "GetPreferredWidth", kPublicMethod, single,
                                               {text, settings});
    DefineManagedMethod<&G::GetPreferredHeight>(generator, "GetPreferredHeight", kPublicMethod, single,
                                                {text, settings});
    DefineManagedMethod<&G::ValidatedSettings>(generator, "ValidatedSettings", kPrivateStatic,
                                               settings, {settings});
    DefineManagedMethod<&G::GetVerts>(generator, "get_verts", kProperty, listOf(vertex), {});
    DefineManagedMethod<&G::GetCharactersList>(generator, "get_characters", kProperty, listOf(character), {});
    DefineManagedMethod<&G::GetLinesList>(generator, "get_lines", kProperty, listOf(line), {});
    DefineManagedMethod<&G::GetCharacterCountVisible>(generator, "get_characterCountVisible", kProperty, integer,
                                                      {});
    DefineManagedMethod<&G::Init>(generator, "Init", kPrivateMethod, none, {});
    DefineManagedMethod<&G::Dispose_cpp>(generator, "Dispose_cpp", kPrivateMethod, none, {});
    DefineManagedMethod<&G::Dispose>(generator, "Dispose", kPublicMethod, none, {});
    DefineManagedMethod<&G::Finalize>(
        generator, "Finalize", kManagedMethodFamily | kManagedMethodVirtual | kManagedMethodHideBySignature, none,
        {})
        ->SetOverridden(GetCoreObjectFinalize());
    DefineManagedMethod<&G::Populate_Internal>(
        generator, "Populate_Internal", kPublicMethod, boolean,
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
