/*
 * Reads the single Turnier row and the tournament's reference tables through Tdm1, and serves the
 * tournament's values from the last read. The constructor reads Turnier first, then age groups,
 * grades, weight classes, system types and levels. Only then does it make itself the object that
 * instance() returns and the source of the tournament language. The destructor undoes both, but
 * only while it is still that object. Every getter goes through turnierValue, which reads row 0 of
 * the stored set, so values change only when Refresh runs, as VereinPKZaehlerErhoehen does after
 * its update.
 */
#include "data/TdmTurnier.h"

#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Helpers.h"
#include "data/Tdm1.h"

namespace {
// The most recently constructed object; only that same object's destructor sets it back to null.
TdmTurnier* g_instance = nullptr;
}

TdmTurnier::TdmTurnier(Tdm1& dm, QObject* parent) : QObject(parent), m_dm(dm) {
    Refresh();
    m_altersgruppen = *m_dm.DBNewQuery(QStringLiteral(
        "select AltersgruppePK, Bezeichnung, MinJahrgang, MaxJahrgang, Geschlecht, LosverfahrenPK, "
        "Aufruecken, "
        "GewichtAnWaageAendern, Meldegeld, MeldegeldKata, MeldegeldAllkategorie, Meldegelderhoeht, "
        "MeldegeldKataerhoeht, MeldegeldAllkategorieerho, Toleranz, AlleTNinErgebnisliste from "
        "AktAltersgruppe "
        "order by AltersgruppePK"));
    m_grade = *m_dm.DBNewQuery(QStringLiteral("select * from DefGrad"));
    m_klassen = *m_dm.DBNewQuery(QStringLiteral("select * from AKTGewichtsklasse"));
    // System types 4 and 6 are left out of what queWettkampfsystemTyp offers.
    m_systemTypen = *m_dm.DBNewQuery(
        QStringLiteral("select * from DefWettkampfsystemTyp where TypPK <> 4 and TypPK <> 6"));
    // Levels come from the highest key down.
    m_ebenen = *m_dm.DBNewQuery(QStringLiteral("select * from VerbandEbenePK order by EbenePK desc"));
    // Set only after every query has returned, so if one throws, instance() keeps pointing where
    // it did before.
    g_instance = this;
    // The callback captures this; the destructor clears it while this is the current instance, so
    // the callback is not run on a destroyed object.
    LanguageFiles::setTournamentLanguageSource([this] { return TurnierSprachcode(); });
}

TdmTurnier::~TdmTurnier() {
    // A newer instance may have replaced this one; clearing here would cut off the newer one's
    // language source.
    if (g_instance == this) {
        g_instance = nullptr;
        LanguageFiles::setTournamentLanguageSource({});
    }
}

TdmTurnier* TdmTurnier::instance() {
    return g_instance;
}

void TdmTurnier::Refresh() {
    m_turnier = *m_dm.DBNewQuery(QStringLiteral("select * from Turnier"));
}

QVariant TdmTurnier::turnierValue(const QString& column) const {
    // Without a Turnier row each getter gets an invalid QVariant: texts come back empty, numbers
    // 0, dates invalid.
    if (m_turnier.isEmpty())
        return QVariant();
    return m_turnier.value(0, column);
}

QString TdmTurnier::Bezeichnung() const {
    return turnierValue(QStringLiteral("Bezeichnung")).toString();
}
QString TdmTurnier::Ort() const {
    return turnierValue(QStringLiteral("Ort")).toString();
}
QDateTime TdmTurnier::DatumVon() const {
    return turnierValue(QStringLiteral("DatumVon")).toDateTime();
}
QDateTime TdmTurnier::DatumBis() const {
    return turnierValue(QStringLiteral("DatumBis")).toDateTime();
}
int TdmTurnier::TurnierVerbandEbene() const {
    return turnierValue(QStringLiteral("VerbandEbenePK")).toInt();
}
int TdmTurnier::TurnierKuerzelEbene() const {
    return turnierValue(QStringLiteral("KuerzelEbenePK")).toInt();
}
int TdmTurnier::TurnierLosEbene() const {
    return turnierValue(QStringLiteral("LosEbenePK")).toInt();
}
int TdmTurnier::TurnierVerbandPK() const {
    return turnierValue(QStringLiteral("VerbandPK")).toInt();
}
QString TdmTurnier::TurnierVerbandEbeneName() const {
    return EbeneName(TurnierVerbandEbene());
}
QString TdmTurnier::TurnierKuerzelEbeneName() const {
    return EbeneName(TurnierKuerzelEbene());
}
QString TdmTurnier::TurnierSprachcode() const {
    return turnierValue(QStringLiteral("Sprachcode")).toString();
}

void TdmTurnier::VereinPKZaehlerErhoehen() {
    // Counted in the database, not written back from a value read before: two workstations counting
    // at once must both be counted.
    m_dm.DBExecute(QStringLiteral("update Turnier set AktVereinPK = coalesce(AktVereinPK, 0) + 1"));
    // Reads the row again so tblTurnier shows the counter as the database now holds it, counts
    // from other workstations included.
    Refresh();
}

QString TdmTurnier::ReportKopfzeile(const QString& title) const {
    // Whatever pattern comes back is filled with name, place and dates, in that order.
    const QString pattern = UebersetzeTurnier(QStringLiteral("Reports"), QStringLiteral("Kopfzeile"),
                                              QStringLiteral("%s in %s am %s"));
    const QString von = DatumVon().toString(QStringLiteral("dd.MM.yyyy"));
    const QString bis = DatumBis().toString(QStringLiteral("dd.MM.yyyy"));
    // For a one-day tournament this is only that date. Otherwise it is the start's day and month,
    // a dash and the full end date.
    const QString dates =
        von == bis ? von : DatumVon().toString(QStringLiteral("dd.MM")) + QLatin1Char('-') + bis;
    // One pass over the pattern only: a "%s" in the title, the name or the place is text, not a slot.
    return title + QLatin1Char(' ') + MitWerten(pattern, {Bezeichnung(), Ort(), dates});
}
