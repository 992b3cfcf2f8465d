/*
 * Turns resource text into a patch in three layers, Base64, JSON and patch shape, and back again.
 * Both Decode forms share ParsePatchText for the first two layers and wrap the errors they catch
 * in PatchFormatError, which Load logs before returning an empty patch.
 */
#include "story/PatchLoader.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Base64.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace orvane {

Patch PatchLoader::Load(std::string_view resourcePath) {
    const std::string name(resourcePath);
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("Failed to load patch " + name + ": the resource is missing");
        return {};
    }
    try {
        std::vector<BadPatchPoint> badPoints;
        Patch patch = Decode(*text, badPoints);
        for (const auto& bad : badPoints) {
            Log::Warning("Skipped point " + bad.place + " of patch " + name + ": " + bad.reason);
        }
        return patch;
    } catch (const PatchFormatError& error) {
        Log::Error("Failed to load patch " + name + ": " + error.what());
        return {};
    }
}

namespace {

nlohmann::json ParsePatchText(std::string_view text) {
    auto bytes = Base64::DecodeText(text);
    if (!bytes) throw PatchFormatError("not valid Base64");
    try {
        return nlohmann::json::parse(*bytes);
    } catch (const nlohmann::json::exception& error) {
        throw PatchFormatError(std::string("not valid JSON: ") + error.what());
    }
}

}  // namespace

Patch PatchLoader::Decode(std::string_view text) {
    const nlohmann::json json = ParsePatchText(text);
    try {
        Patch patch;
        from_json(json, patch);
        // One point that does not read fails the whole patch here, with a message such as "not a
        // patch: Points[3]: ...".
        return patch;
    } catch (const std::invalid_argument& error) {
        throw PatchFormatError(std::string("not a patch: ") + error.what());
    }
}

Patch PatchLoader::Decode(std::string_view text, std::vector<BadPatchPoint>& badPoints) {
    const nlohmann::json json = ParsePatchText(text);
    try {
        // Bad points are already collected in the list, so what reaches the catch below is a fault
        // of the top level.
        return ReadPatchKeepingGoodPoints(json, badPoints);
    } catch (const std::invalid_argument& error) {
        throw PatchFormatError(std::string("not a patch: ") + error.what());
    }
}

std::string PatchLoader::Encode(const Patch& patch) {
    // dump() throws nlohmann's type_error when a string in the patch is not valid UTF-8.
    return Base64::Encode(nlohmann::json(patch).dump());
}

}  // namespace orvane
