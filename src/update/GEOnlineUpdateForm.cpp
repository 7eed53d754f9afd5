/*
 * Lets the user choose how often the automatic update check runs, and writes the choice into the
 * installation settings. The stored interval is one number: -1 for no check, 0 for every start,
 * and 1 to 30 for a day count. intervallZeigen turns that number into a selected radio button, and
 * gewaehltesIntervall turns the selection back into a number. The day spin box belongs to no
 * layout; it is placed by hand inside the third choice's text each time the dialog is shown.
 * UpdateIntervallEinstellen reads the settings, shows the dialog and writes the result.
 */
#include "update/GEOnlineUpdateForm.h"

#include "app/HelpViewer.h"
#include "app/Messages.h"
#include "app/Texts.h"
#include "data/Installation.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace {
const QString kAbschnitt = QStringLiteral("GEOnlineUpdateForm");

QRadioButton* wahl(QWidget* parent, const char* name) {
    auto* radio = new QRadioButton(parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}
} // namespace

TGEOnlineUpdateForm::TGEOnlineUpdateForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("GEOnlineUpdateForm"));
    setWindowTitle(QStringLiteral("Online Update Einstellungen"));

    rgrUpdatePruefung = new QGroupBox(QStringLiteral("Automatische Update-Prüfung"), this);
    rgrUpdatePruefung->setObjectName(QStringLiteral("rgrUpdatePruefung"));
    rbKeinePruefung = wahl(rgrUpdatePruefung, "rbKeinePruefung");
    rbBeiJedemStart = wahl(rgrUpdatePruefung, "rbBeiJedemStart");
    rbRegelmaessig = wahl(rgrUpdatePruefung, "rbRegelmaessig");
    auto* gruppe = new QButtonGroup(this);
    gruppe->addButton(rbKeinePruefung, 0);
    gruppe->addButton(rbBeiJedemStart, 1);
    gruppe->addButton(rbRegelmaessig, 2);
    auto* wahlen = new QVBoxLayout(rgrUpdatePruefung);
    wahlen->addWidget(rbKeinePruefung);
    wahlen->addWidget(rbBeiJedemStart);
    wahlen->addWidget(rbRegelmaessig);

    // The day count sits in the room the third choice's text leaves between its two words.
    speTage = new QSpinBox(rgrUpdatePruefung);
    speTage->setObjectName(QStringLiteral("speTage"));
    speTage->setRange(1, 30);
    speTage->setValue(1);
    speTage->setEnabled(false);
    // The day count can be edited only while the third choice is selected; it starts disabled
    // because no choice is selected yet.
    connect(rbRegelmaessig, &QRadioButton::toggled, speTage, &QSpinBox::setEnabled);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(btnOK);
    knoepfe->addWidget(btnCancel);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(rgrUpdatePruefung);
    spalte->addLayout(knoepfe);
    setFixedSize(408, 185);

    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    connect(hilfe, &QShortcut::activated, this, [] { HelpViewer::showTopic(kHilfeKontext); });

    // The choices' texts come from the section's entries, with German defaults. The third text
    // keeps a run of blanks between its two words as room for the day field.
    FormUebersetzen(this, kAbschnitt);
    rbKeinePruefung->setText(
        Uebersetze(kAbschnitt, QStringLiteral("KeinePruefung"), QStringLiteral("&Keine Prüfung")));
    rbBeiJedemStart->setText(
        Uebersetze(kAbschnitt, QStringLiteral("BeiJedemStart"), QStringLiteral("&Bei jedem Start")));
    rbRegelmaessig->setText(Uebersetze(kAbschnitt, QStringLiteral("Regelmaessig"),
                                       QStringLiteral("&Alle                           Tage")));
}

// Example: 7 selects the third choice and sets the field to 7. 45 or -2 selects nothing and
// returns false, so gewaehltesIntervall later returns the old value unless the user picks a
// choice.
bool TGEOnlineUpdateForm::intervallZeigen(int intervall) {
    if (intervall == -1) {
        rbKeinePruefung->setChecked(true);
    } else if (intervall == 0) {
        rbBeiJedemStart->setChecked(true);
    } else if (intervall >= 1 && intervall <= 30) {
        rbRegelmaessig->setChecked(true);
        speTage->setValue(intervall);
    } else {
        return false;
    }
    return true;
}

int TGEOnlineUpdateForm::gewaehltesIntervall(int bisher) const {
    if (rbKeinePruefung->isChecked())
        return -1;
    if (rbBeiJedemStart->isChecked())
        return 0;
    if (rbRegelmaessig->isChecked())
        return speTage->value();
    return bisher;
}

// Placement waits until the dialog is shown, because only then has the layout given the radio
// button its final geometry.
void TGEOnlineUpdateForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    tageEinpassen();
}

// Example with the default text: removing the mark gives "Alle", a run of blanks, then "Tage";
// luecke is 4 and ende is the index of "T". The field starts after the indicator, the label
// spacing and the width of "Alle ". It spans the blanks' width less two blank widths, at least 40
// pixels, and is centred vertically on the radio button. Coordinates are in the group box, the
// parent of both widgets. A text without a blank leaves the field unplaced.
void TGEOnlineUpdateForm::tageEinpassen() {
    // The first word of the text without its accelerator mark, then the blanks: the field goes there.
    const QString beschriftung = rbRegelmaessig->text().remove(QLatin1Char('&'));
    const qsizetype luecke = beschriftung.indexOf(QLatin1Char(' '));
    if (luecke < 0)
        return;
    qsizetype ende = luecke;
    while (ende < beschriftung.size() && beschriftung.at(ende) == QLatin1Char(' '))
        ++ende;
    const QFontMetrics metrik(rbRegelmaessig->font());
    const int einzug = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, rbRegelmaessig) +
                       style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, rbRegelmaessig);
    const int links = einzug + metrik.horizontalAdvance(beschriftung.left(luecke + 1));
    const int breite = metrik.horizontalAdvance(beschriftung.mid(luecke, ende - luecke)) -
                       metrik.horizontalAdvance(QLatin1Char(' ')) * 2;
    const int hoehe = speTage->sizeHint().height();
    const QRect radio = rbRegelmaessig->geometry();
    speTage->setGeometry(radio.x() + links, radio.y() + (radio.height() - hoehe) / 2, qMax(breite, 40),
                         hoehe);
    speTage->raise();
}

void UpdateIntervallEinstellen(tInstallation& installation, QWidget* owner) {
    TGEOnlineUpdateForm form(owner);
    // The settings are read first so that the dialog shows the stored interval. An invalid stored
    // value is reported, but the dialog still opens with nothing selected.
    installation.Read();
    if (!form.intervallZeigen(installation.UpdateInterval))
        ZeigeFehler(8501, QStringLiteral("Ungültiges UpdateInterval in INIFile gespeichert."), 0, false);
    // Cancel leaves the stored settings untouched; OK writes them at once.
    if (form.exec() != QDialog::Accepted)
        return;
    installation.UpdateInterval = form.gewaehltesIntervall(installation.UpdateInterval);
    installation.Write();
}
