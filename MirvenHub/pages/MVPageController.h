// MirvenHub/pages/MVPageController.h
#pragma once
#include "MirvenHub/pages/MVClientDelegate.h"
#include "Platform/AppFramework/ActionSheet.h"
#include "Platform/AppFramework/AlertView.h"
#include "Platform/AppFramework/Geometry.h"
#include "Platform/AppFramework/ImagePickerController.h"
#include "Platform/AppFramework/PopoverController.h"

#include <memory>
#include <optional>
#include <string>

namespace Orvex {
class ActivityIndicatorView;
class Image;
class View;
class WebView;
}

namespace Mirven {

class MVWebviewDelegate;

// What the board page and the profile page share: the page's views over the key window, the web
// view with its bridge, the busy indicator, and the native dialogs and picture handling a page
// asks for, each answered to the dialog's callback. Main thread only; picture work runs in the
// background and answers back on the main thread.
class MVPageController : public MVClientDelegate,
                         public Orvex::AlertViewDelegate,
                         public Orvex::ActionSheetDelegate,
                         public Orvex::ImagePickerControllerDelegate,
                         public Orvex::PopoverControllerDelegate {
public:
    // Menu tags.
    static constexpr int kProfileMenuWithoutPicture = 1;
    static constexpr int kProfileMenuWithPicture = 2;
    static constexpr int kAccountMenuConfirmed = 3;
    static constexpr int kAccountMenuUnconfirmed = 4;
    static constexpr int kArticleImageMenu = 5;

    explicit MVPageController(bool isIpad);
    ~MVPageController() override;
    MVPageController(const MVPageController&) = delete;
    MVPageController& operator=(const MVPageController&) = delete;

    bool isIpad() const { return m_IsIpad; }
    Orvex::View& view() { return *m_View; }
    Orvex::View& backgroundView() { return *m_BackgroundView; }
    // Null where there is no display to show pages on.
    Orvex::WebView* webView() const { return m_WebView.get(); }
    MVWebviewDelegate& webDelegate() { return *m_WebDelegate; }
    Orvex::ActivityIndicatorView& indicator() { return *m_Indicator; }
    const std::optional<std::string>& callback() const { return m_Callback; }
    // What is up for the player: the alert, the menu, the picker and, on a tablet, its popover.
    Orvex::AlertView* shownAlert() const;
    Orvex::ActionSheet* shownPictureMenu() const;
    Orvex::ImagePickerController* shownImagePicker() const;
    Orvex::PopoverController* shownPopover() const;
    // Where pictures are saved ("Documents" and "Library/Documentation" below it); the
    // application's home unless set.
    static void setHomeFolder(const std::string& folder);
    static std::string documentsFolder();

    void showProgress(const Json& call) override;
    void showDialog(const Json& call) override;
    void showToast(const std::string& message) override;
    bool executeScript(const std::string& script) override;
    bool executeScriptAsync(const std::string& script) override;

    void AlertViewClickedButtonAtIndex(Orvex::AlertView& alert, int buttonIndex) override;
    void ActionSheetClickedButtonAtIndex(Orvex::ActionSheet&, int) override {}
    void ActionSheetDidDismissWithButtonIndex(Orvex::ActionSheet& sheet, int buttonIndex) override;
    void ImagePickerDidFinishPicking(Orvex::ImagePickerController& picker, std::shared_ptr<Orvex::Image> edited,
                                     std::shared_ptr<Orvex::Image> original) override;
    void ImagePickerDidCancel(Orvex::ImagePickerController& picker) override;
    void PopoverControllerDidDismissPopover(Orvex::PopoverController& popover) override;

    // The bitmap's frame of the web view below the status-bar inset.
    static Orvex::Rect FullPanel(const Orvex::Rect& bounds, float statusBarInset);

protected:
    // The web view under the indicator, where one can be made.
    void BuildWebView();
    // Into the key window (else the first one), filling it.
    void AddToWindow();
    void RemoveFromWindow();
    // The bundle's "web/<folder>/index.html" into the web view; false when it or the view is missing.
    bool LoadPage(const std::string& bundle, const char* folder);
    // Lays the background view out at the panel, the web view over its bounds, the indicator centred.
    void LayoutPanel(const Orvex::Rect& panel);
    // The status bar's smaller side.
    static float StatusBarInset();

    // Lays the page out again, as a turn of the interface asks once the page shows.
    virtual void Relayout() = 0;
    // Whether the page offers the post-picture menu; the profile page does not.
    virtual bool offersArticleImage() const { return true; }
    void _showDialog(const Json& call);
    // The answer goes to the dialog's callback; an ending answer clears it.
    void Answer(const Json& result, bool ending);

private:
    void showYesNoDialog(const std::string& message, const std::optional<std::string>& param);
    void showOkDialog(const std::string& message);
    void OpenMenu(int tag, const std::string& destructive, std::vector<std::string> others);
    void handleAccountActionSheet(int tag, int index);
    void PresentPicker(Orvex::ImagePickerController::SourceType source);
    void DropPopover();
    void imageChosen(const std::shared_ptr<Orvex::Image>& picture, const std::string& callback);
    void articleImageChosen(const std::shared_ptr<Orvex::Image>& picture, const std::string& callback);
    void removeProfileImage();
    // Background work names its page by this, never by the object, which may go meanwhile.
    using Alive = std::weak_ptr<MVPageController*>;
    static void uploadFile(const Alive& alive, const std::string& path, const std::shared_ptr<Orvex::Image>& picture,
                           const std::string& callback);
    // An answer to a callback captured earlier, from any thread: evaluated on the main thread while
    // the page still exists.
    static void AnswerLater(const Alive& alive, const std::string& callback, Json result, bool ending);

    const bool m_IsIpad;
    std::unique_ptr<Orvex::View> m_View;
    std::unique_ptr<Orvex::View> m_BackgroundView;
    std::unique_ptr<Orvex::WebView> m_WebView;
    std::unique_ptr<Orvex::ActivityIndicatorView> m_Indicator;
    std::unique_ptr<MVWebviewDelegate> m_WebDelegate;
    std::unique_ptr<Orvex::AlertView> m_Alert;
    std::unique_ptr<Orvex::ActionSheet> m_PictureMenu;
    std::unique_ptr<Orvex::ImagePickerController> m_ImagePicker;
    std::unique_ptr<Orvex::PopoverController> m_PopController;
    std::optional<std::string> m_Callback;
    std::optional<std::string> m_CallbackParam;
    int m_PickerType = 0;
    std::optional<uint64_t> m_OrientationObserver;
    std::shared_ptr<MVPageController*> m_Alive;
};

} // namespace Mirven
