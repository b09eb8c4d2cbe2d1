/*
 * Holds a flat list of lines for a Qt view in two stores. Names appended in bulk are kept as bytes
 * in one buffer and converted to QString only when a row is read. Lines inserted as text are kept
 * in m_typed. Each row's Entry points into one store, either by offset and size or by an index
 * into m_typed.
 */
#include "SavedListModel.h"

#include "TextConversion.h"

#include <utility>

SavedListModel::SavedListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

void SavedListModel::AppendNames(const std::function<void(const NameSink& append)>& fill)
{
    AnsiString bytes;
    std::vector<Entry> lines;
    // Offsets are taken against m_bytes as it will be once the batch is joined, so the batch is
    // gathered apart first and appended afterwards.
    const size_t base = m_bytes.size();
    fill([&](std::string_view name) {
        // A name longer than an entry can measure is put in as text; no real file comes near it.
        if (name.size() > UINT32_MAX) {
            // An entry with typed >= 0 is read from m_typed; its start and size stay 0.
            lines.push_back({0, 0, static_cast<int32_t>(m_typed.size())});
            m_typed.append(FromAnsi(name));
            return;
        }
        lines.push_back({base + bytes.size(), static_cast<uint32_t>(name.size()), -1});
        bytes += name;
    });
    // An empty batch returns here, as beginInsertRows must not get a last row before the first.
    if (lines.empty())
        return;
    const int first = static_cast<int>(m_lines.size());
    // The count is known only after fill, so the rows are announced now, before either store
    // changes.
    beginInsertRows({}, first, first + static_cast<int>(lines.size()) - 1);
    // Moved in when empty, so a large first batch is not copied.
    if (m_bytes.empty())
        m_bytes = std::move(bytes);
    else
        m_bytes += bytes;
    if (m_lines.empty())
        m_lines = std::move(lines);
    else
        m_lines.insert(m_lines.end(), lines.begin(), lines.end());
    endInsertRows();
}

void SavedListModel::InsertLine(int row, const QString& text)
{
    InsertLines(row, {text});
}

void SavedListModel::InsertLines(int row, const QStringList& texts)
{
    if (row < 0 || row > rowCount() || texts.isEmpty())
        return;
    beginInsertRows({}, row, row + static_cast<int>(texts.size()) - 1);
    std::vector<Entry> lines;
    lines.reserve(static_cast<size_t>(texts.size()));
    for (const QString& text : texts) {
        lines.push_back(Entry{0, 0, static_cast<int32_t>(m_typed.size())});
        m_typed.append(text);
    }
    // Typed lines can go at any row: their text is appended to m_typed, and only their entries are
    // placed at `row`.
    m_lines.insert(m_lines.begin() + row, lines.begin(), lines.end());
    endInsertRows();
}

void SavedListModel::RemoveLine(int row)
{
    RemoveLines(row, 1);
}

void SavedListModel::RemoveLines(int row, int count)
{
    // Testing row > rowCount - count rejects a range reaching past the end without computing row +
    // count.
    if (row < 0 || count <= 0 || row > rowCount() - count)
        return;
    beginRemoveRows({}, row, row + count - 1);
    // Only the entries are erased; the stores keep their contents, so the offsets and indices of
    // the other entries stay valid.
    m_lines.erase(m_lines.begin() + row, m_lines.begin() + row + count);
    endRemoveRows();
}

QString SavedListModel::Line(int row) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const Entry& line = m_lines[static_cast<size_t>(row)];
    if (line.typed >= 0)
        return m_typed[line.typed];
    return FromAnsi(std::string_view(m_bytes).substr(line.start, line.size));
}

int SavedListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: no row has children.
    return parent.isValid() ? 0 : static_cast<int>(m_lines.size());
}

QVariant SavedListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return Line(index.row());
}
