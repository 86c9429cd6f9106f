#pragma once

// The teardown that screens, windows and their marks share. The marks inherit it virtually, so
// one destroy() of a window answers to all of them.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    virtual void destroy() = 0;
};
