#pragma once
// Shows each story-graph stat change as a relationship popup, one at a time in arrival order:
// love gained or lost for a romantic stat, friendship for friendship and reputation. A popup
// lasts displayDuration seconds of real time, with gapBetweenPopups of game time between two.
// Disabling the component stops the running queue at once, drops what waits and hides its
// popups.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/AsciiText.h"
#include "platform/engine/Component.h"
#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "story/StatType.h"

namespace orvane {

class RelationshipEffectUI;

struct StatGrant {
    StatType Type;
    std::string Character;
    int Delta;
};

class Scenara_StatEffectUI : public Component {
public:
    struct IgnoringCase {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const { return ToLowerAscii(a) < ToLowerAscii(b); }
    };
    // Gives the popup of a kind; null when there is none. Set in the scene.
    using Template = std::function<RelationshipEffectUI*()>;

    static Scenara_StatEffectUI* instance;
    static std::string ReputationLabel;
    static const std::map<std::string, std::string, IgnoringCase> CharacterIdAliases;
    static const std::map<std::string, std::string, IgnoringCase> NameKeys;

    Template loveIncreaseTemplate, loveDecreaseTemplate, friendshipIncreaseTemplate, friendshipDecreaseTemplate;
    float displayDuration = 3;
    float gapBetweenPopups = 0.2f;

    void OnStatGranted(StatType type, const std::string& character, int delta, int newValue);
    bool IsPlaying() const { return isProcessing_ || !queue_.empty(); }
    static Task<> WaitUntilIdle();
    std::string ResolveDisplayLabel(const StatGrant& grant) const;
    static std::string GetLocalizedCharacterName(const std::string& id);
    static void ForceHide(RelationshipEffectUI* popup);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    Task<> ProcessQueue(CancellationToken token);
    Task<> ShowOne(StatGrant grant, CancellationToken token);
    RelationshipEffectUI* Resolve(const Template& source, const char* typeName);
    std::vector<RelationshipEffectUI*> AliveSpawned() const;

    std::deque<StatGrant> queue_;
    std::vector<RelationshipEffectUI*> spawned_;
    std::map<RelationshipEffectUI*, double> hideAt_;
    bool isProcessing_ = false;
    CancellationSource queueSource_;
    Subscription granted_;
};

}  // namespace orvane
