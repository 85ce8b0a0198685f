// Runtime/UI/Graphics/FontData.cpp
#include "Runtime/UI/Graphics/FontData.h"

#include "Assets/kit/ScriptClass.h"
#include "OrvexEngine/Api/ISerializationCallbackReceiver.h"
#include "Platform/ManagedRuntime/ManagedImage.h"
#include "Runtime/UI/Core/UIAssembly.h"

#include <algorithm>
#include <initializer_list>
#include <type_traits>

namespace OrvexEngine::UI {
namespace {

// Gives FontData its default values, limits its sizes after loading, and describes it to the
// managed runtime as a serializable value type. DefineFontData adds the fields first, then the two
// serialization callbacks, and last ties those callbacks to the receiver interface.
constexpr int32_t kLargestSize = 300;

// The engine calls a value type's callback on the value as a box would hold it: after the header.
struct FontDataBox : Orvex::ManagedObject {
    FontData value;

    // Forwards to the value behind the header, so FontData itself needs no knowledge of boxing.
    void OnBeforeSerialize() { value.OnBeforeSerialize(); }
    void OnAfterDeserialize() { value.OnAfterDeserialize(); }
};

} // namespace

FontData FontData::defaultFontData() {
    FontData data{};
    data.m_FontSize = 14;
    data.m_MinSize = 10;
    data.m_MaxSize = 40;
    data.m_RichText = true;
    data.m_LineSpacing = 1.0F;
    return data;
}

// Each size is limited on its own to 0..300: a stored 500 becomes 300 and -5 becomes 0.
void FontData::OnAfterDeserialize() {
    m_FontSize = std::clamp(m_FontSize, 0, kLargestSize);
    m_MinSize = std::clamp(m_MinSize, 0, kLargestSize);
    m_MaxSize = std::clamp(m_MaxSize, 0, kLargestSize);
}

void DefineFontData(Orvex::ManagedImage& image) {
    Orvex::ManagedClass* klass = image.DefineValueType<FontData>(kUINamespace, "FontData", Orvex::kManagedTypePublic | Orvex::kManagedTypeSerializable);
    Orvex::ManagedValueClass<FontData>::s_Class = klass;
    // Derives the managed type from the member pointer, so a field's registered type follows its
    // C++ declaration.
    const auto field = [klass](const char* name, auto member,
                               std::initializer_list<const char*> formerNames = {}) {
        using Type = std::remove_cvref_t<decltype(std::declval<FontData>().*member)>;
        Game::AddFormerNames(
            *klass->AddField(name, member, Game::ManagedTypeFor<Type>(), Orvex::kManagedFieldPublic),
            formerNames);
    };
    // Names in braces are registered as former names of the field; fields without them pass an
    // empty list.
    field("m_Font", &FontData::m_Font, {"font"});
    field("m_FontSize", &FontData::m_FontSize, {"fontSize"});
    field("m_FontStyle", &FontData::m_FontStyle, {"fontStyle"});
    field("m_BestFit", &FontData::m_BestFit);
    field("m_MinSize", &FontData::m_MinSize);
    field("m_MaxSize", &FontData::m_MaxSize);
    field("m_Alignment", &FontData::m_Alignment, {"alignment"});
    field("m_RichText", &FontData::m_RichText, {"richText"});
    field("m_HorizontalOverflow", &FontData::m_HorizontalOverflow);
    field("m_VerticalOverflow", &FontData::m_VerticalOverflow);
    field("m_LineSpacing", &FontData::m_LineSpacing);
    const Orvex::ManagedType* voidType = Orvex::GetCoreType(Orvex::kCoreVoid);
    // Interface methods must be virtual; the new slot keeps them from overriding an inherited
    // method of the same name.
    constexpr uint32_t kCallback = Game::kScriptMethod | Orvex::kManagedMethodVirtual | Orvex::kManagedMethodNewSlot;
    Orvex::DefineManagedMethod<&FontDataBox::OnBeforeSerialize>(*klass, "OnBeforeSerialize", kCallback, voidType, {});
    Orvex::DefineManagedMethod<&FontDataBox::OnAfterDeserialize>(*klass, "OnAfterDeserialize", kCallback, voidType,
                                                                 {});
    // Without the interface class the callbacks stay defined but unbound. Binding comes after both
    // methods exist on the class.
    if (Orvex::ManagedClass* receiver = FindEngineClass(ISerializationCallbackReceiver::kClassName)) {
        klass->AddInterface(receiver);
        Game::BindInterfaceMethods(*klass, *receiver);
    }
}

} // namespace OrvexEngine::UI
