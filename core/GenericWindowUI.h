#pragma once
// The info window: a header, a picture or a body text, an optional row of link buttons and a
// cancel button. The window never hides itself: its cancel button raises CancelEvent, and whoever
// showed the window and waits on that event hides it.
//
// Widgets: label "Header", label "Text", image "Image", group "ButtonsLinks" holding one button
// per link (its caption under "Caption"), button "Cancel".
#include <memory>
#include <string>
#include <vector>

#include "platform/tasks/Event.h"
#include "platform/tasks/Subscription.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "platform/vn/ManagedUI.h"

namespace orvane {

class GenericWindowInfo;

class GenericWindowUI : public ManagedUI {
public:
    static constexpr const char* kDefaultName = "GenericWindowUI";
    // It opens above the story and the menus.
    static constexpr int kSortingOrder = 100;

    // One link button of the view: a widget name, its caption and the address it opens.
    struct Link {
        std::string name;
        std::string caption;
        std::string url;
    };

    explicit GenericWindowUI(std::string name = kDefaultName, std::vector<Link> links = {});

    // Writes the content into the view and shows the window. Throws std::runtime_error
    // "Window info is null!" when there is no content; the window then stays as it was.
    void ShowInfo(std::shared_ptr<const GenericWindowInfo> info);
    // The content shown last; null before the first ShowInfo.
    const std::shared_ptr<const GenericWindowInfo>& Info() const { return info_; }

    // Opens the address in the system browser.
    void OpenLink(const std::string& url);

    // Raised by the cancel button.
    Event<>& CancelEvent() { return cancelEvent_; }

private:
    Label& header_;
    Label& text_;
    Image& image_;
    Widget& buttonsLinks_;
    Button& cancelButton_;
    std::shared_ptr<const GenericWindowInfo> info_;
    Event<> cancelEvent_;
    SubscriptionBag clicks_;
};

}  // namespace orvane
