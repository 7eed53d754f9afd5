/*
 * Builds the weigh list report. oeffnen reads the tournament and the list's rows, fetches every
 * translated label once, defines the five bands, and hands the row count and group key to
 * BandReport, which lays out the pages. The band painters only read the fields stored here, so the
 * preview, drucken and pdfSchreiben all paint the same laid-out pages. Rows are grouped by equal
 * GKAGPK values: each group starts its own page, headed by its age group and weight. schliessen
 * drops the rows and leaves a layout with only the no-data page.
 */
#include "reports/RptWiegelisteForm.h"

#include "app/Texts.h"
#include "data/Helpers.h"
#include "data/Settings.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "platform/Clock.h"
#include "reports/WiegelisteVorschau.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
const QString kReports = QStringLiteral("Reports");
const QString kStandard = QStringLiteral("Standard");

// Translated report text, with the given default when no translation exists.
QString reportText(const QString& section, const QString& key, const QString& standard) {
    return UebersetzeTurnier(section, key, standard);
}
QString reportText(const QString& key) {
    // Shorthand for the Reports section, using the key as its own default text.
    return reportText(kReports, key, key);
}

// All report text uses this face. Sizes are in points, so they hold on printer, PDF and preview
// alike.
QFont schrift(double punkte, bool fett = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(punkte);
    font.setBold(fett);
    return font;
}

// Band heights and column positions (millimetres from the left margin).
constexpr double kSeitenkopfHoehe = 7.0;
// With these heights and 5 mm top and bottom margins, the footer starts at 297 − 5 − 11 = 281 mm.
// A group's first page then fits (281 − 12 − 37) / 6.6 ≈ 35.2, so 35 rows, and each later page
// (281 − 12) / 6.6 ≈ 40.8, so 40 rows.
constexpr double kGruppenkopfHoehe = 37.0;
constexpr double kDetailHoehe = 6.6;
constexpr double kSeitenfussHoehe = 11.0;
struct Spalte {
    double x, breite;
    int ausrichtung;
};
// The columns end at 166 + 24 = 190 mm, the usable width of 210 mm less the 15 and 5 mm side
// margins, so the last column is flush with the right margin.
constexpr Spalte kName{0, 63, Qt::AlignLeft};
constexpr Spalte kVerein{65, 62, Qt::AlignLeft};
constexpr Spalte kJahrgang{130, 8, Qt::AlignLeft};
constexpr Spalte kGewogen{142, 22, Qt::AlignHCenter};
constexpr Spalte kKuerzel{166, 24, Qt::AlignRight};
// Fill colour for every second row within a group.
const QColor kSchattierung(0xE6, 0xE6, 0xE6);
} // namespace

TrptWiegelisteForm::TrptWiegelisteForm(Tdm1& dm, TdmTurnier& turnier, const tSettings* settings,
                                       QObject* parent)
    : QObject(parent), m_dm(dm), m_turnier(turnier), m_settings(settings) {
    setObjectName(QStringLiteral("rptWiegelisteForm"));
    // Left 15, right 5, top 5 and bottom 5 mm, set before any layout reads them.
    m_report.setRaender(15, 5, 5, 5);
}

TrptWiegelisteForm::~TrptWiegelisteForm() = default;

QString TrptWiegelisteForm::TeilnehmerzahlText(int anzahl) {
    // Exactly one entry takes the singular label. Any other count, 0 included, takes the plural
    // text, whose default is the same word.
    if (anzahl == 1)
        return QStringLiteral("1 ") + reportText(QStringLiteral("Teilnehmer"));
    return QString::number(anzahl) + QLatin1Char(' ') +
           reportText(kReports, QStringLiteral("Teilnehmerpl"), QStringLiteral("Teilnehmer"));
}

QSizeF TrptWiegelisteForm::LogoGroesseMm(const QSize& pixel) {
    // Integer division drops the fraction and the +1 rounds up: a right() of 507 gives 50700 / 254
    // = 199, then 200.
    const QRect passend = LogoRechteck(QRect(QPoint(0, 0), pixel));
    return QSizeF(passend.right() * 100 / 254 + 1, passend.bottom() * 100 / 254 + 1);
}

