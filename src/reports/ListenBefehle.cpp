/*
 * Connects the weigh lists to the main window. ListenBefehle holds two callbacks, the age-group
 * selection and the report, and DruckeListe runs them in turn while the window is disabled.
 * Wiegefortschritt counts weighed and total entries with one query and shows the result in the
 * status bar, recounting on each reload signal of the participant module. ListenBefehleVerdrahten
 * builds both objects with the real dialog and report, as children of the window, so the window
 * deletes them.
 */
#include "reports/ListenBefehle.h"

#include "app/FeatureCommands.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Tdm1.h"
#include "model/Tdmtn.h"
#include "reports/AltersgruppenAuswahlForm.h"
#include "reports/RptWiegelisteForm.h"

#include <QLabel>
#include <QMainWindow>
#include <QScopeGuard>
#include <QStatusBar>

namespace {
// Help context handed to the age-group selection for its F1 key.
constexpr int kHilfeAuswahl = 7030;
}

ListenBefehle::ListenBefehle(QWidget& hauptfenster, AltersgruppenAuswahl auswahl, WiegelisteDrucken drucken)
    : QObject(&hauptfenster), m_hauptfenster(hauptfenster), m_auswahl(std::move(auswahl)),
      m_drucken(std::move(drucken)) {
    setObjectName(QStringLiteral("ListenBefehle"));
    // Both actions share DruckeListe and differ only in zeigeAlle. -1 lets the selection decide
    // the age group and takes every weight class.
    FeatureCommands::claim(hauptfenster, QStringLiteral("actWiegeliste"),
                           [this] { DruckeListe(true, -1, -1); });
    FeatureCommands::claim(hauptfenster, QStringLiteral("actUebersichtNichtgewogeneTeilnehmer"),
                           [this] { DruckeListe(false, -1, -1); });
}

void ListenBefehle::DruckeListe(bool zeigeAlle, int altersgruppePK, int gewichtsklassePK) {
    m_hauptfenster.setEnabled(false);
    // Enabled again however the selection or the report ends.
    const auto wieder = qScopeGuard([this] { m_hauptfenster.setEnabled(true); });
    // A weight class key k becomes the range k to k. No key gives the range 0 to 99999.
    const int minGK = gewichtsklassePK >= 0 ? gewichtsklassePK : 0;
    const int maxGK = gewichtsklassePK >= 0 ? gewichtsklassePK : 99999;
    // Starts at 0, so an age group given by the caller is printed alone without asking.
    int ausgabe = 0;
    int altersgruppe = altersgruppePK;
    if (altersgruppePK < 0 && !m_auswahl(kHilfeAuswahl, ausgabe, altersgruppe))
        return;
    // Output 0 prints the one age group within the weight-class range. Output 1 prints every age
    // group and every weight class, leaving gewichtsklassePK aside.
    if (ausgabe == 0)
        m_drucken(altersgruppe, altersgruppe, minGK, maxGK, zeigeAlle);
    else
        m_drucken(0, 99999, 0, 99999, zeigeAlle);
}

void WiegelisteZeigen(Tdm1& dm, TdmTurnier& turnier, const tSettings* settings,
                      const WiegelisteParameter& parameter, QWidget* parent) {
    TrptWiegelisteForm report(dm, turnier, settings);
    report.oeffnen(parameter);
    // An empty list is announced, but the preview still opens and shows the report's no-data page.
    if (report.queWiegeliste().isEmpty())
        ZeigeInformation(UebersetzeTurnier(QStringLiteral("Reports"), QStringLiteral("KeineDaten"),
                                           QStringLiteral("Keine Teilnehmer.")),
                         0);
    report.vorschau(parent);
}

Wiegefortschritt::Wiegefortschritt(QWidget& hauptfenster, Tdm1& dm, Tdmtn& tdmtn,
                                   AltersgruppenQuelle altersgruppen)
    : QObject(&hauptfenster), m_dm(dm), m_altersgruppen(std::move(altersgruppen)) {
    setObjectName(QStringLiteral("Wiegefortschritt"));
    m_anzeige = new QLabel(&hauptfenster);
    m_anzeige->setObjectName(QStringLiteral("lblWiegefortschritt"));
    // The label joins the status bar only on a QMainWindow. On another widget it stays an unplaced
    // child.
    if (auto* fenster = qobject_cast<QMainWindow*>(&hauptfenster))
        fenster->statusBar()->addPermanentWidget(m_anzeige);
    // Each reload of the participant list recounts, so the line follows every weighing that
    // reloads the list.
    connect(&tdmtn, &Tdmtn::queTNGeladen, this, &Wiegefortschritt::aktualisieren);
}

