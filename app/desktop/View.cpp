/*
 * Turns the JSON description of a UI into entries keyed by widget path, and answers which entry
 * applies to a given widget. Text passes from Load through Parse to FromJson, and a failure at any
 * of these stages ends in a view without entries rather than an exception. FromJson also sorts the
 * paths with '*' once, so that lookups can stop at the first pattern that matches. The widget tree
 * is walked only for the two comparisons: entries without a widget, and widgets without an entry.
 */
#include "app/desktop/View.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/ui/Widget.h"

namespace orvane {

namespace {

// Empty parts are kept: "" gives one empty part and "a//b" gives three, which SpriteFile relies on
// to reject such paths. The parts point into the caller's text, so that text has to outlive them.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        auto slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return parts;
        start = slash + 1;
    }
}

bool Matches(std::string_view pattern, std::string_view path) {
    auto want = Split(pattern);
    auto have = Split(path);
    if (want.size() != have.size()) return false;
    for (size_t i = 0; i < want.size(); ++i) {
        if (want[i] != "*" && want[i] != have[i]) return false;
    }
    return true;
}

// How general a pattern is: its '*' parts counted, then where they sit (an earlier '*' is more
// general). Two patterns that match the same path have as many parts, so this orders them.
std::pair<size_t, std::vector<bool>> Generality(std::string_view pattern) {
    std::vector<bool> stars;
    for (auto part : Split(pattern)) stars.push_back(part == "*");
    return {static_cast<size_t>(std::count(stars.begin(), stars.end(), true)), stars};
}

// Reads one entry's JSON and adds to the caller's list of warnings. For the typed getters a
// missing key is silent and a value of the wrong type is a warning; both return nothing, so one
// bad key does not cost the entry its other values. It holds references only, so the view name,
// the path and the list must outlive it.
class EntryReader {
public:
    EntryReader(const std::string& view, const std::string& path, std::vector<std::string>& warnings)
        : view_(view), path_(path), warnings_(warnings) {}

    void Warn(const std::string& what) { warnings_.push_back("View " + view_ + ": " + what + " at '" + path_ + "'"); }

