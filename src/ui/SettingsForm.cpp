/*
 * Builds the suite's settings dialog with three tabs (display, logo, scoreboard) and runs it
 * through execute, in which only the interface language can be edited. execute reads a working
 * copy of the settings from the database and disables every other control. It then translates the
 * form, refills the lists whose item texts come from Uebersetze, and shows the values through
 * anzeigen. On OK, uebernehmen copies the controls back and the copy is written. Whether OK or
 * Cancel was pressed, the stored settings are then read again, handed to the process-wide object
 * when one was given, and their language is applied.
 */
#include "ui/SettingsForm.h"

#include "app/HelpViewer.h"
#include "app/Texts.h"
#include "data/Helpers.h"
#include "ui/Bildchen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Translation section for the rule-version and colour item texts.
const QString kStandard = QStringLiteral("Standard");

// Rule version stored value of each list item.
constexpr int kRegelversionen[] = {2, 0, 1};

// The logo switches in the order of the check boxes, with the control names.
struct LogoSchalter {
    const char* name;
    const char* text;
    // Pointer to the bool member of tSettings, so one table entry serves both reading the value
    // into its check box and writing it back.
    bool tSettings::*feld;
};
// baueLogo creates the check boxes in this order, and anzeigen and uebernehmen pair box i with
// entry i by position.
const LogoSchalter kLogoSchalter[] = {
    {"chbTeilnehmerliste", "&Teilnehmerlisten", &tSettings::DBUseLogoInTeilnehmerliste},
    {"chbTeilnehmeruebersicht", "Teil&nehmerübersicht", &tSettings::DBUseLogoInTeilnehmeruebersicht},
    {"chbWiegeliste", "&Wiegelisten", &tSettings::DBUseLogoInWiegeliste},
    {"chbKampfliste", "&Kampflisten", &tSettings::DBUseLogoInKampfliste},
    {"chbStartkarten", "&Startkarten", &tSettings::DBUseLogoInStartkarten},
    {"chbQuittung", "&Quittungen", &tSettings::DBUseLogoInQuittung},
    {"chbMeldegelder", "&Meldegelder", &tSettings::DBUseLogoInMeldegelder},
    {"chbErgebnisliste", "&Ergebnislisten", &tSettings::DBUseLogoInErgebnisliste},
    {"chbMedaillienSpiegel", "Medaillens&piegel", &tSettings::DBUseLogoInMedaillienSpiegel},
    {"chbMannschaftswertung", "Mannschaftswertun&g", &tSettings::DBUseLogoInMannschaftswertung},
    {"chbJahrgangsuebersicht", "&Jahrgangsübersicht", &tSettings::DBUseLogoInJahrgangsuebersicht},
    {"chbLosschema", "&Losschema", &tSettings::DBUseLogoInLosschema},
};

// Sets the object name and hands the same widget back, so creating, naming and assigning fit into
// one expression.
template <typename T> T* benannt(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// The item position is the stored colour value: 0 blue, 1 red, 2 white/black on screen or black in
// print. Only the third item differs between screen and printout lists.
void farbenFuellen(QComboBox* liste, bool bildschirm) {
    liste->addItem(Farbfeld(QColor(0, 70, 200)),
                   Uebersetze(kStandard, QStringLiteral("blau"), QStringLiteral("Blau")));
    liste->addItem(Farbfeld(QColor(210, 20, 20)),
                   Uebersetze(kStandard, QStringLiteral("rot"), QStringLiteral("Rot")));
    if (bildschirm)
        liste->addItem(Farbfeld(Qt::white, Qt::black), Uebersetze(kStandard, QStringLiteral("weissschwarz"),
                                                                  QStringLiteral("Weiss / Schwarz")));
    else
        liste->addItem(Farbfeld(Qt::black),
                       Uebersetze(kStandard, QStringLiteral("schwarz"), QStringLiteral("Schwarz")));
}

// A stored value becomes an index only if the list has that item. With three items, 5 gives -1, no
// selection, and uebernehmen then leaves the stored 5 untouched.
int farbIndex(const QComboBox* liste, int wert) {
    return wert >= 0 && wert < liste->count() ? wert : -1;
}
} // namespace

LogoVorschau::LogoVorschau(QWidget* parent) : QWidget(parent) {
    setMinimumSize(124, 54);
}

void LogoVorschau::setLogo(const QImage& logo) {
    // copy() gives the preview its own pixel data, independent of the caller's image.
    m_logo = logo.copy();
    update();
}

