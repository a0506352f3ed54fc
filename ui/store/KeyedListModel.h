#pragma once

#include <QAbstractListModel>
#include <QList>

#include <utility>

// A list model whose rows carry a stable key. Replacing the rows removes and inserts only
// the rows whose keys come or go, so the views of the rows that stay (and whatever they
// hold, such as a 3D scene) live on.
template <typename Row, typename Key>
class KeyedListModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    const QList<Row>& rows() const { return m_rows; }

protected:
    virtual Key keyOf(const Row& row) const = 0;
    // Called for a row that stays; returns true when its shown data changed.
    virtual bool updateKept(Row& kept, const Row& next) = 0;
    // Called for a row about to be inserted, and for a row just removed.
    virtual void prepareInserted(Row&) {}
    virtual void releaseRemoved(Row&) {}

    void replaceRows(const QList<Row>& next)
    {
        // Remove the rows that go, from the back so the indices stay valid.
        for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
            if (indexOfKey(next, keyOf(m_rows[i])) < 0) {
                beginRemoveRows({}, int(i), int(i));
                Row removed = m_rows.takeAt(i);
                endRemoveRows();
                releaseRemoved(removed);
            }
        }
        // The rows left must keep their relative order; otherwise start over.
        qsizetype last = -1;
        for (const Row& row : m_rows) {
            const qsizetype at = indexOfKey(next, keyOf(row));
            if (at <= last) {
                beginResetModel();
                QList<Row> old = std::exchange(m_rows, next);
                for (Row& row : m_rows)
                    prepareInserted(row);
                endResetModel();
                for (Row& row : old)
                    releaseRemoved(row);
                return;
            }
            last = at;
        }
        for (qsizetype i = 0; i < next.size(); ++i) {
            if (i < m_rows.size() && keyOf(m_rows[i]) == keyOf(next[i])) {
                if (updateKept(m_rows[i], next[i]))
                    emit dataChanged(index(int(i)), index(int(i)));
                continue;
            }
            Row inserted = next[i];
            prepareInserted(inserted);
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, std::move(inserted));
            endInsertRows();
        }
    }

private:
    qsizetype indexOfKey(const QList<Row>& list, const Key& key) const
    {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (keyOf(list[i]) == key)
                return i;
        }
        return -1;
    }

    QList<Row> m_rows;
};
