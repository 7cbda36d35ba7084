#pragma once
// The rows of one of the program's lists, in order, with the edits every list offers.
#include <utility>
#include <vector>

template <typename Row>
class RowList {
public:
    int Count() const { return int(m_rows.size()); }
    const std::vector<Row>& Rows() const { return m_rows; }
    void Assign(std::vector<Row> rows) { m_rows = std::move(rows); }
    void Clear() { m_rows.clear(); }
    void Append(Row row) { m_rows.push_back(std::move(row)); }
    // Out-of-range indexes remove nothing.
    void Delete(int index)
    {
        if (index >= 0 && index < Count())
            m_rows.erase(m_rows.begin() + index);
    }

protected:
    std::vector<Row> m_rows;
};
