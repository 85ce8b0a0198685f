// MirvenHub/Common/MirvenError.h
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Mirven {

// The hub SDK's error object (a domain, a code and its details) and the one family of factories
// that make the transport's and the SDK's own failures; hub refusals carry the hub's own domain.
class MirvenError {
public:
    using Ptr = std::shared_ptr<const MirvenError>;

    static constexpr const char* kUnknownDomain = "Unknown error occured.";
    static constexpr const char* kHttpDomain = "The network(http) error occured.";

    MirvenError(std::string domain, long code, std::string description);

    static Ptr mv_errorWithCode(long code, const std::string& description, Ptr underlyingError,
                                std::optional<std::string> failureReason);
    static Ptr sa_operationCancelledErrorWithFailureReason(const std::string& reason);
    static Ptr sa_operationInProgressError();
    static Ptr sa_tokenNotFoundError();
    static Ptr sa_badResponseErrorWithUnderlyingError(Ptr underlyingError);
    static Ptr sa_networkErrorWithUnderlyingError(Ptr underlyingError);
    static Ptr sa_httpErrorWithStatusCode(int statusCode);
    static Ptr sa_networkTimeoutError(Ptr underlyingError);
    static Ptr sa_notAuthorizedErrorWithUnderlyingError(Ptr underlyingError);
    // The same error with the user information {"value": value} (a refusal's extra number).
    static Ptr withValue(const MirvenError& error, int64_t value);
    // The same error with that localized failure reason.
    static Ptr withFailureReason(const MirvenError& error, std::string reason);

    const std::string& domain() const { return m_Domain; }
    long code() const { return m_Code; }
    const std::string& localizedDescription() const { return m_Description; }
    const std::optional<std::string>& localizedFailureReason() const { return m_FailureReason; }
    const Ptr& underlyingError() const { return m_UnderlyingError; }
    // Domain, code and description in one line, for the log.
    std::string debugDescription() const;
    // The "HTTPStatusCode" detail.
    const std::optional<int>& httpStatusCode() const { return m_HttpStatusCode; }
    // The "value" detail.
    const std::optional<int64_t>& value() const { return m_Value; }

private:
    std::string m_Domain;
    long m_Code;
    std::string m_Description;
    std::optional<std::string> m_FailureReason;
    Ptr m_UnderlyingError;
    std::optional<int> m_HttpStatusCode;
    std::optional<int64_t> m_Value;
};

} // namespace Mirven
