// MirvenHub/pages/MVArticleViewController.h
#pragma once
#include "MirvenHub/pages/MVPageController.h"

namespace Mirven {

// What the board page tells the hub client.
class MVArticleViewControllereDelegate {
public:
    using Json = nlohmann::ordered_json;
    virtual ~MVArticleViewControllereDelegate() = default;
    virtual void didCloseArticlePage() = 0;
    virtual void onWebApiResult(const Json& /*answer*/) {}
};

// The hub's board over the game: the article list with its tabs, a clan's board, one article or an
// outside address, all shown by the plug-in bundle's page with the start mode's parameters.
class MVArticleViewController : public MVPageController {
public:
    explicit MVArticleViewController(bool isIpad);

    MVArticleViewControllereDelegate* delegate() const { return m_Delegate; }
    void setDelegate(MVArticleViewControllereDelegate* delegate) { m_Delegate = delegate; }

    void showWebUrlPage(const std::string& url);
    void showArticlePage(int tabIndex);
    void showClanArticlePage(const std::string& clanId);
    void showArticleContentPage(int categoryId, int contentId);
    void closeArticlePage();

    std::optional<Json> getStartParam() override { return m_StartParam; }
    void webApiReturn(const Json& argument) override;
    void closePage() override { closeArticlePage(); }
    // Only files strictly below the Documents folder, by their resolved paths, are removed.
    void deleteFiles(const Json& argument) override;

private:
    void Relayout() override;
    void initPage(Json startParam);

    MVArticleViewControllereDelegate* m_Delegate = nullptr;
    std::optional<Json> m_StartParam;
};

} // namespace Mirven
