/*
 * Stores label text and writes it as one dump line without its markup.
 */
#include "platform/ui/Label.h"

#include "platform/ui/RichText.h"

namespace orvane {

Label::Label(std::string name, std::string text) : Widget(std::move(name)), text_(std::move(text)) {}

std::string Label::PlainText() const { return RichText::Strip(text_); }

std::string Label::DumpLine() const {
    std::string plain = PlainText();
    // Tested after stripping, so text made only of style tags also gives nothing.
    if (plain.empty()) return {};
    std::string line = "label " + Name() + ": ";
    for (char c : plain) {
        if (c == '\n') {
            line += "\\n";
        } else if (c != '\r') {
            line += c;
        }
    }
    return line;
}

}  // namespace orvane
