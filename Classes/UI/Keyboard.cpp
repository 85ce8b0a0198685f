// Classes/UI/Keyboard.cpp
#include "Classes/UI/Keyboard.h"

#include "Classes/UI/OrvexView.h"
#include "Platform/AppFramework/AnimationTransaction.h"
#include "Platform/AppFramework/Application.h"
#include "Platform/AppFramework/AssertionHandler.h"
#include "Platform/AppFramework/BarButtonItem.h"
#include "Platform/AppFramework/RunLoop.h"
#include "Platform/AppFramework/Screen.h"
#include "Platform/AppFramework/SystemKeyboard.h"
#include "Platform/AppFramework/TextField.h"
#include "Platform/AppFramework/TextView.h"
#include "Platform/AppFramework/Toolbar.h"
#include "Runtime/Core/Utilities/ModuleInterfaceRegistry.h"
#include "Runtime/Input/TouchInput.h"
#include "Runtime/Platform/Device/DeviceQueries.h"
#include "Runtime/Platform/Screen/KeyboardOnScreen.h"

#include <cmath>

namespace Orvex {
namespace {

constexpr float kToolbarHeight = 48.0f;
constexpr float kTextFieldHeight = 30.0f;
// Room beside the field for the toolbar's Done and Cancel items.
constexpr float kFieldToolbarItemsWidth = 154.0f;

KeyboardDelegate* g_KeyboardDelegate = nullptr;

// The process's request to hide the input views, and whether it changed since last applied.
bool g_HideInputRequest = false;
bool g_HideInputChanged = false;

View* GetEngineMainView() {
    return OrvexGetMainView();
}

KeyboardDelegate::MainViewSource g_MainViewSource = &GetEngineMainView;

// The engine's script keyboards all reach this shell's one keyboard.
struct EngineKeyboard : KeyboardOnScreenServices {
    void Show(int32_t keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
              const char* text, const char* placeholder) override {
        KeyboardShow(keyboardType, autocorrection, multiline, secure, alert, text, placeholder);
    }
    void Hide() override { KeyboardHide(); }
    void SetText(const char* text) override { KeyboardSetText(text); }
    void GetText(std::string& text) override { KeyboardGetText(text); }
    bool IsActive() override { return KeyboardIsActive(); }
    bool IsDone() override { return KeyboardIsDone(); }
    bool WasCanceled() override { return KeyboardWasCanceled(); }
    void SetInputHidden(bool hidden) override { KeyboardSetInputHidden(hidden); }
};

EngineKeyboard g_EngineKeyboard;

// Default, ASCII, numbers and punctuation, URL and e-mail keyboards may hide their input; the pads
// always show it.
bool MayHideInput(int32_t keyboardType) {
    return keyboardType <= 3 || keyboardType == 7;
}

float GetMainScreenWidth() {
    return Screen::GetMainScreen().GetBounds().size.width;
}

void ApplyKeyboardSettings(TextInputView& control, const KeyboardShowParam& param, const char* text) {
    control.SetText(text);
    control.SetKeyboardType(param.keyboardType);
    control.SetAutocorrectionType(param.autocorrectionType);
    control.SetSecureTextEntry(param.secure);
    control.SetKeyboardAppearance(param.appearance);
}

} // namespace

KeyboardDelegate::KeyboardDelegate() {
    if (g_KeyboardDelegate != nullptr)
        AssertionHandler::HandleFailure("You can have only one instance of KeyboardDelegate");
    g_KeyboardDelegate = this;
    BuildViews();
    ObserveKeyboard();
}

KeyboardDelegate::~KeyboardDelegate() {
    Application* application = Application::GetShared();
    if (m_Center != nullptr && application != nullptr && &application->GetNotificationCenter() == m_Center) {
        for (NotificationCenter::ObserverToken token : m_Tokens)
            m_Center->RemoveObserver(token);
    }
    RemoveViewTouchProcessing(m_FieldToolbar.get());
    g_KeyboardDelegate = nullptr;
}

void KeyboardDelegate::BuildViews() {
    const float width = GetMainScreenWidth();
    m_ViewToolbar = std::make_unique<Toolbar>(Rect{{0.0f, 0.0f}, {width, kToolbarHeight}});
    m_ViewToolbar->SetItems({BarButtonItem("Done", [this] { TextInputDone(); }),
                             BarButtonItem("Cancel", [this] { TextInputCancel(); })});
    m_TextView = std::make_unique<TextView>(Rect{});
    m_TextView->SetInputAccessoryView(m_ViewToolbar.get());
    m_TextView->SetHidden(true);

    m_TextField =
        std::make_unique<TextField>(Rect{{0.0f, 0.0f}, {width - kFieldToolbarItemsWidth, kTextFieldHeight}});
    m_TextField->SetShouldReturnHandler([this](TextField&) {
        Hide();
        return true;
    });
    m_FieldToolbar = std::make_unique<Toolbar>(Rect{{0.0f, 0.0f}, {width, kToolbarHeight}});
    m_FieldToolbar->AddSubview(*m_TextField);
    m_FieldToolbar->SetItems({BarButtonItem("Done", [this] { TextInputDone(); }),
                              BarButtonItem("Cancel", [this] { TextInputCancel(); })});
    m_FieldToolbar->SetHidden(true);
    SetViewTouchProcessing(m_FieldToolbar.get(), kViewTouchesIgnored);
}

void KeyboardDelegate::ObserveKeyboard() {
    Application* application = Application::GetShared();
    if (application == nullptr)
        return;
    m_Center = &application->GetNotificationCenter();
    m_Tokens.push_back(m_Center->AddObserver(UIKeyboardDidShowNotification, nullptr,
                                             [this](const Notification& n) { KeyboardDidShow(n); }));
    m_Tokens.push_back(m_Center->AddObserver(UIKeyboardWillHideNotification, nullptr,
                                             [this](const Notification&) { SystemHideKeyboard(); }));
    m_Tokens.push_back(m_Center->AddObserver(UIKeyboardDidChangeFrameNotification, nullptr,
                                             [this](const Notification& n) { KeyboardDidChangeFrame(n); }));
}

KeyboardDelegate& KeyboardDelegate::Instance() {
    // Lives until the process ends, never destroyed: the controls it owns stay registered with
    // the touch layer and the notification centre to the end.
    if (g_KeyboardDelegate == nullptr)
        new KeyboardDelegate();
    return *g_KeyboardDelegate;
}

KeyboardDelegate* KeyboardDelegate::Existing() {
    return g_KeyboardDelegate;
}

void KeyboardDelegate::Initialize() {
    if (g_KeyboardDelegate != nullptr)
        AssertionHandler::HandleFailure("[KeyboardDelegate Initialize] called after creating keyboard");
    Instance();
    InstallModuleInterface<KeyboardOnScreenServices>(&g_EngineKeyboard);
}

void KeyboardDelegate::StartReorientation() {
    if (g_KeyboardDelegate == nullptr || !g_KeyboardDelegate->m_Active)
        return;
    AnimationTransaction::Begin();
    g_KeyboardDelegate->HideUI();
    AnimationTransaction::Commit();
    g_KeyboardDelegate->m_Rotating = true;
}

void KeyboardDelegate::FinishReorientation() {
    if (g_KeyboardDelegate == nullptr || !g_KeyboardDelegate->m_Rotating)
        return;
    // Cleared first: the keyboard's notifications arrive while ShowUI runs, and the edit view they
    // place must show.
    g_KeyboardDelegate->m_Rotating = false;
    AnimationTransaction::Begin();
    g_KeyboardDelegate->ShowUI();
    AnimationTransaction::Commit();
}

void KeyboardDelegate::SetMainViewSource(MainViewSource source) {
    g_MainViewSource = source != nullptr ? source : &GetEngineMainView;
}

void KeyboardDelegate::Show(const KeyboardShowParam& param) {
    if (m_Active)
        Hide();
    m_InitialText = param.text != nullptr ? param.text : "";
    m_Multiline = param.multiline;
    m_KeyboardType = param.keyboardType;
    if (m_Multiline) {
        ApplyKeyboardSettings(*m_TextView, param, m_InitialText.c_str());
        m_InputView = m_TextView.get();
        m_EditView = m_TextView.get();
    } else {
        m_TextField->SetPlaceholder(param.placeholder != nullptr ? param.placeholder : "");
        ApplyKeyboardSettings(*m_TextField, param, m_InitialText.c_str());
        m_InputView = m_TextField.get();
        m_EditView = m_FieldToolbar.get();
    }
    ShouldHideInput(g_HideInputRequest);
    m_Done = false;
    m_Canceled = false;
    m_Active = true;
    // Later, so that the keyboard comes up after the caller returns; not at all when it was hidden
    // meanwhile.
    if (Application* application = Application::GetShared())
        application->GetMainRunLoop().PostBlock([this] {
            if (!m_Done)
                ShowUI();
        });
    else
        ShowUI();
}

void KeyboardDelegate::ShowUI() {
    if (m_InputView == nullptr)
        return;
    m_EditView->SetHidden(true);
    if (View* mainView = g_MainViewSource())
        mainView->AddSubview(*m_EditView);
    m_InputView->BecomeFirstResponder();
}

void KeyboardDelegate::HideUI() {
    if (m_InputView == nullptr)
        return;
    m_InputView->ResignFirstResponder();
    m_EditView->RemoveFromSuperview();
    m_EditView->SetHidden(true);
}

void KeyboardDelegate::Hide() {
    HideUI();
    m_Done = true;
    // A keyboard hidden before it came up hears nothing from the system keyboard.
    if (m_InputView == nullptr || !m_InputView->IsFirstResponder())
        m_Active = false;
}

std::string KeyboardDelegate::GetText() const {
    if (m_Canceled)
        return m_InitialText;
    return m_Multiline ? m_TextView->GetText() : m_TextField->GetText();
}

void KeyboardDelegate::SetText(const std::string& text) {
    if (m_Multiline)
        m_TextView->SetText(text);
    else
        m_TextField->SetText(text);
}

void KeyboardDelegate::ShouldHideInput(bool requested) {
    m_InputHidden = requested && MayHideInput(m_KeyboardType);
}

void KeyboardDelegate::UpdateInputHidden() {
    if (g_HideInputChanged) {
        ShouldHideInput(g_HideInputRequest);
        g_HideInputChanged = false;
    }
    m_TextField->SetReturnKeyType(m_InputHidden ? TextInputView::ReturnKeyDone
                                                : TextInputView::ReturnKeyDefault);
    if (m_Rotating)
        return;
    if (m_Multiline)
        m_ViewToolbar->SetHidden(m_InputHidden);
    if (m_EditView != nullptr)
        m_EditView->SetHidden(m_InputHidden);
}

void KeyboardDelegate::PositionInput(const Rect& keyboardFrame, float x, float y) {
    const float width = keyboardFrame.size.width;
    if (m_Multiline) {
        const float height = GetDeviceDPI() > 300.0f ? 75.0f : 100.0f;
        m_TextView->SetFrame({{0.0f, y - height}, {width, height}});
    } else {
        Application* application = Application::GetShared();
        const float statusBar =
            application != nullptr ? std::trunc(application->GetStatusBarFrame().size.height) : 0.0f;
        m_FieldToolbar->SetFrame({{0.0f, y - kToolbarHeight - statusBar}, {width, kToolbarHeight}});
        Rect field = m_TextField->GetFrame();
        field.size.width = width - kFieldToolbarItemsWidth;
        m_TextField->SetFrame(field);
    }
    m_Area = {{x, y}, keyboardFrame.size};
    UpdateInputHidden();
}

// The end frame in the main view's coordinates; false when the notification carries none.
bool KeyboardDelegate::KeyboardFrameInMainView(const Notification& notification, Rect& frame) const {
    frame = {};
    auto found = notification.userInfo.find(UIKeyboardFrameEndUserInfoKey);
    if (found == notification.userInfo.end() || !RectFromString(found->second, frame))
        return false;
    if (const View* mainView = g_MainViewSource())
        frame = mainView->ConvertRectFrom(frame, nullptr);
    return true;
}

void KeyboardDelegate::KeyboardDidShow(const Notification& notification) {
    if (notification.userInfo.empty() || m_InputView == nullptr)
        return;
    Rect frame;
    KeyboardFrameInMainView(notification, frame);
    PositionInput(frame, frame.origin.x, frame.origin.y);
    m_Active = true;
}

void KeyboardDelegate::KeyboardDidChangeFrame(const Notification& notification) {
    m_Active = true;
    Rect frame;
    KeyboardFrameInMainView(notification, frame);
    const View* mainView = g_MainViewSource();
    const float bottom = mainView != nullptr ? mainView->GetBounds().size.height
                                             : Screen::GetMainScreen().GetBounds().size.height;
    if (frame.origin.y >= bottom)
        SystemHideKeyboard();
    else
        PositionInput(frame, frame.origin.x, frame.origin.y);
}

void KeyboardDelegate::SystemHideKeyboard() {
    m_Active = m_InputView != nullptr && m_InputView->IsFirstResponder();
    if (m_EditView != nullptr)
        m_EditView->SetHidden(true);
    m_Area = {};
}

void KeyboardDelegate::TextInputDone() {
    Hide();
}

void KeyboardDelegate::TextInputCancel() {
    m_Canceled = true;
    Hide();
}

void KeyboardShow(int32_t keyboardType, bool autocorrection, bool multiline, bool secure, bool alert,
                  const char* text, const char* placeholder) {
    KeyboardShowParam param;
    param.text = text;
    param.placeholder = placeholder;
    param.keyboardType = keyboardType;
    param.autocorrectionType =
        autocorrection ? TextInputView::AutocorrectionDefault : TextInputView::AutocorrectionNo;
    param.appearance = alert ? TextInputView::AppearanceAlert : TextInputView::AppearanceDefault;
    param.multiline = multiline;
    param.secure = secure;
    KeyboardDelegate::Instance().Show(param);
}

void KeyboardHide() {
    if (KeyboardDelegate* delegate = KeyboardDelegate::Existing())
        delegate->Hide();
}

void KeyboardSetText(const char* text) {
    KeyboardDelegate::Instance().SetText(text != nullptr ? text : "");
}

void KeyboardGetText(std::string& text) {
    text = KeyboardDelegate::Instance().GetText();
}

bool KeyboardIsActive() {
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    return delegate != nullptr && delegate->IsActive();
}

bool KeyboardIsDone() {
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    return delegate != nullptr && delegate->IsDone();
}

bool KeyboardWasCanceled() {
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    return delegate != nullptr && delegate->WasCanceled();
}

void KeyboardSetInputHidden(bool hidden) {
    g_HideInputRequest = hidden;
    g_HideInputChanged = true;
    KeyboardDelegate* delegate = KeyboardDelegate::Existing();
    if (delegate != nullptr && delegate->IsActive())
        delegate->UpdateInputHidden();
}

} // namespace Orvex
