#pragma once
#include <functional>
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/display/FontMetrics.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Lifecycle.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/display/Stage.h"
#include "platform/input/KeyboardInput.h"
#include "platform/input/PointerInput.h"
#include "platform/library/Library.h"
#include "platform/storage/RecordStore.h"
#include "platform/time/Clock.h"
#include "platform/time/Random.h"
#include "platform/time/WallClock.h"
#include "platform/tween/TweenManager.h"

namespace platform {

class AssetFiles;

// The storage behind Runtime::slot<Owner, T>().
template <class Owner, class T>
struct RunSlot {
    T value{};
};

// The services the game stands on, for one run of the game or one test: the clock, the wall
// clock, the random source, the stage, the tweens, the pointer, the font metrics and the art
// library. Constructing one makes it current (the previous one comes back when it ends), so
// tests never share state.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool hasCurrent();

    // One step of the game: completions from other threads first, then everything the clock runs.
    void advance(int64_t ms);
    // The same, up to the next frame.
    void advanceFrame() { advance(_clock.nextFrameTime() - _clock.now()); }

    Clock& clock() { return _clock; }
    WallClock& wallClock() { return _wallClock; }
    Random& random() { return _random; }
    Stage& stage() { return *_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return _stage; }
    PointerInput& input() { return *_input; }
    // Typed text and editing keys, for the text input that has the focus.
    KeyboardInput& keyboard() { return _keyboard; }
    // The player's records: in memory unless the back end gives a file store.
    RecordStore& records() { return *_records; }
    // Completions of worker threads, run on the game thread at the start of each step.
    MainThreadQueue& queue() { return *_queue; }
    const std::shared_ptr<MainThreadQueue>& queuePtr() const { return _queue; }
    // Sound: a recording null device unless the back end gives a real one.
    AudioDevice& audio() { return *_audio; }
    void setAudio(std::shared_ptr<AudioDevice> device);
    // The application's assets folder; nullptr until the back end (or a test) sets it.
    const std::shared_ptr<AssetFiles>& assets() const { return _assets; }
    void setAssets(std::shared_ptr<AssetFiles> assets) { _assets = std::move(assets); }
    void setRecords(std::shared_ptr<RecordStore> store) { _records = std::move(store); }

    // The application's life: the back end (or a test) reports activation, deactivation and the
    // exit; the game listens for kActivate, kDeactivate and kExiting.
    static inline const std::string kActivate = Lifecycle::kActivate;
    static inline const std::string kDeactivate = Lifecycle::kDeactivate;
    static inline const std::string kExiting = Lifecycle::kExiting;
    Lifecycle& lifecycle() { return _lifecycle; }
    // Posts kExiting (once), as closing the window does; the game then calls quit().
    void raiseExiting() { _lifecycle.exiting(); }
    // Asks the main loop to end.
    void quit() { _quitRequested = true; }
    bool quitRequested() const { return _quitRequested; }
    // The device language as a two-letter code ("en" until the back end says otherwise).
    const std::string& deviceLanguage() const { return _deviceLanguage; }
    void setDeviceLanguage(std::string code) { _deviceLanguage = std::move(code); }
    // The device screen in pixels (the stage's size until the back end says otherwise).
    struct Pixels {
        int width = Stage::kWidth;
        int height = Stage::kHeight;
    };
    Pixels displayPixels() const { return _displayPixels; }
    void setDisplayPixels(Pixels pixels) { _displayPixels = pixels; }

    // Process-wide game services (managers, clocks, the bus) live here, one per runtime, so every
    // test starts fresh. They end with the runtime, newest first, before the stage and the clock.
    template <class T>
    std::shared_ptr<T> service(const std::function<std::shared_ptr<T>()>& create) {
        for (auto& entry : _services) {
            if (entry.first == std::type_index(typeid(T))) return std::static_pointer_cast<T>(entry.second);
        }
        auto made = create();
        _services.emplace_back(std::type_index(typeid(T)), made);
        return made;
    }
    // One value per (owner class, value type) for this run: where a class keeps its current
    // object ("the current clock", "the root container"), empty at first.
    template <class Owner, class T>
    T& slot() {
        return service<RunSlot<Owner, T>>([] { return std::make_shared<RunSlot<Owner, T>>(); })->value;
    }
    template <class Owner, class T>
    T* findSlot() const {
        auto found = findService<RunSlot<Owner, T>>();
        return found ? &found->value : nullptr;
    }

    template <class T>
    std::shared_ptr<T> findService() const {
        for (auto& entry : _services) {
            if (entry.first == std::type_index(typeid(T))) return std::static_pointer_cast<T>(entry.second);
        }
        return nullptr;
    }
    template <class T>
    void dropService() {
        for (auto it = _services.begin(); it != _services.end(); ++it) {
            if (it->first == std::type_index(typeid(T))) {
                auto keep = std::move(it->second);  // ends after the list is consistent again
                _services.erase(it);
                return;
            }
        }
    }

    // How text is measured: fixed fake metrics until the back end sets real ones. Setting
    // nullptr brings the fake metrics back.
    const std::shared_ptr<FontMetrics>& fontMetrics() const { return _fontMetrics; }
    void setFontMetrics(std::shared_ptr<FontMetrics> metrics);

    Library& library() { return _library; }
    TweenManager& tweens() { return *_tweens; }

private:
    Runtime* _previous;
    Clock _clock;
    WallClock _wallClock;
    Random _random;
    std::shared_ptr<Stage> _stage;
    std::unique_ptr<TweenManager> _tweens;  // after the stage: its targets go before the stage does
    std::unique_ptr<PointerInput> _input;
    KeyboardInput _keyboard;
    std::shared_ptr<FontMetrics> _fontMetrics;
    static constexpr int64_t kAheadUploadMaxPixels = 2'000'000;
    Library _library;
    std::shared_ptr<RecordStore> _records;
    std::shared_ptr<MainThreadQueue> _queue;
    std::shared_ptr<AudioDevice> _audio;
    std::shared_ptr<AssetFiles> _assets;
    Lifecycle _lifecycle;
    bool _quitRequested = false;
    std::string _deviceLanguage = "en";
    Pixels _displayPixels;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _services;
};

}  // namespace platform
