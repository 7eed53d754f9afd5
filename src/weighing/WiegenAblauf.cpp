#include "weighing/WiegenAblauf.h"

#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Koordination.h"
#include "data/ResultSet.h"
#include "data/Sperren.h"
#include "data/Tdm1.h"
#include "model/Altersgruppe.h"
#include "model/Gewichtsklasse.h"
#include "model/Tdmtn.h"
#include "model/Teilnehmer.h"
#include "model/Waagenstatus.h"
#include "weighing/SystemwaagenDialog.h"
#include "weighing/WiegenForm.h"
#include "weighing/WiegenPoolsystemForm.h"
#include "weighing/Wiegeregeln.h"

#include <QWidget>

using namespace Wiegeregeln;

namespace {
const QString kGewogenSpalte = QStringLiteral("gewogen");
constexpr int kHilfeZuruecknehmen = 73;

QString personName(const QString& vorname, const QString& nachname) {
    return vorname + QLatin1Char(' ') + nachname;
}
} // namespace

struct WiegenAblauf::Eintrag {
    int teilnehmerPK = 0;
    int gkTNPK = -1;
    int allkategorieTNPK = -1;
    int kataTNPK = -1;
    QString gewogen;
    QString name; // "Vorname Nachname" for every message
    QString verein;
    QString gewicht; // class name
    int gewichtKleinerKg = 0;
    int gewichtGroesserKg = 0;
    int toleranz = 0;
    int gewichtAnWaageAendern = 0;
    int altersgruppePK = 0;
    int gewichtsklassePK = 0;
    int gkStatus = 0;

    // The row the list returns to after a weighing: the person's weight-class entry, or this entry
    // itself when the person has none (an Allkategorie or Kata entry only).
    int zielNachWiegen() const { return gkTNPK > 0 ? gkTNPK : teilnehmerPK; }

    static Eintrag ausZeile(const ResultSet& tn) {
        Eintrag e;
        e.teilnehmerPK = tn.asInteger(QStringLiteral("TeilnehmerPK"));
        e.gkTNPK = tn.asInteger(QStringLiteral("GKTNPK"));
        e.allkategorieTNPK = tn.asInteger(QStringLiteral("AllkategorieTNPK"));
        e.kataTNPK = tn.asInteger(QStringLiteral("KataTNPK"));
        e.gewogen = tn.asString(kGewogenSpalte);
        e.name = personName(tn.asString(QStringLiteral("Vorname")), tn.asString(QStringLiteral("Nachname")));
        e.verein = tn.asString(QStringLiteral("Verein"));
        e.gewicht = tn.asString(QStringLiteral("Gewicht"));
        e.gewichtKleinerKg = tn.asInteger(QStringLiteral("Gewichtkleiner"));
        e.gewichtGroesserKg = tn.asInteger(QStringLiteral("Gewichtgroesser"));
        e.toleranz = tn.asInteger(QStringLiteral("Toleranz"));
        e.gewichtAnWaageAendern = tn.asInteger(QStringLiteral("GewichtAnWaageAendern"));
        e.altersgruppePK = tn.asInteger(QStringLiteral("AltersgruppePK"));
        e.gewichtsklassePK = tn.asInteger(QStringLiteral("GewichtsklassePK"));
        e.gkStatus = tn.asInteger(QStringLiteral("GKStatus"));
        return e;
    }

    // The kind of entry for messages, as the language file names it.
    QString art() const {
        QString wort = QStringLiteral("Gewichtsklasse");
        if (teilnehmerPK != gkTNPK && teilnehmerPK == allkategorieTNPK)
            wort = QStringLiteral("Allkategorie");
        else if (teilnehmerPK != gkTNPK && teilnehmerPK == kataTNPK)
            wort = QStringLiteral("Kata");
        return Uebersetze(QStringLiteral("Standard"), wort, wort);
    }
};

