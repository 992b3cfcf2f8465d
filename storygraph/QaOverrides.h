#pragma once
// Tester overrides in player preferences: they answer a few decisions of earlier chapters while
// "QA_Active" is exactly 1. Each setter writes its key and the preferences file.
#include <string>
#include <string_view>

namespace orvane {

class QaOverrides {
public:
    static bool Active();
    static void SetActive(bool active);
    static int NessaKorrCharacter();
    static void SetNessaKorrCharacter(int value);
    static std::string LivesWith();
    static void SetLivesWith(std::string_view value);
    static std::string Venrick();
    static void SetVenrick(std::string_view value);
    static std::string PelkContact();
    static void SetPelkContact(std::string_view value);

    // False when overrides are off, the condition is not one they answer, or its preference is
    // empty.
    static bool TryResolve(std::string_view condition, bool& result);
};

}  // namespace orvane
