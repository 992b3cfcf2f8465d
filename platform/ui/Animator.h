#pragma once
// An animator without animations: it remembers the state it was told to play, the parameters it
// was given and the controller it runs, and records every call in order so tests and the headless
// driver can read what the game asked for. Calls are recorded whether or not it is enabled or
// active; code that should skip a hidden animator checks that itself.
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/Widget.h"

namespace orvane {

enum class AnimatorCallKind { Play, SetBool, SetInt, SetFloat, SetTrigger, SetController };

struct AnimatorCall {
    AnimatorCallKind kind;
    std::string name;
    std::variant<std::monostate, bool, int, float> value;

    // "Play Positive", "SetBool InJump=true", "SetInt Count=3", "SetFloat Speed=0.5",
    // "SetTrigger Damage", "SetController Miral".
    std::string Describe() const;
    friend bool operator==(const AnimatorCall&, const AnimatorCall&) = default;
};

class Animator : public Widget {
public:
    using Widget::Widget;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }

    void Play(std::string state);
    // The state played last; empty before the first Play.
    const std::string& CurrentState() const { return state_; }

    void SetController(std::string controller);
    const std::string& Controller() const { return controller_; }

    void SetBool(std::string name, bool value);
    void SetInt(std::string name, int value);
    void SetFloat(std::string name, float value);
    void SetTrigger(std::string name);
    // Parameters never set read false / 0.
    bool GetBool(std::string_view name) const;
    int GetInt(std::string_view name) const;
    float GetFloat(std::string_view name) const;

    const std::vector<AnimatorCall>& History() const { return history_; }
    // The history as Describe() lines.
    std::vector<std::string> HistoryLines() const;
    void ClearHistory() { history_.clear(); }

private:
    bool enabled_ = true;
    std::string state_;
    std::string controller_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, float, std::less<>> floats_;
    std::vector<AnimatorCall> history_;
};

}  // namespace orvane
