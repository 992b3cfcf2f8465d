#pragma once
// The characters of the relationship cards, in carousel order, from
// content/config/RelationshipCardsConfiguration.json:
//   {"Characters": [{"CharacterID": "Miral", "RelationshipType": "Friend", "Portrait": "art/..."}]}
// RelationshipType is "Both", "Friend" or "Romantic" (Both when left out). An entry without an id,
// or with a type of another name, is skipped with a warning.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/vn/Configuration.h"
#include "story/CharacterParametersCard.h"

namespace orvane {

class RelationshipCardsConfiguration : public Configuration {
public:
    static constexpr const char* kName = "RelationshipCardsConfiguration";

    std::vector<CharacterParameterInfo> Characters;
};

void from_json(const nlohmann::json& json, RelationshipCardsConfiguration& configuration);

}  // namespace orvane
