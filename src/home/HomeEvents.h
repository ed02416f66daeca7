#pragma once

#include <cstdint>

// The game's custom events. Screens never switch each other: they send one of these through
// the engine's custom-event dispatcher and the home scene (or the tutorial) acts on it.
// Payloads are valid only during the dispatch.
namespace mirel::event {

// Sub-scene requests, no payload.
inline constexpr const char* CALL_STREET = "MIREL_CALL_STREET";
inline constexpr const char* CALL_ITEM = "MIREL_CALL_ITEM";
inline constexpr const char* CALL_ITEM2 = "MIREL_CALL_ITEM2";  // the item screen for traps
inline constexpr const char* CALL_BOOK_GIRL = "MIREL_CALL_BOOK_GIRL";
inline constexpr const char* CALL_BOOK_OLDBOY = "MIREL_CALL_BOOK_OLDBOY";
inline constexpr const char* CALL_BOOK_ZOMBIE = "MIREL_CALL_BOOK_ZOMBIE";
inline constexpr const char* CALL_STORY = "MIREL_CALL_STORY";
inline constexpr const char* CALL_SHARE = "MIREL_CALL_SHARE";
inline constexpr const char* CALL_MENU = "MIREL_CALL_MENU";
inline constexpr const char* CALL_CONFIG = "MIREL_CALL_CONFIG";
inline constexpr const char* CALL_HELP = "MIREL_CALL_HELP";
inline constexpr const char* CALL_POLICY = "MIREL_CALL_POLICY";
inline constexpr const char* CALL_COMMERCIAL = "MIREL_CALL_COMMERCIAL";
inline constexpr const char* CALL_ENDING = "MIREL_CALL_ENDING";

// Other home-scene requests, no payload.
inline constexpr const char* CALL_RECOMMEND = "MIREL_CALL_RECOMMEND";  // the offer wall
inline constexpr const char* CALL_APPSTORE1 = "MIREL_CALL_APPSTORE1";  // the maker's other title
inline constexpr const char* CALL_REVIEW = "MIREL_CALL_REVIEW";
inline constexpr const char* UPDATE_NAVIGATOR = "MIREL_UPDATE_NAVIGATOR";

// Items. ITEM_BUY carries an ItemBuyPayload; ITEM_USE and ITEM_USE_TRAP the used item's
// DTrap record; the rest carry nothing.
inline constexpr const char* ITEM_BUY = "MIREL_ITEM_BUY";
inline constexpr const char* ITEM_USE = "MIREL_ITEM_USE";
inline constexpr const char* ITEM_USE_TRAP = "MIREL_ITEM_USE_TRAP";
inline constexpr const char* ITEM_USE_CLOSE = "MIREL_ITEM_USE_CLOSE";
inline constexpr const char* UPDATE_ITEM = "MIREL_UPDATE_ITEM";

// Street progress, no payload; the tutorial follows the game by these.
inline constexpr const char* KICKED_ZOMBIE = "MIREL_KICKED_ZOMBIE";
inline constexpr const char* CROUCH_OLDBOY = "MIREL_CROUCH_OLDBOY";
inline constexpr const char* LEVELUP_FINISH = "MIREL_LEVELUP_FINISH";
// The tutorial's description of the old man to bring in.
inline constexpr const char* ENTRY_OLDBOY = "MIREL_ENTRY_OLDBOY";
inline constexpr const char* CLOSE_OLDBOY_DETAIL = "MIREL_CLOSE_OLDBOY_DETAIL";
inline constexpr const char* CLOSE_ZOMBIE_DETAIL = "MIREL_CLOSE_ZOMBIE_DETAIL";

// "MIREL_ITEM_BUY": which trap and how many.
struct ItemBuyPayload {
    int32_t trapId;
    int32_t count;
};

}  // namespace mirel::event
