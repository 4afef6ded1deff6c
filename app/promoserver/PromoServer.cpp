/*
 * Answers the game's promotion requests over HTTP from files on disk and can be told to misbehave.
 * Start reads the app key and secret, registers the handlers through Routes, binds the port and
 * runs the accept loop on its own thread; Stop ends that loop and joins the thread. A POST is
 * checked with Sign, recorded, matched against the fault rules and answered with a reply file that
 * ReplyText fills in, while a GET sends a file from the files folder. Handlers run on the HTTP
 * library's threads, so the fault rules and the recorded requests are shared with callers under
 * one mutex.
 */
#include "app/promoserver/PromoServer.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

namespace promoserver {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kServerPlaceholder = "{server}";
// Start sleeps one millisecond per wait, so it gives the accept loop about five seconds to come
// up.
constexpr int kStartWaits = 5000;

// Which game asked, from the bundle id and platform a request body names; empty for other bodies.
std::string AskingGame(const std::string& body) {
    // With exceptions turned off, text that is no JSON parses to a discarded value, which is no
    // object and so ends in the empty result.
    Json json = Json::parse(body, nullptr, false);
    if (!json.is_object() || !json.contains("bundle") || !json["bundle"].is_string()) {
        return {};
    }
    std::string game = " bundle=" + json["bundle"].get<std::string>();
    if (json.contains("platform") && json["platform"].is_string()) {
        game += " platform=" + json["platform"].get<std::string>();
    }
    return game;
}

// Maps each request path to its reply file in the data folder. Routes registers one POST handler
// per entry, so a new path needs only a line here and its file.
const std::map<std::string, std::string>& ReplyFiles() {
    static const std::map<std::string, std::string> files = {
        {"/game/promote/enable", "enable.json"},
        {"/game/promote/active/list", "active_list.json"},
        {"/game/promote/inactive/list", "inactive_list.json"},
        {"/game/resource/list", "resource_list.json"},
        {"/statistic/game/start", "message.json"},
        {"/statistic/resource/click", "message.json"},
        {"/statistic/resource/show", "message.json"},
    };
    return files;
}

// A file that can't be opened gives an empty string, not an error; parsed as JSON, that counts as
// discarded. Binary mode keeps the bytes as they are on disk, which the MD5 and the size depend
// on.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

std::string Hex(const unsigned char* bytes, unsigned int length) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

std::string Digest(const EVP_MD* kind, std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, kind, nullptr);
    return Hex(digest, length);
}

// UTF-8 to UTF-16 code units; a malformed byte counts as U+FFFD.
std::u16string CodeUnits(std::string_view text) {
    std::u16string units;
    for (std::size_t i = 0; i < text.size();) {
        auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes;
        // 0xE2 >> 4 is 14, so three; 0xF0 >> 3 is 30, so four. A continuation byte in the lead
        // place, such as 0x80, matches none of them and gives 0.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + length > text.size()) {
            units.push_back(u'\xFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte, 0x1F for two bytes, 0x0F for three and
        // 0x07 for four. For C3 A9, 0xC3 leaves 3, and the loop makes (3 << 6) | 0x29 = 0xE9.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        if (point >= 0x10000) {
            // Points past 0xFFFF are split into a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            point -= 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(point));
        }
        i += length;
    }
    return units;
}

// Code units back to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf8(const std::u16string& units) {
    std::string text;
    auto append = [&text](char32_t point) {
        if (point < 0x80) {
            text += static_cast<char>(point);
        } else if (point < 0x800) {
            text += static_cast<char>(0xC0 | (point >> 6));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            text += static_cast<char>(0xE0 | (point >> 12));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (point >> 18));
            text += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (point & 0x3F));
        }
    };
    for (std::size_t i = 0; i < units.size(); ++i) {
        char16_t unit = units[i];
        bool high = unit >= 0xD800 && unit < 0xDC00;
        bool low = unit >= 0xDC00 && unit < 0xE000;
        if (high && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
            // Joins a pair again: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
            // step skips the low half, which has been used.
            append(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            // Sorted text reaches this case easily, since sorting puts the high halves before the
            // low ones. Two pairs become high, high, low, low: only the middle two join, and the
            // outer ones turn into U+FFFD.
            append(high || low ? 0xFFFD : unit);
        }
    }
    return text;
}

