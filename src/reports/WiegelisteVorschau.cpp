/*
 * Shows a weigh-list report in a modal preview window with an outline of groups, page navigation,
 * zoom, printing and PDF export. The preview widget repaints by calling
 * TrptWiegelisteForm::drucken on its own high-resolution printer, the outline items carry each
 * group's first page, and every page move ends in seiteAnzeigen to refresh the page counter. A
 * process-wide DateiWahl function, set by setDateiWahl, replaces the save dialog when present.
 */
#include "reports/WiegelisteVorschau.h"

#include "app/Messages.h"
#include "app/Texts.h"
#include "reports/RptWiegelisteForm.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("WiegelisteVorschau");

// A function-local static, so the seam is shared by all preview windows and starts empty, which
// means the file dialog is used.
TWiegelisteVorschau::DateiWahl& dateiWahl() {
    static TWiegelisteVorschau::DateiWahl wahl;
    return wahl;
}
} // namespace

void TWiegelisteVorschau::setDateiWahl(DateiWahl wahl) {
    dateiWahl() = std::move(wahl);
}

// Qt::Window makes the dialog a top-level window with normal window decorations.
TWiegelisteVorschau::TWiegelisteVorschau(TrptWiegelisteForm& report, QWidget* parent)
    : QDialog(parent, Qt::Window), m_report(report),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("WiegelisteVorschau"));
    setWindowTitle(report.Titel());
    // The preview's printer carries the title as document name; Drucken prints on a separate
    // printer.
    m_printer->setDocName(report.Titel());

    auto* leiste = new QToolBar(this);
    leiste->setObjectName(QStringLiteral("tbVorschau"));
    leiste->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* actDrucken = aktion("actDrucken", QStringLiteral("&Drucken..."), QStyle::SP_DialogSaveButton);
    auto* actPdf = aktion("actPdf", QStringLiteral("&PDF speichern..."), QStyle::SP_DriveHDIcon);
    auto* actErste = aktion("actErsteSeite", QStringLiteral("Erste Seite"), QStyle::SP_MediaSkipBackward);
    auto* actZurueck =
        aktion("actVorherigeSeite", QStringLiteral("Vorherige Seite"), QStyle::SP_MediaSeekBackward);
    auto* actWeiter =
        aktion("actNaechsteSeite", QStringLiteral("Nächste Seite"), QStyle::SP_MediaSeekForward);
    auto* actLetzte = aktion("actLetzteSeite", QStringLiteral("Letzte Seite"), QStyle::SP_MediaSkipForward);
    auto* actKleiner = aktion("actVerkleinern", QStringLiteral("Verkleinern"), QStyle::SP_ArrowDown);
    auto* actGroesser = aktion("actVergroessern", QStringLiteral("Vergrößern"), QStyle::SP_ArrowUp);
    auto* actBreite = aktion("actSeitenbreite", QStringLiteral("Seitenbreite"), QStyle::SP_TitleBarMaxButton);
    auto* actGanz = aktion("actGanzeSeite", QStringLiteral("Ganze Seite"), QStyle::SP_TitleBarNormalButton);
    auto* actSchliessen = aktion("actSchliessen", QStringLiteral("&Schließen"), QStyle::SP_DialogCloseButton);
    lblSeite = new QLabel(this);
    lblSeite->setObjectName(QStringLiteral("lblSeite"));
    leiste->addAction(actDrucken);
    leiste->addAction(actPdf);
    leiste->addSeparator();
    leiste->addAction(actErste);
    leiste->addAction(actZurueck);
    leiste->addWidget(lblSeite);
    leiste->addAction(actWeiter);
    leiste->addAction(actLetzte);
    leiste->addSeparator();
    leiste->addAction(actKleiner);
    leiste->addAction(actGroesser);
    leiste->addAction(actBreite);
    leiste->addAction(actGanz);
    leiste->addSeparator();
    leiste->addAction(actSchliessen);
    // Navigation and zoom buttons show only icons; printing, PDF and closing keep their text
    // beside the icon.
    for (QAction* a :
         {actErste, actZurueck, actWeiter, actLetzte, actKleiner, actGroesser, actBreite, actGanz})
        if (auto* knopf = qobject_cast<QToolButton*>(leiste->widgetForAction(a)))
            knopf->setToolButtonStyle(Qt::ToolButtonIconOnly);

    tvGliederung = new QTreeWidget(this);
    tvGliederung->setObjectName(QStringLiteral("tvGliederung"));
    tvGliederung->setHeaderHidden(true);
    // Each outline entry stores its group's first page in Qt::UserRole; the itemClicked handler
    // reads it back to jump there.
    for (int g = 0; g < m_report.report().gruppen().size(); ++g) {
        auto* eintrag = new QTreeWidgetItem(tvGliederung, {m_report.gruppenTitel(g)});
        eintrag->setData(0, Qt::UserRole, m_report.report().gruppen().at(g).ersteSeite);
    }

    ppvVorschau = new QPrintPreviewWidget(m_printer.get(), this);
    ppvVorschau->setObjectName(QStringLiteral("ppvVorschau"));
    // The preview asks for a repaint whenever it needs its pages, and the report paints them
    // exactly as it does for printing.
    connect(ppvVorschau, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { m_report.drucken(*printer); });
    connect(ppvVorschau, &QPrintPreviewWidget::previewChanged, this, &TWiegelisteVorschau::seiteAnzeigen);
    // The widget tells no page change of its own; scrolling and jumps move its scroll bars.
    for (auto* leiste : ppvVorschau->findChildren<QScrollBar*>())
        connect(leiste, &QScrollBar::valueChanged, this, &TWiegelisteVorschau::seiteAnzeigen);

    auto* teiler = new QSplitter(this);
    teiler->addWidget(tvGliederung);
    teiler->addWidget(ppvVorschau);
    teiler->setStretchFactor(1, 1);
    // The outline starts 220 pixels wide; with stretch factor 1 on the preview, extra width goes
    // to the pages.
    teiler->setSizes({220, 900});
    auto* spalte = new QVBoxLayout(this);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->addWidget(leiste);
    spalte->addWidget(teiler, 1);
    resize(1000, 760);

    connect(actDrucken, &QAction::triggered, this, &TWiegelisteVorschau::Drucken);
    connect(actPdf, &QAction::triggered, this, &TWiegelisteVorschau::PdfExportieren);
    connect(actErste, &QAction::triggered, this, [this] { geheZuSeite(1); });
    // On the first page this asks for page 0 and on the last for one past the end; seiteAnzeigen
    // then shows whatever page the widget kept.
    connect(actZurueck, &QAction::triggered, this, [this] { geheZuSeite(ppvVorschau->currentPage() - 1); });
    connect(actWeiter, &QAction::triggered, this, [this] { geheZuSeite(ppvVorschau->currentPage() + 1); });
    connect(actLetzte, &QAction::triggered, this, [this] { geheZuSeite(ppvVorschau->pageCount()); });
    connect(actKleiner, &QAction::triggered, this, [this] { ppvVorschau->zoomOut(); });
    connect(actGroesser, &QAction::triggered, this, [this] { ppvVorschau->zoomIn(); });
    connect(actBreite, &QAction::triggered, this, [this] { ppvVorschau->fitToWidth(); });
    connect(actGanz, &QAction::triggered, this, [this] { ppvVorschau->fitInView(); });
    connect(actSchliessen, &QAction::triggered, this, &QDialog::reject);
    connect(tvGliederung, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* eintrag) { geheZuSeite(eintrag->data(0, Qt::UserRole).toInt()); });
    // Translation runs before the title is set, so the window title ends up as the report's
    // heading, not the title set above.
    FormUebersetzen(this, kSection);
    setWindowTitle(report.Kopfzeile());
}

