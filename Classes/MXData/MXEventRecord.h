// Base of the item and monster records: their event rows, each {event id, parameter 1, ...}.
//
// Scans go through the rows in file order; a matching row is one whose element 0 is the event
// id asked for (an EGameItemFsmEventId or EGameMonsterFsmEventId). Empty rows and indexes past a
// row's end are logged as assertions of the owning table (its source file is given at
// construction) and skipped; the query then answers its neutral value (0 for a parameter, -1
// for "no such event").
#pragma once

#include <utility>
#include <vector>

#include "engine/base/Ref.h"

class MXEventRecord : public engine::Ref {
public:
    using Row = std::vector<int>;

    const std::vector<Row>& fsm_events() const { return rows_; }
    int fsm_events_size() const { return static_cast<int>(rows_.size()); }
    // Element 0 of row i; -1 when i is out of range.
    int fsm_event(int i) const;

    bool ExistEventId(int id) const;
    // Element `index` of the first matching row; -1 when no row matches.
    int GetEventParm(int id, int index) const;
    bool ExistEventParm(int id, int index, int value) const;
    // Element `index` of every matching row, in row order.
    std::vector<int> GetEventsParm(int id, int index) const;

protected:
    explicit MXEventRecord(const char* source) : source_(source) {}
    void set_fsm_events(std::vector<Row> rows) { rows_ = std::move(rows); }

    // Elements `index` to the end of the first matching row.
    std::vector<int> GetEventsParmsFromStart(int id, int index) const;
    // Copies of every matching row.
    std::vector<Row> GetEvents(int id) const;

private:
    // Non-empty (asserted): a row the scan may look at.
    bool Visit(const Row& row, const char* function, int line) const;
    // `index` lies inside the row (asserted).
    bool Inside(const Row& row, int index, const char* function, int line) const;

    const char* source_;
    std::vector<Row> rows_;
};
