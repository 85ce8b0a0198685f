// Assets/startup/LocalizationDoor.h
#pragma once
// What the start-up asks of the localization, which the UI kit's area installs through the
// module-interface registry: the current language by name and the loading of the downloaded
// language texts, after which it calls GameManager::OnLoadAssetTextCompleted. The default keeps
// the name, loads nothing and reports the texts loaded at once, so the start-up goes on.
#include <map>
#include <string>

namespace Game {

class LocalizationDoor {
public:
    virtual ~LocalizationDoor() = default;

    virtual void SetCurrentLanguage(const std::string& language) { m_Language = language; }
    virtual const std::string& GetCurrentLanguage() const { return m_Language; }
    virtual void InitLoadTextAsset(const std::map<std::string, std::string>& languageFiles);
    // The text of the key in the current language; the key itself when it has none.
    virtual std::string Localize(const std::string& key) const { return key; }

private:
    std::string m_Language = "English";
};

} // namespace Game