    std::optional<Vector2> Pair(const nlohmann::json& json, const char* key) {
        auto it = json.find(key);
        if (it == json.end()) return std::nullopt;
        // The array and size tests come first because the elements may only be indexed once both
        // are known to exist.
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            Warn(std::string("'") + key + "' needs two numbers");
            return std::nullopt;
        }
        return Vector2{(*it)[0].get<float>(), (*it)[1].get<float>()};
    }

    std::optional<float> Number(const nlohmann::json& json, const char* key) {
        auto it = json.find(key);
        if (it == json.end()) return std::nullopt;
        if (!it->is_number()) {
            Warn(std::string("'") + key + "' needs a number");
            return std::nullopt;
        }
        return it->get<float>();
    }

    std::optional<Color> Colour(const nlohmann::json& json, const char* key) {
        auto it = json.find(key);
        if (it == json.end()) return std::nullopt;
        // A value that is no string and a string that is no colour end in the same warning, which
        // shows the raw JSON value.
        std::optional<Color> color = it->is_string() ? Color::FromHex(it->get<std::string>()) : std::nullopt;
        if (!color) Warn(std::string("bad colour in '") + key + "' " + it->dump());
        return color;
    }

    std::optional<std::string> Text(const nlohmann::json& json, const char* key) {
        auto it = json.find(key);
        if (it == json.end()) return std::nullopt;
        if (!it->is_string()) {
            Warn(std::string("'") + key + "' needs text");
            return std::nullopt;
        }
        return it->get<std::string>();
    }

    // Starts from the defaults of ViewEntry and overwrites what the JSON gives correctly. A body
    // that is no object still yields a default entry, which FromJson stores, so the path counts as
    // described.
    ViewEntry Read(const nlohmann::json& json) {
        ViewEntry entry;
        if (!json.is_object()) {
            Warn("an entry needs to be an object");
            return entry;
        }
        // The presence of a key is enough: an entry whose "size" is malformed still counts as
        // placed and keeps the default size.
        for (const char* key : {"anchor", "anchorMin", "anchorMax", "pivot", "offset", "size"}) {
            if (json.contains(key)) entry.placed = true;
        }
        // "anchor" is applied first, so the single keys can override one side of it. With "anchor"
        // [0.5, 0.8] and "anchorMax" [1, 0.8] the minimum stays (0.5, 0.8) and the maximum becomes
        // (1, 0.8).
        if (auto anchor = Pair(json, "anchor")) entry.anchorMin = entry.anchorMax = *anchor;
        if (auto min = Pair(json, "anchorMin")) entry.anchorMin = *min;
        if (auto max = Pair(json, "anchorMax")) entry.anchorMax = *max;
        if (auto pivot = Pair(json, "pivot")) entry.pivot = *pivot;
        if (auto offset = Pair(json, "offset")) entry.offset = *offset;
        if (auto size = Pair(json, "size")) entry.size = *size;
        entry.color = Colour(json, "color");
        entry.textColor = Colour(json, "textColor");
        entry.hoverColor = Colour(json, "hoverColor");
        entry.pressedColor = Colour(json, "pressedColor");
        if (auto sprite = Text(json, "sprite")) entry.sprite = *sprite;
        if (auto size = Number(json, "fontSize")) {
            // Zero and negative sizes leave fontSize unset, the same as a missing key.
            if (*size > 0) entry.fontSize = size;
            else Warn("'fontSize' needs to be above 0");
        }
        if (auto it = json.find("bold"); it != json.end()) {
            if (it->is_boolean()) entry.bold = it->get<bool>();
            else Warn("'bold' needs true or false");
        }
        if (auto it = json.find("later"); it != json.end()) {
            if (it->is_boolean()) entry.later = it->get<bool>();
            else Warn("'later' needs true or false");
        }
        if (auto it = json.find("clip"); it != json.end()) {
            if (it->is_boolean()) entry.clip = it->get<bool>();
            else Warn("'clip' needs true or false");
        }
        // An unknown word leaves the optional empty instead of choosing Left, so a reader of the
        // entry can still tell that no alignment was set.
        if (auto align = Text(json, "align")) {
            if (*align == "left") entry.align = TextAlign::Left;
            else if (*align == "center") entry.align = TextAlign::Center;
            else if (*align == "right") entry.align = TextAlign::Right;
            else Warn("unknown align '" + *align + "'");
        }
        if (auto valign = Text(json, "valign")) {
            if (*valign == "top") entry.valign = TextVAlign::Top;
            else if (*valign == "middle") entry.valign = TextVAlign::Middle;
            else if (*valign == "bottom") entry.valign = TextVAlign::Bottom;
            else Warn("unknown valign '" + *valign + "'");
        }
        if (auto layout = Text(json, "layout")) {
            if (*layout == "column") entry.layout = ChildLayout::Column;
            else if (*layout == "row") entry.layout = ChildLayout::Row;
            else Warn("unknown layout '" + *layout + "'");
        }
        if (auto radius = Number(json, "radius")) entry.radius = *radius;
        if (auto padding = Number(json, "padding")) entry.padding = *padding;
        if (auto spacing = Number(json, "spacing")) entry.spacing = *spacing;
        entry.height = Number(json, "height");
        entry.minHeight = Number(json, "minHeight");
        if (auto it = json.find("scroll"); it != json.end()) {
            if (it->is_boolean()) entry.scroll = it->get<bool>();
            else Warn("'scroll' needs true or false");
        }
        return entry;
    }

private:
    const std::string& view_;
    const std::string& path_;
    std::vector<std::string>& warnings_;
};

// Depth first, each parent before its children. The root itself is not added; a caller that wants
// it adds "" as Check does.
void CollectPaths(const Widget& root, const Widget& widget, std::vector<std::string>& paths) {
    for (size_t i = 0; i < widget.ChildCount(); ++i) {
        const Widget& child = widget.ChildAt(i);
        paths.push_back(View::PathOf(root, child));
        CollectPaths(root, child, paths);
    }
}

}  // namespace

View View::Load(const std::string& name) {
    auto file = Resources::Root() / "ui" / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    // A UI without a file is a normal case and logs nothing, unlike a file that cannot be parsed.
    if (!in) return View(name);
    std::stringstream text;
    text << in.rdbuf();
    return Parse(name, text.str());
}

View View::Parse(const std::string& name, std::string_view text) {
    // The false turns exceptions off, so broken text comes back as a discarded value that can be
    // tested.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Log::Warning("View " + name + ": the file is not JSON; the widgets are laid out automatically");
        return View(name);
    }
    return FromJson(name, json);
}

