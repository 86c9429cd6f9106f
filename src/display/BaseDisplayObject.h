#pragma once
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/input/MouseEvent.h"
#include "platform/library/Library.h"

// The base of every screen, window, panel and scene: a container built from its layout document,
// a `data` root whose `asset` children are built in document order (which is also the stacking
// order), each from the library symbol it names, and registered by key in `_graphDic`. Asset types
// the base does not know go to the subclass through unknownType().
//
// Two-phase construction: a subclass assigns `_xmlA` and calls createScene() from its init(), never
// from a constructor. make<T>() runs init() on the finished object, so every hook the build calls
// is the subclass's own. Windows leave this to MessageTextScreen::init(), which calls createXml().
class BaseDisplayObject : public platform::Sprite {
public:
    ~BaseDisplayObject() override;

    // Built objects by key (assets' `name`, `bdName` or `btnName`); a later asset with the same key
    // replaces the entry, while both objects stay on screen.
    std::map<std::string, std::shared_ptr<platform::DisplayObject>> _graphDic;

    // Tears down nested screens, removes every child once, drops the document, the registry and the
    // lists, and detaches. A second call does nothing. Overrides guard their own steps and end with
    // the base's.
    virtual void destroy();
    bool destroyed() const { return _destroyed; }

protected:
    // Builds `_xmlA`, once; graphicsAdded() runs after the last asset, also for an empty document.
    virtual void createScene();
    // An asset the base does not build, with `ob` set and `c` the symbol or nullptr. A hook may
    // leave an object in `it` (placed and added by the base when it has no parent), or place and
    // register one itself.
    virtual void unknownType() {}
    virtual void graphicsAdded() {}
    // Clicks of the plain clickable symbols (sb_btn, sp_btn, mc_btn): only their screen hears them.
    virtual void btnClick(platform::MouseEvent& click) { (void)click; }
    // Builds the Button of the current main_btn asset into `it`. An override calls this first, then
    // reaches the button and its asset through `it` and `ob`.
    virtual void prepareMainBtn();

    static platform::Library& library();

    // The document, assigned by the subclass before the build.
    std::string _xmlA;
    // Findable objects built from the document, and those sought now; filled by subclasses.
    std::vector<std::shared_ptr<platform::DisplayObject>> _itemArr;
    std::vector<std::shared_ptr<platform::DisplayObject>> _hoItemArr;
    // The three plans of a scene, owned by it.
    std::vector<std::shared_ptr<platform::Sprite>> _plansArr;

    // While one asset is built: the asset, its symbol (nullptr when none), the object built.
    pugi::xml_node ob;
    const platform::SymbolDefinition* c = nullptr;
    std::shared_ptr<platform::DisplayObject> it;

private:
    void buildAsset(const pugi::xml_node& asset);
    void buildSwitch();
    void buildText();
    // False for a type the base does not build.
    bool buildFromSymbol(const std::string& type);
    void place(const std::string& type);
    void reportToBtnClick(const std::shared_ptr<platform::DisplayObject>& object);

    pugi::xml_document _xml;  // `ob` points into it
    std::vector<std::weak_ptr<platform::DisplayObject>> _clickables;
    bool _built = false;
    bool _destroyed = false;
};
