/*
 * Connects the story-graph player to the headless driver through a set of callbacks. They look up
 * the current player on each call, read its view for the screen, state and transcript, and act by
 * clicking the same buttons a person would. The transcript is incremental: a few statics remember
 * what was already written, and a reset of the static state clears them. Choice numbers count just
 * the buttons on show, and the printed lines and the choose command must keep to that same count.
 */
#include "app/game/StoryGraphHeadless.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game/HeadlessDriver.h"
#include "monetization/PopupService.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/StaticState.h"
#include "platform/ui/RichText.h"
#include "platform/vn/Engine.h"
#include "platform/vn/UIManager.h"
#include "story/RelationshipEffectUI.h"
#include "story/ChapterService.h"
#include "storygraph/ConditionalCommand.h"
#include "storygraph/EventLineMatcher.h"
#include "storygraph/EventsManager.h"
#include "storygraph/ScenaraUI.h"
#include "storygraph/Scenara_DisplayUI.h"
#include "storygraph/Scenara_MusicSource.h"
#include "storygraph/StatsManager.h"

namespace orvane {

namespace {

// The popups seen by the last Transcript call, which the next call compares with to find new ones.
std::vector<std::string>& WrittenPopups() {
    static std::vector<std::string> written;
    return written;
}

// The reader sees the display of a node once.
int& LastWrittenDisplay() {
    // 0 means nothing is written yet for this player, -1 that its recap is written; otherwise it
    // is the DisplayCount of the last node written.
    static int last = 0;
    return last;
}
const void* & LastPlayer() {
    // Compared as an address and never dereferenced, so it may outlive the player it points to.
    static const void* last = nullptr;
    return last;
}
// Runs during static initialisation and hooks the three statics above to the reset, so one game's
// transcript does not silence lines of the next.
const bool registered = StaticState::OnReset([] {
    LastWrittenDisplay() = 0;
    LastPlayer() = nullptr;
    WrittenPopups().clear();
});

// A player without a view counts as not playing, so callers can use View() once this is not null.
Scenara_DisplayUI* Playing() {
    auto* player = Scenara_DisplayUI::Current();
    return player && player->View() ? player : nullptr;
}

// The position in this list, plus one, is the number `choose` takes. With the first and third
// buttons active, `choose 2` clicks the third.
std::vector<Button*> ShownChoices(ScenaraUI& view) {
    std::vector<Button*> shown;
    for (auto* button : view.choiceBtn) {
        if (button->IsActiveSelf()) shown.push_back(button);
    }
    return shown;
}

std::string Plain(const std::string& text) { return RichText::Strip(text); }

std::vector<std::string> VisiblePopups() {
    std::vector<std::string> names;
    if (auto* ui = Engine::TryGetService<UIManager>()) {
        for (auto* managed : ui->GetVisibleUIs()) {
            if (auto* effect = dynamic_cast<RelationshipEffectUI*>(managed)) {
                // The labels are part of the entry, so the same effect with another name or count
                // reads as a new popup in the transcript.
                names.push_back(effect->Name() + ": " + effect->NameLabel().Text() + " " + effect->CountLabel().Text());
            }
        }
    }
    if (auto* popups = PopupService::Instance()) {
        for (auto* child : popups->GetPopupsCanvas().Children()) {
            if (child->IsActiveSelf()) names.push_back(child->Name());
        }
    }
    return names;
}


// Flags named anywhere in the graph's event lines, conditional actions included.
void CollectFlags(std::string_view line, std::set<std::string>& flags) {
    // The wrapping forms are tried first and their actions searched recursively, as an action may
    // itself be conditional. Stat commands are ruled out before a line is taken as a flag. The
    // false action is optional.
    if (auto interest = EventLineMatcher::InterestCommand(line)) {
        CollectFlags(interest->second.trueAction, flags);
        if (interest->second.falseAction) CollectFlags(*interest->second.falseAction, flags);
    } else if (auto conditional = EventLineMatcher::ConditionalCommand(line)) {
        CollectFlags(conditional->second.trueAction, flags);
        if (conditional->second.falseAction) CollectFlags(*conditional->second.falseAction, flags);
    } else if (!EventLineMatcher::StatCommand(line) && EventLineMatcher::EventName(line)) {
        flags.insert(std::string(line));
    }
}

nlohmann::json State() {
    auto* player = Playing();
    // Gives JSON null while no story-graph chapter plays.
    if (!player) return nullptr;
    nlohmann::json state;
    auto* chapters = Engine::TryGetService<ChapterService>();
    state["chapter"] = chapters ? chapters->Chapter() : "";
    state["part"] = player->story ? player->story->name() : "";
    state["node"] = player->currentNode ? player->currentNode->guid : "";
    state["ended"] = player->IsEndShown();
    nlohmann::json stats = nlohmann::json::object();
    std::vector<std::string> characters(ConditionalCommand::RomanceCharacters.begin(), ConditionalCommand::RomanceCharacters.end());
    characters.push_back("Zirk");
    for (const auto& character : characters) {
        for (StatType type : {StatType::Romantic, StatType::Friendship}) {
            const std::string key = StatsManager::GetKey(type, character);
            // A stat that was never stored is left out, so it can be told from one stored as 0.
            // Reputation, below, is written either way.
            if (PlayerPrefs::HasKey(key)) stats[key] = PlayerPrefs::GetInt(key);
        }
    }
    stats["reputationstat"] = StatsManager::GetStat(StatType::Reputation);
    state["stats"] = stats;
    // The set drops flags named by several nodes and keeps them sorted, so the output order does
    // not depend on the graph's order.
    std::set<std::string> named;
    if (player->storiesStorage) {
        for (const auto& part : player->storiesStorage->Parts()) {
            for (const auto& node : part->nodes()) {
                for (const auto& line : node.GetNodeEvents()) CollectFlags(line, named);
                // Asks for all three choice slots, however many choices the node has.
                for (int i = 0; i < 3; ++i) {
                    for (const auto& line : node.GetChoiceEvents(i)) CollectFlags(line, named);
                }
            }
        }
    }
    nlohmann::json flags = nlohmann::json::array();
    for (const auto& flag : named) {
        // Just the names found in the graph are looked up, so an event held from elsewhere does
        // not show here.
        if (EventsManager::HasEvent(flag)) flags.push_back(flag);
    }
    state["flags"] = flags;
    return state;
}

std::vector<std::string> Screen() {
    std::vector<std::string> lines;
    auto* player = Playing();
    if (!player) return lines;
    auto& view = *player->View();
    const NodeData* node = player->currentNode;
    lines.push_back("storygraph " + std::string(player->story ? player->story->name() : "") + " node " + (node ? node->guid : "none") +
                    (player->IsInputLocked() ? " (input locked)" : ""));
    if (player->IsCoverUp()) lines.push_back("  cover");
    if (player->IsRecapShown()) lines.push_back("  recap: " + Plain(view.recapBody.Text()));
    lines.push_back("  speaker: " + Plain(view.characterName.Text()));
    lines.push_back("  text: " + Plain(view.dialogue.Text()) + (player->IsRevealing() ? " ..." : ""));
    std::string sprites;
    for (size_t i = 0; i < view.spritesAnchor.ChildCount(); ++i) {
        // Children that are not images are skipped.
        auto* image = dynamic_cast<Image*>(&view.spritesAnchor.ChildAt(i));
        if (image) sprites += (sprites.empty() ? "" : ", ") + image->SpritePath();
    }
    lines.push_back("  sprites: " + sprites);
    lines.push_back("  background: " + view.background.SpritePath());
    if (auto* music = Scenara_MusicSource::instance) lines.push_back("  music: " + music->Clip());
    // Filled with a zero-based link when the node branches without asking; the line prints it plus
    // one. Such a node gets no choice lines.
    int silent = -1;
    if (node && player->TryGetSilentBranchChoice(silent)) {
        lines.push_back("  silent branch: follows link " + std::to_string(silent + 1) + (view.nextBtn.IsActiveSelf() ? " on Next" : " by itself"));
    } else if (node && node->choices >= 2) {
        // A count other than 3 is shown as two choices; the same rule is in Transcript.
        const int count = node->choices == 3 ? 3 : 2;
        int shownNumber = 0;
        for (int i = 0; i < count; ++i) {
            const bool open = view.choiceBtn[static_cast<size_t>(i)]->IsActiveSelf();
            // The number rises for open choices alone, to agree with `choose`. If the second of
            // three is closed, the lines are numbered 1, - and 2.
            lines.push_back("  choice " + (open ? std::to_string(++shownNumber) : std::string("-")) + ": " +
                            Plain(node->GetLocaleChoiceText(player->LangType, i)) + " [" +
                            Scenara_DisplayUI::ConvertSecondsToTimeString(node->GetChoicePrice(i)) + "] " +
                            (open ? "open" : "closed"));
        }
    }
    if (view.nextBtn.IsActiveSelf()) lines.push_back("  next");
    if (player->IsEndShown() && player->EndPanel()) {
        std::string taps;
        // Written with the panel's prefix, as full paths that `tap` can be given.
        for (auto* button : player->EndPanel()->FindAll<Button>()) taps += (taps.empty() ? "" : ", ") + ("ScenaraUI/" + button->Name());
        lines.push_back("  end screen: tap " + taps);
    }
    for (const auto& popup : VisiblePopups()) lines.push_back("  popup " + popup);
    return lines;
}

// Each call returns what is new since the last one and updates the statics, so calling it twice in
// a row does not repeat lines.
std::vector<std::string> Transcript() {
    std::vector<std::string> lines;
    auto* player = Playing();
    if (!player) return lines;
    auto popups = VisiblePopups();
    for (const auto& popup : popups) {
        if (std::find(WrittenPopups().begin(), WrittenPopups().end(), popup) == WrittenPopups().end()) lines.push_back("popup " + popup);
    }
    // Replaced as a whole and not added to, so a popup that closes and later opens again is
    // written again.
    WrittenPopups() = popups;
    // A new player starts its own display count, which could match the old one by chance and hide
    // its first node.
    if (LastPlayer() != player) {
        LastPlayer() = player;
        LastWrittenDisplay() = 0;
    }
    if (player->IsRecapShown() && LastWrittenDisplay() == 0) {
        lines.push_back("recap: " + Plain(player->View()->recapBody.Text()));
        // Marks the recap as written; while it stays open, later calls see -1 and skip it.
        LastWrittenDisplay() = -1;
    }
    // Nothing is recorded before the text is fully revealed, so a half-shown line is not written
    // and a later call picks it up whole.
    if (!player->IsRevealed() || player->DisplayCount() == LastWrittenDisplay()) return lines;
    LastWrittenDisplay() = player->DisplayCount();
    auto& view = *player->View();
    const std::string speaker = Plain(view.characterName.Text());
    const std::string text = Plain(view.dialogue.Text());
    // Without a speaker the text stands alone, with no leading colon; a node without text can
    // still list its choices below.
    if (!text.empty()) lines.push_back(speaker.empty() ? text : speaker + ": " + text);
    auto shown = ShownChoices(view);
    const NodeData* node = player->currentNode;
    if (node && node->choices >= 2) {
        const int count = node->choices == 3 ? 3 : 2;
        int number = 0;
        for (int i = 0; i < count; ++i) {
            // Hidden choices are skipped before the number rises, so the numbers match those
            // `choose` accepts.
            if (!view.choiceBtn[static_cast<size_t>(i)]->IsActiveSelf()) continue;
            lines.push_back("choice " + std::to_string(++number) + ": " + Plain(node->GetLocaleChoiceText(player->LangType, i)) + " (" +
                            Scenara_DisplayUI::ConvertSecondsToTimeString(node->GetChoicePrice(i)) + ")");
        }
    }
    return lines;
}

// The buy popups lie above the player; `next` closes the one on top.
bool CloseTopPopup() {
    auto* popups = PopupService::Instance();
    if (!popups) return false;
    auto children = popups->GetPopupsCanvas().Children();
    // Goes backwards because the last child lies on top. An active popup without a Close button is
    // passed over for the one beneath it.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (!(*it)->IsActiveSelf()) continue;
        if (auto* close = (*it)->Find<Button>("Close")) return close->Click();
    }
    return false;
}

// An empty string means the tap was taken; other results are messages for the reader. The order
// matters: an open popup is closed before anything behind it is touched, then the recap and the
// end screen are dealt with before the Next button.
std::string Next() {
    auto* player = Playing();
    if (!player) return "no story-graph chapter plays";
    if (CloseTopPopup()) return {};
    auto& view = *player->View();
    if (player->IsRecapShown()) return view.recapContinue.Click() ? "" : "the recap does not take the tap now";
    if (player->IsEndShown()) return "the chapter has ended; tap ScenaraUI/OkBtn to play it again, ScenaraUI/CancelBtn for the menu";
    if (!view.nextBtn.IsActiveSelf()) return ShownChoices(view).empty() ? "nothing to go on with" : "choose one of the choices";
    if (!view.nextBtn.Click()) return "Next does not take the tap now";
    return {};
}

std::string Choose(size_t number) {
    auto* player = Playing();
    if (!player) return "no story-graph chapter plays";
    auto shown = ShownChoices(*player->View());
    // An open popup blocks choosing, so a click cannot reach a button that lies beneath it.
    if (PopupService::Instance()) {
        for (auto* child : PopupService::Instance()->GetPopupsCanvas().Children()) {
            if (child->IsActiveSelf()) return "the popup " + child->Name() + " is open; next closes it";
        }
    }
    if (shown.empty()) return "no choice is offered";
    // Numbers start at 1, and refusing 0 here keeps `number - 1` from wrapping round.
    if (number < 1 || number > shown.size()) return "choose a number from 1 to " + std::to_string(shown.size());
    if (!shown[number - 1]->Click()) return "the choice does not take the tap now";
    return {};
}

}  // namespace

void RegisterStoryGraphHeadless() {
    (void)registered;
    HeadlessDriver::AddStateSection("storygraph", State);
    HeadlessDriver::Reader reader;
    reader.active = [] { return Playing() != nullptr; };
    // Tells the driver when to stop running frames. With no player there is nothing to wait for,
    // so it answers true. A cover that is still up, or a recap that cannot be closed yet, keeps
    // the frames going.
    reader.waiting = [] {
        auto* player = Playing();
        if (!player) return true;
        if (player->IsCoverUp()) return false;
        if (player->IsRecapShown()) return player->IsRecapClosable();
        if (player->IsEndShown()) return true;
        // A tap is useful when the text is fully out, input is unlocked and no advance is under
        // way; stopping sooner would have `next` refused or print an unfinished node.
        return player->IsRevealed() && !player->IsInputLocked() && !player->HasPendingAdvance();
    };
    reader.next = Next;
    reader.choose = Choose;
    reader.screen = Screen;
    reader.transcript = Transcript;
    HeadlessDriver::SetReader(std::move(reader));
}

}  // namespace orvane
