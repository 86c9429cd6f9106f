#pragma once
#include <string>

// What the board needs of anything that rests in one of its cells.
class IGridObject {
public:
    virtual ~IGridObject() = default;
    virtual const std::string& type() const = 0;
    virtual void destroy() = 0;
};
