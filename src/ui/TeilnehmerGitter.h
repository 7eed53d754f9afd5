#pragma once

// Two pieces of the participant grid's drawing: the Waage column and the title row.

#include <QHeaderView>
#include <QStyledItemDelegate>

class QFontMetrics;

// Draws the grid's "Waage" column: the class name and the weighed mark. A long class name
// ("Allkategorie") is shortened, never the mark: staff must see at a glance who is weighed.
class WaageSpalteDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The text as the cell shows it in the given option's rectangle and font.
    QString angezeigterText(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // "<class> x" fitted into the width: the class name elided, the mark kept whole.
    static QString eingepasst(const QString& text, const QFontMetrics& metrik, int breite);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

// The grid's title row: its sort marker points up for an ascending sort and down for a descending one.
// Qt hands the style "SortDown" for ascending, which the Linux styles draw as a downward arrow.
class TeilnehmerTitelzeile : public QHeaderView {
    Q_OBJECT
public:
    explicit TeilnehmerTitelzeile(QWidget* parent = nullptr) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
};
