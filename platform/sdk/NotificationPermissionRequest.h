#pragma once
// The answer to the notification-permission prompt; pending until the player has answered.
namespace orvane {

enum class NotificationPermission { NotRequested, Pending, Allowed, Denied };

class NotificationPermissionRequest {
public:
    NotificationPermission Status() const { return status_; }
    bool IsPending() const { return status_ == NotificationPermission::Pending; }
    // Called by the notifications service when the prompt is answered.
    void Complete(NotificationPermission status) { status_ = status; }

private:
    NotificationPermission status_ = NotificationPermission::Pending;
};

}  // namespace orvane
