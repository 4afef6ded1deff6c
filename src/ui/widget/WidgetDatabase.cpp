/*
 * Turns a JSON file into a WidgetDatabase for the engine's resource loading. LoadDatabase parses
 * the file, walks its "database" array and has the WidgetData description fill one record at a
 * time through a RecordReader, which logs problems and remembers that one occurred. Records with a
 * problem are dropped, so callers get the good ones only.
 */
#include "src/ui/widget/WidgetDatabase.h"

#include "engine/log/Debug.h"
#include "engine/render/AssetFileReader.h"
#include "engine/resources/Resources.h"

namespace parkgame::Orvane::Widget {

namespace {

// Reads one record, reporting its problems with the file and the record's index; a record holds
// plain values only, so references and assets are problems too.
class RecordReader final : public engine::FieldReadContext {
public:
    // The index is the position in the file, so a bad Id in the third record is reported as the
    // file path followed by ": database[2].Id: " and the message.
    RecordReader(const std::filesystem::path& file, std::size_t index)
        : where_(file.string() + ": database[" + std::to_string(index) + "]") {}

    bool failed() const { return failed_; }
    // The failure mark is never cleared, so one bad field is enough to drop the whole record.
    void Error(std::string_view message) override {
        failed_ = true;
        engine::Debug::LogError(where_ + field_ + ": " + std::string(message) + "; the record is left out");
    }
    void ResolveReference(const engine::DataNode&, std::function<void(engine::Object*)>) override {
        Error("a record holds no references");
    }
    std::shared_ptr<engine::Asset> LoadAsset(const std::type_info&, const std::string&) override {
        Error("a record holds no assets");
        return nullptr;
    }
    void EnterField(std::string_view name) override { field_ = "." + std::string(name); }
    void LeaveField() override { field_.clear(); }

private:
    std::string where_;
    std::string field_;
    bool failed_ = false;
};

std::shared_ptr<engine::Asset> LoadDatabase(const std::filesystem::path& file, const std::string&) {
    engine::AssetFileReader reader(file);
    if (!reader.Parse()) {
        return nullptr;
    }
    engine::DataNode records = reader.root().member("database");
    if (!records.isArray()) {
        engine::Debug::LogError(file.string() + ": \"database\" is no list of records");
        return nullptr;
    }
    auto data = std::make_shared<WidgetDatabase>();
    for (std::size_t index = 0; index < records.size(); ++index) {
        // A fresh context for each record keeps one record's failure from dropping the ones after
        // it.
        RecordReader context(file, index);
        WidgetData record;
        if (!records[index].isObject()) {
            context.Error("no record");
            continue;
        }
        engine::RecordOf<WidgetData>().Read(&record, records[index], context);
        if (!context.failed()) {
            data->database.push_back(std::move(record));
        }
    }
    return data;
}

// Constructing this global at start-up hands the loader to the engine, before a WidgetDatabase is
// asked for.
const engine::ResourceLoaderRegistration databaseFiles(typeid(WidgetDatabase), {".json"}, LoadDatabase);

} // namespace

} // namespace parkgame::Orvane::Widget
