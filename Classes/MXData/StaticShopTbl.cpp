/*
 * Loads the shop entries from JSON, keyed by "ClassID". Each entry is stored and then filled
 * through the same pointer; it holds ints alone, so nothing in it depends on the document released
 * through Document::Free.
 */
#include "MXData/StaticShopTbl.h"

#include "MXData/MXJsonRecord.h"

StaticShopItem* StaticShopItem::Create(int class_id) { return MXAutoreleased(new StaticShopItem(class_id)); }

StaticShopTbl& StaticShopTbl::SharedStaticShopTbl() {
    static StaticShopTbl table;
    return table;
}

bool StaticShopTbl::Load(const std::string& path) {
    return LoadRecords(
        path,
        [this](const MXJsonRecord& in) {
            StaticShopItem* entry = StaticShopItem::Create(in.Int("ClassID"));
            Store(entry->class_id(), entry);
            entry->name_id_ = in.Int("NameID");
            entry->object_type_ = in.Int("ObjectType");
            entry->object_id_ = in.Int("ObjectID");
            entry->object_index_ = in.Int("ObjectIndex");
            entry->object_overlap_ = in.Int("ObjectOverlap");
            entry->unlock_type_ = in.Int("UnlockType");
            entry->limit_type_ = in.Int("LimitType");
            // Kept as a bare id: loading does not check it against the economy table, so the two
            // tables can be loaded in either order.
            entry->economy_id_ = in.Int("EconomyID");
            entry->icon_tex_id_ = in.Int("IconTexID");
            entry->reward_item_ = in.Int("RewardItem");
        },
        Document::Free);
}
