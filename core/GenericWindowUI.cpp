/*
 * Builds the widgets once in the constructor and reuses them for each content. ShowInfo keeps the
 * content in info_, fills the widgets from it and only then shows the window. Clicks leave through
 * two ways: a link button goes to OpenLink, the cancel button raises cancelEvent_.
 */
#include "core/GenericWindowUI.h"

#include <stdexcept>

#include "core/GenericWindowInfo.h"
#include "platform/engine/Application.h"

namespace orvane {

GenericWindowUI::GenericWindowUI(std::string name, std::vector<Link> links)
    : ManagedUI(std::move(name)),
      header_(Root().AddChild<Label>("Header")),
      text_(Root().AddChild<Label>("Text")),
      image_(Root().AddChild<Image>("Image")),
      buttonsLinks_(Root().AddChild<Widget>("ButtonsLinks")),
      cancelButton_(Root().AddChild<Button>("Cancel")) {
    SetSortingOrder(kSortingOrder);
    SetModal(true);
    for (auto& link : links) {
        auto& button = buttonsLinks_.AddChild<Button>(link.name);
        button.AddChild<Label>("Caption", link.caption);
        // The url is copied into the handler because links is a constructor parameter and is gone
        // when a click comes.
        clicks_ += button.OnClick().Subscribe([this, url = link.url] { OpenLink(url); });
    }
    clicks_ += cancelButton_.OnClick().Subscribe([this] { cancelEvent_.Raise(); });
}

void GenericWindowUI::ShowInfo(std::shared_ptr<const GenericWindowInfo> info) {
    if (!info) throw std::runtime_error("Window info is null!");
    info_ = std::move(info);
    header_.SetText(info_->Header());
    // A picture and a body text exclude each other: content with a sprite shows no text, even if
    // it has one.
    if (info_->HasSprite()) {
        image_.SetSpritePath(info_->Sprite());
        // Content without a sprite leaves alpha at 0, so it must be raised again here.
        image_.SetColor(image_.GetColor().WithAlpha(1));
        text_.SetText({});
    } else {
        // The earlier picture stays assigned, only hidden.
        text_.SetText(info_->Text());
        image_.SetColor(image_.GetColor().WithAlpha(0));
    }
    buttonsLinks_.SetActive(info_->EnableButtonsLink());
    Show();
}

void GenericWindowUI::OpenLink(const std::string& url) { Application::OpenURL(url); }

}  // namespace orvane
