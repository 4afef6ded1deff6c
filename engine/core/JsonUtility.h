#pragma once

#include <string>
#include <string_view>

#include "engine/core/TypeInfo.h"

namespace engine {

// Described records as compact JSON text and back. Keys are the described fields in the order they
// were described (a record that describes its base first writes the base's fields first). Reading sets
// the fields whose keys are present, so missing keys keep the record's defaults, and ignores keys no
// field takes; a value of the wrong kind, text that is not JSON or not an object fails the read.
class JsonUtility {
public:
    template <DescribedRecord T> static std::string ToJson(const T& record) { return Write(RecordOf<T>(), &record); }

    // On failure `error` says why and the record may hold part of the text.
    template <DescribedRecord T> static bool FromJson(std::string_view text, T& record, std::string& error) {
        return Read(RecordOf<T>(), text, &record, error);
    }

    static std::string Write(const RecordInfo& record, const void* owner);
    static bool Read(const RecordInfo& record, std::string_view text, void* owner, std::string& error);
};

} // namespace engine
