#pragma once

#include "data/Settings.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class Tdm1;

// Draws the settings' logo fitted into at most 120 x 50 pixels at its top-left corner.
class LogoVorschau : public QWidget {
    Q_OBJECT
public:
    explicit LogoVorschau(QWidget* parent = nullptr);
    void setLogo(const QImage& logo);
    // Where the logo is drawn (empty without a logo).
    QRect zielRechteck() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_logo;
};

// The suite's settings window as the weigh-in station shows it: only the user-interface language can
// be changed; colours, logo with its uses and the scoreboard rules are shown disabled.
class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    // prozessEinstellungen: the settings object the program works with, replaced by a freshly read one
    // after the dialog (may be null: then only the user-interface language is renewed).
    TSettingsForm(Tdm1& dm, tSettings* prozessEinstellungen, QWidget* parent = nullptr);

    static constexpr int kHilfeKontext = 1350;

    // Runs the whole dialog; afterwards SpracheGeaendert says whether the language changed.
    void execute();
    bool SpracheGeaendert() const { return m_spracheGeaendert; }

private:
    QWidget* baueDarstellung();
    QWidget* baueLogo();
    QWidget* baueKampftafel();
    void anzeigen(const tSettings& s);
    void uebernehmen(tSettings& s) const;

    Tdm1& m_dm;
    tSettings* m_prozess;
    bool m_spracheGeaendert = false;

    QTabWidget* pgcSettings = nullptr;
    QComboBox* cbbOberflaechensprache = nullptr;
    QList<QLabel*> m_farbLabels;
    QComboBox* cbbErsterTNColorScreen = nullptr;
    QComboBox* cbbErsterTNColorPrinter = nullptr;
    QComboBox* cbbZweiterTNColorScreen = nullptr;
    QComboBox* cbbZweiterTNColorPrinter = nullptr;
    LogoVorschau* pbxLogo = nullptr;
    QPushButton* btnOeffnen = nullptr;
    QPushButton* btnLoeschen = nullptr;
    QGroupBox* grbVerwendung = nullptr;
    QList<QCheckBox*> m_logoSchalter;
    QComboBox* cbbRegelversion = nullptr;
    QSpinBox* speAnzahlShido = nullptr;
};
