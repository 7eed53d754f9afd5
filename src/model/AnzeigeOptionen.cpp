/*
 * Reads and writes the participant list's display options in the per-user storage of the
 * frmTeilnehmer form. On reading, the stored age-group list is parsed into integer keys and joined
 * again, so blanks vanish and any text that is not such a list becomes empty.
 */
#include "model/AnzeigeOptionen.h"

#include "platform/WindowStorage.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
const QString kGewogene = QStringLiteral("GewogeneAnzeigen");
const QString kAltersgruppen = QStringLiteral("Altersgruppen");
} // namespace

QList<int> AltersgruppenSchluessel(const QString& text) {
    // Each key has at most 9 digits, so toInt cannot overflow. A single malformed entry rejects
    // the whole list.
    static const QRegularExpression muster(QStringLiteral("^\\s*-?[0-9]{1,9}\\s*(,\\s*-?[0-9]{1,9}\\s*)*$"));
    QList<int> schluessel;
    if (!muster.match(text).hasMatch())
        return schluessel;
    for (const QString& teil : text.split(QLatin1Char(',')))
        schluessel << teil.trimmed().toInt();
    return schluessel;
}

QString AltersgruppenText(const QList<int>& schluessel) {
    QStringList teile;
    for (int pk : schluessel)
        teile << QString::number(pk);
    return teile.join(QLatin1Char(','));
}

QString TeilnehmerFensterSchluessel() {
    return QStringLiteral("frmTeilnehmer");
}

TAnzeigeOptionen AnzeigeOptionenLesen() {
    const auto speicher = WindowStorage::open(TeilnehmerFensterSchluessel());
    TAnzeigeOptionen optionen;
    // With no stored value, weighed participants are shown.
    optionen.bGewogeneAnzeigen = speicher->value(kGewogene, true).toBool();
    // An unquoted "12,3" in the storage file reads back as a list of two texts.
    const QVariant gespeichert = speicher->value(kAltersgruppen, QString());
    // Both stored forms become one comma-joined text before parsing, e.g. "12,3".
    const QString text = gespeichert.typeId() == QMetaType::QStringList
                             ? gespeichert.toStringList().join(QLatin1Char(','))
                             : gespeichert.toString();
    optionen.sAltersgruppen = AltersgruppenText(AltersgruppenSchluessel(text));
    return optionen;
}

void AnzeigeOptionenSchreiben(const TAnzeigeOptionen& optionen) {
    const auto speicher = WindowStorage::open(TeilnehmerFensterSchluessel());
    speicher->setValue(kGewogene, optionen.bGewogeneAnzeigen);
    speicher->setValue(kAltersgruppen, optionen.sAltersgruppen);
}