QRect LogoVorschau::zielRechteck() const {
    // Without an image there is nothing to place, so paintEvent draws nothing.
    if (m_logo.isNull())
        return QRect();
    // LogoRechteck turns the image's own size into the area it is drawn in.
    return LogoRechteck(QRect(0, 0, m_logo.width(), m_logo.height()));
}

void LogoVorschau::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!m_logo.isNull())
        p.drawImage(zielRechteck(), m_logo);
}

TSettingsForm::TSettingsForm(Tdm1& dm, tSettings* prozessEinstellungen, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dm(dm),
      m_prozess(prozessEinstellungen) {
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(QStringLiteral("Programm-Einstellungen"));
    pgcSettings = benannt(new QTabWidget(this), "pgcSettings");
    pgcSettings->setDocumentMode(true);
    pgcSettings->addTab(baueDarstellung(), QStringLiteral("Darstellung"));
    pgcSettings->addTab(baueLogo(), QStringLiteral("Logo"));
    pgcSettings->addTab(baueKampftafel(), QStringLiteral("Kampftafel"));

    auto* ok = benannt(new QPushButton(QStringLiteral("OK"), this), "btnOK");
    // The default button makes Enter accept the dialog.
    ok->setDefault(true);
    auto* abbrechen = benannt(new QPushButton(QStringLiteral("Abbrechen"), this), "btnCancel");
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(ok);
    unten->addWidget(abbrechen);
    auto* spalte = new QVBoxLayout(this);
    spalte->addWidget(pgcSettings);
    spalte->addLayout(unten);
    auto* hilfe = new QShortcut(QKeySequence::HelpContents, this);
    // The platform's help key opens the fixed help topic of this dialog.
    connect(hilfe, &QShortcut::activated, this, [] { HelpViewer::showTopic(kHilfeKontext); });
}

QWidget* TSettingsForm::baueDarstellung() {
    auto* seite = benannt(new QWidget, "tshDarstellung");
    auto* spalte = new QVBoxLayout(seite);
    auto* sprache = new QFormLayout;
    cbbOberflaechensprache = benannt(new QComboBox(seite), "cbbOberflaechensprache");
    cbbOberflaechensprache->addItem(FlaggeDeutsch(), QStringLiteral("Deutsch"));
    cbbOberflaechensprache->addItem(FlaggeEnglisch(), QStringLiteral("English"));
    auto* lblSprache =
        benannt(new QLabel(QStringLiteral("&Oberflächensprache:"), seite), "lblOberflaechensprache");
    lblSprache->setBuddy(cbbOberflaechensprache);
    sprache->addRow(lblSprache, cbbOberflaechensprache);
    spalte->addLayout(sprache);

    // Builds one group box holding a screen list and a print list and stores them into the members
    // passed by reference. Both labels go to m_farbLabels so that execute can grey them out
    // together with the lists.
    const auto gruppe = [this, seite, spalte](const char* name, const char* titel, const char* lblBildschirm,
                                              const char* textBildschirm, QComboBox*& bildschirm,
                                              const char* nameBildschirm, const char* lblDruck,
                                              const char* textDruck, QComboBox*& druck,
                                              const char* nameDruck) {
        auto* box = benannt(new QGroupBox(QString::fromUtf8(titel), seite), name);
        auto* form = new QFormLayout(box);
        bildschirm = benannt(new QComboBox(box), nameBildschirm);
        druck = benannt(new QComboBox(box), nameDruck);
        auto* l1 = benannt(new QLabel(QString::fromUtf8(textBildschirm), box), lblBildschirm);
        auto* l2 = benannt(new QLabel(QString::fromUtf8(textDruck), box), lblDruck);
        l1->setBuddy(bildschirm);
        l2->setBuddy(druck);
        form->addRow(l1, bildschirm);
        form->addRow(l2, druck);
        m_farbLabels << l1 << l2;
        spalte->addWidget(box);
    };
    // Each label has its own mnemonic letter (a, i, B, m), so Alt with that letter reaches its
    // list.
    gruppe("grbErsterTN", "Farbe des ersten Teilnehmers einer Begegnung:", "lblErsterTNColorScreen",
           "&am Bildschirm:", cbbErsterTNColorScreen, "cbbErsterTNColorScreen", "lblErsterTNColorPrinter",
           "&im Ausdruck:", cbbErsterTNColorPrinter, "cbbErsterTNColorPrinter");
    gruppe("grbZweiterTN", "Farbe des zweiten Teilnehmers einer Begegnung:", "lblZweiterTNColorScreen",
           "am &Bildschirm:", cbbZweiterTNColorScreen, "cbbZweiterTNColorScreen", "lblZweiterTNColorPrinter",
           "i&m Ausdruck:", cbbZweiterTNColorPrinter, "cbbZweiterTNColorPrinter");
    spalte->addStretch(1);
    return seite;
}

QWidget* TSettingsForm::baueLogo() {
    auto* seite = benannt(new QWidget, "tshLogo");
    auto* raster = new QGridLayout(seite);
    pbxLogo = benannt(new LogoVorschau(seite), "pbxLogo");
    btnOeffnen = benannt(new QPushButton(QStringLiteral("Ö&ffnen"), seite), "btnOeffnen");
    btnLoeschen = benannt(new QPushButton(QStringLiteral("&Löschen"), seite), "btnLoeschen");
    raster->addWidget(pbxLogo, 0, 0, 2, 1);
    raster->addWidget(btnOeffnen, 0, 1);
    raster->addWidget(btnLoeschen, 1, 1);
    grbVerwendung = benannt(new QGroupBox(QStringLiteral("Verwendung"), seite), "grbVerwendung");
    auto* schalter = new QGridLayout(grbVerwendung);
    int i = 0;
    for (const LogoSchalter& s : kLogoSchalter) {
        auto* box = benannt(new QCheckBox(QString::fromUtf8(s.text), grbVerwendung), s.name);
        // Six rows, then the next column: the twelve switches fill two columns, and the seventh
        // (index 6) lands in row 0 of column 1.
        schalter->addWidget(box, i % 6, i / 6);
        m_logoSchalter << box;
        ++i;
    }
    raster->addWidget(grbVerwendung, 2, 0, 1, 2);
    raster->setRowStretch(3, 1);
    return seite;
}

QWidget* TSettingsForm::baueKampftafel() {
    auto* seite = benannt(new QWidget, "tshKampftafel");
    auto* form = new QFormLayout(seite);
    cbbRegelversion = benannt(new QComboBox(seite), "cbbRegelversion");
    speAnzahlShido = benannt(new QSpinBox(seite), "speAnzahlShido");
    // QSpinBox clamps a stored count outside 3..4 to the nearer bound when it is shown.
    speAnzahlShido->setRange(3, 4);
    auto* l1 = benannt(new QLabel(QStringLiteral("&Regelversion:"), seite), "lblRegelversion");
    auto* l2 = benannt(new QLabel(QStringLiteral("&Anzahl Shido:"), seite), "lblAnzahlShido");
    l1->setBuddy(cbbRegelversion);
    l2->setBuddy(speAnzahlShido);
    form->addRow(l1, cbbRegelversion);
    form->addRow(l2, speAnzahlShido);
    return seite;
}

void TSettingsForm::anzeigen(const tSettings& s) {
    const QString code = s.SprachCode;
    // DE selects item 0, EN item 1, and any other code no item, which uebernehmen then keeps
    // unchanged.
    cbbOberflaechensprache->setCurrentIndex(
        code == QLatin1String("DE") ? 0 : (code == QLatin1String("EN") ? 1 : -1));
    // Finds the list item of the stored rule version, e.g. a stored 0 is item 1 (IJF 2017). An
    // unknown value leaves the list without selection.
    int regel = -1;
    for (int i = 0; i < 3; ++i)
        if (kRegelversionen[i] == s.Regelversion)
            regel = i;
    cbbRegelversion->setCurrentIndex(regel);
    speAnzahlShido->setValue(s.AnzahlShido);
    cbbErsterTNColorScreen->setCurrentIndex(farbIndex(cbbErsterTNColorScreen, s.ErsterTNColorScreen));
    cbbErsterTNColorPrinter->setCurrentIndex(farbIndex(cbbErsterTNColorPrinter, s.ErsterTNColorPrintout));
    cbbZweiterTNColorScreen->setCurrentIndex(farbIndex(cbbZweiterTNColorScreen, s.ZweiterTNColorScreen));
    cbbZweiterTNColorPrinter->setCurrentIndex(farbIndex(cbbZweiterTNColorPrinter, s.ZweiterTNColorPrintout));
    // Box i shows the member named by entry i of kLogoSchalter.
    for (int i = 0; i < m_logoSchalter.size(); ++i)
        m_logoSchalter.at(i)->setChecked(s.*(kLogoSchalter[i].feld));
    pbxLogo->setLogo(s.BmpLogo);
}

void TSettingsForm::uebernehmen(tSettings& s) const {
    // Without a selection, the language code keeps the value read from the database.
    if (cbbOberflaechensprache->currentIndex() == 0)
        s.SprachCode = QStringLiteral("DE");
    else if (cbbOberflaechensprache->currentIndex() == 1)
        s.SprachCode = QStringLiteral("EN");
    const int regel = cbbRegelversion->currentIndex();
    // Only a real selection is translated back through the table: item 2 stores 1.
    if (regel >= 0 && regel < 3)
        s.Regelversion = kRegelversionen[regel];
    s.AnzahlShido = speAnzahlShido->value();
    // Writes a colour only when its list has a selection, so a value that anzeigen could not show
    // survives the round trip.
    const auto farbe = [](const QComboBox* liste, int& feld) {
        if (liste->currentIndex() >= 0)
            feld = liste->currentIndex();
    };
    farbe(cbbErsterTNColorScreen, s.ErsterTNColorScreen);
    farbe(cbbErsterTNColorPrinter, s.ErsterTNColorPrintout);
    farbe(cbbZweiterTNColorScreen, s.ZweiterTNColorScreen);
    farbe(cbbZweiterTNColorPrinter, s.ZweiterTNColorPrintout);
    for (int i = 0; i < m_logoSchalter.size(); ++i)
        s.*(kLogoSchalter[i].feld) = m_logoSchalter.at(i)->isChecked();
}

void TSettingsForm::execute() {
    tSettings arbeit;
    // The working copy that the dialog shows and, after OK, writes.
    arbeit.Read1(m_dm);

    // Every run starts on the display tab, whichever tab was open last time.
    pgcSettings->setCurrentIndex(0);
    // Only the language belongs to this module; the rest is shown as the suite stored it.
    for (QLabel* l : m_farbLabels)
        l->setEnabled(false);
    for (QComboBox* liste : {cbbErsterTNColorScreen, cbbErsterTNColorPrinter, cbbZweiterTNColorScreen,
                             cbbZweiterTNColorPrinter, cbbRegelversion})
        liste->setEnabled(false);
    for (QCheckBox* box : m_logoSchalter)
        box->setEnabled(false);
    grbVerwendung->setEnabled(false);
    btnOeffnen->setEnabled(false);
    btnLoeschen->setEnabled(false);
    speAnzahlShido->setEnabled(false);

    // The form is translated before the lists are filled, and the lists take their own texts from
    // Uebersetze afterwards.
    FormUebersetzen(this, QStringLiteral("SettingsForm"));
    // Cleared first so repeated runs do not pile up items.
    cbbRegelversion->clear();
    cbbRegelversion->addItem(Uebersetze(kStandard, QStringLiteral("IJF2018"),
                                        QStringLiteral("IJF 2018 (Kein Yuko, 2 Wazaari=Ippon)")));
    cbbRegelversion->addItem(Uebersetze(kStandard, QStringLiteral("IJF2017"),
                                        QStringLiteral("IJF 2017 (Kein Yuko, 2 Wazaari<>Ippon)")));
    cbbRegelversion->addItem(
        Uebersetze(kStandard, QStringLiteral("IJF2016"), QStringLiteral("IJF 2016 (Yuko, 2 Wazaari=Ippon)")));
    for (QComboBox* liste : {cbbErsterTNColorScreen, cbbErsterTNColorPrinter, cbbZweiterTNColorScreen,
                             cbbZweiterTNColorPrinter}) {
        liste->clear();
        farbenFuellen(liste, liste == cbbErsterTNColorScreen || liste == cbbZweiterTNColorScreen);
    }
    // Must follow the filling: anzeigen selects by item position.
    anzeigen(arbeit);

    // The size is settled first so that the centre of rect() matches the finished dialog when it
    // is centred on its screen.
    adjustSize();
    if (QScreen* bildschirm = screen())
        move(bildschirm->availableGeometry().center() - rect().center());
    // On Cancel nothing is written, and arbeit keeps the values read at the start.
    if (exec() == QDialog::Accepted) {
        uebernehmen(arbeit);
        arbeit.Write();
    }

    // The language the program was using: that of the process-wide settings.
    const QString bisher =
        m_prozess != nullptr
            ? m_prozess->SprachCode
            : (LanguageFiles::userInterfaceFile() == QLatin1String("english.ini")
                   ? QStringLiteral("EN")
                   : (LanguageFiles::userInterfaceFile() == QLatin1String("german.ini") ? QStringLiteral("DE")
                                                                                        : QString()));
    // Compares the code now stored with the one in use: process DE, user chose English, OK, gives
    // EN against DE, true. After Cancel it compares the read code.
    m_spracheGeaendert = arbeit.SprachCode != bisher;

    // From here on the whole program works with the settings as stored, also after Cancel.
    tSettings neu;
    // Reads again so the process works with exactly what the database holds.
    neu.Read1(m_dm);
    if (m_prozess != nullptr)
        *m_prozess = neu;
    neu.applyUserInterfaceLanguage();
}
