// MirvenHub/Common/MirvenError.cpp
#include "MirvenHub/Common/MirvenError.h"

namespace Mirven {

MirvenError::MirvenError(std::string domain, long code, std::string description)
    : m_Domain(std::move(domain)), m_Code(code), m_Description(std::move(description)) {}

// The description keys are looked up in the application's string table, which has no entries on
// this platform, so the key itself stands.
MirvenError::Ptr MirvenError::mv_errorWithCode(long code, const std::string& description, Ptr underlyingError,
                                               std::optional<std::string> failureReason) {
    auto error = std::make_shared<MirvenError>(kUnknownDomain, code, description);
    error->m_UnderlyingError = std::move(underlyingError);
    error->m_FailureReason = std::move(failureReason);
    return error;
}

MirvenError::Ptr MirvenError::sa_operationCancelledErrorWithFailureReason(const std::string& reason) {
    return mv_errorWithCode(2, "The operation is cancelled.", nullptr, reason);
}

MirvenError::Ptr MirvenError::sa_operationInProgressError() {
    return mv_errorWithCode(3, "The operation is in progress.", nullptr, std::nullopt);
}

MirvenError::Ptr MirvenError::sa_tokenNotFoundError() {
    return mv_errorWithCode(4, "Authentication tokens don't exist.", nullptr, std::nullopt);
}

MirvenError::Ptr MirvenError::sa_badResponseErrorWithUnderlyingError(Ptr underlyingError) {
    return mv_errorWithCode(5, "The operation couldn't be fulfilled due to bad response.", std::move(underlyingError),
                            std::nullopt);
}

MirvenError::Ptr MirvenError::sa_networkErrorWithUnderlyingError(Ptr underlyingError) {
    return mv_errorWithCode(6, "The network error occured.", std::move(underlyingError), std::nullopt);
}

MirvenError::Ptr MirvenError::sa_httpErrorWithStatusCode(int statusCode) {
    auto error = std::make_shared<MirvenError>(kHttpDomain, 7, "The request failed due to HTTP error.");
    error->m_HttpStatusCode = statusCode;
    return error;
}

MirvenError::Ptr MirvenError::sa_networkTimeoutError(Ptr underlyingError) {
    return mv_errorWithCode(-1000, "The network timeout occured.", std::move(underlyingError), std::nullopt);
}

MirvenError::Ptr MirvenError::sa_notAuthorizedErrorWithUnderlyingError(Ptr underlyingError) {
    return mv_errorWithCode(-999, "The Authentication token (refresh token or access token) is not valid.",
                            std::move(underlyingError), std::nullopt);
}

MirvenError::Ptr MirvenError::withValue(const MirvenError& error, int64_t value) {
    auto copy = std::make_shared<MirvenError>(error);
    copy->m_Value = value;
    return copy;
}

MirvenError::Ptr MirvenError::withFailureReason(const MirvenError& error, std::string reason) {
    auto copy = std::make_shared<MirvenError>(error);
    copy->m_FailureReason = std::move(reason);
    return copy;
}

std::string MirvenError::debugDescription() const {
    return m_Domain + " " + std::to_string(m_Code) + " " + m_Description;
}

} // namespace Mirven
