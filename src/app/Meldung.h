#pragma once

#include <QString>
#include <functional>

// How the core reaches the user. Data, model and the rest below the windows show their messages
// through these functions, which build no window themselves: the window layer's implementation
// (the program's message dialog, app/MessageDialog.h) is installed by start-up. Tests answer messages
// through the responder instead.

// Dialog types as the callers pass them.
enum MsgDlgType { mtWarning = 0, mtError = 1, mtInformation = 2, mtConfirmation = 3, mtCustom = 4 };

// Button set: one bit per button.
enum MsgDlgButton {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
    mbHelp = 1 << 10,
    mbClose = 1 << 11,
};

// Modal results.
enum MsgDlgResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8
};

// What a test sees of a message instead of a window: the kind of box, its type, text and buttons.
struct MessageRecord {
    enum Kind { Dialog, StandardBox, PlainBox };
    Kind kind = Dialog;
    int type = mtInformation;
    QString text;
    int buttons = mbOK;
    int helpContext = 0;
};

// The window that shows a message; start-up installs the window layer's.
class MeldungsAnzeige {
public:
    virtual ~MeldungsAnzeige() = default;
    // The program's dialog, modal; returns the modal result.
    virtual int dialog(const QString& text, int dlgType, int buttons, int helpContext) = 0;
    // The toolkit's standard error box.
    virtual void standardFehler(const QString& text, int helpContext) = 0;
    // A plain note without type.
    virtual void einfacheMeldung(const QString& text) = 0;
};

// Installs the window that shows messages (not owned; null: none). Without one and without a
// responder a message goes to standard error and gets the answer that changes nothing (Cancel, else
// No, else OK).
void setMeldungsAnzeige(MeldungsAnzeige* anzeige);

// Test seam: while a responder is installed, messages are not shown; the responder returns the result.
using MessageResponder = std::function<int(const MessageRecord&)>;
void setMessageResponder(MessageResponder responder);
bool hasMessageResponder();

// Shows a message with the program's dialog, writes its log entry, and returns the modal result.
int ZWMessageDlg(const QString& text, int dlgType, int buttons, int helpContext);
// The toolkit's standard error box (used before the program's own dialog can be used).
void StandardErrorBox(const QString& text, int helpContext);
// A plain note without type ("Logging to ...").
void PlainMessageBox(const QString& text);
