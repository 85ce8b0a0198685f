// MirvenHub/pages/MVArticleViewController.cpp
#include "MirvenHub/pages/MVArticleViewController.h"

#include "MirvenHub/Common/MirvenLog.h"
#include "MirvenHub/MVAuth/MVUtil.h"
#include "MirvenHub/pages/PagePath.h"
#include "Platform/AppFramework/ActivityIndicatorView.h"

#include <filesystem>

namespace Mirven {
// Shows the hub's board in a web view over the game. Every show method turns its arguments into
// one JSON object and hands it to initPage, which keeps it for the page to ask for, builds and
// places the views, and loads the bundle's page. Closing takes the views off the window first and
// then tells the delegate.
MVArticleViewController::MVArticleViewController(bool isIpad) : MVPageController(isIpad) {}

void MVArticleViewController::showWebUrlPage(const std::string& url) {
    initPage(Json{{"url", url}});
}

void MVArticleViewController::showArticlePage(int tabIndex) {
    initPage(Json{{"tabIndex", tabIndex}, {"articleType", 0}});
}

void MVArticleViewController::showClanArticlePage(const std::string& clanId) {
    initPage(Json{{"clanID", clanId}, {"articleType", 1}});
}

void MVArticleViewController::showArticleContentPage(int categoryId, int contentId) {
    initPage(Json{{"category_id", categoryId}, {"article_id", contentId}, {"native_call", true}, {"articleType", 0}});
}

// The parameters are stored before loading because the page asks for them as it starts. The web
// view must exist before the page is added to the window and laid out, since both steps also act
// on it.
void MVArticleViewController::initPage(Json startParam) {
    m_StartParam = std::move(startParam);
    BuildWebView();
    AddToWindow();
    Relayout();
    indicator().StartAnimating();
    if (!LoadPage(MVUtil::hubPluginBundlePath(), "plugins")) {
        MirvenLog::log(webView() != nullptr ? "MirvenHubPugin.bundle file is invalid or not exist"
                                            : "no display to show the page on");
        // This reaches the delegate while the show call is still running, so a delegate must not
        // destroy the controller on the spot.
        closeArticlePage();
    }
}

void MVArticleViewController::Relayout() {
    LayoutPanel(FullPanel(view().GetBounds(), StatusBarInset()));
}

void MVArticleViewController::webApiReturn(const Json& argument) {
    if (m_Delegate != nullptr)
        m_Delegate->onWebApiResult(argument);
}

void MVArticleViewController::closeArticlePage() {
    RemoveFromWindow();
    if (m_Delegate != nullptr)
        m_Delegate->didCloseArticlePage();
}

void MVArticleViewController::deleteFiles(const Json& argument) {
    const Json list = argument.is_object() ? argument.value("fileList", Json()) : Json();
    if (!list.is_array())
        return;
    const std::string documents = documentsFolder();
    for (const Json& entry : list) {
        // One entry of the wrong type is skipped without giving up the rest of the list.
        if (!entry.is_string())
            continue;
        const std::string path = entry.get<std::string>();
        // Decided on the resolved path, so ".." and links cannot reach outside the folder.
        if (!PagePath::IsStrictlyBelow(path, documents))
            continue;
        std::error_code error;
        // With an error code passed, a failure does not throw; it is logged as 0, as is a file
        // that was already gone. A folder is removed only if it is empty.
        const bool removed = std::filesystem::remove(std::filesystem::weakly_canonical(path, error), error);
        MirvenLog::log(" %s  file delete %d", path.c_str(), removed ? 1 : 0);
    }
}

} // namespace Mirven
