/*
 * Keeps a table of registered static strings and writes texts into them through stored pointers.
 * Register puts in the default, FillAll overwrites it from the current records, and
 * RestoreDefaults puts the defaults back without dropping any registration.
 */
#include "platform/vn/LocalizedStaticField.h"

#include <map>

#include "platform/engine/StaticState.h"
#include "platform/vn/TextManager.h"

namespace orvane {

namespace {

// `target` is not owned, so the string must live as long as its registration.
struct Field {
    std::string* target;
    std::string defaultText;
    std::string category;
};

// Keyed by "<Class>.<Field>", which is also the record key.
std::map<std::string, Field, std::less<>>& Fields() {
    // Created on first use, so that static initializers in other files can register whatever order
    // they run in. The reset hook is added once, at the same moment.
    static std::map<std::string, Field, std::less<>> fields;
    static const bool registered = StaticState::OnReset([] { LocalizedStaticField::RestoreDefaults(); });
    (void)registered;
    return fields;
}

}  // namespace

// Returns false only for a null target. A field registered after a FillAll keeps its default until
// the next one.
bool LocalizedStaticField::Register(std::string owner, std::string field, std::string* target, std::string defaultText,
                                    std::string category) {
    if (!target) return false;
    *target = defaultText;
    Fields().insert_or_assign(owner + "." + field, Field{target, std::move(defaultText), std::move(category)});
    return true;
}

// The string keeps the text it has at that moment; an unknown key is ignored.
void LocalizedStaticField::Unregister(std::string_view owner, std::string_view field) {
    auto& fields = Fields();
    auto found = fields.find(std::string(owner) + "." + std::string(field));
    if (found != fields.end()) fields.erase(found);
}

void LocalizedStaticField::FillAll(const TextManager& text) {
    for (auto& [key, field] : Fields()) {
        *field.target = text.IsBlank(field.category, key) ? field.defaultText : text.GetText(field.category, key);
    }
}

void LocalizedStaticField::RestoreDefaults() {
    for (auto& [key, field] : Fields()) *field.target = field.defaultText;
}

size_t LocalizedStaticField::Count() { return Fields().size(); }

}  // namespace orvane