Wiegefortschritt::Stand Wiegefortschritt::Zaehlen(Tdm1& dm, const QList<int>& altersgruppen) {
    QString filter;
    // The keys are formatted from integers, so the IN list holds only digits and commas. An empty
    // list adds no filter and counts every age group.
    if (!altersgruppen.isEmpty()) {
        QStringList schluessel;
        for (int pk : altersgruppen)
            schluessel << QString::number(pk);
        filter = QStringLiteral(" and T.AltersgruppePK in (") + schluessel.join(QLatin1Char(',')) +
                 QLatin1Char(')');
    }
    // The entries the weigh list prints: each in an existing weight class of an existing age group.
    const auto zahlen = dm.DBNewQuery(Tdm1::SqlZeilen({
        QStringLiteral(
            "select count(*) as Gesamt, sum(case when T.gewogen = 'x' then 1 else 0 end) as Gewogen"),
        QStringLiteral("from Teilnehmer as T, AktGewichtsklasse as AG, AktAltersgruppe as AA"),
        QStringLiteral(
            "where T.GewichtsklassePK = AG.GewichtsklassePK and T.AltersgruppePK = AG.AltersgruppePK"),
        QStringLiteral("and AG.AltersgruppePK = AA.AltersgruppePK and T.TeilnehmerPK > 0") + filter,
    }));
    // Gewogen counts the matching entries marked 'x' in gewogen, and Gesamt counts all matching
    // entries.
    return Stand{zahlen->asInteger(QStringLiteral("Gewogen")), zahlen->asInteger(QStringLiteral("Gesamt"))};
}

QString Wiegefortschritt::Text(const Stand& stand) {
    // Integer division truncates, so 2 of 3 gives 66. With no entries the result is 0 instead of a
    // division by zero.
    const int prozent = stand.gesamt > 0 ? stand.gewogen * 100 / stand.gesamt : 0;
    return MitWerten(
        Uebersetze(QStringLiteral("Wiegefortschritt"), QStringLiteral("Text"),
                   QStringLiteral("Gewogen: %s von %s (%s %)")),
        {QString::number(stand.gewogen), QString::number(stand.gesamt), QString::number(prozent)});
}

void Wiegefortschritt::aktualisieren() {
    try {
        m_anzeige->setText(Text(Zaehlen(m_dm, m_altersgruppen ? m_altersgruppen() : QList<int>())));
    } catch (const DbError&) {
        // The line is a convenience: a failed count leaves it empty, the list shows the real error.
        m_anzeige->clear();
    }
}

ListenBefehle& ListenBefehleVerdrahten(QWidget& hauptfenster, Tdm1& dm, TdmTurnier& turnier, Tdmtn& tdmtn,
                                       const tSettings* settings,
                                       Wiegefortschritt::AltersgruppenQuelle altersgruppen) {
    // The callbacks hold references to dm, turnier and the window, so dm and turnier must outlive
    // the window that owns the commands.
    auto* befehle = new ListenBefehle(
        hauptfenster,
        [&dm, &hauptfenster](int hilfeKontext, int& ausgabe, int& altersgruppePK) {
            return AltersgruppenAuswahlAusfuehren(dm, hilfeKontext, &hauptfenster, ausgabe, altersgruppePK);
        },
        [&dm, &turnier, settings, &hauptfenster](int minAG, int maxAG, int minGK, int maxGK, bool zeigeAlle) {
            // zeigeAlle becomes Zeigealle 1 (every entry) or 0, which the report uses to choose
            // its title.
            WiegelisteZeigen(dm, turnier, settings,
                             WiegelisteParameter{minAG, maxAG, minGK, maxGK, zeigeAlle ? 1 : 0},
                             &hauptfenster);
        });
    auto* fortschritt = new Wiegefortschritt(hauptfenster, dm, tdmtn, std::move(altersgruppen));
    // Counted once here, so the line is filled before the first reload signal arrives.
    fortschritt->aktualisieren();
    return *befehle;
}
