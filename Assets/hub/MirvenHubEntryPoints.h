// Assets/hub/MirvenHubEntryPoints.h
#pragma once
// The hub bridge's flat entry points, which the scripts' native declarations bind by name. Texts
// are NUL-terminated UTF-8 (null reads as empty); booleans are 32-bit integers, answered 0 or 1; a
// returned text is a malloc'd copy the caller frees, or null when the hub has none.
#include <cstdint>

extern "C" {

// Account and session.
void _mv_initialize(const char* clientId, const char* secretKey, const char* storeType, const char* callbackMethod,
                    const char* appVersion, int32_t agreed);
void _mv_login(const char* loginType, const char* nickName);
void _mv_login_v2();
void _mv_externalLogin(const char* externalType, const char* externalId);
void _mv_logout();
void _mv_unRegister();
void _mv_localUser();
char* _mv_getGuestNickName();
int32_t _mv_hasToken();
void _mv_isValidSession();
char* _mv_getLanguage();
void _mv_setLanguage(const char* code);
char* _mv_getCountry();
char* _mv_getAccessToken();
void _mv_modifyNickName(const char* type);
void _mv_getSmsAuthCode(const char* phoneNumber);
void _mv_verifySmsCode(const char* smsCode);
void _mv_queryUserForReward(const char* recommendCode);
int32_t _mv_getLoginType();
void _mv_createEvent(const char* category, const char* action, const char* label, int64_t optionValue);
void _mv_firstTimeExperienceEvent(const char* category, const char* action, const char* label, int64_t optionValue);
void _mv_oldUser();
void _mv_getRejoinTimestamp();
void _mv_mirvenStartSession();
void _mv_mirvenStopSession();
void _mv_setMirvenSessionInterval(int32_t second);
void _mv_setDebugMode(int32_t debugMode);
void _mv_queryInvitedUserReward();

// Pages, dialogs, the web API and small hub calls.
void _mv_showProfilePage();
void _mv_showArticlePage(int32_t categoryId);
void _mv_showArticleContentPage(int32_t categoryId, int32_t contentId);
void _mv_showClanArticlePage(const char* clanId);
void _mv_showDialog(const char* title, const char* message);
void _mv_showYesNoDialog(const char* title, const char* message);
void _mv_showWebPage(const char* url);
void _mv_webApi(const char* url, const char* method, const char* param);
void _mv_uploadProfileImageFromPicker();
void _mv_showLoginGuidePage();
void _mv_showAccountSettingPage();
void _mv_showEventPopupPage(int32_t isShowBootomFlag);
void _mv_hasNewClanArticle(const char* clanId);
void _mv_hasNewArticle();
void _mv_setSystemPopupListener();
void _mv_openUrl();
void _mv_setEnabled(const char* key, int32_t enabled);

} // extern "C"