View View::FromJson(const std::string& name, const nlohmann::json& json) {
    View view(name);
    std::vector<std::string> warnings;
    // The const operator[] requires the key to exist, so contains has to be asked first. The
    // pointer refers into the caller's JSON and avoids copying it.
    const nlohmann::json* widgets = json.is_object() && json.contains("widgets") ? &json["widgets"] : nullptr;
    if (!widgets || !widgets->is_object()) {
        Log::Warning("View " + name + ": no \"widgets\" object; the widgets are laid out automatically");
        return view;
    }
    for (const auto& [path, body] : widgets->items()) {
        EntryReader reader(name, path, warnings);
        view.entries_[path] = reader.Read(body);
        if (path.find('*') != std::string::npos) view.patterns_.push_back(path);
    }
    // Find takes the first match, so the most specific pattern must come first. Patterns that tie
    // have their stars in the same places and differ in a literal name, so they cannot both match
    // one path.
    std::stable_sort(view.patterns_.begin(), view.patterns_.end(),
                     [](const std::string& a, const std::string& b) { return Generality(a) < Generality(b); });
    for (const auto& warning : warnings) Log::Warning(warning);
    return view;
}

// The result points into this view's map and is valid only while the view lives and keeps that
// entry. Null means that neither a literal path nor a pattern fits.
const ViewEntry* View::Find(std::string_view path) const {
    if (auto it = entries_.find(std::string(path)); it != entries_.end()) return &it->second;
    for (const auto& pattern : patterns_) {
        if (Matches(pattern, path)) return &entries_.at(pattern);
    }
    return nullptr;
}

std::vector<std::string> View::Check(const Widget& root) const {
    // The empty path is the root's own, so an entry written under "" is not reported as missing.
    std::vector<std::string> paths{""};
    CollectPaths(root, root, paths);
    std::vector<std::string> warnings;
    for (const auto& [path, entry] : entries_) {
        bool pattern = path.find('*') != std::string::npos;
        if (!pattern && !entry.later && std::find(paths.begin(), paths.end(), path) == paths.end()) {
            warnings.push_back("View " + name_ + ": no widget at '" + path + "'");
        }
        // Sprites are checked for pattern and "later" entries too, because the file has to exist
        // whether or not the widget does yet.
        if (!entry.sprite.empty() && !SpriteFile(entry.sprite)) {
            warnings.push_back("View " + name_ + ": missing sprite '" + entry.sprite + "' at '" + path + "'");
        }
    }
    for (const auto& warning : warnings) Log::Warning(warning);
    return warnings;
}

// Climbs from the widget and puts each parent's name in front: "Accept" becomes "Panel/Accept",
// and the root's name is left out. For a widget that is not below the root the climb ends at the
// topmost parent, whose name is then included.
std::string View::PathOf(const Widget& root, const Widget& widget) {
    std::string path;
    for (const Widget* w = &widget; w && w != &root; w = w->Parent()) {
        path = path.empty() ? w->Name() : w->Name() + "/" + path;
    }
    return path;
}

std::vector<std::string> WidgetsWithoutEntry(const Widget& root, const View& view) {
    std::vector<std::string> paths;
    CollectPaths(root, root, paths);
    std::vector<std::string> missing;
    for (const auto& path : paths) {
        // A match through a pattern counts as described. The root is not among the collected
        // paths, so it is not reported.
        if (!view.Find(path)) missing.push_back(path);
    }
    return missing;
}

std::optional<std::filesystem::path> SpriteFile(std::string_view path) {
    // Joining an absolute path to the content root would replace the root instead of extending it,
    // so a leading slash is refused.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    for (auto part : Split(path)) {
        // A ".." part could climb out of the content root. Empty parts come from doubled or
        // trailing slashes.
        if (part == ".." || part.empty()) return std::nullopt;
    }
    std::filesystem::path file = Resources::Root() / std::filesystem::path(std::string(path));
    auto extension = file.extension();
    // The suffix is appended, not swapped, so "button.v2" becomes "button.v2.png". The comparison
    // is case-sensitive: "a.PNG" becomes "a.PNG.png".
    if (extension != ".png" && extension != ".jpg" && extension != ".bmp") file += ".png";
    std::error_code error;
    // With the error code, a file system error gives false here instead of throwing.
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace orvane
