#pragma once

// The mark of a window that the open-window registry closes when a button inside it is clicked.
class IMessageTextScreen {
public:
    virtual ~IMessageTextScreen() = default;
    virtual void destroy() = 0;
};
