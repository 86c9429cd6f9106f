#pragma once
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

// The overlay of a special on its gem: a picture centred on the gem, so it turns about the gem's
// centre. Its state names the lines it clears when it fires.
class BaseSpecial : public platform::Sprite {
public:
    void init() override;
    virtual std::string getState() const { return {}; }
    virtual void destroy();

protected:
    virtual void addSpecialGraph() {}
    // The special picture of that type from the level file.
    void showPicture(const std::string& type);

    std::shared_ptr<platform::Bitmap> _texture;
};