WiegenAblauf::WiegenAblauf(Tdmtn& tn, TeilnehmerListeAnsicht& ansicht, Koordination& koordination,
                           const Waagenstatus& waage, QWidget* fenster)
    : m_tn(tn), m_ansicht(ansicht), m_koordination(koordination), m_waage(waage), m_fenster(fenster) {}

WiegenAblauf::~WiegenAblauf() = default;

void WiegenAblauf::WiegenAusfuehren() {
    if (!m_tn.ListeHatEintraege() || m_tn.queTN().eof())
        return;
    const int teilnehmerPK = m_tn.aktuellerTeilnehmerPK();
    const QString kennzeichenVorher = m_tn.queTN().asString(kGewogenSpalte);
    if (m_ansicht.TeilnehmerGeloeschtPruefen(teilnehmerPK))
        return;

    // Other workstations may have weighed meanwhile: act on the row as the database has it now. The
    // entry's own row is enough while it still belongs to the list; the whole list is read only when it
    // does not, to show where the entry went.
    if (!m_tn.aktuelleZeileNeuLesen()) {
        m_tn.queTNRequery();
        if (!m_tn.ListeHatEintraege())
            return;
        if (m_tn.aktuellerTeilnehmerPK() != teilnehmerPK) {
            nichtMehrGelistet(teilnehmerPK, kennzeichenVorher);
            return;
        }
    }
    const Eintrag e = Eintrag::ausZeile(m_tn.queTN());
    if (IstGewogen(e.gewogen) != IstGewogen(kennzeichenVorher)) {
        // Changed elsewhere: the whole list shows the database's state, not only this row.
        m_tn.queTNRequery();
        gewogenGeaendertMelden(kennzeichenVorher, e.name);
        // The list shows the new state; the button and the ribbon offer what the row now calls for.
        m_ansicht.AktualisiereBedienelemente(false);
        return;
    }

    TeilnehmerSperre sperre(m_koordination, e.gkTNPK, e.allkategorieTNPK, e.kataTNPK, e.name);
    if (!sperre.sperren())
        return;
    // Another workstation may have weighed and released the person between the comparison and the
    // lock; looking once more under the lock keeps its weighing from being overwritten.
    if (!kennzeichenUnterSperreGleich(e))
        return;
    std::unique_ptr<tAltersgruppe> altersgruppe;
    const bool weiter = IstGewogen(e.gewogen) ? zuruecknehmen(e) : wiegen(e, altersgruppe);
    if (!weiter)
        return;
    if (altersgruppe) {
        altersgruppe->Cleanup();
        altersgruppe.reset();
    }
    // A weighing may have emptied the list (weighed entries hidden): no commands over an empty grid.
    m_ansicht.AktualisiereBedienelemente(m_tn.ListeHatEintraege());
    sperre.freigeben();
}

bool WiegenAblauf::kennzeichenUnterSperreGleich(const Eintrag& e) {
    const std::optional<QString> jetzt = m_tn.GewogenKennzeichen(e.teilnehmerPK);
    if (!jetzt) {
        m_ansicht.TeilnehmerGeloeschtPruefen(e.teilnehmerPK);
        return false;
    }
    if (IstGewogen(*jetzt) == IstGewogen(e.gewogen))
        return true;
    gewogenGeaendertMelden(e.gewogen, e.name);
    m_ansicht.AktualisiereTabellenEintraege(e.teilnehmerPK);
    return false;
}

