/*
 * Turns the JSON text of a story graph into a StoriesStorage in several passes. Load fetches the
 * text and Parse makes the JSON tree; a GraphReader then walks it, holding the file name for its
 * log lines. Parts and their nodes are read first, and references by name are resolved afterwards,
 * when every part exists. Nodes are mended as they are read, while a reference that finds nothing
 * is warned about and stays null.
 */
#include "storygraph/StoriesStorageLoader.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "storygraph/TextTrim.h"

namespace orvane {

namespace {

using nlohmann::json;

class GraphReader {
public:
    explicit GraphReader(std::string fileName) : file_(std::move(fileName)) {}

    // Null comes back only when the root or 'parts' has the wrong type. A missing 'parts' counts
    // as an empty list and still gives a storage.
    std::shared_ptr<StoriesStorage> Read(const json& root) {
        if (!root.is_object()) {
            Log::Error("[Scenara] " + file_ + ": a story graph is a JSON object");
            return nullptr;
        }
        auto storage = std::make_shared<StoriesStorage>();
        storage->SetFileName(file_);
        const json parts = root.value("parts", json::array());
        if (!parts.is_array()) {
            Log::Error("[Scenara] " + file_ + ": 'parts' is not a list");
            return nullptr;
        }
        // The order matters: next parts and stories look parts up by name, so ReadPart must have
        // run for the whole list, or a reference to a later part would find nothing.
        for (const auto& part : parts) ReadPart(*storage, part);
        ResolveNextParts(*storage, parts);
        ReadStories(*storage, root.value("stories", json::array()));
        CheckLinks(*storage);
        return storage;
    }

private:
    void Warn(const std::string& what) { Log::Warning("[Scenara] " + file_ + ": " + what); }
    void WarnNode(const NodeData& node, const std::string& what) { Warn("node '" + node.guid + "': " + what); }

    template <class T>
    void Field(const json& object, const char* key, T& into, const std::string& where) {
        auto found = object.find(key);
        // An absent or null field is normal and leaves the value alone without a warning.
        if (found == object.end() || found->is_null()) return;
        try {
            // A failing get throws before the assignment, so the target keeps what it held.
            into = found->get<T>();
        } catch (const json::exception&) {
            Warn(where + ": field '" + key + "' has the wrong type; it keeps its default");
        }
    }

    void ReadPart(StoriesStorage& storage, const json& part) {
        if (!part.is_object()) {
            Warn("a part that is not an object is skipped");
            return;
        }
        std::string name;
        Field(part, "name", name, "part");
        if (name.empty()) Warn("a part has no name");
        // This has to come before AddPart, or each part would find itself. The duplicate is added
        // all the same, because ResolveNextParts counts on one stored part for each JSON object;
        // FindPart returns the earlier one.
        if (storage.FindPart(name)) Warn("part '" + name + "' appears twice; the first one is used");
        auto& object = storage.AddPart(name);
        std::vector<NodeData> nodes;
        std::vector<Link> links;
        std::set<std::string> guids;
        for (const auto& item : part.value("nodes", json::array())) {
            if (!item.is_object()) {
                Warn("part '" + name + "': a node that is not an object is skipped");
                continue;
            }
            NodeData node = ReadNode(item);
            // insert reports false for a guid seen before in this part. The node is still kept so
            // that positions in the list match the JSON when ResolveNextParts walks both. Two
            // nodes without a guid count as duplicates too, both being empty.
            if (!guids.insert(node.guid).second) WarnNode(node, "duplicate guid in part '" + name + "'; the first node is used");
            nodes.push_back(std::move(node));
        }
        for (const auto& item : part.value("links", json::array())) {
            if (!item.is_object()) continue;
            Link link;
            Field(item, "guid", link.guid, "link");
            Field(item, "targetGuid", link.targetGuid, "link");
            Field(item, "portId", link.portId, "link");
            links.push_back(std::move(link));
        }
        // A missing start node is only warned about; the part is stored as it is.
        if (std::none_of(nodes.begin(), nodes.end(), [](const NodeData& n) { return n.startNode; })) {
            Warn("part '" + name + "' has no start node");
        }
        object.SetLists(std::move(nodes), std::move(links));
    }

