/*
 * Defines the replies as plain structs that describe themselves. Describe hands a builder the key
 * and member pointer of the fields, and a derived struct calls its base's Describe first, so
 * inherited fields come before its own. The replies share a code and a message, and those with
 * game lists also override CheckAndFixNullError, which can be called through the base once a reply
 * is filled. Games are held by shared pointers, so a list copy refers to the same records.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/promo/PromotResourceType.h"

namespace parkgame {

// The replies of the promotion server and the game records they carry; the fields are the JSON keys.

struct PromotResponseBodyMessage {
    // Every reply type declares its own name, which hides this one. A new reply without it would
    // silently go by the base's name.
    static constexpr std::string_view kTypeName = "PromotResponseBodyMessage";
    std::string code;
    std::string msg;

    // Lets a derived reply be destroyed through a pointer to this base.
    virtual ~PromotResponseBodyMessage() = default;
    // Repairs what a reply may leave out or escape; the list replies override it.
    virtual void CheckAndFixNullError() {}
    // Code "0" with message "ok" gives "{0,ok}".
    std::string ResponeState() const { return "{" + code + "," + msg + "}"; }
    // Not virtual, so a list reply also prints just its code and message, not its games.
    std::string ToString() const { return ResponeState(); }

    // A static template cannot be virtual, so nothing calls this for a derived type by itself. A
    // derived Describe that leaves out the call to its base loses code and msg.
    template <class Builder> static void Describe(Builder& b) {
        b.field("code", &PromotResponseBodyMessage::code).field("msg", &PromotResponseBodyMessage::msg);
    }
};

struct PromotResponseBodyPromotFlag : PromotResponseBodyMessage {
    static constexpr std::string_view kTypeName = "PromotResponseBodyPromotFlag";
    // Stays off unless the reply turns it on.
    bool enable_promote_other = false;
    // The publisher's store page and this game's.
    std::string account_url;
    std::string game_url;

    template <class Builder> static void Describe(Builder& b) {
        PromotResponseBodyMessage::Describe(b);
        b.field("enable_promote_other", &PromotResponseBodyPromotFlag::enable_promote_other)
            .field("account_url", &PromotResponseBodyPromotFlag::account_url)
            .field("game_url", &PromotResponseBodyPromotFlag::game_url);
    }
};

// One downloadable file of a game. The id identifies it in the loader lists, and the MD5 decides
// whether downloaded bytes are accepted.
struct PromotResponseBodyResourceInfo {
    std::string resource_id;
    // A record whose type is never set counts as an icon.
    PromotResourceType resource_type = PromotResourceType::Icon;
    // The file name on the server.
    std::string name;
    // Kept as text and only printed by Info; the loader does not compare it with the number of
    // bytes received.
    std::string size;
    // Expected as 32 lowercase hex digits. The comparison is exact, so capitals fail it, and an
    // empty value makes the loader reject the file.
    std::string md5;
    // Where the file is found; the loader also names it in its message when a picture cannot be
    // decoded.
    std::string url;

    std::string ToString() const;
    std::string Info() const;
    // The type in decimal, "_", the id and the extension of the server's file name: 0_7.png.
    std::string GetCacheFileName() const;

    template <class Builder> static void Describe(Builder& b) {
        b.field("resource_id", &PromotResponseBodyResourceInfo::resource_id)
            .field("resource_type", &PromotResponseBodyResourceInfo::resource_type)
            .field("name", &PromotResponseBodyResourceInfo::name)
            .field("size", &PromotResponseBodyResourceInfo::size)
            .field("md5", &PromotResponseBodyResourceInfo::md5)
            .field("url", &PromotResponseBodyResourceInfo::url);
    }
};

// The descriptive part of a game record. The install and rating counts are text made for display,
// and the Get...ShowString methods of the derived struct put them in brackets.
struct PromotResponseBodyGameInfo {
    std::string name;
    // The identity of a game everywhere in the library.
    std::string game_id;
    // Empty means free.
    std::string price;
    // The store link of the game. PromotPlatForm reads the package name out of it to see whether
    // the game is installed.
    std::string url;
    bool interstitial = false;
    // A single figure or a range with a dash, of which only the part before the dash is shown.
    std::string install;
    // A number, unlike the counts, so a game without a rating shows as zero and not as an empty
    // text.
    double rating_value = 0;
    std::string rating_count;

    template <class Builder> static void Describe(Builder& b) {
        b.field("name", &PromotResponseBodyGameInfo::name)
            .field("game_id", &PromotResponseBodyGameInfo::game_id)
            .field("price", &PromotResponseBodyGameInfo::price)
            .field("url", &PromotResponseBodyGameInfo::url)
            .field("interstitial", &PromotResponseBodyGameInfo::interstitial)
            .field("install", &PromotResponseBodyGameInfo::install)
            .field("rating_value", &PromotResponseBodyGameInfo::rating_value)
            .field("rating_count", &PromotResponseBodyGameInfo::rating_count);
    }
};

// A promoted game with its downloadable pictures and videos.
struct PromotResponseBodyGameInfoAndResource : PromotResponseBodyGameInfo {
    // The order matters when a type occurs more than once, because GetResource takes the first
    // match.
    std::vector<PromotResponseBodyResourceInfo> resources;

    // Only an empty text is free; a price of "0" is not.
    bool IsFreeDownload() const { return price.empty(); }
    std::string GetRatingValueShowString() const;
    std::string GetRatingCountShowString() const;
    std::string GetInstallCountShowString() const;
    // The first resource of the type, or null.
    const PromotResponseBodyResourceInfo* GetResource(PromotResourceType type, bool logTargetTypeError) const;
    std::string ToString() const;

    template <class Builder> static void Describe(Builder& b) {
        // Without this call the name, id, link and other inherited fields would not be read.
        PromotResponseBodyGameInfo::Describe(b);
        b.field("resources", &PromotResponseBodyGameInfoAndResource::resources);
    }
};

using PromotGame = std::shared_ptr<PromotResponseBodyGameInfoAndResource>;
using PromotGameList = std::vector<PromotGame>;

// Turns "&amp;" in names into "&" and drops games the reply left null.
void CheckAndFixNullError(PromotGameList& games);

// Carries two separate lists. They are repaired one after the other and are not compared, so a
// game that occurs in both stays in both.
struct PromotResponseBodyOnPromotGames : PromotResponseBodyMessage {
    static constexpr std::string_view kTypeName = "PromotResponseBodyOnPromotGames";
    PromotGameList inner_games;
    PromotGameList ext_games;

    void CheckAndFixNullError() override;

    template <class Builder> static void Describe(Builder& b) {
        PromotResponseBodyMessage::Describe(b);
        // The key texts have to match the server's keys exactly; renaming a member does not
        // require a new key, but changing the text does break the reading.
        b.field("inner_games", &PromotResponseBodyOnPromotGames::inner_games)
            .field("ext_games", &PromotResponseBodyOnPromotGames::ext_games);
    }
};

// A reply with a single list, repaired in the same way as the others.
struct PromotResponseBodyUnPromotGames : PromotResponseBodyMessage {
    static constexpr std::string_view kTypeName = "PromotResponseBodyUnPromotGames";
    PromotGameList games;

    void CheckAndFixNullError() override;

    template <class Builder> static void Describe(Builder& b) {
        PromotResponseBodyMessage::Describe(b);
        b.field("games", &PromotResponseBodyUnPromotGames::games);
    }
};

// Differs from the other single-list reply in its key: the games arrive under "results", not
// "games".
struct PromotResponseBodyAdditionPromotGames : PromotResponseBodyMessage {
    static constexpr std::string_view kTypeName = "PromotResponseBodyAdditionPromotGames";
    PromotGameList results;

    void CheckAndFixNullError() override;

    template <class Builder> static void Describe(Builder& b) {
        PromotResponseBodyMessage::Describe(b);
        b.field("results", &PromotResponseBodyAdditionPromotGames::results);
    }
};

} // namespace parkgame
