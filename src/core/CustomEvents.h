/*
 * Gives the game's events one record type and one list of type names, so posters and listeners
 * share the same constants. Events are matched by the text of the type, which means two constants
 * with equal text would be the same event. The payload is a std::any, so poster and reader have to
 * agree on its exact type; ControllerManager, for example, reads a std::string from
 * CHANGE_CONTROLLER.
 */
#pragma once
#include <any>
#include <string>

#include "platform/events/Event.h"

// The game's event record: a type from the catalogue below and one untyped payload. Counter
// events carry their number as decimal text.
class CustomEvents : public platform::Event {
public:
    // Without a second argument the payload is empty. Text should be wrapped in std::string by the
    // poster, since a bare literal would be stored as a const char* and not match a reader asking
    // for std::string.
    explicit CustomEvents(std::string type, std::any data = {}) : Event(std::move(type), std::move(data)) {}

    // A reference into the event itself, so it must not be kept beyond the event's life.
    const std::any& _data() const { return data; }

    // On the bus.
    static inline const std::string BUTTON_CLICKED = "button_clicked";
    // The payload is the registered class name of the next controller, as a std::string.
    // ControllerManager logs and ignores a name it cannot find.
    static inline const std::string CHANGE_CONTROLLER = "change_controller";
    // Posted without a payload at the end of a switch; listeners ask ControllerManager for the new
    // controller, which may be null.
    static inline const std::string CONTROLLER_CHANGED = "controller_changed";
    // BaseController posts this without a payload when the "onPause" button is clicked.
    static inline const std::string GAME_PAUSING = "game_pausing";
    // BaseController's "onResume" branch does not post this itself; it resumes the clock and calls
    // startHoScene().
    static inline const std::string GAME_RESUMED = "game_resumed";
    // The text is in capitals, unlike its neighbours, so a listener using a lower-case literal
    // would hear nothing. BaseController answers by stopping the clock and destroying the scene.
    static inline const std::string SCENE_FINISHED = "SCENE_FINISHED";
    // BaseController answers with the time-up window and ignores repeats while that window is on
    // stage.
    static inline const std::string TIME_END = "time_end";
    static inline const std::string START_LEVEL = "start_level";
    // The text does not follow the constant's name, so search for both when tracing this event.
    static inline const std::string CHANGE_ENERGY_TEXT = "change_dynamic_text";
    static inline const std::string CHANGE_TIME_TEXT = "change_time_text";
    static inline const std::string CHANGE_SINGLE_HINT_TEXT = "change_single_hint_text";
    static inline const std::string CHANGE_MULTI_HINT_TEXT = "change_multi_hint_text";
    static inline const std::string CHANGE_GEMS_COUNT = "change_gems_count";
    static inline const std::string CHANGE_KEYS_COUNT = "change_keys_count";
    static inline const std::string CHANGE_TIME_TO_NEXT_ENERGY_TEXT = "change_time_to_next_energy_text";
    // A separate type from TIME_END: BaseController does not subscribe to it, so it opens no
    // time-up window there.
    static inline const std::string GLOBAL_TIME_END = "global_time_end";
    static inline const std::string MEMO_SCREEN_TIME_END = "memo_screen_time_end";
    static inline const std::string RED_TIME_START = "red_time_start";
    static inline const std::string RED_TIME_STOP = "red_time_stop";
    static inline const std::string SHOW_ADSORB_POPUP = "show_adsorb_popup";
    static inline const std::string REWARD_VIDEO_ACCEPT_BY_USER = "reward_video_accept_by_user";
    static inline const std::string REWARD_VIDEO_COMPLETE = "reward_video_complete";
    static inline const std::string FADE_COMPLETE = "fade_complete";
    static inline const std::string TWEEN_COMPLETE = "tween_complete";
    static inline const std::string PEARL_TAKED = "pearl_taked";

    // On the object that posts them.
    static inline const std::string TIME_TICK = "time_tick";
    // Types in this group are listened for on the posting object, so a listener needs a reference
    // to that object.
    static inline const std::string ITEM_CLICKED = "item_clicked";
    static inline const std::string ITEM_TAKEN = "item_taken";
    static inline const std::string CUTSCENE_FINISHED = "cutscene_finished";
    static inline const std::string SCALE_TWEEN_COMPLETE = "scale_tween_complete";
    static inline const std::string XML_LOADED = "xml_loaded";
    static inline const std::string JSON_LOADED = "json_loaded";
    static inline const std::string IMGS_LOADED = "imgs_loaded";
    // A file or picture that could not be read or parsed; the payload is its path.
    static inline const std::string LOAD_FAILED = "load_failed";
    static inline const std::string INITED = "inited";
    static inline const std::string GEM_MOVED = "gem_moved";
    static inline const std::string DESTROY_GEMS = "destroy_gems";
    static inline const std::string DESTROYING_GEMS_FINISHED = "destroying_gems_finished";

    // Types nothing both posts and hears; kept so every name the game knows exists.
    static inline const std::string IMG_LOADED = "img_loaded";
    static inline const std::string MOVIE_ANIMATION_STOP = "movie_animation_stop";
    static inline const std::string ADD_EXTRA_SECONDS = "add_extra_seconds";
    static inline const std::string REMOVE_COMBO_BOX = "remove_combo_box";
    static inline const std::string REWARD_VIDEO_FAIL = "reward_video_fail";
    static inline const std::string CLOSE_BONUS_SCENE = "close_bonus_scene";
    static inline const std::string PIECE_DROP = "piece_drop";
    static inline const std::string END_MINIGAME = "end_minigame";
    // The text is spelled differently from the constant; using the constant on both sides keeps
    // them matching.
    static inline const std::string PANEL_DISPATCH = "panel_dispath";
    static inline const std::string PUZZLE_PLACED = "puzzle_placed";
    static inline const std::string NUMBER_VALUE_CHANGED = "number_value_changed";
    // Saves went off or came back on (SaveData::savesOff).
    static inline const std::string SAVES_OFF_CHANGED = "saves_off_changed";
};
