#pragma once
// A string-to-string map that the asset files store as two parallel lists, `keys` and `values`.
// Keys compare exactly. Reading pairs the lists up to the shorter one, a later duplicate key
// overwriting an earlier one; writing lists the map in its own order.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace orvane {

class SerializableStringDictionary {
public:
    size_t Count() const { return map_.size(); }
    bool ContainsKey(std::string_view key) const { return map_.find(key) != map_.end(); }
    // Throws std::out_of_range for a missing key.
    const std::string& operator[](std::string_view key) const;
    std::optional<std::string> TryGetValue(std::string_view key) const;
    void Set(std::string key, std::string value) { map_[std::move(key)] = std::move(value); }
    // Overwrites an existing key instead of failing.
    void Add(std::string key, std::string value) { Set(std::move(key), std::move(value)); }
    void Clear() { map_.clear(); }
    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

private:
    std::map<std::string, std::string, std::less<>> map_;
};

void from_json(const nlohmann::json& json, SerializableStringDictionary& dictionary);
void to_json(nlohmann::json& json, const SerializableStringDictionary& dictionary);

}  // namespace orvane
