// Ids of the static tables and the enums that index their lists.
//
// Where a table is indexed by position, an enum value t stands for the record with id t + 1
// (items, monsters, roles, particles); elsewhere the enum value is the record id itself
// (audio, layouts, backgrounds, reward items, shop entries).
#pragma once

// Screens and pop-ups; rows of the UI table. 12, 17, 18 and 19 are node files.
enum ELayoutId : int {
    LAYOUT_LOADING = 2,
    LAYOUT_HOME_PAGE = 3,
    LAYOUT_ROOM_SELECT = 4,
    LAYOUT_GAME_BACKGROUND = 5,
    LAYOUT_GAME_CONTENT = 6,
    LAYOUT_GAME_MENU = 7,
    LAYOUT_SNAPSHOT = 8,
    LAYOUT_GAME_PASS = 9,
    LAYOUT_MESSAGE_BOX = 10,
    LAYOUT_MENU_FRAME = 11,
    LAYOUT_SHOP = 12,
    LAYOUT_MESSAGE_BUY = 13,
    LAYOUT_SIGN = 17,
    LAYOUT_BUY_SUCCESS = 18,
    LAYOUT_REWARD_MESS = 19,
};

// The 63 tools; item class id = value + 1.
enum EGameItemType : int {
    ITEM_NONE = -1,
    // spa
    ITEM_SHAMPOO = 0,
    ITEM_SHOWER = 1,
    ITEM_HAIR_CONDITIONER = 2,
    ITEM_SHOWER_2 = 3,
    ITEM_HAIR_DRYER = 4,
    ITEM_TOWEL = 5,
    ITEM_FACE_CLEANSER = 6,
    ITEM_SHOWER_3 = 7,
    ITEM_FACE_MASK = 8,
    ITEM_SHOWER_4 = 9,
    ITEM_FACE_STEAMER = 10,
    ITEM_BLEMISH_REMOVER = 11,
    ITEM_COTTON_SWAB = 12,
    ITEM_FACE_MASK_2 = 13,
    ITEM_EYE_PATCH_LEFT = 14,
    ITEM_EYE_PATCH_RIGHT = 15,
    ITEM_SHOWER_5 = 16,
    ITEM_EYE_CREAM = 17,
    ITEM_BROW_TRIMMER = 18,
    ITEM_FOUNDATION = 19,
    ITEM_BB_CREAM = 20,
    // makeover
    ITEM_COMB = 21,
    ITEM_EYE_COLOUR = 22,
    ITEM_EYELINER_COLOUR = 23,
    ITEM_EYELINER = 24,
    ITEM_EYESHADOW_COLOUR = 25,
    ITEM_EYESHADOW = 26,
    ITEM_MASCARA_BLACK = 27,
    ITEM_MASCARA_RED = 28,
    ITEM_MASCARA_PINK = 29,
    ITEM_MASCARA_1 = 30,
    ITEM_MASCARA_2 = 31,
    ITEM_MASCARA_3 = 32,
    ITEM_BLUSH_FIRST = 33,
    ITEM_BLUSH_LAST = 40,
    ITEM_LIPSTICK_FIRST = 41,
    ITEM_LIPSTICK_LAST = 48,
    ITEM_EARRINGS = 49,
    ITEM_NECKLACE = 50,
    ITEM_DRESS = 51,
    ITEM_HEADDRESS = 52,
    ITEM_CLEAR_EYES = 53,
    ITEM_CLEAR_LASHES = 54,
    ITEM_CLEAR_BLUSH = 55,
    ITEM_CLEAR_LIPS = 56,
    // dress-up
    ITEM_DRESSUP_CLOTHES = 57,
    ITEM_DRESSUP_SHOES = 58,
    ITEM_DRESSUP_HEADDRESS = 59,
    ITEM_DRESSUP_NECKLACE = 60,
    ITEM_DRESSUP_EARRINGS = 61,
    ITEM_DRESSUP_SUNGLASSES = 62,
    // One past the last tool, so a new tool at the end of the list moves it by itself.
    ITEM_COUNT,
};

