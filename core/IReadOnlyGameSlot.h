#pragma once
// The read-only view of one game slot that the slot steps, the slot events and the views receive.
#include <string>

namespace orvane {

class IReadOnlyGameSlot {
public:
    virtual ~IReadOnlyGameSlot() = default;

    // The key under which every service files its per-slot record.
    virtual int ID() const = 0;
    virtual const std::string& Name() const = 0;
    // Local date and time of the last create or save, shown to the player as stored.
    virtual const std::string& SaveDate() const = 0;
    // Start script of the chapter that was current at the last create or save; may be empty.
    virtual const std::string& LastChapter() const = 0;
};

}  // namespace orvane
