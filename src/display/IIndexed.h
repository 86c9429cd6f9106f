#pragma once

// A findable object that knows its place in its screen's list of wanted objects.
class IIndexed {
public:
    virtual ~IIndexed() = default;
    virtual void setIndex(int index) = 0;
};
