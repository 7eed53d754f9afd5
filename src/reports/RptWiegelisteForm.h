#pragma once

#include "data/ResultSet.h"
#include "reports/BandReport.h"
#include "reports/WiegelisteAbfrage.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QSizeF>
#include <QString>

class QPrinter;
class QWidget;
class Tdm1;
class TdmTurnier;
class tSettings;

// The weigh list and the list of participants not yet weighed: one report, run with the parameters of
// the list type. It reads the report query, prepares its texts in the tournament's language and paints
// the same pages into the preview, onto a printer and into a PDF file.
class TrptWiegelisteForm : public QObject {
    Q_OBJECT
public:
    // settings may be null (no logo).
    TrptWiegelisteForm(Tdm1& dm, TdmTurnier& turnier, const tSettings* settings, QObject* parent = nullptr);
    ~TrptWiegelisteForm() override;

    // Runs the query and prepares title, heading, column texts, logo and pages. Throws DbError.
    void oeffnen(const WiegelisteParameter& parameter);
    void schliessen();

    QString Titel() const { return m_titel; }
    QString Kopfzeile() const { return m_kopfzeile; }
    // The documents folder, the title and ".pdf".
    QString StandardExportDatei() const;
    const ResultSet& queWiegeliste() const { return m_daten; }
    const BandReport& report() const { return m_report; }
    int seitenzahl() const { return m_report.seitenzahl(); }
    // One outline entry per group: age group and weight class.
    QString gruppenTitel(int gruppe) const;

    // Writes the pages as a PDF file; false and the reason when the file cannot be written.
    bool pdfSchreiben(const QString& datei, QString* fehler = nullptr) const;
    // Paints the pages on a printer (also the preview's printer).
    void drucken(QPrinter& printer) const;
    // Shows the preview window, maximised and modal; printing and PDF export start there.
    void vorschau(QWidget* parent);

    // "1 Teilnehmer" / "n Teilnehmer" in the tournament's language.
    static QString TeilnehmerzahlText(int anzahl);
    // The logo's printed size: fitted into 120 x 50 pixels, then about 254 pixels to 100 mm.
    static QSizeF LogoGroesseMm(const QSize& pixel);

    // The date and time printed in the footer (the moment the report was opened).
    QDateTime druckzeit() const { return m_druckzeit; }

private:
    void baendeEinrichten();
    QString wert(int zeile, const QString& spalte) const { return m_daten.value(zeile, spalte).toString(); }

    Tdm1& m_dm;
    TdmTurnier& m_turnier;
    const tSettings* m_settings;
    ResultSet m_daten;
    BandReport m_report;
    QString m_titel, m_kopfzeile;
    QString m_lblName, m_lblAusgeschrieben, m_lblJahrgang, m_lblKuerzel, m_lblGewogen;
    QString m_seiteText, m_standText, m_keineDatenText;
    QImage m_logo;
    QDateTime m_druckzeit;
};
