#pragma once
// A text label. The text may carry rich-text tags (see RichText); PlainText() is what it reads as.
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Widget.h"

namespace orvane {

class Label : public Widget {
public:
    explicit Label(std::string name, std::string text = {});

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    std::string PlainText() const;

    const Color& GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }

    // "label Name: plain text", with new lines written as "\n"; nothing for an empty label.
    std::string DumpLine() const override;

private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 36;
};

}  // namespace orvane
