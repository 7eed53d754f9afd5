/*
 * Runs the weigh-list PDF export from the command line without a window. angefordert only detects
 * the --weigh-list switch, and lesen turns the arguments into an Auftrag. ausfuehren installs a
 * message responder, reads installation and settings, parses the arguments, connects to the
 * database, checks the age group and has TrptWiegelisteForm write the PDF, mapping each failure to
 * an Ergebnis exit code.
 */
#include "reports/WiegelisteExport.h"

#include "app/AppState.h"
#include "app/MessageDialog.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/DbError.h"
#include "data/Installation.h"
#include "data/Settings.h"
#include "data/Tdm1.h"
#include "data/TdmTurnier.h"
#include "reports/RptWiegelisteForm.h"

#include <QScopeGuard>
#include <QTextStream>

namespace WiegelisteExport {
namespace {
const QString kSection = QStringLiteral("WiegelisteExport");
const QString kWeighList = QStringLiteral("--weigh-list");
const QString kNotWeighed = QStringLiteral("--not-weighed");
const QString kAgeGroup = QStringLiteral("--age-group");

// Looks up the translated text under this file's section, then fills werte into its %s
// placeholders through MitWerten.
QString text(const QString& key, const QString& standard, const QStringList& werte = {}) {
    return MitWerten(Uebersetze(kSection, key, standard), werte);
}

// "--name=value" or "--name value".
bool wertLesen(const QStringList& arguments, int& i, const QString& name, QString& wert) {
    const QString& argument = arguments.at(i);
    if (argument.startsWith(name + QLatin1Char('='))) {
        wert = argument.mid(name.size() + 1);
        return true;
    }
    if (argument != name)
        return false;
    // For the bare name the next argument is the value unless it begins with "--"; e.g.
    // "--age-group --not-weighed" gives an empty value and leaves --not-weighed for the next loop
    // turn. i advances only when a value is consumed.
    if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QStringLiteral("--")))
        wert = arguments.at(++i);
    else
        wert.clear();
    return true;
}
} // namespace

// Matches only --weigh-list itself or its "=" form; the other export switches alone do not request
// the export.
bool angefordert(const QStringList& arguments) {
    for (const QString& a : arguments)
        if (a == kWeighList || a.startsWith(kWeighList + QLatin1Char('=')))
            return true;
    return false;
}

bool lesen(const QStringList& arguments, Auftrag& auftrag, QString& fehler) {
    // Resetting first means a reused Auftrag never keeps a file, age group or --not-weighed from
    // an earlier call.
    auftrag = Auftrag{};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        QString wert;
        // wertLesen may move i past the consumed value, so that value is not seen again as an
        // argument; a repeated switch overwrites the earlier value.
        if (wertLesen(arguments, i, kWeighList, wert)) {
            if (wert.isEmpty()) {
                fehler = text(QStringLiteral("FehlendeDatei"),
                              QStringLiteral("Nach %s fehlt der Name der PDF-Datei."), {kWeighList});
                return false;
            }
            auftrag.datei = wert;
        } else if (wertLesen(arguments, i, kAgeGroup, wert)) {
            bool zahl = false;
            const int pk = wert.toInt(&zahl);
            // An empty or non-numeric value, or a negative key such as -1 (which means every age
            // group), is rejected.
            if (!zahl || pk < 0) {
                fehler = text(
                    QStringLiteral("KeineAltersgruppe"),
                    QStringLiteral("Nach %s fehlt der Schlüssel einer Altersgruppe (AltersgruppePK): %s"),
                    {kAgeGroup, wert});
                return false;
            }
            auftrag.altersgruppePK = pk;
        } else if (argument == kNotWeighed) {
            auftrag.zeigeAlle = false;
        } else if (argument.startsWith(QStringLiteral("--"))) {
            fehler = text(QStringLiteral("UnbekanntesArgument"), QStringLiteral("Unbekanntes Argument: %s"),
                          {argument});
            return false;
        }
    }
    // Without --weigh-list the loop never sets datei, so this gives the same message as an empty
    // file name.
    if (auftrag.datei.isEmpty()) {
        fehler = text(QStringLiteral("FehlendeDatei"),
                      QStringLiteral("Nach %s fehlt der Name der PDF-Datei."), {kWeighList});
        return false;
    }
    return true;
}

int ausfuehren(const QStringList& arguments, QTextStream& fehlerAusgabe) {
    const auto melden = [&fehlerAusgabe](const QString& meldung) { fehlerAusgabe << meldung << Qt::endl; };
    // What the lower layers would show in a window goes to the error output; questions get "no".
    setMessageResponder([melden](const MessageRecord& m) {
        melden(m.text);
        // Cancel is chosen over No, and No over Ok, so a question never gets a yes.
        if (m.buttons & mbCancel)
            return int(mrCancel);
        if (m.buttons & mbNo)
            return int(mrNo);
        return int(mrOk);
    });
    // Resets the responder on every return and when a DbError leaves the function.
    const auto ohneResponder = qScopeGuard([] { setMessageResponder({}); });

    tInstallation installation;
    installation.Read();
    if (AppState::terminationRequested())
        return KeineDatenbank;
    LanguageFiles::setTranslationPath(installation.TranslationPath);
    tSettings settings;
    settings.ReadFromConfig();
    // The interface language is set before the arguments are read so that their error texts come
    // out translated.
    settings.applyUserInterfaceLanguage();

    Auftrag auftrag;
    QString fehler;
    if (!lesen(arguments, auftrag, fehler)) {
        melden(fehler);
        melden(text(
            QStringLiteral("Aufruf"),
            QStringLiteral("Aufruf: wiegemodul --weigh-list DATEI.pdf [--not-weighed] [--age-group PK]")));
        return FalscheArgumente;
    }

    Tdm1 dm;
    if (!dm.ConnectToDatabase(installation))
        return KeineDatenbank;
    try {
        settings.Read1(dm);
        TdmTurnier turnier(dm);
        // The key is looked up in AktAltersgruppe first; the report query joins that table, so an
        // unknown key would otherwise just return no rows instead of exit code 4.
        if (auftrag.altersgruppePK >= 0 &&
            dm.DBNewQuery(
                  QStringLiteral("select AltersgruppePK from AktAltersgruppe where AltersgruppePK = ") +
                  QString::number(auftrag.altersgruppePK))
                ->isEmpty()) {
            melden(MitWerten(
                MsgText(1050,
                        QStringLiteral("Die Altersgruppe %s kann in der Datenbank nicht gefunden werden.")),
                {QString::number(auftrag.altersgruppePK)}));
            return UnbekannteAltersgruppe;
        }
        TrptWiegelisteForm report(dm, turnier, &settings);
        report.oeffnen(auftrag.altersgruppePK >= 0
                           ? WiegelisteParameter::eineAltersgruppe(auftrag.altersgruppePK, auftrag.zeigeAlle)
                           : WiegelisteParameter::alleAltersgruppen(auftrag.zeigeAlle));
        if (!report.pdfSchreiben(auftrag.datei, &fehler)) {
            melden(text(QStringLiteral("DateiFehler"),
                        QStringLiteral("Die Datei %s kann nicht geschrieben werden: %s"),
                        {auftrag.datei, fehler}));
            return DateiNichtSchreibbar;
        }
    } catch (const DbError& e) {
        melden(e.message());
        return Datenbankfehler;
    }
    return Ok;
}

} // namespace WiegelisteExport
