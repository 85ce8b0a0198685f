// Runtime/ScriptBindings/TextGeneratorBindings.cpp
#include "Runtime/ScriptBindings/TextGeneratorBindings.h"

#include "OrvexEngine/Interop/TextGeneratorCalls.h"
#include "Platform/ManagedRuntime/ManagedArray.h"
#include "Platform/ManagedRuntime/ManagedClass.h"
#include "Platform/ManagedRuntime/ManagedHeap.h"
#include "Platform/ManagedRuntime/ManagedInvoker.h"
#include "Platform/ManagedRuntime/ManagedList.h"
#include "Platform/ManagedRuntime/ManagedStringConversion.h"
#include "Runtime/Managed/InternalCalls.h"
#include "Runtime/Managed/ScriptingObjectBinding.h"
#include "Runtime/Managed/ScriptingWrappers.h"
#include "Runtime/ScriptBindings/ScriptBindingHandles.h"
#include "Runtime/Text/Font.h"
#include "Runtime/Text/TextGenerator.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orvex {
namespace {

static_assert(sizeof(UIVertexLayout) == sizeof(TextVertex) && sizeof(UICharInfoLayout) == sizeof(UICharInfo) &&
                  sizeof(UILineInfoLayout) == sizeof(UILineInfo),
              "the script records are the generator's own, copied byte for byte");

TextGenerator& RequireGenerator(NativePointerLayout* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("%s", "GetRef");
    return *static_cast<TextGenerator*>(self->m_Ptr);
}

// The records into the list, whose item array grows to hold them when it is shorter; a layout
// that failed leaves none, as the counts and arrays say, rather than the last text's.
template <typename Record>
void FillList(ManagedObject* target, const std::vector<Record>& records, bool valid, ManagedClass* recordClass) {
    if (target == nullptr)
        RaiseArgumentException("%s", "The results list cannot be null");
    auto* list = static_cast<ManagedList*>(target);
    const auto count = valid ? static_cast<int32_t>(records.size()) : 0;
    if (list->m_Items == nullptr || ManagedArrayGetLength(list->m_Items) < count) {
        ManagedClass* element = list->m_Class->GetGenericArgument();
        list->m_Items = ManagedHeap::NewArray(element != nullptr ? element : recordClass, count);
    }
    if (count > 0)
        std::memcpy(ManagedArrayElementAddress(list->m_Items, 0, sizeof(Record)), records.data(),
                    static_cast<size_t>(count) * sizeof(Record));
    list->m_Size = count;
    ++list->m_Version;
}

template <typename Record>
ManagedArray* NewArray(const std::vector<Record>& records, bool valid, size_t count, ManagedClass* recordClass) {
    const size_t n = valid ? std::min(count, records.size()) : 0;
    ManagedArray* array = ManagedHeap::NewArray(recordClass, static_cast<int32_t>(n));
    if (n > 0)
        std::memcpy(ManagedArrayElementAddress(array, 0, sizeof(Record)), records.data(), n * sizeof(Record));
    return array;
}

void TextGenerator_Init(NativePointerLayout* self) {
    self->m_Ptr = new TextGenerator();
}

void TextGenerator_Dispose_cpp(NativePointerLayout* self) {
    if (self == nullptr || self->m_Ptr == nullptr)
        return;
    delete static_cast<TextGenerator*>(self->m_Ptr);
    self->m_Ptr = nullptr;
}

bool TextGenerator_INTERNAL_CALL_Populate_Internal_cpp(
    NativePointerLayout* self, ManagedString* str, EngineObjectLayout* font, const ColorLayout* color,
    int32_t fontSize, float scaleFactor, float lineSpacing, int32_t style, bool richText, bool resizeTextForBestFit,
    int32_t resizeTextMinSize, int32_t resizeTextMaxSize, int32_t verticalOverFlow, int32_t horizontalOverflow,
    bool updateBounds, int32_t anchor, float extentsX, float extentsY, float pivotX, float pivotY,
    bool generateOutOfBounds) {
    TextGenerator& generator = RequireGenerator(self);
    TextGenerator::Settings settings;
    settings.font =
        font != nullptr ? static_cast<Font*>(ScriptingObjectToObject(AsScripting(font), Font::kClassID)) : nullptr;
    ConvertColorRGBAToColorRGBA32(settings.color, ColorRGBAf(color->r, color->g, color->b, color->a));
    settings.fontSize = fontSize;
    settings.scaleFactor = scaleFactor;
    settings.lineSpacing = lineSpacing;
    settings.style = style;
    settings.richText = richText;
    settings.resizeTextForBestFit = resizeTextForBestFit;
    settings.resizeTextMinSize = resizeTextMinSize;
    settings.resizeTextMaxSize = resizeTextMaxSize;
    settings.verticalOverflow = verticalOverFlow;
    settings.horizontalOverflow = horizontalOverflow;
    settings.updateBounds = updateBounds;
    settings.anchor = anchor;
    settings.extentsX = extentsX;
    settings.extentsY = extentsY;
    settings.pivotX = pivotX;
    settings.pivotY = pivotY;
    settings.generateOutOfBounds = generateOutOfBounds;
    generator.Populate(ManagedStringToUTF8(str), settings);
    return generator.IsValid();
}

RectLayout TextGenerator_get_rectExtents(NativePointerLayout* self) {
    const TextGenerator& generator = RequireGenerator(self);
    return {0.0f, 0.0f, generator.GetRectWidth(), generator.GetRectHeight()};
}

int32_t TextGenerator_get_vertexCount(NativePointerLayout* self) {
    const TextGenerator& generator = RequireGenerator(self);
    return generator.IsValid() ? generator.GetVertexCount() : 0;
}

int32_t TextGenerator_get_characterCount(NativePointerLayout* self) {
    const TextGenerator& generator = RequireGenerator(self);
    return generator.IsValid() ? static_cast<int32_t>(generator.GetCharacters().size()) : 0;
}

int32_t TextGenerator_get_lineCount(NativePointerLayout* self) {
    const TextGenerator& generator = RequireGenerator(self);
    return generator.IsValid() ? static_cast<int32_t>(generator.GetLines().size()) : 0;
}

int32_t TextGenerator_get_fontSizeUsedForBestFit(NativePointerLayout* self) {
    return RequireGenerator(self).GetFontSizeUsedForBestFit();
}

ManagedClass* VertexClass() {
    return ManagedValueClass<UIVertexLayout>::s_Class;
}
ManagedClass* CharacterClass() {
    return ManagedValueClass<UICharInfoLayout>::s_Class;
}
ManagedClass* LineClass() {
    return ManagedValueClass<UILineInfoLayout>::s_Class;
}

void TextGenerator_GetVerticesInternal(NativePointerLayout* self, ManagedObject* vertices) {
    const TextGenerator& generator = RequireGenerator(self);
    FillList(vertices, generator.GetVertices(), generator.IsValid(), VertexClass());
}

void TextGenerator_GetCharactersInternal(NativePointerLayout* self, ManagedObject* characters) {
    const TextGenerator& generator = RequireGenerator(self);
    FillList(characters, generator.GetCharacters(), generator.IsValid(), CharacterClass());
}

void TextGenerator_GetLinesInternal(NativePointerLayout* self, ManagedObject* lines) {
    const TextGenerator& generator = RequireGenerator(self);
    FillList(lines, generator.GetLines(), generator.IsValid(), LineClass());
}

ManagedArray* TextGenerator_GetVerticesArray(NativePointerLayout* self) {
    const TextGenerator& generator = RequireGenerator(self);
    return NewArray(generator.GetVertices(), generator.IsValid(), static_cast<size_t>(generator.GetVertexCount()),
                    VertexClass());
}

ManagedArray* TextGenerator_GetCharactersArray(NativePointerLayout* self) {
    const TextGenerator& generator = RequireGenerator(self);
    return NewArray(generator.GetCharacters(), generator.IsValid(), generator.GetCharacters().size(),
                    CharacterClass());
}

ManagedArray* TextGenerator_GetLinesArray(NativePointerLayout* self) {
    const TextGenerator& generator = RequireGenerator(self);
    return NewArray(generator.GetLines(), generator.IsValid(), generator.GetLines().size(), LineClass());
}

} // namespace

