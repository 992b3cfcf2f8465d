/*
 * Builds a canvas and takes it off its stack when it is destroyed.
 */
#include "platform/ui/Canvas.h"

#include "platform/ui/UIStack.h"

namespace orvane {

Canvas::Canvas(std::string name, int sortingOrder) : CanvasGroup(std::move(name)), sortingOrder_(sortingOrder) {}

Canvas::~Canvas() {
    if (stack_) stack_->Remove(*this);
}

}  // namespace orvane
