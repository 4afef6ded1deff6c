#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace promoserver {

// A local stand-in for the publisher's promotion server, for tests and headless runs. It answers the
// seven request paths and file downloads on a loopback port with the replies in its data folder, checks
// each request's app key and signature, records what it receives, and misbehaves on request.
enum class Fault {
    None,
    Slow,           // answers after `delayMilliseconds`
    WrongSignature, // answers "2001" as if the signature were wrong
    NoJson,         // answers text that is no JSON
    OtherCode,      // answers the code `code`
    Http500,        // answers HTTP 500
    Expired,        // answers HTTP 403 with an "<Expires>" message (an expired download address)
    Truncated,      // announces the whole reply and sends half of it
    WrongBytes,     // sends the file with its first byte changed
};

// Misbehaviour for the next `count` requests of a path (-1: all of them).
struct FaultRule {
    std::string path;
    Fault fault = Fault::None;
    int count = 1;
    int delayMilliseconds = 3000;
    std::string code = "1001";
};

struct Received {
    std::string method;
    std::string path;
    std::string query;
    std::string body;
    bool signatureValid = false;
};

struct ServerSettings {
    // Holds the replies and, in files/, the pictures and videos.
    std::string dataFolder = "data/promoserver";
    // The connector settings the game reads too.
    std::string connectorSettings = "data/promo/connector.json";
    std::string host = "127.0.0.1";
    // 0 takes a free port.
    int port = 0;
    // When set, every request received is appended here as a line: method, path, "signed" or "unsigned".
    std::string recordFile;
};

class PromoServer {
public:
    static constexpr std::string_view kFilesPath = "/files/";

    explicit PromoServer(ServerSettings settings);
    ~PromoServer();
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    // Reads the settings and binds the port; false, with the reason in `error`, when it cannot.
    bool Start(std::string& error);
    void Stop();
    int port() const { return port_; }
    std::string address() const;

    void AddFault(FaultRule rule);
    void ClearFaults();
    std::vector<Received> received() const;
    std::size_t CountReceived(std::string_view path) const;
    void ClearReceived();

    // The signature a request must carry, computed here apart from the game's own code: the blanks of
    // body + time stamp + secret removed, the rest sorted by UTF-16 code unit, SHA-1 in lowercase hex.
    static std::string Sign(std::string_view body, std::string_view timeStamp, std::string_view secret);
    // "path=fault[:count]" as the program's --fault option takes it.
    static bool ParseFault(std::string_view text, FaultRule& rule, std::string& error);

private:
    struct Reply;
    Fault TakeFault(const std::string& path, FaultRule& rule);
    void Record(Received received);
    std::string ReplyText(const std::string& file, const std::string& path, const std::string& body) const;
    void Routes();

    ServerSettings settings_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::string appKey_;
    std::string secret_;
    mutable std::mutex mutex_;
    std::vector<FaultRule> faults_;
    std::vector<Received> received_;
};

} // namespace promoserver
