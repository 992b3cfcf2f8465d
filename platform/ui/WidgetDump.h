#pragma once
// A plain-text picture of what a widget tree shows, for the headless driver's screen listing and
// for tests: one line per visible widget that has something to say (see Widget::DumpLine), in
// drawing order, indented two spaces under a widget that printed a line (a button's caption sits
// under the button). Inactive widgets and everything under a fully transparent group are left out.
#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace orvane {

std::vector<std::string> DumpVisible(const Widget& root);

}  // namespace orvane