void TWiegelisteVorschau::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A whole page at first, at the start of the list; the window's final size is known only now.
    ppvVorschau->fitInView();
    // Also refreshes the page counter.
    geheZuSeite(1);
}

void TWiegelisteVorschau::geheZuSeite(int seite) {
    ppvVorschau->setCurrentPage(seite);
    seiteAnzeigen();
}

TWiegelisteVorschau::~TWiegelisteVorschau() = default;

// standardIcon is an int holding a QStyle::StandardPixmap; the action is parented to the dialog,
// which owns and deletes it.
QAction* TWiegelisteVorschau::aktion(const char* name, const QString& text, int standardIcon) {
    auto* a =
        new QAction(style()->standardIcon(static_cast<QStyle::StandardPixmap>(standardIcon)), text, this);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// E.g. page 3 of 12 shows " 3 / 12 "; the spaces pad the label inside the tool bar.
void TWiegelisteVorschau::seiteAnzeigen() {
    lblSeite->setText(
        QStringLiteral(" %1 / %2 ").arg(ppvVorschau->currentPage()).arg(ppvVorschau->pageCount()));
}

void TWiegelisteVorschau::Drucken() {
    // A fresh printer per print job keeps the dialog's choices, such as printer and page range,
    // away from the preview's printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_report.Titel());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        m_report.drucken(printer);
}

void TWiegelisteVorschau::PdfExportieren() {
    const QString vorschlag = m_report.StandardExportDatei();
    // The seam, when set, gets the proposed path instead of the dialog; an empty answer from
    // either means cancelled and nothing is written.
    const QString datei = dateiWahl() ? dateiWahl()(vorschlag)
                                      : QFileDialog::getSaveFileName(this, m_report.Titel(), vorschlag,
                                                                     QStringLiteral("PDF (*.pdf)"));
    if (datei.isEmpty())
        return;
    QString fehler;
    // A failure is reported in a warning box with the file name and the reason from pdfSchreiben;
    // the preview stays open.
    if (!m_report.pdfSchreiben(datei, &fehler))
        ZeigeWarnung(MitWerten(Uebersetze(kSection, QStringLiteral("DateiFehler"),
                                          QStringLiteral("Die Datei %s kann nicht geschrieben werden: %s")),
                               {datei, fehler}),
                     0);
}
