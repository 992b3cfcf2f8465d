/*
 * Keeps one heap object per configuration type in a process-wide map that is emptied on a static
 * reset. Get in the header asks Find first, and on a miss reads the file and hands the result to
 * Keep.
 */
#include "platform/vn/Configuration.h"

#include <unordered_map>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/StaticState.h"

namespace orvane {

namespace {

std::unordered_map<std::type_index, std::unique_ptr<Configuration>>& Loaded() {
    static std::unordered_map<std::type_index, std::unique_ptr<Configuration>> loaded;
    static const bool registered = StaticState::OnReset([] { Configurations::Clear(); });
    (void)registered;
    return loaded;
}

}  // namespace

void Configurations::Clear() { Loaded().clear(); }

Configuration* Configurations::Find(std::type_index type) {
    auto found = Loaded().find(type);
    return found == Loaded().end() ? nullptr : found->second.get();
}

Configuration& Configurations::Keep(std::type_index type, std::unique_ptr<Configuration> configuration) {
    // The returned reference points at the heap object, not the map slot, so it survives later
    // insertions and ends with Clear.
    auto& kept = Loaded()[type];
    kept = std::move(configuration);
    return *kept;
}

std::optional<nlohmann::json> Configurations::Read(const std::string& file) {
    auto text = Resources::LoadText(file);
    if (!text) {
        Log::Warning("Configuration file " + file + " not found; using defaults");
        return std::nullopt;
    }
    // An empty file also lands in the catch, since the parser throws on empty input; the caller
    // then keeps its default-built object.
    try {
        return nlohmann::json::parse(*text);
    } catch (const std::exception& error) {
        ReportInvalid(file, error.what());
        return std::nullopt;
    }
}

void Configurations::ReportInvalid(const std::string& file, const std::string& reason) {
    Log::Error("Configuration file " + file + " is invalid; using defaults: " + reason);
}

}  // namespace orvane
