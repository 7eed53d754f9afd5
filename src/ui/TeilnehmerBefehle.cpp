/*
 * Runs the three participant commands of the main window (new, edit, delete) against the
 * participant module's list cursor, the coordination locks and the participant store. Edit and
 * delete both start with personDerZeile, which reads the four keys of the current row, checks that
 * the participant was not deleted meanwhile, re-reads the list and confirms the cursor is still on
 * the same participant. Only then is the lock taken and the work done. After a successful dialog
 * or deletion the list view is refreshed with the key it should land on.
 * TeilnehmerBefehleVerdrahten creates the object under the main window and binds it to the
 * window's three action names.
 */
#include "ui/TeilnehmerBefehle.h"

#include "ui/VereinDetailForm.h"

#include "app/FeatureCommands.h"
#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Koordination.h"
#include "data/Sperren.h"
#include "data/TdmTurnier.h"
#include "model/Tdmtn.h"
#include "model/TeilnehmerSpeicher.h"

#include <QWidget>

namespace {
// Help context passed to both the status warning and the delete question below.
constexpr int kHilfeLoeschen = 7150;

// Looks up a key of the Standard section with the key itself as the default text, so the warning
// can name the kind of entry.
QString art(const QString& schluessel) {
    return Uebersetze(QStringLiteral("Standard"), schluessel, schluessel);
}

// The club editor the participant editor opens from its club buttons. The participant editor takes the
// club locks itself, so it calls the editor's entries without locks.
VereinEditor vereinEditorDerStation() {
    // The first entry creates a club, the second edits an existing one; both run in the
    // process-wide environment of VereinEditorUmgebung.
    return {[](tVerein& verein, QWidget* parent) {
                return VereinNeuAusfuehren(VereinEditorUmgebung::prozess(), verein, nullptr, parent);
            },
            [](tVerein& verein, QWidget* parent) {
                return VereinBearbeitenAusfuehren(VereinEditorUmgebung::prozess(), verein, parent);
            }};
}
} // namespace

TeilnehmerBefehle::TeilnehmerBefehle(QWidget& hauptfenster, TeilnehmerListeAnsicht& liste, Tdmtn& tn,
                                     TdmTurnier& turnier, Koordination& koordination, QObject* parent)
    : QObject(parent), m_hauptfenster(hauptfenster), m_liste(liste), m_tn(tn), m_turnier(turnier),
      m_koordination(koordination), m_vereinEditor(vereinEditorDerStation()) {}

TNBearbeitenUmgebung TeilnehmerBefehle::umgebung() {
    // Built fresh for each dialog from the module, tournament, coordination, m_zuletzt and the
    // club editor held by this object.
    return {m_tn.dm(), m_turnier, m_koordination, m_zuletzt, m_vereinEditor};
}

bool TeilnehmerBefehle::personDerZeile(Person& person) {
    // Nothing to act on when the list is empty or the cursor stands past its end.
    if (!m_tn.ListeHatEintraege() || m_tn.queTN().eof())
        return false;
    const ResultSet& zeile = m_tn.queTN();
    // The keys are taken before the re-read below, which can move the cursor; the final check
    // compares against this teilnehmerPK.
    person = {zeile.asInteger(QStringLiteral("GKTNPK")), zeile.asInteger(QStringLiteral("AllkategorieTNPK")),
              zeile.asInteger(QStringLiteral("KataTNPK")), zeile.asInteger(QStringLiteral("TeilnehmerPK"))};
    if (m_liste.TeilnehmerGeloeschtPruefen(person.teilnehmerPK))
        return false;
    // The re-read picks up changes from other workstations, and the controls follow the new row
    // count.
    m_tn.queTNRequery();
    m_liste.AktualisiereBedienelemente(m_tn.ListeHatEintraege());
    // Hidden meanwhile (weighed elsewhere while weighed entries are not shown): the decisions that follow
    // must not be taken on another row's values.
    return m_tn.ListeHatEintraege() && m_tn.aktuellerTeilnehmerPK() == person.teilnehmerPK;
}

void TeilnehmerBefehle::NeuerTeilnehmer() {
    // Without the entry lock nothing happens.
    TeilnehmerErfassungSperre sperre(m_koordination);
    if (!sperre.sperren())
        return;
    // key goes to the dialog by reference; on success the list refresh lands on the value it then
    // holds.
    int key = -1;
    auto u = umgebung();
    if (TNBearbeitenAusfuehren(key, u, &m_hauptfenster))
        m_liste.AktualisiereTabellenEintraege(key);
}

void TeilnehmerBefehle::BearbeiteTeilnehmer() {
    Person p;
    if (!personDerZeile(p))
        return;
    const auto [g, a, k, pk] = p;
    // The lock covers all three entry keys of the person; the name from the row is passed along
    // with them.
    TeilnehmerSperre sperre(m_koordination, g, a, k, m_tn.queTN().asString(QStringLiteral("Name")));
    if (!sperre.sperren())
        return;
    // The weighed question comes only after the lock is held, and only when the row's Gewogen
    // field is "x".
    if (m_tn.queTN().asString(QStringLiteral("Gewogen")) == QLatin1String("x") &&
        !FrageBestaetigung(
            MsgText(20014, QStringLiteral("Der Teilnehmer wurde bereits gewogen, wollen Sie ihn "
                                          "trotzdem bearbeiten ?"))))
        return;
    int key = pk;
    auto u = umgebung();
    if (TNBearbeitenAusfuehren(key, u, &m_hauptfenster)) {
        // The search box is cleared first: its text change runs the search, which after the
        // refresh could move the cursor off pk.
        m_liste.SuchfeldLeeren();
        m_liste.AktualisiereTabellenEintraege(pk);
    }
}

