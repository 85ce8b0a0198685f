// Classes/Orvex/WWWConnection.h
#pragma once
#include "Platform/Http/URLConnection.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Orvex {

class RunLoop;

// The shell's side of one web request: owns its URL connection on the main run loop, builds the
// request through the request provider, collects the response's header text and body, answers
// authentication challenges, and reports every event to its request (iPhoneWWW) through the
// request's report functions. Applications may register a subclass and name it in
// WWWConnectionDelegateClassName.
class OrvexWWWConnectionDelegate : public URLConnectionDelegate {
public:
    using Factory = std::unique_ptr<OrvexWWWConnectionDelegate> (*)();

    // The class named by WWWConnectionDelegateClassName, for the URL text, reporting to udata.
    static std::unique_ptr<OrvexWWWConnectionDelegate> NewDelegateWithCStringURL(const char* url,
                                                                                 void* udata);
    // A request made by the provider named by WWWRequestProviderClassName, looked up once.
    static std::unique_ptr<URLRequest> NewRequestForHTTPMethod(const char* method, const std::string& url,
                                                               const URLHeaderList& headers);
    // A name registered already keeps its first class.
    static bool RegisterClass(const char* className, Factory factory);

    OrvexWWWConnectionDelegate() = default;
    ~OrvexWWWConnectionDelegate() override;

    // Keeps the URL's user name and password and drops them from the URL that is requested.
    void InitWithURL(const char* url, void* udata);
    // Starts the connection on the run loop at once.
    bool StartConnection(const URLRequest& request, RunLoop& loop);
    void Cleanup();

    const std::string& GetURL() const { return m_URL; }
    const std::string& GetUser() const { return m_User; }
    const std::string& GetPassword() const { return m_Password; }
    const std::vector<uint8_t>& GetData() const { return m_Data; }
    bool HasData() const { return m_HasData; }
    void SetShouldAbort() { m_ShouldAbort = true; }

    void DidReceiveResponse(URLConnection& connection, const URLResponse& response) override;
    void DidReceiveData(URLConnection& connection, const uint8_t* bytes, size_t length) override;
    void DidSendBodyData(URLConnection& connection, int64_t written, int64_t expected) override;
    void DidFailWithError(URLConnection& connection, const URLError& error) override;
    void DidFinishLoading(URLConnection& connection) override;
    bool AnswerChallenge(URLConnection& connection, URLCredential& credential) override;

protected:
    // A subclass's own answer to a challenge: success set means it answered, with the credential.
    virtual void HandleAuthenticationChallenge(URLCredential& /*credential*/, bool& /*success*/) {}
    // Certificates trusted besides the system's roots, as PEM text.
    virtual std::string GetTrustAnchorsPEM() const { return {}; }

private:
    void* m_UData = nullptr;
    std::unique_ptr<URLConnection> m_Connection;
    std::string m_URL;
    std::string m_User;
    std::string m_Password;
    std::string m_ResponseHeader;
    int32_t m_Status = 200;
    uint32_t m_EstimatedLength = 0;
    int32_t m_RetryCount = 0;
    std::vector<uint8_t> m_Data;
    bool m_HasData = false;
    bool m_ShouldAbort = false;
};

// For servers whose certificate no system authority signed: the anchor certificates set here (the
// application's own servers', as PEM text) are trusted besides the system's roots.
class OrvexWWWConnectionSelfSignedCertDelegate : public OrvexWWWConnectionDelegate {
public:
    static void SetAnchorCertificatesPEM(std::string pem);

protected:
    std::string GetTrustAnchorsPEM() const override;
};

// Makes the request objects of web requests; an application may register its own provider.
class OrvexWWWRequestProvider {
public:
    virtual ~OrvexWWWRequestProvider() = default;
    virtual std::unique_ptr<URLRequest> AllocRequest(const char* method, const std::string& url,
                                                     const URLHeaderList& headers) = 0;
    // A name registered already keeps its first provider; the provider is kept for the process.
    static bool Register(const char* className, OrvexWWWRequestProvider* provider);
};

// Sets the URL, the method and every header; timeout and the rest stay as URLRequest has them.
class OrvexWWWRequestDefaultProvider : public OrvexWWWRequestProvider {
public:
    std::unique_ptr<URLRequest> AllocRequest(const char* method, const std::string& url,
                                             const URLHeaderList& headers) override;
};

// The process-wide class names, read when a request is made.
extern std::string WWWConnectionDelegateClassName;
extern std::string WWWRequestProviderClassName;

// The fixed reason phrase of an HTTP status.
const char* HTTPStatusText(int32_t status);

// The flat functions through which the engine's request drives its connection.
void* WWWConnectionCreateGet(void* udata, const URLHeaderList& headers, const char* url, RunLoop& loop);
void* WWWConnectionCreatePost(void* udata, const URLHeaderList& headers, const char* url, const void* body,
                              int32_t length, RunLoop& loop);
void WWWConnectionDestroy(void* connection);
const uint8_t* WWWConnectionGetData(void* connection);
size_t WWWConnectionGetDataLength(void* connection);
const char* WWWConnectionGetUrl(void* connection);
void WWWConnectionAbort(void* connection);

} // namespace Orvex