void TrptWiegelisteForm::oeffnen(const WiegelisteParameter& parameter) {
    // A printed list carries the tournament as it is now, also when it was renamed since the start.
    m_turnier.Refresh();
    // The rows must stay alive as long as the layout, because the group-key callback reads m_daten
    // whenever setDaten lays out again.
    m_daten = WiegelisteLesen(m_dm, parameter);
    // Taken once, so every page's footer shows the same time.
    m_druckzeit = Clock::now();
    // Zeigealle 1 means every entry; any other value means only the unweighed ones. The title also
    // names the default PDF file.
    m_titel = parameter.Zeigealle == 1 ? reportText(QStringLiteral("Wiegeliste"))
                                       : reportText(QStringLiteral("Nicht gewogene Teilnehmer"));
    m_kopfzeile = m_turnier.ReportKopfzeile(m_titel);
    m_lblName = reportText(QStringLiteral("Name"));
    m_lblJahrgang = reportText(QStringLiteral("JG"));
    m_lblGewogen = reportText(QStringLiteral("gewogen"));
    const QString verbandEbene = m_turnier.TurnierVerbandEbeneName();
    const QString kuerzelEbene = m_turnier.TurnierKuerzelEbeneName();
    // Column labels follow the tournament's level names, with each name serving as its own
    // default.
    m_lblAusgeschrieben = reportText(kStandard, verbandEbene, verbandEbene);
    m_lblKuerzel = reportText(kStandard, kuerzelEbene, kuerzelEbene);
    m_seiteText = reportText(kStandard, QStringLiteral("Seite"), QStringLiteral("Seite"));
    m_standText = reportText(kStandard, QStringLiteral("Stand"), QStringLiteral("Stand"));
    m_keineDatenText =
        reportText(kReports, QStringLiteral("KeineDaten"), QStringLiteral("Keine Teilnehmer."));
    // No settings, or the option switched off, leaves a null image, and the group header then
    // gives its texts the full width.
    m_logo = m_settings && m_settings->DBUseLogoInWiegeliste ? m_settings->BmpLogo : QImage();
    // Must come before setDaten, because the layout reads the band heights set here.
    baendeEinrichten();
    // The column index is looked up once, not per row. The callback converts the value to a 64-bit
    // group key.
    const int gkagpk = m_daten.columnIndex(QStringLiteral("GKAGPK"));
    m_report.setDaten(m_daten.rowCount(),
                      [this, gkagpk](int zeile) { return m_daten.rowValues(zeile).at(gkagpk).toLongLong(); });
}

void TrptWiegelisteForm::schliessen() {
    m_daten = ResultSet();
    // The empty function is never called for zero rows, and the layout becomes one page with the
    // no-data band.
    m_report.setDaten(0, {});
}

QString TrptWiegelisteForm::StandardExportDatei() const {
    // The documents folder plus the current title, so the file name follows the list type and the
    // language.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(m_titel + QStringLiteral(".pdf"));
}

QString TrptWiegelisteForm::gruppenTitel(int gruppe) const {
    const int zeile = m_report.gruppen().at(gruppe).ersteZeile;
    // Same text as the second line of the group header.
    return wert(zeile, QStringLiteral("Altersgruppe")) + QLatin1Char(' ') +
           wert(zeile, QStringLiteral("Gewicht"));
}

