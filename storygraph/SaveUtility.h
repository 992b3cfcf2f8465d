#pragma once
// Kept for scenes that name it; it holds nothing and does nothing.

namespace orvane {

class SaveUtility {};

}  // namespace orvane
