// Assets/ui/UIScripts.cpp
#include "Assets/ui/UIScripts.h"

#include "Assets/kit/KitAssembly.h"
#include "Assets/kit/ScriptClass.h"
#include "Assets/ui/Localization.h"
#include "Assets/ui/UIAtlas.h"
#include "Assets/ui/UIControlScripts.h"
#include "Assets/ui/UILabel.h"
#include "Assets/ui/UILocalize.h"
#include "Assets/ui/UIPanel.h"
#include "Assets/ui/UIRoot.h"
#include "Assets/ui/UISprite.h"
#include "Assets/ui/UITexture.h"
#include "Platform/ManagedRuntime/ManagedDomain.h"
#include "Platform/ManagedRuntime/ManagedRuntime.h"

namespace Game {
namespace {

// Each entry pairs a C++ member with the name the runtime knows it by. The two are independent:
// renaming a member leaves its string as it was, and a misspelt string still compiles.
// SerializedField entries are the stored settings, while Field entries such as m_Geometry and
// m_Panel hold run-time state. UIWidget is defined first, ahead of the sprite, texture and label
// that name it as their base.
void DefineWidgets(Orvex::ManagedImage& image, const char* nameSpace) {
    DefineClass<UIWidget, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIWidget")
        .SerializedField<&UIWidget::color>("color")
        .SerializedField<&UIWidget::depth>("depth")
        .SerializedField<&UIWidget::width>("width")
        .SerializedField<&UIWidget::height>("height")
        .SerializedField<&UIWidget::leftAnchorRelative>("leftAnchorRelative")
        .SerializedField<&UIWidget::leftAnchorAbsolute>("leftAnchorAbsolute")
        .SerializedField<&UIWidget::rightAnchorRelative>("rightAnchorRelative")
        .SerializedField<&UIWidget::rightAnchorAbsolute>("rightAnchorAbsolute")
        .SerializedField<&UIWidget::bottomAnchorRelative>("bottomAnchorRelative")
        .SerializedField<&UIWidget::bottomAnchorAbsolute>("bottomAnchorAbsolute")
        .SerializedField<&UIWidget::topAnchorRelative>("topAnchorRelative")
        .SerializedField<&UIWidget::topAnchorAbsolute>("topAnchorAbsolute")
        .Field<&UIWidget::m_Geometry>("m_Geometry")
        .Field<&UIWidget::m_Panel>("m_Panel")
        .Constructor<&UIWidget::Construct>()
        .Method<&UIWidget::get_alpha>("get_alpha")
        .Method<&UIWidget::set_alpha>("set_alpha")
        .Message<&UIWidget::OnEnable>(Messages::OnEnable)
        .Message<&UIWidget::OnDisable>(Messages::OnDisable)
        .Method<&UIWidget::OnTransformParentChanged>("OnTransformParentChanged")
        .Message<&UIWidget::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&UIWidget::Finalize>();
    // A sprite adds only an atlas pointer and a string to the widget, so the widget's own
    // Construct serves it as it is. Fill and GetDrawMaterial have no entry, so this table does not
    // make them reachable by name.
    DefineClass<UISprite, UIWidget>(image, nameSpace, "UISprite")
        .SerializedField<&UISprite::atlas>("atlas")
        .SerializedField<&UISprite::spriteName>("spriteName")
        .Constructor<&UIWidget::Construct>()
        .Method<&UISprite::MakePixelPerfect>("MakePixelPerfect");
    // Built by the widget's Construct as the sprite is, but with an OnDestroy of its own for the
    // message UIWidget also handles. m_DynamicMaterial is a plain Field, kept apart from the
    // serialized material.
    DefineClass<UITexture, UIWidget>(image, nameSpace, "UITexture")
        .SerializedField<&UITexture::material>("material")
        .SerializedField<&UITexture::mainTexture>("mainTexture")
        .Field<&UITexture::m_DynamicMaterial>("m_DynamicMaterial")
        .Constructor<&UIWidget::Construct>()
        .Method<&UITexture::MakePixelPerfect>("MakePixelPerfect")
        .Message<&UITexture::OnDestroy>(Messages::OnDestroy);
    // The label brings its own Construct and Finalize as a pair, beside m_Layout, where the sprite
    // and the texture reuse the widget's constructor. A change to what one of the two does needs a
    // look at the other.
    DefineClass<UILabel, UIWidget>(image, nameSpace, "UILabel")
        .SerializedField<&UILabel::text>("text")
        .SerializedField<&UILabel::font>("font")
        .SerializedField<&UILabel::fontSize>("fontSize")
        .SerializedField<&UILabel::fontStyle>("fontStyle")
        .SerializedField<&UILabel::markup>("markup")
        .SerializedField<&UILabel::alignment>("alignment")
        .Field<&UILabel::m_Layout>("m_Layout")
        .Constructor<&UILabel::Construct>()
        .Method<&UILabel::get_drawnWidth>("get_drawnWidth")
        .Method<&UILabel::get_drawnHeight>("get_drawnHeight")
        .Message<&UILabel::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&UILabel::Finalize>();
}

} // namespace

// An atlas sprite is a plain managed object and not a behaviour, so it is defined before the atlas
// that holds a list of them and is given its type flags explicitly.
void DefineUIClasses(Orvex::ManagedImage& image, const char* nameSpace) {
    // Serializable, so that an atlas keeps its sprites in a stored scene or bundle.
    DefineClass<UIAtlasSprite, Orvex::ManagedObject>(image, nameSpace, "UIAtlasSprite",
                                                     Orvex::kManagedTypePublic | Orvex::kManagedTypeSerializable)
        .SerializedField<&UIAtlasSprite::name>("name")
        .SerializedField<&UIAtlasSprite::x>("x")
        .SerializedField<&UIAtlasSprite::y>("y")
        .SerializedField<&UIAtlasSprite::width>("width")
        .SerializedField<&UIAtlasSprite::height>("height")
        .SerializedField<&UIAtlasSprite::border>("border");
    DefineClass<UIAtlas, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIAtlas")
        .SerializedField<&UIAtlas::spriteMaterial>("spriteMaterial")
        .SerializedField<&UIAtlas::sprites>("sprites");
    DefineWidgets(image, nameSpace);
    // clipRange is a stored setting that also changes at run time: UIScrollView::MoveRelative
    // shifts it whenever it moves the panel, so the stored value is only where the window starts.
    DefineClass<UIPanel, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIPanel")
        .SerializedField<&UIPanel::depth>("depth")
        .SerializedField<&UIPanel::alpha>("alpha")
        .SerializedField<&UIPanel::clipping>("clipping")
        .SerializedField<&UIPanel::clipRange>("clipRange")
        .Field<&UIPanel::m_State>("m_State")
        .Field<&UIPanel::m_WidgetsChanged>("m_WidgetsChanged")
        .Constructor<&UIPanel::Construct>()
        .Message<&UIPanel::LateUpdate>(Messages::LateUpdate)
        .Message<&UIPanel::OnEnable>(Messages::OnEnable)
        .Message<&UIPanel::OnDisable>(Messages::OnDisable)
        .Method<&UIPanel::OnTransformParentChanged>("OnTransformParentChanged")
        .Message<&UIPanel::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&UIPanel::Finalize>();
    // Start and Update both lead to Fit, which is private and has no entry of its own.
    DefineClass<UIRoot, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UIRoot")
        .SerializedField<&UIRoot::minimumWidth>("minimumWidth")
        .SerializedField<&UIRoot::minimumHeight>("minimumHeight")
        .Message<&UIRoot::Start>(Messages::Start)
        .Message<&UIRoot::Update>(Messages::Update);
    // OnLocalize is entered by name as a Method, unlike Start and OnEnable, which are tied to
    // message constants.
    DefineClass<UILocalize, Orvex::ScriptBehaviourLayout>(image, nameSpace, "UILocalize")
        .SerializedField<&UILocalize::key>("key")
        .Message<&UILocalize::Start>(Messages::Start)
        .Message<&UILocalize::OnEnable>(Messages::OnEnable)
        .Method<&UILocalize::OnLocalize>("OnLocalize");
    // No field here is serialized: the language index and the texts are both run-time state.
    DefineClass<Localization, Orvex::ScriptBehaviourLayout>(image, nameSpace, "Localization")
        .Field<&Localization::languageIndex>("languageIndex")
        .Field<&Localization::m_Texts>("m_Texts")
        .Message<&Localization::Awake>(Messages::Awake)
        .Message<&Localization::OnEnable>(Messages::OnEnable)
        .Message<&Localization::OnDestroy>(Messages::OnDestroy)
        .Finalizer<&Localization::Finalize>();
    // The controls go into the same image and namespace, so one call of DefineUIClasses yields
    // both sets.
    DefineUIControlClasses(image, nameSpace);
}

namespace {

// Has the signature RegisterImage takes, an image alone, and so supplies the kit's namespace
// itself.
void DefineUIScripts(Orvex::ManagedImage& image) {
    DefineUIClasses(image, kUINamespace);
}

} // namespace

void RegisterUIScripts() {
    RegisterKitAssembly();
    // Only the function's address is handed over here. The domain pointer is used at once, so the
    // domain must exist before this is called.
    Orvex::ManagedRuntime::GetDomain()->RegisterImage("Assembly-UI", kUIAssemblyName, &DefineUIScripts);
}

} // namespace Game
