#pragma once
// A state store: records keyed by the record's qualified type name and an optional instance key.
// A record is JSON, written from and read into a struct with nlohmann's to_json / from_json.
// Three kinds exist: global (the installation's), settings, and game (one per named game save).
//
// The type name is part of the stored key, so renaming a record type leaves its old record behind
// (absent on the next load, and kept in the file until the store is cleared).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/vn/TypeName.h"

namespace orvane {

enum class StoreKind { Global, Settings, Game };

std::string_view ToString(StoreKind kind);

class StateStore {
public:
    explicit StateStore(StoreKind kind) : kind_(kind) {}

    StoreKind Kind() const { return kind_; }

    template <class T>
    void SetRecord(const T& record, std::string_view key = {}) {
        SetRecordJson(TypeName<T>(), key, nlohmann::json(record));
    }
    // Nothing when absent; a stored record that no longer fits T is logged and counts as absent.
    template <class T>
    std::optional<T> TryGetRecord(std::string_view key = {}) const {
        const std::string type = TypeName<T>();
        const nlohmann::json* stored = FindRecordJson(type, key);
        if (!stored) return std::nullopt;
        try {
            return stored->get<T>();
        } catch (const std::exception& error) {
            ReportUnreadable(type, key, error.what());
            return std::nullopt;
        }
    }
    template <class T>
    T GetRecordOrDefault(std::string_view key = {}, T fallback = T{}) const {
        auto record = TryGetRecord<T>(key);
        return record ? std::move(*record) : std::move(fallback);
    }
    template <class T>
    bool HasRecord(std::string_view key = {}) const {
        return FindRecordJson(TypeName<T>(), key) != nullptr;
    }
    template <class T>
    bool RemoveRecord(std::string_view key = {}) {
        return RemoveRecordJson(TypeName<T>(), key);
    }

    // The same by type name, for records that are not a C++ type of their own.
    void SetRecordJson(std::string_view type, std::string_view key, nlohmann::json record);
    const nlohmann::json* FindRecordJson(std::string_view type, std::string_view key = {}) const;
    bool RemoveRecordJson(std::string_view type, std::string_view key = {});

    size_t Count() const { return records_.size(); }
    bool Empty() const { return records_.empty(); }
    void Clear() { records_.clear(); }

    // {"records": {"<type>": {"<key>": record, ...}, ...}}
    nlohmann::json ToJson() const;
    // Replaces every record. A value of another shape is logged and leaves the store empty.
    void LoadJson(const nlohmann::json& json);

private:
    static void ReportUnreadable(const std::string& type, std::string_view key, const std::string& reason);

    StoreKind kind_;
    std::map<std::pair<std::string, std::string>, nlohmann::json, std::less<>> records_;
};

}  // namespace orvane
