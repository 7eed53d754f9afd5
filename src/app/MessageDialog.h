#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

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

// The program's message window: a white panel with icon and text, the buttons right-aligned below.
class TMessageDialogForm : public QDialog {
    Q_OBJECT
public:
    TMessageDialogForm(const QString& text, int dlgType, int buttons, int helpContext,
                       QWidget* parent = nullptr);

    const QList<QPushButton*>& buttons() const { return fButtons; }
    QLabel* messageLabel() const { return m_label; }
    int helpContext() const { return m_helpContext; }
    // Standard size of the client area before buttons widen it.
    static constexpr int kBaseWidth = 474;
    static constexpr int kHeight = 125;

protected:
    void reject() override; // Escape and the window frame give 2, only where Cancel or Close is offered

private:
    void addButton(const QString& caption, int result, bool isCancel, bool isHelp);
    QLabel* m_label = nullptr;
    QList<QPushButton*> fButtons;
    int m_helpContext = 0;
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
