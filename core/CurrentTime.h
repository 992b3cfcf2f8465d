#pragma once
// The menu clock: a label showing the device's local time as "HH:mm". It writes the time when
// made, again after 1 s and then every 60 s of game time (so the minute shown may lag the real one
// by up to a minute), for as long as it exists.
#include <string>

#include "platform/tasks/CancellationToken.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Label.h"

namespace orvane {

class CurrentTime : public Label {
public:
    static constexpr double kFirstUpdateSeconds = 1;
    static constexpr double kUpdateSeconds = 60;

    explicit CurrentTime(std::string name);
    ~CurrentTime() override;

    void ChangeTime();

private:
    Task<> TickAsync(CancellationToken token);

    CancellationSource lifetime_;
};

}  // namespace orvane