    NodeData ReadNode(const json& item) {
        NodeData node;
        const std::string where = "node '" + item.value("guid", std::string()) + "'";
        Field(item, "guid", node.guid, where);
        Field(item, "eventID", node.eventID, where);
        Field(item, "events", node.events, where);
        Field(item, "choice1Condition", node.choice1Condition, where);
        Field(item, "choice2Condition", node.choice2Condition, where);
        Field(item, "choice3Condition", node.choice3Condition, where);
        // Older files carry the choices' event lines under their first names.
        Field(item, "choice1Events", node.choice1EventId, where);
        Field(item, "choice2Events", node.choice2EventId, where);
        Field(item, "choice3Events", node.choice3EventId, where);
        // The newer names are read second, so they win when a file has both. If only choice1Events
        // is there, the absent choice1EventId leaves its value in place.
        Field(item, "choice1EventId", node.choice1EventId, where);
        Field(item, "choice2EventId", node.choice2EventId, where);
        Field(item, "choice3EventId", node.choice3EventId, where);
        Field(item, "sprites", node.sprites, where);
        Field(item, "characterName", node.characterName, where);
        Field(item, "mainDialogueText", node.mainDialogueText, where);
        Field(item, "ENDialogueText", node.ENDialogueText, where);
        Field(item, "ruTranslatedDialogueText", node.ruTranslatedDialogueText, where);
        Field(item, "choice1ENDialogueText", node.choice1ENDialogueText, where);
        Field(item, "choice2ENDialogueText", node.choice2ENDialogueText, where);
        Field(item, "choice3ENDialogueText", node.choice3ENDialogueText, where);
        Field(item, "priceForChoice1", node.priceForChoice1, where);
        Field(item, "priceForChoice2", node.priceForChoice2, where);
        Field(item, "priceForChoice3", node.priceForChoice3, where);
        Field(item, "backgroundSpr", node.backgroundSpr, where);
        Field(item, "startNode", node.startNode, where);
        Field(item, "endNode", node.endNode, where);
        Field(item, "choices", node.choices, where);
        Field(item, "choiceOptions", node.choiceOptions, where);
        Field(item, "soundEffect", node.soundEffect, where);
        Field(item, "backgroundMusic", node.backgroundMusic, where);
        // from_json is called directly rather than through Field, so a value of the wrong shape
        // gives an empty dictionary without a warning.
        if (auto found = item.find("mainDialogueTranslatedOptions"); found != item.end()) {
            from_json(*found, node.mainDialogueTranslatedOptions);
        }
        if (auto found = item.find("choiceTranslatedOptions"); found != item.end() && found->is_array()) {
            // Each element adds one dictionary, even an empty one for a malformed element, so
            // positions in the list stay as in the file.
            for (const auto& map : *found) {
                SerializableStringDictionary dictionary;
                from_json(map, dictionary);
                node.choiceTranslatedOptions.push_back(std::move(dictionary));
            }
        }
        if (auto found = item.find("nodePosition"); found != item.end() && found->is_object()) {
            node.nodePosition = {found->value("x", 0.0f), found->value("y", 0.0f), found->value("width", 0.0f),
                                 found->value("height", 0.0f)};
        }
        if (node.guid.empty()) Warn("a node has no guid");
        Check(node);
        return node;
    }

    // Mends the values in place and warns for each change, so the stored node already holds the
    // corrected ones.
    void Check(NodeData& node) {
        if (node.choices < 1 || node.choices > 3) {
            // For example, 0 becomes 1 and 5 becomes 3.
            const int clamped = std::clamp(node.choices, 1, 3);
            WarnNode(node, "choices " + std::to_string(node.choices) + " is outside 1 to 3; it counts as " +
                               std::to_string(clamped));
            node.choices = clamped;
        }
        // Pointers to the three fields let one loop check them; index i stands for choice i + 1,
        // so a priceForChoice2 of -10 is reported under that name and set to 0.
        int* prices[] = {&node.priceForChoice1, &node.priceForChoice2, &node.priceForChoice3};
        for (int i = 0; i < 3; ++i) {
            if (*prices[i] >= 0) continue;
            WarnNode(node, "priceForChoice" + std::to_string(i + 1) + " is negative; it counts as 0");
            *prices[i] = 0;
        }
        std::pair<const char*, std::string*> conditions[] = {{"eventID", &node.eventID},
                                                             {"choice1Condition", &node.choice1Condition},
                                                             {"choice2Condition", &node.choice2Condition},
                                                             {"choice3Condition", &node.choice3Condition}};
        for (auto& [field, condition] : conditions) {
            // A truly empty condition is the ordinary case and passes without a warning; only text
            // such as "  " is reported and cleared.
            if (condition->empty() || !IsBlankText(*condition)) continue;
            WarnNode(node, std::string(field) + " holds only blanks; it counts as no condition");
            condition->clear();
        }
    }