void RegisterTextGeneratorInternalCalls() {
    using C = TextGeneratorCalls;
    RegisterInternalCall<C::Init>("OrvexEngine.TextGenerator::Init", &TextGenerator_Init);
    RegisterInternalCall<C::Dispose_cpp>("OrvexEngine.TextGenerator::Dispose_cpp", &TextGenerator_Dispose_cpp);
    RegisterInternalCall<C::INTERNAL_CALL_Populate_Internal_cpp>("OrvexEngine.TextGenerator::INTERNAL_CALL_Populate_Internal_cpp",
                                                                 &TextGenerator_INTERNAL_CALL_Populate_Internal_cpp);
    RegisterInternalCall<C::get_rectExtents>("OrvexEngine.TextGenerator::get_rectExtents", &TextGenerator_get_rectExtents);
    RegisterInternalCall<C::get_int>("OrvexEngine.TextGenerator::get_vertexCount", &TextGenerator_get_vertexCount);
    RegisterInternalCall<C::get_int>("OrvexEngine.TextGenerator::get_characterCount", &TextGenerator_get_characterCount);
    RegisterInternalCall<C::get_int>("OrvexEngine.TextGenerator::get_lineCount", &TextGenerator_get_lineCount);
    RegisterInternalCall<C::get_int>("OrvexEngine.TextGenerator::get_fontSizeUsedForBestFit",
                                     &TextGenerator_get_fontSizeUsedForBestFit);
    RegisterInternalCall<C::GetInternal>("OrvexEngine.TextGenerator::GetVerticesInternal", &TextGenerator_GetVerticesInternal);
    RegisterInternalCall<C::GetInternal>("OrvexEngine.TextGenerator::GetCharactersInternal", &TextGenerator_GetCharactersInternal);
    RegisterInternalCall<C::GetInternal>("OrvexEngine.TextGenerator::GetLinesInternal", &TextGenerator_GetLinesInternal);
    RegisterInternalCall<C::GetArray>("OrvexEngine.TextGenerator::GetVerticesArray", &TextGenerator_GetVerticesArray);
    RegisterInternalCall<C::GetArray>("OrvexEngine.TextGenerator::GetCharactersArray", &TextGenerator_GetCharactersArray);
    RegisterInternalCall<C::GetArray>("OrvexEngine.TextGenerator::GetLinesArray", &TextGenerator_GetLinesArray);
}

void InstallTextGeneratorInternalCalls() {
    SetInternalCallClassRegistration("TextGenerator", &RegisterTextGeneratorInternalCalls);
}

} // namespace Orvex
