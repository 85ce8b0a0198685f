// Runtime/Web/iPhoneWWW.h
#pragma once
#include "Runtime/Web/WWW.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Orvex {

// The web request over the shell's HTTP connection (WWWConnectionServices). Every event of the
// connection arrives on the main thread through the report functions below, so the partial data
// needs no lock.
class iPhoneWWW : public WWW {
public:
    iPhoneWWW(const char* url, const void* postData, int32_t postLength, const WWWHeaders& headers,
              bool cached, int32_t cacheVersion, uint32_t requestedCRC);

    const uint8_t* GetData() const override;
    const uint8_t* GetPartialData() const override { return GetData(); }
    uint32_t GetSize() const override;
    uint32_t GetPartialSize() const override { return GetSize(); }
    double GetETA() const override { return m_Done ? 0.0 : m_RemainingTime; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override;
    float GetProgress() const override;
    float GetUploadProgress() const override;
    const char* GetError() const override;
    std::string GetUrl() const override;
    std::string GetResponseHeaders() const override { return m_ResponseHeaderText; }
    bool IsDataReady() const override { return m_Done; }
    void BlockUntilDone() override;
    int32_t GetType() const override { return 1; }
    bool IsRequestDone() const override { return m_Done; }
    void FeedWebStream(bool finished) override { FeedWebStreamFromPartialData(finished); }
    uint32_t GetExpectedLength() const override;

    // The connection's reports, on the main thread.
    void ReportResponse(uint32_t expectedLength, const char* headerText);
    void ReportStatusError(int32_t status, const char* statusText);
    void ReportDataReceived(uint32_t received, uint32_t expectedLength);
    void ReportUploadProgress(uint32_t written, uint32_t expected);
    void ReportFailure(const char* error);
    void ReportFinished();

private:
    ~iPhoneWWW() override;

    void* m_Connection = nullptr;
    std::string m_ResponseHeaderText;
    std::string m_ConnectionError;
    double m_StartTime;
    double m_RemainingTime = 0.0;
    double m_UploadProgress = 0.0;
    uint32_t m_ExpectedLength = 0;
    bool m_Done = false;
    bool m_ResponseReceived = false;
};

// The connection's report functions, with the request as the opaque pointer it was created with.
void WWWReportResponse(void* request, int32_t status, uint32_t expectedLength, const char* headerText);
void WWWReportStatusError(void* request, int32_t status, const char* statusText);
void WWWReportDataReceived(void* request, uint32_t received, uint32_t expectedLength);
void WWWReportUploadProgress(void* request, uint32_t written, uint32_t expected);
void WWWReportFailure(void* request, const char* error);
void WWWReportFinished(void* request);

} // namespace Orvex
