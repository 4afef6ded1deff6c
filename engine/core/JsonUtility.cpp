#include "engine/core/JsonUtility.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Keeps the first problem, with the path of the field it was found in. The path is only joined for a
// problem: reading a large reply enters a field for every value.
class JsonReadContext final : public FieldReadContext {
public:
    void Error(std::string_view message) override {
        if (!error_.empty()) {
            return;
        }
        std::string path;
        for (std::size_t i = 0; i < depth_; ++i) {
            const std::string& name = path_[i];
            if (!path.empty() && name.front() != '[') {
                path += '.';
            }
            path += name;
        }
        error_ = path.empty() ? std::string(message) : path + ": " + std::string(message);
    }
    void ResolveReference(const DataNode&, std::function<void(Object*)>) override {
        Error("a record read from JSON holds no references");
    }
    std::shared_ptr<Asset> LoadAsset(const std::type_info&, const std::string&) override {
        Error("a record read from JSON holds no assets");
        return nullptr;
    }
    void EnterField(std::string_view name) override {
        if (depth_ == path_.size()) {
            path_.emplace_back();
        }
        path_[depth_++].assign(name);
    }
    void LeaveField() override { --depth_; }
    bool ignoresUnknownFields() const override { return true; }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    // Names are kept for reuse beyond the depth in use.
    std::vector<std::string> path_;
    std::size_t depth_ = 0;
};

} // namespace

std::string JsonUtility::Write(const RecordInfo& record, const void* owner) {
    Json root;
    DataWriter writer(&root);
    record.Write(owner, writer);
    return root.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool JsonUtility::Read(const RecordInfo& record, std::string_view text, void* owner, std::string& error) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "the text is not JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "expected a JSON object, got " + root.dump(-1, ' ', false, Json::error_handler_t::replace);
        return false;
    }
    JsonReadContext context;
    record.Read(owner, DataNode(&root), context);
    error = context.error();
    return error.empty();
}

} // namespace engine
