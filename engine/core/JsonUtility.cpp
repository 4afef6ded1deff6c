#include "engine/core/JsonUtility.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Keeps the first problem, with the path of the field it was found in.
class JsonReadContext final : public FieldReadContext {
public:
    void Error(std::string_view message) override {
        if (error_.empty()) {
            error_ = path_.empty() ? std::string(message) : path_ + ": " + std::string(message);
        }
    }
    void ResolveReference(const DataNode&, std::function<void(Object*)>) override {
        Error("a record read from JSON holds no references");
    }
    std::shared_ptr<Asset> LoadAsset(const std::type_info&, const std::string&) override {
        Error("a record read from JSON holds no assets");
        return nullptr;
    }
    void EnterField(std::string_view name) override {
        lengths_.push_back(path_.size());
        if (!path_.empty() && name.front() != '[') {
            path_ += '.';
        }
        path_ += name;
    }
    void LeaveField() override {
        path_.resize(lengths_.back());
        lengths_.pop_back();
    }
    bool ignoresUnknownFields() const override { return true; }
    const std::string& error() const { return error_; }

private:
    std::string error_;
    std::string path_;
    std::vector<std::size_t> lengths_;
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
