#pragma once
// The script variables. A name that starts with "g_" (the prefix in any case, so "G_TestBuild"
// too) is global: it belongs to the installation and is saved in the global store; every other
// name belongs to the game and is saved with each game save. Names are otherwise case-sensitive:
// "g_Count" and "g_count" are two variables.
//
// Typed reads never fail: an absent variable, or one of another type, reads as 0, 0.0 or false.
// GetInt takes only an int (a float or the text "5" read as an int is 0); GetFloat takes an int or
// a float; GetBool takes only a bool; GetText gives the text form of any value ("" when absent).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/tasks/Event.h"
#include "platform/vn/EngineService.h"
#include "platform/vn/ScriptValue.h"

namespace orvane {

class ScriptVariables final : public EngineService {
public:
    static bool IsGlobal(std::string_view name);

    // An empty name is refused with an error line. Raises the changed event when the value or its
    // type differs from the one held.
    void Set(std::string_view name, ScriptValue value);
    // False when there was no such variable. Raises the changed event when there was.
    bool Remove(std::string_view name);

    bool Exists(std::string_view name) const;
    // Throws std::out_of_range when the variable is absent.
    const ScriptValue& Get(std::string_view name) const;
    std::optional<ScriptValue> TryGet(std::string_view name) const;
    // Null when absent; valid until the variable is next changed.
    const ScriptValue* Find(std::string_view name) const;

    int GetInt(std::string_view name) const;
    double GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    std::string GetText(std::string_view name) const;

    // Clears the game's variables and keeps the global ones.
    void ResetLocal();
    void ResetAll();

    // Each part is a JSON object from name to value with the value's type kept. Loading replaces
    // that part only; entries that do not belong to it or hold no script value are skipped with a
    // warning, and a record that is not an object changes nothing.
    nlohmann::json SaveGlobal() const;
    nlohmann::json SaveLocal() const;
    void LoadGlobal(const nlohmann::json& record);
    void LoadLocal(const nlohmann::json& record);

    // Raised with the name of each variable set, changed, cleared or loaded to another value.
    Event<const std::string&>& VariableChangedEvent() { return changed_; }

    // A reset of the game state keeps the global variables.
    void ResetService() override { ResetLocal(); }

private:
    using Map = std::map<std::string, ScriptValue, std::less<>>;

    Map& PartOf(std::string_view name) { return IsGlobal(name) ? global_ : local_; }
    const Map& PartOf(std::string_view name) const { return IsGlobal(name) ? global_ : local_; }
    void Clear(Map& part);
    void Load(Map& part, bool global, const nlohmann::json& record);

    Map global_;
    Map local_;
    Event<const std::string&> changed_;
};

}  // namespace orvane