// The un-promoted games come a page at a time (the request's "page", from 1) when the reply file gives a
// "page_size"; the resource list answers only the games asked for, in the order asked.
void ShapeReply(const std::string& path, Json& reply, const std::string& body) {
    Json request = Json::parse(body, nullptr, false);
    if (request.is_discarded() || !request.is_object()) {
        return;
    }
    if (path == "/game/promote/inactive/list" && reply.contains("page_size") && reply.contains("games")) {
        // A page size that is no integer counts as 0, which the loop condition turns into an empty
        // list.
        int size = reply["page_size"].is_number_integer() ? reply["page_size"].get<int>() : 0;
        // The page is expected as a string. A missing one, a JSON number or text without a leading
        // number gives 0, and so no games.
        int page = request.contains("page") && request["page"].is_string()
                       ? std::atoi(request["page"].get<std::string>().c_str())
                       : 0;
        Json games = Json::array();
        const Json& all = reply["games"];
        // Page 2 with a size of 10 covers the indexes 10 to 19; of 13 games it returns those at
        // 10, 11 and 12. A page past the end comes back empty.
        for (int index = (page - 1) * size; size > 0 && page > 0 && index < page * size; ++index) {
            if (index >= 0 && index < static_cast<int>(all.size())) {
                games.push_back(all[static_cast<std::size_t>(index)]);
            }
        }
        // The list is replaced only now because `all` refers to it during the loop. The page size
        // steers this server alone, so it is taken out of the reply.
        reply["games"] = games;
        reply.erase("page_size");
    }
    if (path == "/game/resource/list" && reply.contains("results") && request.contains("game_ids") &&
        request["game_ids"].is_array()) {
        Json results = Json::array();
        // The outer loop runs over the request, which gives the answer its order. An unknown id
        // adds nothing, and an id asked for twice is answered twice. Ids are compared as JSON
        // values, so the string "7" does not match the number 7.
        for (const Json& asked : request["game_ids"]) {
            for (const Json& game : reply["results"]) {
                if (asked.is_object() && asked.contains("game_id") && game.contains("game_id") &&
                    game["game_id"] == asked["game_id"]) {
                    results.push_back(game);
                }
            }
        }
        reply["results"] = results;
    }
}

std::string Replace(std::string text, std::string_view pattern, std::string_view replacement) {
    // The search goes on behind the inserted text, so a replacement that contains the pattern is
    // not replaced again and the loop ends.
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + replacement.size())) {
        text.replace(at, pattern.size(), replacement);
    }
    return text;
}

// The fault names that ParseFault accepts. Fault::None has no entry, so a rule can't be parsed
// without a real fault.
const std::map<std::string, Fault>& FaultNames() {
    static const std::map<std::string, Fault> names = {
        {"slow", Fault::Slow},           {"wrong-signature", Fault::WrongSignature},
        {"no-json", Fault::NoJson},      {"other-code", Fault::OtherCode},
        {"http-500", Fault::Http500},    {"expired", Fault::Expired},
        {"truncated", Fault::Truncated}, {"wrong-bytes", Fault::WrongBytes},
    };
    return names;
}

// Accepts a single name directly in the files folder. The download route's pattern also matches
// slashes, so separators and the dot names have to be turned down here.
bool IsFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c < 0x20; });
}

} // namespace

PromoServer::PromoServer(ServerSettings settings)
    : settings_(std::move(settings)), server_(std::make_unique<httplib::Server>()) {}

// Destroying a thread that is still joinable would terminate the program, so the accept loop is
// stopped and joined first.
PromoServer::~PromoServer() {
    Stop();
}

// Body "b a", time stamp "21" and secret "c" become "ba21c" without the blank and "12abc" when
// sorted, and that is hashed. Only the space U+0020 is removed; tabs and line breaks stay in.
// Sorting by code unit differs from sorting by code point: the half D83D comes before U+FF01,
// although the character it belongs to has the higher code point.
std::string PromoServer::Sign(std::string_view body, std::string_view timeStamp, std::string_view secret) {
    std::u16string units = CodeUnits(std::string(body) + std::string(timeStamp) + std::string(secret));
    std::erase(units, u' ');
    std::sort(units.begin(), units.end());
    return Digest(EVP_sha1(), Utf8(units));
}

// Splits at the first "=" and then at the first ":", so "/game/resource/list=slow:2" gives that
// path, Fault::Slow and a count of 2. Without a count, the one already in `rule` stays. On failure
// `rule` may be partly filled, so use it only after true.
bool PromoServer::ParseFault(std::string_view text, FaultRule& rule, std::string& error) {
    std::size_t equals = text.find('=');
    if (equals == std::string_view::npos || equals == 0) {
        error = "expected path=fault[:count], got \"" + std::string(text) + "\"";
        return false;
    }
    rule.path = std::string(text.substr(0, equals));
    std::string kind(text.substr(equals + 1));
    std::size_t colon = kind.find(':');
    if (colon != std::string::npos) {
        try {
            rule.count = std::stoi(kind.substr(colon + 1));
        } catch (const std::exception&) {
            error = "the count of \"" + std::string(text) + "\" is no number";
            return false;
        }
        kind.resize(colon);
    }
    auto found = FaultNames().find(kind);
    if (found == FaultNames().end()) {
        error = "unknown fault \"" + kind + "\"";
        return false;
    }
    rule.fault = found->second;
    return true;
}

