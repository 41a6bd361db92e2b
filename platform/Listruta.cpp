/*
 * Keeps rows as whole strings and cuts them at TABs only when they are painted. The key of a row
 * lies beside its text under the user role. Both addItem overloads end in the one that picks the
 * place and notes it for newIndex, while the delegate asks the list for the column positions at
 * each paint, so a change of font or tab stops needs no change to the rows.
 */
#include "platform/Listruta.h"

#include <QApplication>
#include <QCollator>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int rollData = Qt::UserRole;
constexpr int standardSteg = 32;  // the system list box's default tab interval, dialog units

// Draws a row's text in parts, each part from its tab stop.
class TabbDelegat : public QStyledItemDelegate {
public:
    explicit TabbDelegat(Listruta* lista) : QStyledItemDelegate(lista), m_lista(lista) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString rad = opt.text;
        // With the text emptied, the style paints only the background, selection and focus;
        // otherwise the whole row would also show beneath the parts drawn below.
        opt.text.clear();
        const QWidget* w = opt.widget;
        QStyle* stil = w ? w->style() : QApplication::style();
        stil->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);

        const QRect yta = stil->subElementRect(QStyle::SE_ItemViewItemText, &opt, w);
        const QStringList delar = rad.split(QLatin1Char('\t'));
        // kolumnStarter splits the same string at the same TABs, so it returns one start for each
        // part and starter[i + 1] exists wherever a next part does.
        const QVector<int> starter = m_lista->kolumnStarter(rad);
        p->save();
        p->setFont(opt.font);
        p->setPen(opt.palette.color(opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        for (int i = 0; i < delar.size(); ++i) {
            const int x = yta.left() + starter[i];
            const int slut = i + 1 < delar.size() ? yta.left() + starter[i + 1] : yta.right();
            // A column that starts beyond the right edge gets width 0 instead of a negative one.
            const QRect del(x, yta.top(), std::max(0, slut - x), yta.height());
            p->drawText(del, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, delar[i]);
        }
        p->restore();
    }

private:
    Listruta* m_lista;
};

}  // namespace

Listruta::Listruta(QWidget* parent) : QListWidget(parent)
{
    setItemDelegate(new TabbDelegat(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view may measure one row and use its height for the rest, so rows must not differ in
    // height.
    setUniformItemSizes(true);
}

void Listruta::addItem(const QString& text)
{
    addItem(text, count());
}

void Listruta::addItem(const QString& text, int index)
{
    // An index outside the list is moved to the nearest end: in a list of 4 rows, -3 becomes 0 and
    // 9 becomes 4.
    int plats = std::clamp(index, 0, count());
    if (m_sorterad) {
        // The first row that sorts after the new text; equal texts keep the
        // order in which they came.
        QCollator ordning;
        ordning.setCaseSensitivity(Qt::CaseInsensitive);
        plats = count();
        // The search relies on the rows already being in order, since setSorted does not rearrange
        // those present. Adding "b" to "a", "B", "c" passes "B" as equal and stops at "c", giving
        // place 2.
        for (int i = 0; i < count(); ++i) {
            if (ordning.compare(text, item(i)->text()) < 0) {
                plats = i;
                break;
            }
        }
    }
    auto* rad = new QListWidgetItem(text);
    // A new row has key 0, the same value itemData gives for a row that does not exist.
    rad->setData(rollData, 0);
    insertItem(plats, rad);
    // Later removals do not adjust this number; clear sets it back to -1.
    m_nyttIndex = plats;
}

int32_t Listruta::itemData(int i) const
{
    const QListWidgetItem* rad = item(i);
    return rad ? rad->data(rollData).toInt() : 0;
}

void Listruta::setItemData(int i, int32_t data)
{
    if (QListWidgetItem* rad = item(i)) rad->setData(rollData, data);
}

void Listruta::setListIndex(int i)
{
    if (i < 0 || i >= count()) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(i);
}

QString Listruta::list(int i) const
{
    const QListWidgetItem* rad = item(i);
    return rad ? rad->text() : QString();
}

QString Listruta::text() const
{
    return list(currentRow());
}

void Listruta::removeItem(int i)
{
    if (i < 0 || i >= count()) return;
    // takeItem hands the row over to the caller, so it must be deleted here.
    delete takeItem(i);
}

void Listruta::clear()
{
    QListWidget::clear();
    m_nyttIndex = -1;
}

void Listruta::setTabStops(const QVector<int>& dialogEnheter)
{
    m_tabbstopp = dialogEnheter;
    viewport()->update();
}

int Listruta::basBredd() const
{
    // The dialog base unit of the system: the average width of the Latin
    // letters, rounded.
    const QString alfabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int bredd = fontMetrics().horizontalAdvance(alfabet);
    // Halves the average of the 52 letters, rounding up: a width of 390 gives 15, then 16 / 2 = 8.
    // The lower limit of 1 matters to kolumnStarter, whose search for a stop would never end if
    // each stop came out at pixel 0.
    return std::max(1, (bredd / 26 + 1) / 2);
}

QVector<int> Listruta::kolumnStarter(const QString& rad) const
{
    const QStringList delar = rad.split(QLatin1Char('\t'));
    const QFontMetrics mått = fontMetrics();
    const int bas = basBredd();
    auto pixlar = [bas](int enheter) { return enheter * bas / 4; };

    // The stop at or after x: the given stops in order, then (and for a single
    // value, from the start) every interval.
    const bool intervall = m_tabbstopp.size() <= 1;
    // A single value of zero or less falls back to the standard interval, as the loop below needs
    // a step that moves forward.
    const int steg = m_tabbstopp.size() == 1 && m_tabbstopp[0] > 0 ? m_tabbstopp[0] : standardSteg;
    auto nästaStopp = [&](int x) {
        if (!intervall) {
            // The stop must lie strictly beyond x, so text that ends exactly on a stop goes on to
            // the next one. The given stops are expected in rising order.
            for (const int s : m_tabbstopp)
                if (pixlar(s) > x) return pixlar(s);
            const int sista = m_tabbstopp.last();
            for (int s = sista + standardSteg;; s += standardSteg)
                if (pixlar(s) > x) return pixlar(s);
        }
        for (int s = steg;; s += steg)
            if (pixlar(s) > x) return pixlar(s);
    };

    QVector<int> starter;
    int x = 0;
    for (int i = 0; i < delar.size(); ++i) {
        starter.push_back(x);
        // With a base width of 7 the default stops lie at 56, 112 and so on: a first part 15
        // pixels wide puts the second at 56, one 56 pixels wide puts it at 112.
        x += mått.horizontalAdvance(delar[i]);
        if (i + 1 < delar.size()) x = nästaStopp(x);
    }
    return starter;
}