void WiegenAblauf::nichtMehrGelistet(int teilnehmerPK, const QString& kennzeichenVorher) {
    tTeilnehmer eintrag;
    eintrag.CreateFromDB(m_tn.dm(), teilnehmerPK);
    if (eintrag.PK != -1) { // else warning 10003 has been shown
        const QString name = personName(eintrag.Vorname, eintrag.Nachname);
        if (IstGewogen(eintrag.Gewogen) != IstGewogen(kennzeichenVorher))
            gewogenGeaendertMelden(kennzeichenVorher, name);
        else
            // Changed elsewhere (age group or class) so that the list no longer shows it: the user
            // pressed a button and must hear why nothing happens.
            ZeigeWarnung(MitWerten(Uebersetze(QStringLiteral("Msg"), QStringLiteral("NichtMehrGelistet"),
                                              QStringLiteral("%s wurde an einem anderen PC geändert und wird "
                                                             "in der Liste nicht mehr angezeigt. Die Liste "
                                                             "wurde neu geladen.")),
                                   {name}));
    }
    // The re-read list is shown; the commands follow the row the cursor is on now.
    m_ansicht.AktualisiereBedienelemente(false);
}

void WiegenAblauf::gewogenGeaendertMelden(const QString& kennzeichenVorher, const QString& name) {
    if (!IstGewogen(kennzeichenVorher))
        ZeigeWarnung(
            MitWerten(MsgText(10043, QStringLiteral("%s wurde an einem anderen PC gewogen.")), {name}));
    else
        ZeigeWarnung(MitWerten(MsgText(10042, QStringLiteral("Das Gewogen-Kennzeichen für %s wurde an einem "
                                                             "anderen PC zurückgenommen.")),
                               {name}));
}

bool WiegenAblauf::wiegen(const Eintrag& e, std::unique_ptr<tAltersgruppe>& altersgruppe) {
    const bool poolklasse = IstPoolklasse(e.gewichtGroesserKg, e.gewichtKleinerKg);
    if (m_waage.angemeldet() && !IstPseudoklasse(e.gewicht)) {
        if (poolklasse) {
            mitPoolsystemWiegen(e, m_waage.port());
            return true;
        }
        if (m_systemwaage != nullptr)
            return mitSystemwaageWiegen(e, altersgruppe);
    }
    if (poolklasse)
        mitPoolsystemWiegen(e, -1);
    else
        manuellWiegen(e);
    return true;
}

bool WiegenAblauf::mitSystemwaageWiegen(const Eintrag& e, std::unique_ptr<tAltersgruppe>& altersgruppe) {
    Tdm1& dm = m_tn.dm();
    altersgruppe = std::make_unique<tAltersgruppe>();
    altersgruppe->PK = e.altersgruppePK;
    if (e.gewichtAnWaageAendern != 0) {
        altersgruppe->ReadOffeneGewichtsklassenFromDB(dm);
    } else {
        // The entry must stay in its class, whatever that class's status.
        int kleiner = 0;
        int groesser = 0;
        if (!dm.GewichtsklasseGrenzen(e.altersgruppePK, e.gewichtsklassePK, kleiner, groesser)) {
            ZeigeFehler(9364, QStringLiteral("DBGewichtsklasseGewichtUndFlagSelectbyPK"), 0, false);
            return false;
        }
        auto klasse = std::make_unique<tGewichtsklasse>();
        klasse->GetFromDB(dm, e.gewichtsklassePK, e.altersgruppePK);
        altersgruppe->AddGewichtsklasse(std::move(klasse));
    }
    altersgruppe->UpdateGewichtsklassenListByGewicht();

    m_systemwaage->initwiegen(e.name, e.verein, e.gewicht, e.toleranz, altersgruppe.get());
    if (m_systemwaage->exec() == 1) {
        m_tn.TeilnehmerZeileAendern(e.teilnehmerPK,
                                    {{kGewogenSpalte, kGewogen},
                                     {QStringLiteral("GewichtsklassePK"), m_systemwaage->resiGewichtPK()}});
        m_ansicht.SuchfeldLeeren();
    }
    m_ansicht.AktualisiereTabellenEintraege(e.zielNachWiegen());
    return true;
}

void WiegenAblauf::mitPoolsystemWiegen(const Eintrag& e, int port) {
    PoolsystemWiegen(e.teilnehmerPK, port);
    m_ansicht.AktualisiereTabellenEintraege(e.zielNachWiegen());
}