void TrptWiegelisteForm::baendeEinrichten() {
    using F = BandReport::Flaeche;
    using K = BandReport::Kontext;
    // The painters capture this and read the stored texts at paint time, so the form must outlive
    // any painting.
    m_report.setSeitenkopf({kSeitenkopfHoehe, [this](const F& f, const QRectF& b, const K&) {
                                f.painter().setFont(schrift(9));
                                f.text(b.x(), b.y() + 0.5, b.width(), 5, m_kopfzeile,
                                       Qt::AlignLeft | Qt::AlignVCenter);
                                // A thin rule at 6.2 mm closes the 7 mm header band below its 5 mm
                                // text line.
                                f.linie(b.left(), b.right(), b.y() + 6.2, 0.5);
                            }});

    m_report.setGruppenkopf(
        {kGruppenkopfHoehe, [this](const F& f, const QRectF& b, const K& k) {
             QPainter& p = f.painter();
             double textBreite = b.width();
             if (!m_logo.isNull()) {
                 // The logo keeps its right edge at the page's right margin, whatever its size.
                 const QSizeF mm = LogoGroesseMm(m_logo.size());
                 p.drawImage(f.rect(b.right() - mm.width(), b.y() + 1, mm.width(), mm.height()), m_logo);
                 // The texts stop 2 mm before the logo, so elision ends before they reach it.
                 textBreite -= mm.width() + 2;
             }
             p.setFont(schrift(16, true));
             f.text(b.x(), b.y() + 1, textBreite, 8, m_titel, Qt::AlignLeft | Qt::AlignVCenter);
             p.setFont(schrift(14, true));
             // Age group and weight are read from k.zeile, the group's first row.
             f.text(b.x(), b.y() + 10, textBreite, 7,
                    wert(k.zeile, QStringLiteral("Altersgruppe")) + QLatin1Char(' ') +
                        wert(k.zeile, QStringLiteral("Gewicht")),
                    Qt::AlignLeft | Qt::AlignVCenter);
             p.setFont(schrift(11));
             f.text(b.x(), b.y() + 18, textBreite, 6, TeilnehmerzahlText(k.gruppenZeilen),
                    Qt::AlignLeft | Qt::AlignVCenter);
             p.setFont(schrift(9, true));
             // Column heads sit bottom-aligned from 29 to 34 mm, just above the 2 pt rule at 35 mm
             // inside the 37 mm band.
             const auto kopf = [&](const Spalte& s, const QString& text) {
                 f.text(b.x() + s.x, b.y() + 29, s.breite, 5, text, s.ausrichtung | Qt::AlignBottom);
             };
             kopf(kName, m_lblName);
             kopf(kVerein, m_lblAusgeschrieben);
             kopf(kJahrgang, m_lblJahrgang);
             kopf(kGewogen, m_lblGewogen);
             kopf(kKuerzel, m_lblKuerzel);
             f.linie(b.left(), b.right(), b.y() + 35, 2);
         }});

    m_report.setDetail({kDetailHoehe, [this](const F& f, const QRectF& b, const K& k) {
                            // The count restarts in each group, so every group's first row is
                            // unshaded.
                            if (k.zeileInGruppe % 2 == 1)
                                f.flaeche(b.x(), b.y(), b.width(), b.height(), kSchattierung);
                            f.painter().setFont(schrift(9));
                            // Each field is elided at its column's width, so a long name or club
                            // stops at its column's edge.
                            const auto feld = [&](const Spalte& s, const QString& spalte) {
                                f.text(b.x() + s.x, b.y(), s.breite, b.height(), wert(k.zeile, spalte),
                                       s.ausrichtung | Qt::AlignVCenter);
                            };
                            feld(kName, QStringLiteral("NAMEVORNAME"));
                            feld(kVerein, QStringLiteral("Verein"));
                            feld(kJahrgang, QStringLiteral("Geburtsjahr"));
                            feld(kGewogen, QStringLiteral("gewogen"));
                            feld(kKuerzel, QStringLiteral("Kuerzel"));
                        }});

    m_report.setSeitenfuss({kSeitenfussHoehe, [this](const F& f, const QRectF& b, const K& k) {
                                f.linie(b.left(), b.right(), b.y() + 1.5, 0.5);
                                f.painter().setFont(schrift(8));
                                f.text(b.x(), b.y() + 3, 80, 5,
                                       m_seiteText + QStringLiteral(": ") + QString::number(k.seite),
                                       Qt::AlignLeft | Qt::AlignVCenter);
                                // The print time is right-aligned in a 100 mm box ending at the
                                // right margin; the page number stays at the left.
                                f.text(b.right() - 100, b.y() + 3, 100, 5,
                                       m_standText + QStringLiteral(": ") +
                                           m_druckzeit.toString(QStringLiteral("dd.MM.yyyy hh:mm")),
                                       Qt::AlignRight | Qt::AlignVCenter);
                            }});

    // A 20 mm band, placed under the page header only when the list is empty.
    m_report.setKeineDaten({20, [this](const F& f, const QRectF& b, const K&) {
                                f.painter().setFont(schrift(12));
                                f.text(b.x(), b.y() + 10, b.width(), 8,
                                       m_titel + QStringLiteral(": ") + m_keineDatenText, Qt::AlignLeft);
                            }});
}

bool TrptWiegelisteForm::pdfSchreiben(const QString& datei, QString* fehler) const {
    // Written beside the target and renamed at the end: a failed export never leaves half a file or
    // destroys the list exported before.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly)) {
        if (fehler)
            *fehler = ziel.errorString();
        return false;
    }
    {
        // The writer sits in its own block, so its destruction finishes the PDF before commit
        // renames the file.
        QPdfWriter writer(&ziel);
        writer.setTitle(m_kopfzeile);
        writer.setCreator(QStringLiteral("Randolin 6 Wiegemodul"));
        // At 600 dpi, zeichnen derives about 23.6 pixels per millimetre.
        writer.setResolution(600);
        BandReport::seiteEinrichten(writer);
        m_report.zeichnen(writer);
    }
    // A failed write or rename leaves any earlier file as it was. fehler is optional and receives
    // the reason.
    if (!ziel.commit()) {
        if (fehler)
            *fehler = ziel.errorString();
        return false;
    }
    return true;
}

void TrptWiegelisteForm::drucken(QPrinter& printer) const {
    // Full-page mode puts the painter's origin at the paper's corner, which the band positions
    // assume.
    printer.setFullPage(true);
    printer.setDocName(m_titel);
    BandReport::seiteEinrichten(printer);
    m_report.zeichnen(printer);
}

void TrptWiegelisteForm::vorschau(QWidget* parent) {
    // Runs modally and paints from this form, which must stay alive until exec returns.
    TWiegelisteVorschau fenster(*this, parent);
    // Maximised by state, not by showMaximized(): a dialog already visible would not become modal.
    fenster.setWindowState(fenster.windowState() | Qt::WindowMaximized);
    fenster.exec();
}
