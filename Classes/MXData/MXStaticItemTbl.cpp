/*
 * Builds the tool records from the item table and answers indexed lookups on their lists. Load
 * creates one StaticItem per JSON object, stores it under its class id and fills its private
 * fields as a friend. Movement ranges are completed from the director's visible size during the
 * load, so the records depend on the screen as it was at that moment.
 */
#include "MXData/MXStaticItemTbl.h"

#include <algorithm>

#include "MXAssert.h"
#include "MXData/MXJsonRecord.h"
#include "engine/core/Director.h"

namespace {
// A range edge of 0 (or no extent at all) on an axis means "the whole visible area" there.
engine::Rect StretchMoveRange(engine::Rect range, engine::Size visible) {
    // The origin stays as read and only the extent changes. With a visible width of 640, x 0 and
    // width 0 give width 640; x -100 and width 100 end at 0, so that width becomes 640 too.
    if (range.size.width == 0 || range.maxX() == 0) range.size.width = visible.width;
    if (range.size.height == 0 || range.maxY() == 0) range.size.height = visible.height;
    return range;
}
}  // namespace

StaticItem::StaticItem(int cls_id) : MXEventRecord(__FILE__), cls_id_(cls_id) {}

StaticItem* StaticItem::Create(int cls_id) { return MXAutoreleased(new StaticItem(cls_id)); }

int StaticItem::target_cls_id(int i) const {
    if (!MX_ASSERT_LOG(MXInRange(targets_, i))) return 0;
    return targets_[static_cast<size_t>(i)];
}

int StaticItem::target_index(int cls) const {
    // When a class id is listed twice, the first position is returned.
    auto it = std::find(targets_.begin(), targets_.end(), cls);
    return it == targets_.end() ? -1 : static_cast<int>(it - targets_.begin());
}

int StaticItem::sound_id(int type) const {
    if (!MX_ASSERT_LOG(MXInRange(sound_ids_, type))) return -1;
    return sound_ids_[static_cast<size_t>(type)];
}

int StaticItem::ani_id(int type) const {
    if (!MX_ASSERT_LOG(MXInRange(ani_ids_, type))) return 0;
    return ani_ids_[static_cast<size_t>(type)];
}

int StaticItem::icon_res_id(int i) const {
    // Unlike the accessors above, this one logs no assertion, so callers may probe past the end of
    // the list.
    return MXInRange(icon_res_ids_, i) ? icon_res_ids_[static_cast<size_t>(i)] : -1;
}

MXStaticItemTbl& MXStaticItemTbl::SharedStaticItemTbl() {
    static MXStaticItemTbl table;
    return table;
}

bool MXStaticItemTbl::Load(const std::string& path) {
    // Read once and captured by value, so all records of a load use the same size. The director
    // must already know its visible size when the table is loaded.
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    return LoadRecords(path, [this, visible](const MXJsonRecord& in) {
        StaticItem* item = StaticItem::Create(in.Int("ClassID"));
        // The map takes its reference first; the fields are then filled through the raw pointer to
        // the same object. With a repeated id, the new record has already replaced the earlier one
        // at this point.
        Store(item->cls_id(), item);
        item->name_ = in.String("Name");
        item->targets_ = in.IntList("Target");
        // The meaning is inverted: 0 in the file gives true, and any other number gives false.
        item->is_lock_ = in.Int("Lock") == 0;
        item->config_pos_ = in.Point("ConfigPos");
        item->trigger_ = in.Rect("Trigger");
        item->move_range_ = StretchMoveRange(in.Rect("MoveRange"), visible);
        item->menu_icon_ = in.String("MenuIcon");
        item->icon_res_ids_ = in.IntList("IconResID");
        item->sound_ids_ = in.IntList("SoundID");
        item->ani_ids_ = in.IntList("AniID");
        item->role_ani_type_ = in.Int("RoleAniType");
        item->hit_process_id_ = in.Int("HitProcessID");
        item->hit_process_parms_ = in.FloatList("HitProcessParm");
        item->set_fsm_events(in.Rows("HandleEvents"));
        item->default_icon_index_ = in.Int("DefalutIconIndex");
    });
}