bool WiegenAblauf::PoolsystemWiegen(int teilnehmerPK, int port) {
    Tdm1& dm = m_tn.dm();
    tTeilnehmer eintrag;
    eintrag.CreateFromDB(dm, teilnehmerPK);
    if (eintrag.PK == -1)
        return false; // warning 10003 has been shown
    if (IstGewogen(eintrag.Gewogen)) {
        ZeigeWarnung(MsgText(10070, QStringLiteral("Der Teilnehmer wurde bereits gewogen.")));
        return false;
    }
    tAltersgruppe altersgruppe;
    altersgruppe.CreateFromDB(dm,
                              eintrag.AltersgruppePK); // when it is gone (error 1050) the field stays empty
    const std::optional<int> gramm = WiegenPoolsystemAusfuehren(
        {personName(eintrag.Vorname, eintrag.Nachname), eintrag.REDAusgeschrieben(), eintrag.REDKuerzel(),
         altersgruppe.Bezeichnung, eintrag.GewichtGramm},
        port, m_fenster);
    if (!gramm)
        return false;
    // Only the mark and the weight: the class stays the pool class, and the columns the weighing does not
    // own (texts that are NULL, anything another program keeps there) stay as they are.
    m_tn.TeilnehmerZeileAendern(teilnehmerPK,
                                {{kGewogenSpalte, kGewogen}, {QStringLiteral("GewichtGramm"), *gramm}});
    return true;
}

void WiegenAblauf::manuellWiegen(const Eintrag& e) {
    TWiegenForm dialog(m_tn, m_fenster);
    // A weight-class entry is offered the real classes of its age group, Allkategorie and Kata entries
    // the pseudo-classes.
    dialog.InitControls(!IstPseudoklasse(e.gewicht));
    const int ergebnis = dialog.exec();
    if (dialog.fehler())
        std::rethrow_exception(dialog.fehler());
    if (ergebnis != 1)
        return;
    m_tn.TeilnehmerZeileAendern(e.teilnehmerPK, {{kGewogenSpalte, kGewogen},
                                                 {QStringLiteral("GewichtsklassePK"), dialog.resiGewichtPK},
                                                 {QStringLiteral("PlatzPK"), dialog.resiPlatzPK}});
    m_ansicht.SuchfeldLeeren();
    m_ansicht.AktualisiereTabellenEintraege(e.zielNachWiegen());
}

bool WiegenAblauf::zuruecknehmen(const Eintrag& e) {
    const QString statusText = StatusText(e.gkStatus);
    if (StatusGesperrt(e.gkStatus)) {
        const QString art = e.art();
        ZeigeWarnung(
            MitWerten(MsgText(10044, QStringLiteral("Das Gewogen-Kennzeichen von %s kann nicht "
                                                    "zurückgesetzt werden, da sich die %s im Status %s "
                                                    "befindet. Zum Löschen müssen Sie den Status der %s "
                                                    "zurücksetzen und damit alle bisherigen Ergebnisse "
                                                    "der %s verwerfen.")),
                      {e.name, art, statusText, art, art}));
        return false;
    }
    const QString frage = MitWerten(
        MsgText(20018, QStringLiteral("Wollen Sie das Gewogen-Kennzeichen von %s zurücksetzen?")), {e.name});
    if (ZWMessageDlg(frage, mtConfirmation, mbOK | mbCancel, kHilfeZuruecknehmen) != mrOk)
        return true;
    // Class and place stay: a new weighing starts from them.
    m_tn.TeilnehmerZeileAendern(
        e.teilnehmerPK,
        {{kGewogenSpalte, kNichtGewogen}, {QStringLiteral("GewichtGramm"), Tdm1::nullableInteger(-1)}});
    m_ansicht.SuchfeldLeeren();
    m_ansicht.AktualisiereTabellenEintraege(e.zielNachWiegen());
    return true;
}
