#include "ui/TeilnehmerGitter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace {
const QString kMarke = QStringLiteral(" x");
}

QString WaageSpalteDelegate::eingepasst(const QString& text, const QFontMetrics& metrik, int breite) {
    if (!text.endsWith(kMarke) || metrik.horizontalAdvance(text) <= breite)
        return text;
    const QString klasse = text.left(text.size() - kMarke.size());
    const int platz = qMax(0, breite - metrik.horizontalAdvance(kMarke));
    return metrik.elidedText(klasse, Qt::ElideRight, platz) + kMarke;
}

void WaageSpalteDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!option->text.endsWith(kMarke))
        return;
    const QStyle* stil = option->widget != nullptr ? option->widget->style() : QApplication::style();
    // The view leaves this margin on either side of the text; a few pixels more absorb the grid line and
    // the rounding of the style's own text layout, which would otherwise elide the mark away.
    const int rand = stil->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
    constexpr int kReserve = 4;
    option->text = eingepasst(option->text, option->fontMetrics, option->rect.width() - 2 * rand - kReserve);
    // Fitted here: the style must not elide it once more (it would cut the mark).
    option->textElideMode = Qt::ElideNone;
}

QString WaageSpalteDelegate::angezeigterText(const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    return o.text;
}

void TeilnehmerTitelzeile::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const {
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
#if defined(Q_OS_LINUX)
    if (option->sortIndicator == QStyleOptionHeader::SortDown)
        option->sortIndicator = QStyleOptionHeader::SortUp;
    else if (option->sortIndicator == QStyleOptionHeader::SortUp)
        option->sortIndicator = QStyleOptionHeader::SortDown;
#endif
}
