/*
 * Answers queries over event rows by scanning them in order and comparing element 0 with the
 * wanted id. Each scan passes a row through Visit before reading element 0, and the parameter
 * queries pass the index through Inside before using it. The queries differ in what a short
 * matching row does: some stop there, others go on to later rows.
 */
#include "MXData/MXEventRecord.h"

#include "MXAssert.h"

// The caller hands in its own function name and line, so the assertion names the query and not
// this helper.
bool MXEventRecord::Visit(const Row& row, const char* function, int line) const {
    if (!row.empty()) return true;
    MX::LogAssert(source_, function, line);
    return false;
}

bool MXEventRecord::Inside(const Row& row, int index, const char* function, int line) const {
    if (index >= 0 && index < static_cast<int>(row.size())) return true;
    MX::LogAssert(source_, function, line);
    return false;
}

int MXEventRecord::fsm_event(int i) const {
    if (i < 0 || i >= fsm_events_size()) {
        MX::LogAssert(source_, __func__, __LINE__);
        return -1;
    }
    const Row& row = rows_[static_cast<size_t>(i)];
    return Visit(row, __func__, __LINE__) ? row[0] : -1;
}

bool MXEventRecord::ExistEventId(int id) const {
    for (const auto& row : rows_)
        if (Visit(row, __func__, __LINE__) && row[0] == id) return true;
    return false;
}

// The first matching row decides, even when it is too short. With rows {5,10} and {5,20,30}, id 5
// and index 2 give 0, not 30.
int MXEventRecord::GetEventParm(int id, int index) const {
    for (const auto& row : rows_) {
        if (!Visit(row, __func__, __LINE__) || row[0] != id) continue;
        return Inside(row, index, __func__, __LINE__) ? row[static_cast<size_t>(index)] : 0;
    }
    return -1;
}

// Unlike GetEventParm, a short or different row does not end the scan: rows {5,10} and {5,20,30}
// answer true for id 5, index 2, value 30.
bool MXEventRecord::ExistEventParm(int id, int index, int value) const {
    for (const auto& row : rows_) {
        if (!Visit(row, __func__, __LINE__) || row[0] != id) continue;
        if (Inside(row, index, __func__, __LINE__) && row[static_cast<size_t>(index)] == value) return true;
    }
    return false;
}

// Short rows add nothing, so positions in the result need not line up with those of GetEvents.
std::vector<int> MXEventRecord::GetEventsParm(int id, int index) const {
    std::vector<int> values;
    for (const auto& row : rows_) {
        if (!Visit(row, __func__, __LINE__) || row[0] != id) continue;
        if (Inside(row, index, __func__, __LINE__)) values.push_back(row[static_cast<size_t>(index)]);
    }
    return values;
}

std::vector<int> MXEventRecord::GetEventsParmsFromStart(int id, int index) const {
    for (const auto& row : rows_) {
        if (!Visit(row, __func__, __LINE__) || row[0] != id) continue;
        // An index equal to the row's size is refused too, so an empty result means either no
        // match or a short first match.
        if (!Inside(row, index, __func__, __LINE__)) return {};
        return Row(row.begin() + index, row.end());
    }
    return {};
}

std::vector<MXEventRecord::Row> MXEventRecord::GetEvents(int id) const {
    std::vector<Row> matching;
    for (const auto& row : rows_)
        if (Visit(row, __func__, __LINE__) && row[0] == id) matching.push_back(row);
    return matching;
}
