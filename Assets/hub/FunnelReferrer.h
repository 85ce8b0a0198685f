// Assets/hub/FunnelReferrer.h
#pragma once
// A store link's campaign: its source, and optionally medium, term, content and name.
#include <optional>
#include <string>
#include <utility>

namespace Game {

// Carries five optional campaign texts. The source comes in through either constructor and has no
// setter, while the other four can be given at once or set one by one later.
class FunnelReferrer {
public:
    using Text = std::optional<std::string>;

    // Leaves the other four texts as nullopt. Being explicit, it keeps a bare text from turning
    // into a referrer unnoticed.
    explicit FunnelReferrer(Text source) : mCampaignSource(std::move(source)) {}
    FunnelReferrer(Text source, Text medium, Text term, Text content, Text name)
        : mCampaignSource(std::move(source)), mCampaignMedium(std::move(medium)), mCampaignTerm(std::move(term)),
          mCampaignContent(std::move(content)), mCampaignName(std::move(name)) {}

    // The source is optional too, so a caller must allow for nullopt here.
    const Text& Source() const { return mCampaignSource; }
    const Text& Medium() const { return mCampaignMedium; }
    void Medium(Text value) { mCampaignMedium = std::move(value); }
    const Text& Term() const { return mCampaignTerm; }
    void Term(Text value) { mCampaignTerm = std::move(value); }
    const Text& Content() const { return mCampaignContent; }
    void Content(Text value) { mCampaignContent = std::move(value); }
    const Text& Name() const { return mCampaignName; }
    void Name(Text value) { mCampaignName = std::move(value); }

private:
    Text mCampaignSource;
    Text mCampaignMedium;
    Text mCampaignTerm;
    Text mCampaignContent;
    Text mCampaignName;
};

} // namespace Game
