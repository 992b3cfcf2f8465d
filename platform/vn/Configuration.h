#pragma once
// Configurations: typed structs read from `content/config/<T::kName>.json`, looked up by type.
// A configuration derives from Configuration, names its file with `static constexpr const char*
// kName`, and has an nlohmann `from_json`. The first lookup loads it and later ones get the same
// object, which code may adjust at run time. A missing file gives the defaults with a warning; a
// file that does not parse or does not fit the struct gives the defaults with an error line.
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>

#include <nlohmann/json.hpp>

namespace orvane {

class Configuration {
public:
    virtual ~Configuration() = default;
};

class Configurations {
public:
    template <class T>
    static T& Get() {
        static_assert(std::is_base_of_v<Configuration, T>, "a configuration derives from Configuration");
        if (Configuration* found = Find(typeid(T))) return static_cast<T&>(*found);
        auto loaded = std::make_unique<T>();
        const std::string file = FileOf(T::kName);
        if (auto json = Read(file)) {
            try {
                T parsed;
                json->get_to(parsed);
                *loaded = std::move(parsed);
            } catch (const std::exception& error) {
                ReportInvalid(file, error.what());
            }
        }
        return static_cast<T&>(Keep(typeid(T), std::move(loaded)));
    }

    // Drops every loaded configuration; the next lookup reads its file again.
    static void Clear();

private:
    static std::string FileOf(const char* name) { return std::string("config/") + name + ".json"; }
    static Configuration* Find(std::type_index type);
    static Configuration& Keep(std::type_index type, std::unique_ptr<Configuration> configuration);
    // The parsed file; nothing when it is missing (warning) or does not parse (error line).
    static std::optional<nlohmann::json> Read(const std::string& file);
    static void ReportInvalid(const std::string& file, const std::string& reason);
};

}  // namespace orvane
