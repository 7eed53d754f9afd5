/*
 * Routes every message to one of three receivers in a fixed order: an installed test responder,
 * else the installed window, else standard error with a neutral answer. Responder and window
 * pointer live in function-local statics, and the window is not owned. ZWMessageDlg also writes a
 * log entry before routing, which the two plain boxes do not.
 */
#include "app/Meldung.h"

#include "app/GeneralLog.h"
#include "app/Messages.h"

#include <QtDebug>

namespace {
MessageResponder& responder() {
    static MessageResponder r;
    return r;
}

MeldungsAnzeige*& anzeige() {
    static MeldungsAnzeige* a = nullptr;
    return a;
}

struct LogInfo {
    const char* title;
    GeneralLog::Severity severity;
};

// Indexed by the dialog type, so its order must match mtWarning to mtConfirmation (0 to 3);
// Information and Confirmation are both logged as information.
const LogInfo kLogInfo[] = {
    {"Warning", GeneralLog::Warning},
    {"Error", GeneralLog::Error},
    {"Information", GeneralLog::Information},
    {"Confirmation", GeneralLog::Information},
};

void writeLogEntry(int dlgType, const QString& text) {
    GeneralLog* log = GeneralLog::current();
    if (log == nullptr)
        return;
    // mtCustom (4) lies outside the table and gets its own title; any other value writes nothing.
    if (dlgType >= mtWarning && dlgType <= mtConfirmation)
        log->add(QString::fromLatin1(kLogInfo[dlgType].title), text, kLogInfo[dlgType].severity);
    else if (dlgType == mtCustom)
        log->add(QStringLiteral("Custom"), text, GeneralLog::Information);
}

// No window to ask: the answer that changes nothing.
int ohneAnzeige(const QString& text, int buttons) {
    qWarning().noquote() << "message without a window:" << text;
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    return mrOk;
}
} // namespace

void setMeldungsAnzeige(MeldungsAnzeige* a) {
    anzeige() = a;
}

void setMessageResponder(MessageResponder r) {
    responder() = std::move(r);
}

bool hasMessageResponder() {
    return static_cast<bool>(responder());
}

int ZWMessageDlg(const QString& text, int dlgType, int buttons, int helpContext) {
    // An out-of-range type is reported as error 9999 through ZeigeFehler, which re-enters this
    // function with mtError; the message itself is still routed afterwards.
    if (dlgType < mtWarning || dlgType > mtCustom)
        ZeigeFehler(9999, QStringLiteral("ZWMessageDlg: Falscher pDlgType"), 0, false);
    writeLogEntry(dlgType, text);
    if (responder())
        return responder()({MessageRecord::Dialog, dlgType, text, buttons, helpContext});
    if (anzeige() == nullptr)
        return ohneAnzeige(text, buttons);
    return anzeige()->dialog(text, dlgType, buttons, helpContext);
}

void StandardErrorBox(const QString& text, int helpContext) {
    if (responder()) {
        responder()({MessageRecord::StandardBox, mtError, text, mbOK, helpContext});
        return;
    }
    if (anzeige() == nullptr) {
        ohneAnzeige(text, mbOK);
        return;
    }
    anzeige()->standardFehler(text, helpContext);
}

void PlainMessageBox(const QString& text) {
    if (responder()) {
        responder()({MessageRecord::PlainBox, mtCustom, text, mbOK, 0});
        return;
    }
    if (anzeige() == nullptr) {
        ohneAnzeige(text, mbOK);
        return;
    }
    anzeige()->einfacheMeldung(text);
}
