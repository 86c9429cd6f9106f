#pragma once
#include "display/IDestroyable.h"

// The mark of a window that the open-window registry closes when a button inside it is clicked.
// A window over MessageTextScreen carries it with no more code: the window's destroy() serves.
class IMessageTextScreen : public virtual IDestroyable {};
