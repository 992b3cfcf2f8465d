#pragma once
// The root of one drawn layer, usually one managed UI. Canvases on a UIStack are ordered by their
// sorting order; a modal canvas catches every click meant for the canvases below it. A canvas is
// its own canvas group, so a whole UI fades and stops taking clicks in one place.
#include "platform/ui/CanvasGroup.h"

namespace orvane {

class UIStack;

class Canvas : public CanvasGroup {
public:
    explicit Canvas(std::string name, int sortingOrder = 0);
    ~Canvas() override;

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool IsModal() const { return modal_; }
    void SetModal(bool modal) { modal_ = modal; }

    // The stack this canvas is on; null when it is on none.
    UIStack* Stack() const { return stack_; }

private:
    friend class UIStack;

    int sortingOrder_;
    bool modal_ = false;
    UIStack* stack_ = nullptr;
};

}  // namespace orvane