void TeilnehmerBefehle::LoescheTeilnehmer() {
    Person p;
    if (!personDerZeile(p))
        return;
    const auto [g, a, k, pk] = p;
    const QString name = m_tn.queTN().asString(QStringLiteral("Vorname")) + QLatin1Char(' ') +
                         m_tn.queTN().asString(QStringLiteral("Nachname"));
    TeilnehmerSperre sperre(m_koordination, g, a, k, name);
    if (!sperre.sperren())
        return;

    // Every entry of the person with its class status, read fresh from the database rather than
    // from the list.
    const ResultSet eintraege =
        TeilnehmerSpeicher::queAlleTeilnehmerfuer1EintragmitGKStatus(m_tn.dm(), g, a, k);
    bool gewogen = false;
    for (int r = 0; r < eintraege.rowCount(); ++r) {
        const int status = eintraege.value(r, QStringLiteral("GKStatus")).toInt();
        const QString statusText =
            Uebersetze(QStringLiteral("DefStatus"), QString::number(status), QStringLiteral("Status"));
        // A status from 2 to 4 blocks the deletion. The entry's key is matched against g, a and k
        // to name its kind; for example, if the entry with key k has status 3, the warning names
        // Kata.
        if (status >= 2 && status <= 4) {
            const int eintrag = eintraege.value(r, QStringLiteral("TeilnehmerPK")).toInt();
            const std::pair<int, QString> arten[] = {{g, QStringLiteral("Gewichtsklasse")},
                                                     {a, QStringLiteral("Allkategorie")},
                                                     {k, QStringLiteral("Kata")}};
            for (const auto& [key, schluessel] : arten)
                if (key == eintrag) {
                    const QString wort = art(schluessel);
                    ZeigeWarnung(
                        MitWerten(
                            MsgText(10041,
                                    QStringLiteral("%s kann nicht gelöscht werden, da sich die %s im Status "
                                                   "%s befindet. Zum Löschen müssen Sie den Status der "
                                                   "Gewichtsklasse zurücksetzen und damit alle bisherigen "
                                                   "Ergebnisse der Gewichtsklasse verwerfen.")),
                            {name, wort, statusText, wort, wort}),
                        kHilfeLoeschen);
                }
            // Leaves after the first blocked row, without asking and without deleting.
            return;
        }
        // Weighed marks are collected only from rows that did not block the deletion.
        if (eintraege.value(r, QStringLiteral("Gewogen")).toString() == QLatin1String("x"))
            gewogen = true;
    }
    const QString frage =
        gewogen ? MsgText(20016,
                          QStringLiteral("Der Teilnehmer %s wurde bereits gewogen. Wollen Sie ihn trotzdem "
                                         "löschen?"))
                : MsgText(20017, QStringLiteral("Wollen Sie den Teilnehmer %s löschen?"));
    // Anything other than OK cancels the deletion.
    if (ZWMessageDlg(MitWerten(frage, {name}), mtConfirmation, mbOK | mbCancel, kHilfeLoeschen) != mrOk)
        return;
    try {
        // Only TeilnehmerLoeschFehler is caught here; the key shown in the warning comes from the
        // exception.
        TeilnehmerSpeicher::PersonLoeschen(m_tn.dm(), g, a, k);
    } catch (const TeilnehmerLoeschFehler& e) {
        // Rolled back: the person is complete as before.
        ZeigeWarnung(
            MsgText(10108, QStringLiteral("Der Teilnehmer mit den Schlüssel %d konnte nicht gelöscht werden"))
                .replace(QStringLiteral("%d"), QString::number(e.teilnehmerPK())));
        // The list is re-read and lands on the same participant again.
        m_liste.AktualisiereTabellenEintraege(pk);
        return;
    }
    m_liste.SuchfeldLeeren();
    // After the deletion the list no longer contains pk, so the cursor is checked again below.
    m_tn.queTNRequery();
    // The deleted row cannot be reached again: the cursor goes to the last row.
    if (m_tn.aktuellerTeilnehmerPK() != pk || !m_tn.ListeHatEintraege())
        m_tn.setAktuelleZeile(qMax(0, m_tn.queTN().rowCount() - 1));
    // The controls follow a list that may now be empty.
    m_liste.AktualisiereBedienelemente(m_tn.ListeHatEintraege());
}

TeilnehmerBefehle* TeilnehmerBefehleVerdrahten(QWidget& hauptfenster, TeilnehmerListeAnsicht& liste,
                                               Tdmtn& tn, TdmTurnier& turnier, Koordination& koordination) {
    // Parented to the main window, so the window deletes it; the lambdas below hold the raw
    // pointer for as long as the window lives.
    auto* befehle = new TeilnehmerBefehle(hauptfenster, liste, tn, turnier, koordination, &hauptfenster);
    FeatureCommands::claim(hauptfenster, QStringLiteral("actTeilnehmerNeu"),
                           [befehle] { befehle->NeuerTeilnehmer(); });
    FeatureCommands::claim(hauptfenster, QStringLiteral("actTeilnehmerBearbeiten"),
                           [befehle] { befehle->BearbeiteTeilnehmer(); });
    FeatureCommands::claim(hauptfenster, QStringLiteral("actTeilnehmerLoeschen"),
                           [befehle] { befehle->LoescheTeilnehmer(); });
    return befehle;
}