    // Walks the JSON and the stored parts side by side, matching them by position. Any change to
    // what ReadPart skips must be made here as well, or pointers would land on the wrong nodes.
    void ResolveNextParts(StoriesStorage& storage, const json& parts) {
        // Parts were added in file order, skipping none but the non-objects.
        size_t index = 0;
        for (const auto& part : parts) {
            if (!part.is_object()) continue;
            // The index advances only for objects: in [part, 5, part] the third element is
            // Parts()[1].
            auto& object = *storage.Parts()[index++];
            const json nodes = part.value("nodes", json::array());
            size_t nodeIndex = 0;
            for (const auto& item : nodes) {
                if (!item.is_object()) continue;
                auto& node = object.mutableNodes()[nodeIndex++];
                auto found = item.find("nextStoryPart");
                if (found == item.end() || !found->is_string() || found->get<std::string>().empty()) continue;
                const std::string name = found->get<std::string>();
                // The pointer stays valid because the storage owns the parts and keeps their
                // addresses. An unknown name leaves null.
                node.nextStoryPart = storage.FindPart(name);
                if (!node.nextStoryPart) WarnNode(node, "nextStoryPart names the unknown part '" + name + "'");
            }
        }
    }

    // Needs the parts to be in the storage already. A story whose part is unknown is still listed,
    // with a null StoryObject.
    void ReadStories(StoriesStorage& storage, const json& stories) {
        bool hasFirst = false;
        if (stories.is_array()) {
            for (const auto& item : stories) {
                if (!item.is_object()) continue;
                StoryData story;
                Field(item, "ChapterIndex", story.ChapterIndex, "story");
                std::string name;
                Field(item, "StoryObject", name, "story");
                story.StoryObject = storage.FindPart(name);
                if (!story.StoryObject) Warn("story " + std::to_string(story.ChapterIndex) + " names the unknown part '" + name + "'");
                // A story without a ChapterIndex counts as 0 through the default in StoryData.
                // Only one whose part was found satisfies the check below.
                if (story.ChapterIndex == 0 && story.StoryObject) hasFirst = true;
                storage.stories.push_back(story);
            }
        }
        if (!hasFirst) Warn("no story has ChapterIndex 0, so the chapter has no first part");
    }

    // Reports broken links but leaves them in the part. Both ends are looked up among the nodes of
    // the link's own part, so a link into another part is reported too.
    void CheckLinks(const StoriesStorage& storage) {
        for (const auto& part : storage.Parts()) {
            for (const auto& link : part->links()) {
                for (const auto* guid : {&link.guid, &link.targetGuid}) {
                    if (part->GetCurrentNode(*guid)) continue;
                    Warn("part '" + part->name() + "': a link names the unknown node '" + *guid + "'");
                }
            }
        }
    }

    std::string file_;
};

}  // namespace

// The name "intro" reads "storygraph/intro.json", and that full path is what the log lines show.
std::shared_ptr<StoriesStorage> StoriesStorageLoader::Load(std::string_view name) {
    const std::string path = std::string(kFolder) + std::string(name) + ".json";
    auto text = Resources::LoadText(path);
    if (!text) {
        Log::Error("[Scenara] The story graph '" + path + "' was not found");
        return nullptr;
    }
    return Parse(*text, path);
}

std::shared_ptr<StoriesStorage> StoriesStorageLoader::Parse(std::string_view text, std::string fileName) {
    json root;
    try {
        // parse throws on bad syntax; catching it here turns a broken file into an error line and
        // a null result.
        root = json::parse(text);
    } catch (const json::exception& error) {
        Log::Error("[Scenara] " + fileName + " is not JSON: " + error.what());
        return nullptr;
    }
    return GraphReader(std::move(fileName)).Read(root);
}

}  // namespace orvane
