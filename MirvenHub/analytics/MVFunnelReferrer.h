// MirvenHub/analytics/MVFunnelReferrer.h
#pragma once
#include <optional>
#include <string>
#include <utility>

namespace Mirven {

// The campaign values of an install referrer (source, medium, term, content and name of the
// marketing funnel), carried from the game to the hub's store-link request, which reads only the
// source.
class MVFunnelReferrer {
public:
    using Text = std::optional<std::string>;

    explicit MVFunnelReferrer(Text source) : m_CampaignSource(std::move(source)) {}
    MVFunnelReferrer(Text source, Text medium, Text term, Text content, Text name)
        : m_CampaignSource(std::move(source)), m_CampaignMedium(std::move(medium)), m_CampaignTerm(std::move(term)),
          m_CampaignContent(std::move(content)), m_CampaignName(std::move(name)) {}

    const Text& campaignSource() const { return m_CampaignSource; }
    void setCampaignSource(Text value) { m_CampaignSource = std::move(value); }
    const Text& campaignMedium() const { return m_CampaignMedium; }
    void setCampaignMedium(Text value) { m_CampaignMedium = std::move(value); }
    const Text& campaignTerm() const { return m_CampaignTerm; }
    void setCampaignTerm(Text value) { m_CampaignTerm = std::move(value); }
    const Text& campaignContent() const { return m_CampaignContent; }
    void setCampaignContent(Text value) { m_CampaignContent = std::move(value); }
    const Text& campaignName() const { return m_CampaignName; }
    void setCampaignName(Text value) { m_CampaignName = std::move(value); }

private:
    Text m_CampaignSource;
    Text m_CampaignMedium;
    Text m_CampaignTerm;
    Text m_CampaignContent;
    Text m_CampaignName;
};

} // namespace Mirven
