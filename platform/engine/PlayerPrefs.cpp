/*
 * Keeps typed settings in one in-memory map that is filled from a JSON file on first use. Getters,
 * setters and deletes go through Current(), which loads the file when the slot in Loaded() is
 * empty, so callers need no opening step. Changes touch memory only and raise a dirty flag; Save
 * sorts the values by type into three JSON sections and hands the text to AtomicFile. Reload and
 * the StaticState reset both empty the slot, which drops unsaved changes and makes the next call
 * read the file again.
 */
#include "platform/engine/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/DataFolder.h"
#include "platform/engine/SafeRead.h"
#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

struct Store {
    std::filesystem::path file;
    Values values;
    bool dirty = false;
};

std::optional<Store>& Loaded() {
    static std::optional<Store> store;
    return store;
}

[[maybe_unused]] const bool registered = StaticState::OnReset([] { Loaded().reset(); });

// JSON has no NaN or infinities; they are kept as text in the floats section.
nlohmann::json FloatToJson(float value) {
    // Dumping a NaN or infinity as a number would write null, which FloatFromJson rejects, and
    // that would cost the whole file on the next load.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

// Takes integers too, so 3 in the floats section reads as 3.0f. Anything else throws, which ends
// Parse.
float FloatFromJson(const nlohmann::json& json) {
    if (json.is_number()) return json.get<float>();
    if (json == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (json == "Infinity") return std::numeric_limits<float>::infinity();
    if (json == "-Infinity") return -std::numeric_limits<float>::infinity();
    throw std::runtime_error("a float is not a number");
}

// Builds the map from the file's text, all or nothing: one bad entry throws, and SafeRead::Parsed
// then moves the file aside. A missing section counts as empty. A key present in several sections
// ends with the type read last, in the order ints, floats, strings.
std::optional<Values> Parse(const std::string& text) {
    const auto json = nlohmann::json::parse(text);
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    Values values;
    auto section = [&](const char* name) -> const nlohmann::json* {
        const auto found = json.find(name);
        if (found == json.end()) return nullptr;
        if (!found->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
        return &*found;
    };
    if (const auto* ints = section("ints")) {
        for (const auto& [key, value] : ints->items()) {
            if (!value.is_number_integer()) throw std::runtime_error("int \"" + key + "\" is not an integer");
            // Read as 64 bits first so that 2147483648 is seen as too large here instead of being
            // narrowed to a wrong int.
            const auto number = value.get<int64_t>();
            if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                throw std::runtime_error("int \"" + key + "\" is out of range");
            }
            values[key] = static_cast<int>(number);
        }
    }
    if (const auto* floats = section("floats")) {
        for (const auto& [key, value] : floats->items()) values[key] = FloatFromJson(value);
    }
    if (const auto* strings = section("strings")) {
        for (const auto& [key, value] : strings->items()) {
            if (!value.is_string()) throw std::runtime_error("string \"" + key + "\" is not a string");
            values[key] = value.get<std::string>();
        }
    }
    return values;
}

Store& Current() {
    auto& store = Loaded();
    if (!store) {
        store.emplace();
        // The path is fixed at load time, so Save writes to the file the values came from until
        // the slot is reset.
        store->file = PlayerPrefs::FilePath();
        if (auto values = SafeRead::Parsed<Values>(store->file, Parse)) store->values = std::move(*values);
    }
    return *store;
}

// Null both for an absent key and for one holding another type. The pointer leads into the map, so
// callers copy the value before anything can change it.
template <class T>
const T* Find(std::string_view key) {
    auto& values = Current().values;
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

// Marks the store dirty even when the new value equals the old one.
void Set(std::string_view key, Value value) {
    auto& store = Current();
    store.values.insert_or_assign(std::string(key), std::move(value));
    store.dirty = true;
}

}  // namespace

std::filesystem::path PlayerPrefs::FilePath() { return DataFolder::Path() / kFileName; }

bool PlayerPrefs::HasKey(std::string_view key) {
    const auto& values = Current().values;
    return values.find(key) != values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& store = Current();
    const auto found = store.values.find(key);
    // Deleting an absent key leaves the store clean, so it causes no write.
    if (found == store.values.end()) return;
    store.values.erase(found);
    store.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    auto& store = Current();
    if (store.values.empty()) return;
    store.values.clear();
    store.dirty = true;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const auto* value = Find<int>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, int value) { Set(key, value); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* value = Find<float>(key);
    return value ? *value : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) { Set(key, value); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

bool PlayerPrefs::Save() {
    auto& store = Current();
    if (!store.dirty) return true;
    // All three sections exist from the start, so an empty one is still written as an object.
    nlohmann::json json = {{"ints", nlohmann::json::object()},
                           {"floats", nlohmann::json::object()},
                           {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : store.values) {
        if (const auto* number = std::get_if<int>(&value)) {
            json["ints"][key] = *number;
        } else if (const auto* real = std::get_if<float>(&value)) {
            json["floats"][key] = FloatToJson(*real);
        } else {
            json["strings"][key] = std::get<std::string>(value);
        }
    }
    // Text that is not UTF-8 must not stop the save; it is written with replacement characters.
    const auto text = json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    if (!AtomicFile::Write(store.file, text)) return false;
    store.dirty = false;
    return true;
}

void PlayerPrefs::Reload() { Loaded().reset(); }

}  // namespace orvane
