// Runtime state of one tool: locked or not, the variant it shows, whether it has been used in
// the current room. Nothing here is persisted.
#pragma once

#include "engine/base/Ref.h"

class StaticItem;

class MXItemInfo : public engine::Ref {
public:
    // Null (after one error line) when the item table has no class `cls_id`.
    static MXItemInfo* Create(int cls_id);
    // Takes the static item, its default variant, then Reset().
    bool Init(int cls_id);

    // Lock flag back to the table's, unused; the variant and the default-dressed flag stay.
    void Reset();

    bool is_lock() const { return is_lock_; }
    void set_is_lock(bool lock) { is_lock_ = lock; }
    // Index into the static item's icon_res_ids, -1 for none.
    int icon_index() const { return icon_index_; }
    void set_icon_index(int index) { icon_index_ = index; }
    bool default_dressed() const { return default_dressed_; }
    void set_default_dressed(bool dressed) { default_dressed_ = dressed; }

    void use() { used_ = true; }
    void reset_used() { used_ = false; }
    bool used() const { return used_; }

    StaticItem* static_item() const { return static_item_; }

private:
    template <class T, class Id>
    friend T* MXCreateStateInfo(Id id);
    MXItemInfo() = default;

    bool is_lock_ = true;
    int icon_index_ = -1;
    bool default_dressed_ = false;
    bool used_ = false;
    StaticItem* static_item_ = nullptr;  // owned by the item table
};
