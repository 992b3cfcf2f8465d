#pragma once
// Small values the game keeps per installation, by case-sensitive key: int, float or string.
// A key holds one type at a time; setting another type replaces it, and a getter of a different
// type returns its default. Writes are visible at once; Save() puts them all in one file,
// "prefs.json" in the data folder, written atomically. The file is read on first use; a file that
// cannot be read is moved aside (see SafeRead.h) and every key starts absent.
#include <filesystem>
#include <string>
#include <string_view>

namespace orvane {

class PlayerPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);

    // Writes the file when something changed since it was last written or read. False when the
    // write failed (logged); the changes stay and the next Save tries again.
    static bool Save();

    // Forgets what is in memory, unsaved changes included, so the next use reads the file again:
    // what a restart of the app does.
    static void Reload();

    static std::filesystem::path FilePath();
};

}  // namespace orvane
