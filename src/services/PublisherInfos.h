#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace parkgame {

// The publisher's store page and social pages; it sits on the hub's template.
class PublisherInfos : public engine::Behaviour {
    ENGINE_COMPONENT(PublisherInfos, engine::Behaviour)
public:
    static constexpr const char* kStoreSearchStart = "market://search?q=pub:";

    // The configured publisher page; empty builds it from the publisher's id, or else its name.
    std::string publisherMarkDetailUrl;
    std::string AndroidPublisherID;
    std::string AndroidPublisherName;
    std::string facebookWebsiteLink;
    std::string twitterWebsiteLink;

    static void Describe(engine::TypeBuilder<PublisherInfos>& t) {
        t.field("publisherMarkDetailUrl", &PublisherInfos::publisherMarkDetailUrl)
            .field("AndroidPublisherID", &PublisherInfos::AndroidPublisherID)
            .field("AndroidPublisherName", &PublisherInfos::AndroidPublisherName)
            .field("facebookWebsiteLink", &PublisherInfos::facebookWebsiteLink)
            .field("twitterWebsiteLink", &PublisherInfos::twitterWebsiteLink);
        t.op("GoToPublisherPage", &PublisherInfos::GoToPublisherPage)
            .op("OpenFacebookWebsite", &PublisherInfos::OpenFacebookWebsite)
            .op("OpenTwitterWebsite", &PublisherInfos::OpenTwitterWebsite);
    }

    void GoToPublisherPage();
    void OpenFacebookWebsite();
    void OpenTwitterWebsite();

private:
    // The name and the id are escaped, since they go into the link's query.
    std::string GetPublisherPageUrl() const;
};

} // namespace parkgame
