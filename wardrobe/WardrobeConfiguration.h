#pragma once
// The wardrobe's configuration: each dressable character's default set names.
// content/config/WardrobeConfiguration.json:
//   {"DefaultSetNames": [{"Character": "Nika", "DefaultSetNames": {"NKClothSet": "NKCloth_Casual"}}]}
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"
#include "wardrobe/DefaultSetNames.h"

namespace orvane {

struct DefaultSetNamesElement {
    std::string Character;
    ::orvane::DefaultSetNames DefaultSetNames;
};

class WardrobeConfiguration : public Configuration {
public:
    static constexpr const char* kName = "WardrobeConfiguration";

    std::vector<DefaultSetNamesElement> DefaultSetNames;

    // The first element of the character; null when it has none.
    const DefaultSetNamesElement* FindDefaultSetNames(const std::string& character) const;
};

void from_json(const nlohmann::json& json, DefaultSetNamesElement& element);
void from_json(const nlohmann::json& json, WardrobeConfiguration& configuration);

}  // namespace orvane
