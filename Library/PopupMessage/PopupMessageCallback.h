#pragma once

// Told when a popup message has been answered; the answer is in PopupMessage::popupResult.
class PopupMessageCallback {
public:
    virtual ~PopupMessageCallback() = default;
    virtual void OnPopupClosed() = 0;
};
