#pragma once

// Told when the system message has been answered; the answer is in
// SystemPopupMessage::popupResult.
class SystemPopupMessageCallback {
public:
    virtual ~SystemPopupMessageCallback() = default;
    virtual void OnPopupClosed() = 0;
};
