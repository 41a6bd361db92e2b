#pragma once
// The list box of the forms: rows of text, each with a 32-bit item value
// (the row's key), one selected row or none (ListIndex -1). A TAB in a row's
// text moves the rest to the next tab stop; the stops are given in dialog
// units (a quarter of the font's average character width each), one value
// meaning a stop every so many units, by default every 32. In sorted mode a
// row is inserted at its place in text order, as the Windows list box sorts
// (without regard to case, by the user's locale).

#include <QListWidget>
#include <QString>
#include <QVector>
#include <cstdint>

class Listruta : public QListWidget {
    Q_OBJECT
public:
    explicit Listruta(QWidget* parent = nullptr);

    // Adds a row (at its sorted place in sorted mode, otherwise last).
    void addItem(const QString& text);
    // Inserts a row at `index` (ignored in sorted mode, where the row goes to its place).
    void addItem(const QString& text, int index);
    int newIndex() const { return m_nyttIndex; }  // the row just added, -1 before any

    int32_t itemData(int i) const;
    void setItemData(int i, int32_t data);
    int listCount() const { return count(); }
    int listIndex() const { return currentRow(); }
    void setListIndex(int i);   // -1 clears the selection
    QString list(int i) const;  // the row's text, "" outside the list
    QString text() const;       // the selected row's text, "" when none
    void removeItem(int i);
    void clear();

    void setTabStops(const QVector<int>& dialogEnheter);
    QVector<int> tabStops() const { return m_tabbstopp; }
    void setSorted(bool sorterad) { m_sorterad = sorterad; }
    bool sorted() const { return m_sorterad; }

    // The x positions in pixels, from the row's left edge, at which the parts
    // of a row's text between TABs start.
    QVector<int> kolumnStarter(const QString& rad) const;
    // Pixels per four dialog units (the font's average character width).
    int basBredd() const;

private:
    QVector<int> m_tabbstopp;
    bool m_sorterad = false;
    int m_nyttIndex = -1;
};