bool PromoServer::Start(std::string& error) {
    Json connector = Json::parse(ReadFile(settings_.connectorSettings), nullptr, false);
    // An absent key yields a null value, which is no string, so missing and wrongly typed settings
    // end in the same error. The object check must come first because value() throws on other
    // types.
    if (!connector.is_object() || !connector.value("appKey", Json()).is_string() ||
        !connector.value("appSecretId", Json()).is_string()) {
        error = "no usable connector settings in " + settings_.connectorSettings;
        return false;
    }
    appKey_ = connector["appKey"].get<std::string>();
    // The signing secret is the secret id followed by the app key. Both members are set before the
    // listening thread starts, and the handlers only read them.
    secret_ = connector["appSecretId"].get<std::string>() + appKey_;
    Routes();
    // Each reply closes its connection, so that stopping waits for no idle one.
    server_->set_keep_alive_max_count(1);
    // Binding happens here and not on the thread, so that a failure can be returned and address()
    // has the real port once Start succeeds. Both ways of binding report failure as -1.
    port_ = settings_.port == 0 ? server_->bind_to_any_port(settings_.host)
                                : (server_->bind_to_port(settings_.host, settings_.port) ? settings_.port : -1);
    if (port_ <= 0) {
        error = "cannot listen on " + settings_.host + ":" + std::to_string(settings_.port);
        return false;
    }
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop before the accept loop runs would be lost, and the loop would never end.
    for (int wait = 0; wait < kStartWaits && !server_->is_running(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// May be called repeatedly or without a Start: after the join, or with no thread, there is nothing
// joinable and the call does nothing.
void PromoServer::Stop() {
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string PromoServer::address() const {
    return "http://" + settings_.host + ":" + std::to_string(port_);
}

// Rules are kept in the order added, and the first one that fits a request's path is used, so a
// second rule for the same path waits until the first is used up.
void PromoServer::AddFault(FaultRule rule) {
    std::lock_guard lock(mutex_);
    faults_.push_back(std::move(rule));
}

void PromoServer::ClearFaults() {
    std::lock_guard lock(mutex_);
    faults_.clear();
}

// Returns a copy made under the lock, so the caller can go through it while requests keep coming
// in.
std::vector<Received> PromoServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

std::size_t PromoServer::CountReceived(std::string_view path) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(received_.begin(), received_.end(), [path](const Received& each) { return each.path == path; }));
}

void PromoServer::ClearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

// Finds the first live rule for the path and uses up one of its counts. A count of 2 serves two
// requests and is then erased, while -1 is not counted down and stays until ClearFaults. With no
// match, `rule` is left untouched.
Fault PromoServer::TakeFault(const std::string& path, FaultRule& rule) {
    std::lock_guard lock(mutex_);
    for (auto each = faults_.begin(); each != faults_.end(); ++each) {
        if (each->path != path || each->count == 0) {
            continue;
        }
        // Copied before the count-down because the erase may destroy the element, and the caller
        // still needs its delay and code.
        rule = *each;
        if (each->count > 0 && --each->count == 0) {
            faults_.erase(each);
        }
        return rule.fault;
    }
    return Fault::None;
}

void PromoServer::Record(Received received) {
    std::lock_guard lock(mutex_);
    // The line is written under the lock, so lines of simultaneous requests don't mix. The stream
    // is a temporary that closes at the end of the statement, which puts the line in the file
    // before the reply is sent.
    if (!settings_.recordFile.empty()) {
        std::ofstream(settings_.recordFile, std::ios::app)
            << received.method << " " << received.path << " " << (received.signatureValid ? "signed" : "unsigned")
            << AskingGame(received.body) << "\n";
    }
    received_.push_back(std::move(received));
}

// Reads the file anew for each request, so edits show without a restart. The placeholder is
// replaced before parsing, which gives the links the port that was really bound.
std::string PromoServer::ReplyText(const std::string& file, const std::string& path, const std::string& body) const {
    std::filesystem::path folder(settings_.dataFolder);
    Json reply = Json::parse(Replace(ReadFile(folder / file), kServerPlaceholder, address()), nullptr, false);
    if (reply.is_discarded()) {
        return R"({"code":"5000","msg":"the reply file )" + file + R"( is no JSON"})";
    }
    ShapeReply(path, reply, body);
    // Resources without an MD5 get the one of their file, so that pictures can be swapped by hand.
    std::function<void(Json&)> fill = [&](Json& node) {
        if (node.is_object() && node.contains("url") && node["url"].is_string() && !node.contains("md5")) {
            std::string url = node["url"].get<std::string>();
            // What follows "/files/" in the link is the name in the files folder, so
            // ".../files/a.png" reads "a.png". Links without that part are left alone.
            std::size_t at = url.find(kFilesPath);
            if (at != std::string::npos) {
                std::string bytes = ReadFile(folder / "files" / url.substr(at + kFilesPath.size()));
                node["md5"] = Digest(EVP_md5(), bytes);
                node["size"] = std::to_string(bytes.size());
            }
        }
        // Goes down into arrays and objects alike, so resources are found at any depth of the
        // reply.
        if (node.is_structured()) {
            for (Json& child : node) {
                fill(child);
            }
        }
    };
    fill(reply);
    return reply.dump();
}

void PromoServer::Routes() {
    for (const auto& [path, file] : ReplyFiles()) {
        // The handler outlives this loop, so it holds its own copies of path and file.
        server_->Post(
            path, [this, path = path, file = file](const httplib::Request& request, httplib::Response& response) {
                std::string timeStamp = request.get_param_value("timestamp");
                bool valid = request.get_param_value("appkey") == appKey_ &&
                             request.get_param_value("sign") == Sign(request.body, timeStamp, secret_);
                std::string query;
                for (const auto& [key, value] : request.params) {
                    query += (query.empty() ? "" : "&") + key + "=" + value;
                }
                // Recorded before the signature is judged or a fault applied, so refused and
                // failed requests are counted too.
                Record({"POST", path, query, request.body, valid});
                FaultRule rule;
                // A fault is taken even when the signature is wrong, so such a request also uses
                // up a count.
                Fault fault = TakeFault(path, rule);
                if (fault == Fault::Slow) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(rule.delayMilliseconds));
                }
                if (!valid || fault == Fault::WrongSignature) {
                    response.set_content(R"({"code":"2001","msg":"sign error"})", "application/json");
                    return;
                }
                switch (fault) {
                case Fault::NoJson:
                    response.set_content("<html>busy</html>", "text/html");
                    return;
                case Fault::OtherCode:
                    response.set_content(R"({"code":")" + rule.code + R"(","msg":"refused"})", "application/json");
                    return;
                case Fault::Http500:
                    response.status = 500;
                    response.set_content("Internal Server Error", "text/plain");
                    return;
                // A slow reply ends up here after its delay. The faults meant for downloads have
                // no case above, so on these paths they give the normal reply.
                default:
                    response.set_content(ReplyText(file, path, request.body), "application/json");
                }
            });
    }
    server_->Get(
        std::string(kFilesPath) + "(.+)", [this](const httplib::Request& request, httplib::Response& response) {
            std::string name = request.matches[1];
            // Downloads carry no signature to check and are recorded as valid, which shows as
            // "signed" in the record file.
            Record({"GET", request.path, "", "", true});
            std::filesystem::path file = std::filesystem::path(settings_.dataFolder) / "files" / name;
            // Checked before a fault is taken, so a request for a missing file doesn't use up a
            // rule.
            if (!IsFileName(name) || !std::filesystem::is_regular_file(file)) {
                response.status = 404;
                response.set_content("no such file", "text/plain");
                return;
            }
            FaultRule rule;
            Fault fault = TakeFault(request.path, rule);
            if (fault == Fault::Slow) {
                std::this_thread::sleep_for(std::chrono::milliseconds(rule.delayMilliseconds));
            }
            std::string bytes = ReadFile(file);
            switch (fault) {
            case Fault::Http500:
                response.status = 500;
                response.set_content("Internal Server Error", "text/plain");
                return;
            case Fault::Expired:
                response.status = 403;
                response.set_content("<Error><Code>AccessDenied</Code><Expires>2026-01-01T00:00:00Z</Expires></Error>",
                                     "application/xml");
                return;
            case Fault::WrongBytes:
                // Flipping bits with a nonzero mask is sure to change the byte, 0x89 to 0xD3 for
                // example, and keeps the length. The MD5 that ReplyText works out comes from the
                // unchanged file, so it no longer matches.
                bytes[0] = static_cast<char>(bytes[0] ^ 0x5A);
                break;
            case Fault::Truncated: {
                // The provider runs after this handler has returned, so the bytes are shared with
                // the lambda to stay alive.
                auto shared = std::make_shared<std::string>(std::move(bytes));
                // The full size is announced, half is written, and returning false breaks the
                // transfer off. Of 101 bytes, 50 are sent.
                response.set_content_provider(shared->size(), "application/octet-stream",
                                              [shared](std::size_t, std::size_t, httplib::DataSink& sink) {
                                                  sink.write(shared->data(), shared->size() / 2);
                                                  return false;
                                              });
                return;
            }
            default:
                break;
            }
            response.set_content(bytes, "application/octet-stream");
        });
}

} // namespace promoserver
