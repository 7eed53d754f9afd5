/*
 * Thin wrappers that fix the dialog type and buttons for common messages and pass them to the
 * routing in Meldung. Two text helpers sit beside them: the lookup of numbered texts in section
 * "Msg" and the filling of "%s" placeholders in order.
 */
#include "app/Messages.h"

#include "app/AppState.h"
#include "app/Meldung.h"
#include "app/Texts.h"

namespace {
QString errorText(int number, const QString& text) {
    if (number <= 0)
        return text;
    return QStringLiteral("Fehler ") + QString::number(number) + QStringLiteral(": ") + text;
}
} // namespace

void ZeigeFehler(int number, const QString& text, int helpContext, bool terminate) {
    ZWMessageDlg(errorText(number, text), mtError, mbOK, helpContext);
    if (terminate)
        AppState::requestTermination();
}

void ZeigeFehlerStandard(int number, const QString& text, int helpContext, bool terminate) {
    StandardErrorBox(errorText(number, text), helpContext);
    if (terminate)
        AppState::requestTermination();
}

void ZeigeWarnung(const QString& text, int helpContext) {
    ZWMessageDlg(text, mtWarning, mbOK, helpContext);
}

void ZeigeInformation(const QString& text, int helpContext) {
    ZWMessageDlg(text, mtInformation, mbOK, helpContext);
}

bool FrageBestaetigung(const QString& text, int helpContext) {
    return ZWMessageDlg(text, mtConfirmation, mbOK | mbCancel, helpContext) == mrOk;
}

QString MsgText(int number, const QString& germanDefault) {
    return Uebersetze(QStringLiteral("Msg"), QString::number(number), germanDefault);
}

QString MitWerten(const QString& text, const QStringList& werte) {
    QString ergebnis;
    qsizetype von = 0;
    // The search runs over text, never over the result, so a "%s" inside a value is never
    // replaced. Example: "%s von %s" with the single value "3" gives "3 von %s"; values beyond the
    // last placeholder are dropped.
    for (const QString& wert : werte) {
        const qsizetype stelle = text.indexOf(QStringLiteral("%s"), von);
        if (stelle < 0)
            break;
        ergebnis += text.mid(von, stelle - von) + wert;
        von = stelle + 2;
    }
    return ergebnis + text.mid(von);
}