// The 101 targets on the princess; monster class id = value + 1. Spa 0-76, makeover 77-87,
// dress-up 88-100.
enum EGameMonsterType : int {
    MONSTER_NONE = -1,
    MONSTER_WATER_DROP_FIRST = 0,
    MONSTER_WATER_DROP_LAST = 3,
    MONSTER_DIRTY_HAIR = 4,
    MONSTER_WET_HAIR = 5,
    MONSTER_DRY_HAIR = 6,
    MONSTER_FOAM_FIRST = 7,
    MONSTER_FOAM_LAST = 44,
    MONSTER_HAIR_CONDITIONER = 45,
    MONSTER_TOWEL = 46,
    MONSTER_FACE_DIRT = 47,
    MONSTER_FACE_CLEANSER = 48,
    MONSTER_FACE_MASK_1 = 49,
    MONSTER_FACE_MASK_2 = 50,
    MONSTER_PIMPLE_FIRST = 51,
    MONSTER_PIMPLE_LAST = 57,
    MONSTER_PIMPLE_SCAR_FIRST = 58,
    MONSTER_PIMPLE_SCAR_LAST = 64,
    MONSTER_CLOSED_EYES = 65,
    MONSTER_EYE_PATCH_LEFT = 66,
    MONSTER_EYE_PATCH_RIGHT = 67,
    MONSTER_EYE_BAGS = 68,
    MONSTER_LEFT_BROW_FIRST = 69,
    MONSTER_LEFT_BROW_LAST = 72,
    MONSTER_RIGHT_BROW_FIRST = 73,
    MONSTER_RIGHT_BROW_LAST = 76,
    MONSTER_MAKEOVER_HAIR = 77,
    MONSTER_MAKEOVER_EYES = 78,
    MONSTER_MAKEOVER_EYELINER = 79,
    MONSTER_MAKEOVER_EYESHADOW = 80,
    MONSTER_MAKEOVER_LASHES = 81,
    MONSTER_MAKEOVER_BLUSH = 82,
    MONSTER_MAKEOVER_LIPS = 83,
    MONSTER_MAKEOVER_EARRINGS = 84,
    MONSTER_MAKEOVER_NECKLACE = 85,
    MONSTER_MAKEOVER_DRESS = 86,
    MONSTER_MAKEOVER_HEADDRESS = 87,
    MONSTER_DRESSUP_CLOTHES = 88,
    MONSTER_DRESSUP_SHOES = 89,
    MONSTER_DRESSUP_HEADDRESS = 90,
    MONSTER_DRESSUP_NECKLACE = 91,
    MONSTER_DRESSUP_EARRINGS = 92,
    MONSTER_DRESSUP_SUNGLASSES = 93,
    MONSTER_DRESSUP_HAIR = 94,
    MONSTER_DRESSUP_EYES = 95,
    MONSTER_DRESSUP_EYELINER = 96,
    MONSTER_DRESSUP_EYESHADOW = 97,
    MONSTER_DRESSUP_LASHES = 98,
    MONSTER_DRESSUP_BLUSH = 99,
    MONSTER_DRESSUP_LIPS = 100,
    MONSTER_COUNT = 101,
};

// The three princesses; role id = value + 1.
enum EGameRoleType : int {
    ROLE_PRINCESS_1 = 0,
    ROLE_PRINCESS_2 = 1,
    ROLE_PRINCESS_3 = 2,
    ROLE_COUNT = 3,
};

// The room chosen on the room-select screen (MXRuntimeInfo::room_mode).
enum EUIRoomModeType : int {
    ROOM_MODE_SPA = 0,
    ROOM_MODE_MAKEOVER = 1,
    ROOM_MODE_DRESSUP = 2,
    ROOM_MODE_COUNT = 3,
};

// Slots of a role's "Res" list (game resource ids).
enum ERoleRes : int {
    ROLE_RES_BODY = 0,         // spa and makeover picture
    ROLE_RES_DRESSUP = 1,      // dress-up and photograph picture
    ROLE_RES_PIMPLE = 2,       // monsters 51-57
    ROLE_RES_PIMPLE_SCAR = 3,  // monsters 58-64
    ROLE_RES_EYE_BAGS = 4,     // monster 68
    ROLE_RES_CLOSED_EYES = 5,  // monster 65
    ROLE_RES_COUNT = 6,
};

// Slots of an item's "SoundID" list; -1 in a slot means none.
enum EItemSoundType : int {
    ITEM_SOUND_TOUCH = 0,  // played looping while the tool is held
    ITEM_SOUND_PLAY = 1,
    ITEM_SOUND_TRIGGER = 2,
    ITEM_SOUND_RELEASE = 3,
    ITEM_SOUND_COUNT = 4,
};

// Slots of an item's "AniID" list; 0 in a slot means none.
enum EItemAniType : int {
    ITEM_ANI_TOUCH = 0,
    ITEM_ANI_PLAY = 1,
    ITEM_ANI_TRIGGER = 2,
    ITEM_ANI_RELEASE = 3,
    ITEM_ANI_COUNT = 4,
};

// Slots of a monster's "SoundID" list; -1 means none.
enum EMonsterSoundType : int {
    MONSTER_SOUND_HIT = 0,
    MONSTER_SOUND_APPEAR = 1,
    MONSTER_SOUND_COUNT = 2,
};

