#include "app/MessageDialog.h"

#include "app/HelpViewer.h"
#include "app/Texts.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {
const QString kSection = QStringLiteral("MessageDialogForm");

struct TypeInfo {
    const char* titleKey;
    const char* titleDefault;
    QStyle::StandardPixmap icon;
    const char* iconName;
};

const TypeInfo kTypes[] = {
    {"mtWarning", "Warnung", QStyle::SP_MessageBoxWarning, "imgWarning"},
    {"mtError", "Fehler", QStyle::SP_MessageBoxCritical, "imgError"},
    {"mtInformation", "Informationen", QStyle::SP_MessageBoxInformation, "imgInformation"},
    {"mtConfirmation", "Bestätigen", QStyle::SP_MessageBoxQuestion, "imgConfirmation"},
};

struct ButtonInfo {
    int bit;
    const char* section; // nullptr: the dialog's own section
    const char* key;
    const char* caption;
    int result;
};

// Creation order is the order from left to right.
const ButtonInfo kButtons[] = {
    {mbYes, nullptr, "mbYes", "Ja", mrYes},
    {mbYesToAll, nullptr, "mbYesToAll", "Ja für Alle", mrAll},
    {mbNo, nullptr, "mbNo", "Nein", mrNo},
    {mbNoToAll, nullptr, "mbNotToAll", "Nein für Alle", mrNo},
    {mbOK, "Standard", "mbOK", "OK", mrOk},
    {mbCancel, "Standard", "mbCancel", "Abbrechen", mrCancel},
    {mbAbort, nullptr, "mbAbort", "Abbruch", mrAbort},
    {mbRetry, nullptr, "mbRetry", "Widerholen", mrRetry},
    {mbIgnore, nullptr, "mbIgnore", "Ignorieren", mrIgnore},
    {mbAll, nullptr, "mbAll", "Alle", mrAll},
    {mbHelp, nullptr, "mbHelp", "Hilfe", mrNone},
    {mbClose, nullptr, "mbClose", "Schließen", mrCancel},
};

// A visible window that stays on top of all others: the splash while the station starts.
QWidget* obenBleibendesFenster() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return w;
    return nullptr;
}

QWidget* mainWindow() {
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr)
        return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QMainWindow"))
            return w;
    return obenBleibendesFenster();
}

// While a window stays on top (the splash during start-up), a message opened under it would look like a
// hang: the message belongs to that window and stays on top itself.
void ueberObenBleibendemFenster(QWidget* dialog) {
    if (obenBleibendesFenster() != nullptr)
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void zeigeMeldungsfenster(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, QApplication::applicationName(), text, QMessageBox::Ok, mainWindow());
    ueberObenBleibendemFenster(&box);
    box.exec();
}

} // namespace

TMessageDialogForm::TMessageDialogForm(const QString& text, int dlgType, int buttons, int helpContext,
                                       QWidget* parent)
    : QDialog(parent), m_helpContext(helpContext) {
    setObjectName(QStringLiteral("MessageDialogForm"));
    setFixedSize(kBaseWidth, kHeight);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlTop"));
    panel->setGeometry(1, 1, 472, 75);
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);

    m_label = new QLabel(text, panel);
    m_label->setObjectName(QStringLiteral("lblMessage"));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The standard size holds four lines. A longer message (a database fault with the driver's text
    // below it) makes the window taller rather than cutting off what the user has to read.
    const int extra = qMax(0, m_label->heightForWidth(393) - kLabelHeight);
    m_label->setGeometry(64, 16, 393, kLabelHeight + extra);
    panel->resize(panel->width(), panel->height() + extra);
    m_buttonTop += extra;
    setFixedSize(width(), height() + extra);

    for (int i = 0; i < 4; ++i) {
        auto* icon = new QLabel(panel);
        icon->setObjectName(QString::fromLatin1(kTypes[i].iconName));
        icon->setGeometry(16, 24, 33, 33);
        icon->setPixmap(style()->standardIcon(kTypes[i].icon).pixmap(32, 32));
        icon->setVisible(i == dlgType);
    }

    if (dlgType >= mtWarning && dlgType <= mtConfirmation)
        setWindowTitle(Uebersetze(kSection, QString::fromLatin1(kTypes[dlgType].titleKey),
                                  QString::fromUtf8(kTypes[dlgType].titleDefault)));
    else if (dlgType == mtCustom)
        setWindowTitle(QApplication::applicationName());

    for (const ButtonInfo& b : kButtons) {
        if ((buttons & b.bit) == 0)
            continue;
        const QString section = b.section ? QString::fromLatin1(b.section) : kSection;
        addButton(Uebersetze(section, QString::fromLatin1(b.key), QString::fromUtf8(b.caption)), b.result,
                  b.bit == mbCancel || b.bit == mbClose, b.bit == mbHelp);
        fButtons.last()->setObjectName(QString::fromLatin1(b.key));
    }
    const int n = static_cast<int>(fButtons.size());
    for (int i = 0; i < n; ++i)
        fButtons.at(i)->move(width() - (n - i) * 128 - 8, m_buttonTop);
}

void TMessageDialogForm::addButton(const QString& caption, int result, bool isCancel, bool isHelp) {
    if (fButtons.size() > 2)
        setFixedSize(width() + 128, height());
    auto* button = new QPushButton(caption, this);
    button->setGeometry(0, m_buttonTop, 120, 24);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setProperty("isCancel", isCancel);
    fButtons.append(button);
    if (isHelp) {
        connect(button, &QPushButton::clicked, this, [this] { HelpViewer::showTopic(m_helpContext); });
    } else {
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
}

void TMessageDialogForm::reject() {
    // Escape and the window frame answer only a dialog that offers a way out: a question with Yes and
    // No must be answered, not silently taken as "Cancel" by a caller that never offered one.
    for (const QPushButton* button : std::as_const(fButtons))
        if (button->property("isCancel").toBool()) {
            done(mrCancel);
            return;
        }
}

namespace {
class Fenster : public MeldungsAnzeige {
public:
    int dialog(const QString& text, int dlgType, int buttons, int helpContext) override {
        TMessageDialogForm dialog(text, dlgType, buttons, helpContext, mainWindow());
        ueberObenBleibendemFenster(&dialog);
        return dialog.exec();
    }
    void standardFehler(const QString& text, int) override {
        zeigeMeldungsfenster(QMessageBox::Critical, text);
    }
    void einfacheMeldung(const QString& text) override {
        zeigeMeldungsfenster(QMessageBox::Information, text);
    }
};
} // namespace

MeldungsAnzeige& FensterMeldungen() {
    static Fenster fenster;
    return fenster;
}
