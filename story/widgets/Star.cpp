/*
 * Builds a star that starts unlit and adds its state to the dump.
 */
#include "story/widgets/Star.h"

namespace orvane {

Star::Star(std::string name) : Button(std::move(name)), image_(&AddChild<Image>("_image", kDisableSprite)) {}

std::string Star::DumpLine() const { return Button::DumpLine() + (IsLit() ? " (lit)" : " (unlit)"); }

}  // namespace orvane