// Slots of a monster's "AniID" list; 0 means none.
enum EMonsterAniType : int {
    MONSTER_ANI_NONE = -1,
    MONSTER_ANI_APPEAR = 0,
    MONSTER_ANI_IDLE = 1,
    MONSTER_ANI_ACTION = 2,
    MONSTER_ANI_HIT = 3,
    MONSTER_ANI_COUNT = 4,
};

// Index of an element within an event row (0 is the event id) or within a parameter list.
enum EGameProcessParmIndex : int {
    PARM_INDEX_0 = 0,
    PARM_INDEX_1 = 1,
    PARM_INDEX_2 = 2,
    PARM_INDEX_3 = 3,
    PARM_INDEX_4 = 4,
    PARM_INDEX_5 = 5,
    PARM_INDEX_6 = 6,
    PARM_INDEX_7 = 7,
    PARM_INDEX_8 = 8,
    PARM_INDEX_9 = 9,
    PARM_INDEX_10 = 10,
    PARM_INDEX_11 = 11,
};

// Sounds by audio table id. PlayType 0 rows are music, 1 effects.
enum EAudioId : int {
    AUDIO_NONE = -1,
    AUDIO_CLICK = 1,
    AUDIO_START = 2,
    AUDIO_CAMERA = 3,
    AUDIO_SPARKLE = 4,
    AUDIO_WHOOSH = 5,
    AUDIO_POP = 6,
    AUDIO_SELECT = 7,
    AUDIO_MUSIC_PHOTO_1 = 8,  // photo scenes 0-5 play 8-13
    AUDIO_MUSIC_PHOTO_6 = 13,
    AUDIO_MUSIC_HOME = 14,
    AUDIO_MUSIC_PLAY = 15,
    AUDIO_LEVEL_PASS = 17,
    // tool and target sounds
    AUDIO_FOAM = 101,
    AUDIO_WATER = 102,
    AUDIO_DRYER = 103,
    AUDIO_TOWEL = 104,
    AUDIO_SPRAY = 105,
    AUDIO_STEAM = 106,
    AUDIO_PLUCK = 107,
    AUDIO_DAB = 108,
    AUDIO_PEEL = 109,
    AUDIO_BRUSH = 110,
    AUDIO_COMB = 111,
    AUDIO_SNIP = 112,
    AUDIO_CREAM = 113,
    AUDIO_BUBBLE_POP = 114,
    AUDIO_DRIP = 115,
    AUDIO_SWISH = 116,
    // the princess's voice lines
    AUDIO_VOICE_START_OVER = 200,
    AUDIO_VOICE_WELL_DONE = 201,
    AUDIO_VOICE_DRESSUP_START = 202,
    AUDIO_VOICE_PHOTO_FIRST = 203,  // 203-208 when the photograph room starts
    AUDIO_VOICE_HI = 207,
    AUDIO_VOICE_HAHA = 208,
    AUDIO_VOICE_WOW = 209,
    AUDIO_VOICE_YAY = 210,
    AUDIO_VOICE_SO_PRETTY = 211,
    AUDIO_VOICE_THANK_YOU = 212,
    AUDIO_VOICE_MOOD_FIRST = 213,  // 213-216
    AUDIO_VOICE_MOOD_LAST = 216,
    AUDIO_VOICE_NOT_YET = 217,
    AUDIO_SHOP_OPEN = 218,
    AUDIO_SHOP_CLOSE = 219,
    AUDIO_REWARD = 220,
};

// Particle effects; particle table id = value + 1.
enum EParticleType : int {
    PARTICLE_SCENE_BTN = 0,  // sparkle circling the photo scene button
    PARTICLE_GAME_PASS = 1,  // confetti over the level-pass board
    PARTICLE_UNLOCK = 2,     // burst where a bought variant is unlocked
    PARTICLE_COUNT = 3,
};

// Full-screen backgrounds by table id; 0 shows none.
enum EUIBackgroundId : int {
    UI_BG_NONE = 0,
    UI_BG_HOME = 1,
    UI_BG_ROOM_SELECT = 2,
    UI_BG_SPA = 3,
    UI_BG_DRESSUP = 4,
    UI_BG_MAKEOVER = 5,
    UI_BG_PHOTO_1 = 6,  // photo scenes 0-5 show 6-11
    UI_BG_PHOTO_6 = 11,
};

// Reward items by table id: one per sign-in day, and the coin picture.
enum ERewardItem : int {
    REWARD_SIGN_DAY_1 = 1,
    REWARD_SIGN_DAY_7 = 7,
    REWARD_COINS = 8,
};

// Shop entries by table id.
enum EShopItemId : int {
    SHOP_ITEM_FREE_COINS = 1,
};

// Icon resources 1 to 169 are the variants of the item sub-menus.
constexpr int kIconResCount = 169;
