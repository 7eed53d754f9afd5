#pragma once

#include "app/Meldung.h"

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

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
    static constexpr int kLabelHeight = 59;

protected:
    void reject() override; // Escape and the window frame give 2, only where Cancel or Close is offered

private:
    void addButton(const QString& caption, int result, bool isCancel, bool isHelp);
    QLabel* m_label = nullptr;
    QList<QPushButton*> fButtons;
    int m_helpContext = 0;
    int m_buttonTop = 87;
};

// The window layer's way of showing messages: the program's dialog above the active window, the
// toolkit's boxes for the others. Start-up installs it (setMeldungsAnzeige).
MeldungsAnzeige& FensterMeldungen();
