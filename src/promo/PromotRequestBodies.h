#pragma once

#include <string>
#include <vector>

namespace parkgame {

// The bodies the client posts to the promotion server. Every number and enumeration value goes out as its
// decimal text; the JSON keys are the fields in declaration order, the base record's first.

struct PromotRequestBodyGameKey {
    std::string bundle;
    std::string platform;
    template <class Builder> static void Describe(Builder& b) {
        b.field("bundle", &PromotRequestBodyGameKey::bundle).field("platform", &PromotRequestBodyGameKey::platform);
    }
};

struct PromotRequestBodyResourceType : PromotRequestBodyGameKey {
    std::vector<std::string> resource_type;
    template <class Builder> static void Describe(Builder& b) {
        PromotRequestBodyGameKey::Describe(b);
        b.field("resource_type", &PromotRequestBodyResourceType::resource_type);
    }
};

struct PromotRequestBodyResourceTypeAndPage : PromotRequestBodyResourceType {
    std::string page;
    template <class Builder> static void Describe(Builder& b) {
        PromotRequestBodyResourceType::Describe(b);
        b.field("page", &PromotRequestBodyResourceTypeAndPage::page);
    }
};

struct PromotRequestBodyGameResource {
    std::string game_id;
    std::vector<std::string> resource_type;
    template <class Builder> static void Describe(Builder& b) {
        b.field("game_id", &PromotRequestBodyGameResource::game_id)
            .field("resource_type", &PromotRequestBodyGameResource::resource_type);
    }
};

struct PromotRequestBodyGameResourceList {
    std::vector<PromotRequestBodyGameResource> game_ids;
    template <class Builder> static void Describe(Builder& b) {
        b.field("game_ids", &PromotRequestBodyGameResourceList::game_ids);
    }
};

struct PromotEventBodyClientDevice : PromotRequestBodyGameKey {
    std::string device_id;
    template <class Builder> static void Describe(Builder& b) {
        PromotRequestBodyGameKey::Describe(b);
        b.field("device_id", &PromotEventBodyClientDevice::device_id);
    }
};

// What one game widget showed or had clicked: the game and the resources it showed at that moment.
struct PromotEventBodyPromotIDs {
    std::string game_id;
    std::vector<std::string> resource_ids;

    PromotEventBodyPromotIDs() = default;
    PromotEventBodyPromotIDs(std::string gameId, std::vector<std::string> resourceIds)
        : game_id(std::move(gameId)), resource_ids(std::move(resourceIds)) {}

    template <class Builder> static void Describe(Builder& b) {
        b.field("game_id", &PromotEventBodyPromotIDs::game_id)
            .field("resource_ids", &PromotEventBodyPromotIDs::resource_ids);
    }
};

struct PromotEventBodyDeviceAndPromotIds {
    std::string device_id;
    std::vector<PromotEventBodyPromotIDs> info;
    template <class Builder> static void Describe(Builder& b) {
        b.field("device_id", &PromotEventBodyDeviceAndPromotIds::device_id)
            .field("info", &PromotEventBodyDeviceAndPromotIds::info);
    }
};

} // namespace parkgame
